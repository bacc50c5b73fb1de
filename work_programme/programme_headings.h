#pragma once

#include "work_programme.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velunor {

// What a heading of a work programme opens: a part, or a kind of results within one.
enum class ProgrammeHeading {
    PlannedResults,
    PersonalResults,
    MetasubjectResults,
    CognitiveActions,
    CommunicativeActions,
    RegulativeActions,
    SubjectResults,
    Content,
    ThematicPlanning,
    LessonPlanning,
};

// The heading a paragraph is, by the usual wordings ("Планируемые результаты освоения учебного
// предмета", "2.2.1. Регулятивные УУД", "СОДЕРЖАНИЕ ОБУЧЕНИЯ"…), compared as names are
// folded; nothing for a paragraph that is none of them.
std::optional<ProgrammeHeading> programmeHeadingOf(QStringView paragraph);

// The grade a short paragraph names ("5 КЛАСС", "в 5 классе", "9 класс (68 часов)"): "5"; an
// empty grade for one naming a range ("5–9 классы"), which holds for all of them; nothing for a
// paragraph that names no grade.
std::optional<QString> programmeGradeOf(QStringView paragraph);

// Whether a short paragraph reads as the heading of a section ("Дроби", "1.1. Спортивно-
// оздоровительная деятельность", "ТЕМА 1. ОБЩАЯ ХАРАКТЕРИСТИКА ХОЗЯЙСТВА.") rather than text.
bool isSectionHeading(QStringView paragraph, bool listItem);

// A section's name without its number and hours: "Раздел 2. Дроби (12 ч)" is "Дроби".
QString sectionName(QStringView heading);

// Whether a heading starts with its number ("1.1.", "Раздел 2.", "ТЕМА 1.").
bool isNumberedHeading(QStringView heading);

// The hours a section heading gives ("(12 ч)", "– 18 час"), 0 where none.
int hoursOf(QStringView heading);

}  // namespace velunor
