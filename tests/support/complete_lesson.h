#pragma once

#include "lesson.h"

namespace velunor::testing {

// A map a methodist would pass: every field filled, an aim and results the pupils are seen to
// reach, five stages of 45 minutes in all from motivation to reflection, each stage with its own
// activities, every word spelt right; of a lesson type no shipped preset names, so that its stages
// are held against no type's.
inline Lesson completeLesson()
{
    Lesson lesson{QDate(2027, 2, 3), {}, {}};
    using enum Meaning;
    const std::pair<Meaning, const char*> texts[] = {
        {LessonNumber, "12"},
        {Class, "5А"},
        {Subject, "Математика"},
        {Topic, "Сложение дробей"},
        {Aim, "Научить складывать дроби с одинаковыми знаменателями"},
        {PersonalActions, "Интерес к предмету"},
        {RegulativeActions, "Планировать свою работу"},
        {CommunicativeActions, "Работать в паре"},
        {CognitiveActions, "Сравнивать и обобщать"},
        {PlannedSubjectResults, "Умеют складывать дроби"},
        {PlannedPersonalResults, "Проявляют интерес к математике"},
        {PlannedMetaSubjectResults, "Умеют работать с таблицей"},
        {PlannedRegulativeResults, "Оценивают свою работу"},
        {PlannedCommunicativeResults, "Слушают друг друга"},
        {PlannedCognitiveResults, "Находят закономерности"},
        {EducationalTask, "Ввести правило сложения дробей"},
        {DevelopmentTask, "внимания и памяти"},
        {UpbringingTask, "аккуратность"},
        {LessonType, "Урок-практикум"},
        {MaterialsSet, "Учебник, рабочая тетрадь"},
        {BasicConcepts, "Дробь, числитель, знаменатель"},
        {SpaceOrganisation, "Фронтальная и парная работа"},
        {SubjectLinks, "Русский язык"},
        {LearnersActivities, "Решают примеры у доски"},
        {Diagnostics, "Самостоятельная работа"},
        {Homework, "Задачи на странице 45"},
    };
    for (const auto& [meaning, text] : texts)
        lesson.texts[meaning] = QString::fromUtf8(text);
    const auto stage = [](const char* name, int minutes, const char* teacher, const char* pupils, const char* actions) {
        return LessonStage{QString::fromUtf8(name), minutes, QString::fromUtf8(teacher), QString::fromUtf8(pupils),
                           QString::fromUtf8(actions)};
    };
    lesson.stages = {
        stage("Мотивация (самоопределение) к учебной деятельности", 2, "Приветствует учащихся", "Готовятся к уроку", "Регулятивные"),
        stage("Актуализация знаний", 8, "Задаёт вопросы по прошлой теме", "Отвечают на вопросы", "Познавательные"),
        stage("Открытие нового знания", 20, "Объясняет правило", "Записывают правило в тетрадь", "Познавательные"),
        stage("Закрепление", 10, "Предлагает задачи", "Решают задачи в парах", "Коммуникативные"),
        stage("Рефлексия учебной деятельности", 5, "Подводит итог урока", "Оценивают свою работу", "Личностные"),
    };
    return lesson;
}

}  // namespace velunor::testing
