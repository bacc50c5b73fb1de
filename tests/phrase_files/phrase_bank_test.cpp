/*
 * Tests adding and removing phrases on three levels: bytes in memory, one file written whole, and
 * a file that two programs change in turn under a lock. The in-memory cases give a file's bytes
 * and a phrase to addPhrase or removePhrase and compare the result byte for byte, so a changed
 * code page, line end or neighbouring line fails them. The file cases force a write to fail, then
 * check the message and that the old contents are still there. The shared cases run the
 * add_phrases program and read its effect back from the file.
 */
#include "file_size_limit.h"
#include "phrase_bank.h"
#include "phrase_folder.h"
#include "phrase_lists.h"
#include "programs_at_once.h"
#include "test_printing.h"
#include "unprivileged.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::cp1251;
using Outcome = PhraseAddition::Outcome;

// The UTF-8 byte-order mark. Expected bytes without cp1251() around them are UTF-8, so the form of
// a literal says which encoding a case expects.
const QByteArray utf8Mark = "\xEF\xBB\xBF";

// A phrase file as it stands, and its bytes after "Новая" is added and after "б" is removed.
struct FileForm {
    const char* what;
    QByteArray before;
    QByteArray added;
    // Removal starts from before again, not from added, so the two results do not depend on each
    // other.
    QByteArray removed;
};

// Both operations must work on the raw bytes and touch only the phrase's own line: a file decoded
// and written anew could lose its line ends, its missing mark or bytes that stand for no
// character.
TEST(PhraseBank, AddingAndRemovingKeepTheFilesForm)
{
    // Some rows carry a rule of their own. Removing "б" from the lines "б", " б ", "б" leaves only
    // " б ", because every exact match goes and spaces count. A last line without a line end gets
    // one before the new phrase follows. A phrase goes before a Ctrl-Z, not after it. An empty
    // file has no form to copy, so it gets code page 1251 and CR LF.
    const FileForm forms[] = {
        {"1251, CR LF", cp1251("а\r\nб\r\nв\r\n"), cp1251("а\r\nб\r\nв\r\nНовая\r\n"), cp1251("а\r\nв\r\n")},
        {"1251, LF", cp1251("а\nб\nв\n"), cp1251("а\nб\nв\nНовая\n"), cp1251("а\nв\n")},
        {"UTF-8 with the mark", utf8Mark + "а\r\nб\r\n", utf8Mark + "а\r\nб\r\nНовая\r\n", utf8Mark + "а\r\n"},
        {"UTF-8 without the mark", "а\nб\n", "а\nб\nНовая\n", "а\n"},
        {"a Ctrl-Z tail", cp1251("а\r\nб\r\n\x1aхвост\r\n"), cp1251("а\r\nб\r\nНовая\r\n\x1aхвост\r\n"),
         cp1251("а\r\n\x1aхвост\r\n")},
        {"no final line end", cp1251("а\r\nб"), cp1251("а\r\nб\r\nНовая\r\n"), cp1251("а\r\n")},
        {"duplicates and spaces", cp1251("б\r\n б \r\nб\r\n"), cp1251("б\r\n б \r\nб\r\nНовая\r\n"), cp1251(" б \r\n")},
        {"other lines byte for byte", "\x98\xff\r\n" + cp1251("б\r\n"), "\x98\xff\r\n" + cp1251("б\r\nНовая\r\n"),
         "\x98\xff\r\n"},
        {"empty file, as a missing one", "", cp1251("Новая\r\n"), ""},
    };
    for (const FileForm& form : forms) {
        const PhraseAddition addition = addPhrase(form.before, QStringLiteral("Новая"));
        EXPECT_EQ(addition.outcome, Outcome::Added) << form.what;
        EXPECT_EQ(addition.bytes, form.added) << form.what;
        // Reading the result back proves the phrase can be loaded again. Reading stops at Ctrl-Z,
        // so a phrase put after the tail would be in the file but in no list.
        EXPECT_EQ(phraseLines(addition.bytes).last(), u"Новая") << form.what;
        EXPECT_EQ(removePhrase(form.before, QStringLiteral("б")), form.removed) << form.what;
    }
}

