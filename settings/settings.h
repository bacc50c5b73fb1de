#pragma once

#include "teacher_error.h"
#include "plan_columns.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velunor {

inline constexpr int shortestLesson = 1;
inline constexpr int longestLesson = 240;

// The program's settings, as the teacher set them in "Файл → Настройки…".
struct Settings {
    QString teacherName = {};
    QString organisation = {};
    bool teacherInMap = false;          // the map's heading names the teacher and the organisation
    int lessonLength = 45;              // minutes, shortestLesson to longestLesson
    QString mapFolder = {};             // empty: the program's default output root
    QStringList sharedFolders = {};     // read after the teacher's own phrase folder, in this order
    QStringList sharedMapFolders = {};  // searched for maps of a topic besides the map folder
    QStringList earlierMapFolders = {}; // where the teacher kept maps made by hand before, searched too
    bool spellCheck = true;             // misspelt words are marked in the fields
    QString yearPlan = {};              // the year plan opened last, opened again at the next start
    // The work programme whose results and content go with the plan's lessons, where the plan's
    // own file is none (a programme without a lesson table); empty: the plan's file.
    QString programme = {};
    // For a plan whose lesson table was not recognised, by its file: where the teacher pointed.
    QMap<QString, PlanColumns> planColumns = {};
    QStringList reviewKindsOff = {};  // the kinds of findings before Save the school does not want
    QMap<QString, QString> planClassLetters = {};  // by plan file: the letter of the teacher's class ("А")
    // The school's own map form (.docx, .dotx); builtInMapForm: the built-in map, chosen; empty:
    // none chosen, so a shared folder's form is taken, else the built-in map.
    QString mapForm = {};

    bool operator==(const Settings&) const = default;
};

// The map form setting of a teacher who chose the program's own map.
inline constexpr QStringView builtInMapForm = u"Встроенная";

// The name of the form a shared folder gives every teacher who has the folder.
inline constexpr QStringView sharedMapFormName = u"Форма карты.docx";

// The school's map form the next map is made in: the one the settings name, else the first
// shared folder's (phrases, then maps) that holds "Форма карты.docx"; empty: the built-in map,
// also when the teacher chose it over a shared folder's.
QString mapFormInUse(const Settings& settings);

// Where the settings are kept: the INI file in the user's configuration folder
// (~/.config/velunor/velunor.ini).
QString standardSettingsPath();

// The settings kept at path; the defaults where there is no file. A file that cannot be read
// gives the defaults for this run and stays as it is; one that is not a settings file gives the
// defaults and is set aside as path + ".damaged-<time>", so it never stops a start. Either way
// trouble, where given, receives what the teacher is told of it. A value out of its range gives
// that value's default.
Settings readSettings(const QString& path, QString* trouble = nullptr);

// Replaces the settings file whole (its folder made when missing). Where it cannot, the settings
// still hold for this run, and the warning thrown says so, naming the file and why.
void writeSettings(const QString& path, const Settings& settings);

}  // namespace velunor
