#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace velunor {

// The lesson fields as the Save action reads them, by control name.
class LessonFieldValues {
public:
    virtual ~LessonFieldValues() = default;
    virtual QString fieldText(QStringView controlName) const = 0;
    virtual QDate lessonDate() const = 0;
};

enum class SaveOutcome { Saved, WordNotStarted };

struct SaveResult {
    SaveOutcome outcome;
    QString savedFile;  // the map's file once saved
};

inline constexpr QStringView wordNotStartedText = u"Не удалось запустить MS Word. Действие отменено.";
inline constexpr QStringView wordNotStartedCaption = u"Внимание!";

// "Технологические карты" in the user's home folder.
QString defaultOutputRoot();

// Builds the lesson map in a new document of "Word.Application" and saves it under
// outputRoot/class/subject/subject_class_number.docx. An automation error, or a lesson text
// that cannot name a folder or file, throws; nothing is built or made before the texts are checked.
SaveResult saveLessonMap(const LessonFieldValues& fields, const QString& outputRoot);

}  // namespace velunor