// There are two ways of not adding. A phrase that cannot be a new line of the list throws
// TeacherError with the text for the teacher. A phrase that only needs another encoding returns
// NeedsUtf8, so that the caller can call again with conversion allowed.
TEST(PhraseBank, RefusalsAddNothing)
{
    const QByteArray file = cp1251("Математика\r\nФизика\r\n");
    const QString oneLine = QStringLiteral("Заготовка должна быть одной строкой: уберите из текста переводы строки.");
    // Character 26 is refused like a line break, because it ends the text when the file is read:
    // "конец" and every phrase after it would be cut off there.
    const std::pair<QString, QString> refused[] = {
        {QString(), QStringLiteral("Пустую строку нельзя добавить в заготовки.")},
        {QStringLiteral("две\r\nстроки"), oneLine},
        {QStringLiteral("вторая\nстрока"), oneLine},
        {QStringLiteral("конец") + QChar(26), oneLine},
        {QStringLiteral("Физика"), QStringLiteral("Такая заготовка уже есть в списке.")},
    };
    for (const auto& [phrase, why] : refused) {
        try {
            addPhrase(file, phrase);
            // Reached only when addPhrase returns instead of throwing. ADD_FAILURE does not leave
            // the loop, so the remaining phrases are still tried.
            ADD_FAILURE() << "added: " << phrase.toStdString();
        } catch (const TeacherError& refusal) {
            EXPECT_EQ(refusal.message(), why) << phrase.toStdString();
            EXPECT_EQ(refusal.kind(), TeacherError::Kind::Notice) << phrase.toStdString();
        }
    }
    // Each phrase has one character that code page 1251 lacks: ≥, é and the musical note. The
    // bytes stay empty, so there is no half-made content that could be written over the file.
    for (const QString& phrase : {QStringLiteral("оценка ≥ 4"), QStringLiteral("café"), QStringLiteral("музыка 🎵")}) {
        const PhraseAddition addition = addPhrase(file, phrase);
        EXPECT_EQ(addition.outcome, Outcome::NeedsUtf8) << phrase.toStdString();
        EXPECT_TRUE(addition.bytes.isEmpty()) << phrase.toStdString();
    }
    // The trailing space makes this a different phrase from "Физика", which was refused above as
    // already present.
    EXPECT_EQ(addPhrase(file, QStringLiteral("Физика ")).outcome, Outcome::Added) << "only the same text exactly";
    EXPECT_EQ(addPhrase(file, QStringLiteral("урок № 5 «Дроби» — повторение")).bytes,
              file + cp1251("урок № 5 «Дроби» — повторение\r\n"))
        << "№, quotes and dashes are in code page 1251";
}

TEST(PhraseBank, ATextOutsideTheCodePageConvertsTheFileToUtf8WhenAllowed)
{
    // The third argument allows the conversion. The old lines are encoded anew as well, the mark
    // goes first, CR LF stays, and the phrase still lands before the Ctrl-Z byte.
    const PhraseAddition addition = addPhrase(cp1251("а\r\nб\r\n\x1a"), QStringLiteral("оценка ≥ 4"), true);
    EXPECT_EQ(addition.outcome, Outcome::Added);
    EXPECT_EQ(addition.bytes, utf8Mark + "а\r\nб\r\nоценка ≥ 4\r\n\x1a");
}

