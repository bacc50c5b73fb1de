/*
 * Adds a phrase to the teacher's phrase file or takes one out, and answers with the list that
 * results. In both functions the new list is built from the bytes the file operation returns, and
 * withSharedPhrases then brings in the shared folders. An empty optional means there is no new
 * list to take over, and the teacher is reached through questions alone.
 */
#include "phrase_bank_flow.h"

#include "phrase_bank.h"
#include "phrase_lists.h"

#include <QDir>

namespace velunor {
namespace {

constexpr QStringView phraseBankTitle = u"Заготовки";

}  // namespace

std::optional<PhraseFileChange> addToPhrases(const QString& phraseFolder, const QStringList& sharedFolders,
                                             QStringView fileName, const QString& phrase, const QString& stage,
                                             TeacherQuestions& questions)
{
    const QString path = phraseFilePath(phraseFolder, fileName);
    // The first try passes false; NeedsUtf8 leads to the question, and only a yes repeats the call
    // with true.
    PhraseAddition addition = addPhraseToFile(path, phrase, false, stage);
    if (addition.outcome == PhraseAddition::Outcome::NeedsUtf8
        && questions.ask({TeacherMessage::Kind::Question, phraseBankTitle.toString(),
                          QStringLiteral("В кодировке файла «%1» (Windows-1251) нет некоторых символов "
                                         "заготовки. Перевести файл в кодировку UTF-8 и добавить её?")
                              .arg(fileName)})) {
        addition = addPhraseToFile(path, phrase, true, stage);
    }
    // After a no, addition still holds NeedsUtf8 from the first try, so a refusal ends here too.
    if (addition.outcome != PhraseAddition::Outcome::Added)
        return std::nullopt;  // the teacher kept the file in its code page
    return PhraseFileChange{path, withSharedPhrases(phraseLines(addition.bytes), sharedFolders, fileName)};
}

std::optional<PhraseFileChange> removeFromPhrases(const QString& phraseFolder, const QStringList& sharedFolders,
                                                  QStringView fileName, const QString& phrase,
                                                  TeacherQuestions& questions)
{
    const QString path = phraseFilePath(phraseFolder, fileName);
    // A file that gives no bytes counts as empty. The teacher's own file is checked first, so a
    // phrase held there and in a shared folder is removed without a message.
    if (!phraseLines(readPhraseFile(path).value_or(QByteArray())).contains(phrase)) {
        if (const std::optional<QString> shared = sharedFolderHolding(sharedFolders, fileName, phrase)) {
            questions.tell({TeacherMessage::Kind::Information, phraseBankTitle.toString(),
                            QStringLiteral("Эта заготовка из общей папки «%1»; удалить её можно только там.")
                                .arg(QDir::toNativeSeparators(*shared))});
            return std::nullopt;
        }
    }
    // Also reached when the phrase is found nowhere; the caller then still gets a list made from
    // what the removal returns.
    return PhraseFileChange{path, withSharedPhrases(phraseLines(removePhraseFromFile(path, phrase)), sharedFolders, fileName)};
}

}  // namespace velunor
