#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <span>

namespace velunor {

// What each field of a lesson holds, in the order of the form.
enum class Meaning {
    LessonNumber,
    Date,
    Class,
    Subject,
    Topic,
    Aim,
    PersonalActions,
    RegulativeActions,
    CommunicativeActions,
    CognitiveActions,
    PlannedSubjectResults,
    PlannedPersonalResults,
    PlannedMetaSubjectResults,
    PlannedRegulativeResults,
    PlannedCommunicativeResults,
    PlannedCognitiveResults,
    EducationalTask,
    DevelopmentTask,
    UpbringingTask,
    LessonType,
    MaterialsSet,
    BasicConcepts,
    SpaceOrganisation,
    SubjectLinks,
    LearnersActivities,
    Diagnostics,
    Homework,
};

// Every meaning, in the order of the form.
std::span<const Meaning> meanings();

// The meaning's name where a lesson is stored (drafts): "lesson number", "lesson topic", …;
// it stays when the form's controls are renamed.
QStringView meaningKey(Meaning meaning);
std::optional<Meaning> meaningOfKey(QStringView key);

// A lesson as the teacher filled it: its date, and the text of every other field by meaning
// (a field not set reads as empty). What later parts of the map add to a lesson joins it here.
struct Lesson {
    QDate date;
    std::map<Meaning, QString> texts;

    QString text(Meaning meaning) const;
    bool operator==(const Lesson&) const = default;
};

}  // namespace velunor