// A phrase added from a stage's cell goes under its stage's header in a grouped file.
TEST(PhraseBank, APhraseOfAStageGoesUnderItsHeader)
{
    // "Общая" stands before the first header and so belongs to no stage; a blank line closes the
    // first group.
    const QByteArray grouped = cp1251("Общая\r\n[Мотивация]\r\nа\r\n\r\n[Рефлексия]\r\nб\r\n");
    struct Case {
        const char* what;
        QByteArray before;
        const char* stage;
        QByteArray after;
    };
    // The first row asks for "мотивация" in lower case and must find "[Мотивация]", so headers
    // match without regard to case. A new header is made only when the file already has others: a
    // file without headers stays a plain list.
    const Case cases[] = {
        {"after the group's last phrase, before the blank line", grouped, "мотивация",
         cp1251("Общая\r\n[Мотивация]\r\nа\r\nНовая\r\n\r\n[Рефлексия]\r\nб\r\n")},
        {"the last group", grouped, "Рефлексия", grouped + cp1251("Новая\r\n")},
        {"a stage without a header gets one", grouped, "Актуализация знаний",
         grouped + cp1251("[Актуализация знаний]\r\nНовая\r\n")},
        {"a header without phrases", cp1251("[Мотивация]\r\n[Рефлексия]\r\nб\r\n"), "Мотивация",
         cp1251("[Мотивация]\r\nНовая\r\n[Рефлексия]\r\nб\r\n")},
        {"a group that ends the text without a line end", cp1251("[Мотивация]\r\nа"), "Мотивация",
         cp1251("[Мотивация]\r\nа\r\nНовая\r\n")},
        {"a file without headers, at its end as always", cp1251("а\r\nб\r\n"), "Мотивация",
         cp1251("а\r\nб\r\nНовая\r\n")},
        {"no stage, at the end", grouped, "", grouped + cp1251("Новая\r\n")},
    };
    // Conversion is not allowed here, as every phrase and stage in the table fits code page 1251.
    for (const Case& test : cases) {
        const PhraseAddition addition = addPhrase(test.before, QStringLiteral("Новая"), false, QString::fromUtf8(test.stage));
        EXPECT_EQ(addition.outcome, Outcome::Added) << test.what;
        EXPECT_EQ(addition.bytes, test.after) << test.what;
    }
    // Placement and conversion together. Cyrillic letters take one byte in 1251 and two in UTF-8,
    // so "Общая" with its CR LF grows from 7 bytes to 12, and a position found in the old bytes
    // would be wrong in the new ones.
    const PhraseAddition converted =
        addPhrase(grouped, QStringLiteral("оценка ≥ 4"), true, QStringLiteral("Мотивация"));
    EXPECT_EQ(converted.bytes, utf8Mark + "Общая\r\n[Мотивация]\r\nа\r\nоценка ≥ 4\r\n\r\n[Рефлексия]\r\nб\r\n")
        << "converted to UTF-8, still under its header";
}

