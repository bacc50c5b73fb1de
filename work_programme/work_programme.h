#pragma once

#include "teacher_error.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace velunor {

// The kinds of planned results a work programme states; the learning actions (УУД) of the
// metasubject results by their kind.
enum class ResultKind { Personal, Metasubject, Cognitive, Communicative, Regulative, Subject };

// One planned result as the programme words it, with the grade and the section it stands under
// (empty: all grades, or not parted by sections).
struct ProgrammeResult {
    ResultKind kind;
    QString grade;
    QString section;
    QString text;
    QStringList stems;
};

// A section of the programme's content for a grade ("Дроби"), with its paragraphs; headings are
// the run of headings above it, outermost first ("Раздел I. Хозяйство России (20 ч)", "ТЕМА 1…").
struct ContentSection {
    QString grade;
    QString name;
    QStringList headings;
    QStringList paragraphs;
    QStringList stems;  // of its headings and paragraphs
};

// A section of the thematic planning for a grade: its hours, and where the table gives them, its
// topics, the pupils' main activities and the digital resources.
struct ThematicSection {
    QString grade;
    QString name;
    int hours = 0;
    QStringList topics;
    QStringList activities;
    QStringList resources;
    QStringList stems;  // of its name and topics
};

// The parts of a programme, in the order the teacher is told of them.
enum class ProgrammePart { LessonPlanning, ThematicPlanning, PersonalResults, MetasubjectResults, SubjectResults, Content };

struct WorkProgramme {
    QString path;
    std::vector<ProgrammeResult> results;
    std::vector<ContentSection> content;
    std::vector<ThematicSection> thematic;
    bool lessonPlanningHeading = false;  // a heading "Поурочное / Календарно-тематическое планирование"

    // The parts that hold something; lesson planning where the heading stands or lessonsFound
    // (the plan read from the same file has lessons).
    std::set<ProgrammePart> foundParts(bool lessonsFound) const;
};

// A programme that cannot be read; the message names the file and says why.
class WorkProgrammeError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// The work programme of the file: a .docx, else (.doc, .odt, .rtf) its conversion to one. Throws
// WorkProgrammeError.
WorkProgramme readWorkProgramme(const QString& path);

// What the status line says of a programme: "В программе найдены: поурочное планирование,
// предметные результаты; не найдены: содержание по разделам".
QString foundPartsSentence(const WorkProgramme& programme, bool lessonsFound);

}  // namespace velunor