// Googletest builds the fixture anew for each test, so every test starts with its own folder and
// an unchanged dz.txt.
class PhraseFileWrite : public ::testing::Test {
protected:
    QString path() const { return folder.file(u"dz.txt"); }
    QByteArray contents() const
    {
        QFile file(path());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Returns the message of a failed write, or an empty string when the write succeeded, so a
    // write that wrongly succeeds shows up as a mismatch in the comparison.
    QString writeError(const QByteArray& bytes) const
    {
        try {
            writePhraseFile(path(), bytes);
        } catch (const TeacherError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    testing::PhraseFolder folder;
};

TEST_F(PhraseFileWrite, AWriteThatFailsPartWayLeavesTheFileAsItWas)
{
    const QByteArray before = contents();
    // Declared outside the block so that it outlives the limit or the held file, which must be
    // gone before contents() reads the file back.
    QString error;
    {
#ifdef _WIN32
        // Windows limits no file's size: the file held open by another program fails the write instead.
        const testing::FileHeldOpen heldByAnotherProgram(path());
#else
        const testing::ScopedFileSizeLimit fullDisk(1024);
#endif
        // The 4096 bytes are four times the limit of 1024, so the write breaks off after some
        // bytes have gone out. Written straight into dz.txt, they would already have replaced its
        // contents.
        error = writeError(QByteArray(4096, 'x'));
    }

#ifdef _WIN32
    EXPECT_EQ(error, QStringLiteral("Не удалось сохранить заготовки в файл «%1»: нет прав на запись")
                         .arg(QDir::toNativeSeparators(path())));
#else
    EXPECT_EQ(error, QStringLiteral("Не удалось сохранить заготовки в файл «%1»: файл превысил допустимый размер").arg(path()));
#endif
    EXPECT_EQ(contents(), before);
    // The folder holds 24 phrase files; a temporary file left by the failed write would make 25.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 24) << "no temporary file left";
}

TEST_F(PhraseFileWrite, AFolderTheTeacherMayNotWriteLeavesTheFileAsItWas)
{
    const QByteArray before = contents();
#ifdef _WIN32
    // Windows' form of a file the teacher may not change: its read-only attribute.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser));
    const std::optional<QByteArray> error = writeError("новое").toUtf8();
    // The attribute is cleared before the checks, so it does not stay on the file whatever they
    // find.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
#else
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    // Mode 0755 lets another user enter and list the folder but create nothing in it. The case
    // needs that other user because root is not held back by permission bits.
    const std::optional<QByteArray> error = testing::runAsNobody([this] { return writeError("новое").toUtf8(); });
    if (!error)
        VELUNOR_SKIP_WITHOUT_ROOT("running a case as another user");
#endif
    EXPECT_EQ(QString::fromUtf8(*error),
              QStringLiteral("Не удалось сохранить заготовки в файл «%1»: нет прав на запись")
                  .arg(QDir::toNativeSeparators(path())));
    EXPECT_EQ(contents(), before);
}

// Two programs that each add 200 phrases to the same file at the same time, as two teachers'
// programs on a shared folder: every phrase is there, once, and the file's other lines, code
// page and line ends are as they were. Twenty rounds.
TEST(PhraseBankShared, TwoProgramsAddingAtOnceLoseNothing)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("etap.txt"));
    const QByteArray before = cp1251("Организационный этап\r\nРефлексия\r\n");
    for (int round = 1; round <= 20; ++round) {
        // Opening with WriteOnly empties the file, so each round starts from the same two lines.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        // The prefixes differ because a phrase already in the list is refused: with equal ones,
        // the second program to add a phrase would stop with exit code 1.
        ASSERT_TRUE(testing::runAtOnce(QStringLiteral(VELUNOR_ADD_PHRASES),
                                       {{path, QStringLiteral("Этап первого учителя"), QStringLiteral("200")},
                                        {path, QStringLiteral("Этап второго учителя"), QStringLiteral("200")}}))
            << "round " << round;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        ASSERT_TRUE(after.startsWith(before)) << "round " << round;
        const QStringList lines = phraseLines(after);
        // 2 lines from before and 2 × 200 added make 402. A program that wrote back a copy read
        // before the other's change would lose lines here.
        ASSERT_EQ(lines.size(), 402) << "round " << round;
        // A set keeps one of each text, so 402 here as well means that no phrase was written
        // twice.
        EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 402) << "round " << round;
        for (const char* prefix : {"Этап первого учителя", "Этап второго учителя"}) {
            for (int number = 1; number <= 200; ++number)
                ASSERT_TRUE(lines.contains(QStringLiteral("%1 %2").arg(QString::fromUtf8(prefix)).arg(number)));
        }
        // Equal counts of CR LF and LF mean that no line ends in a bare LF.
        EXPECT_EQ(after.count("\r\n"), 402) << "every line ends in CR LF";
        EXPECT_EQ(after.count('\n'), 402);
        EXPECT_TRUE(after.contains(cp1251("Этап второго учителя 200"))) << "still code page 1251";
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
    }
}

// A program killed while it held the lock does not block the next change for good.
TEST(PhraseBankShared, ALockLeftByAKilledProgramIsTakenOver)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("etap.txt"));
    QProcess holder;
    holder.start(QStringLiteral(VELUNOR_ADD_PHRASES), {path, QStringLiteral("--hold")});
    // The program prints only after it holds the lock. A kill before that could come too early and
    // leave no lock file to take over.
    ASSERT_TRUE(holder.waitForReadyRead(30'000));
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "locked");
    holder.kill();
    // Waiting makes sure the owner of the lock has really ended before the next change is tried.
    ASSERT_TRUE(holder.waitForFinished(10'000));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".lock"))) << "left behind";

    // The killed program took only the lock and never made etap.txt, so this also adds to a
    // missing file.
    EXPECT_EQ(addPhraseToFile(path, QStringLiteral("Рефлексия")).outcome, Outcome::Added);
    // A second change right after the first shows that the lock was released again. Removing the
    // only phrase leaves no bytes.
    EXPECT_EQ(removePhraseFromFile(path, QStringLiteral("Рефлексия")), QByteArray());
}

}  // namespace
}  // namespace velunor
