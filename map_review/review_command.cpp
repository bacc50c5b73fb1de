/*
 * Reviews maps without a window, writing plain text and giving back an exit status.
 * reviewCommandPaths picks the paths out of the program's arguments, mapReviewContext gathers what
 * the maps are judged by, and reviewOnCommandLine takes both and goes through the files one after
 * another. The context has to be built first, and the review only reads it.
 */
#include "review_command.h"

#include "settings.h"
#include "spell_checker.h"

#include <QDir>

namespace velunor {

// The context keeps the bare speller pointer, in isWord too, so a speller that is given must
// outlive it.
MapReviewContext mapReviewContext(const Settings& settings, const QString& phraseFolder, SpellChecker* speller)
{
    MapWordings wordings = MapWordings::withOwnFile(phraseFolder);
    // The form is read with the wordings, so this has to come before they are moved into the
    // context.
    std::shared_ptr<const SchoolForm> form = readableSchoolForm(mapFormInUse(settings), wordings);
    MapReviewContext context{{settings.lessonLength, std::nullopt, speller, settings.reviewKindsOff, {},
                              std::make_shared<OwnReviewWords>(OwnReviewWords::ofFolder(phraseFolder)),
                              stagePresetsOfFolder(phraseFolder)},
                             std::move(form), std::move(wordings)};
    if (speller)
        context.wordings.isWord = [speller](const QString& word) { return speller->isCorrect(word); };
    return context;
}

std::optional<QStringList> reviewCommandPaths(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--review"));
    if (at < 0)
        return std::nullopt;
    // A switch with nothing after it gives an empty list, not nothing: reviewOnCommandLine answers
    // that with the usage line and 2.
    return arguments.sliced(at + 1);
}

int reviewOnCommandLine(const QStringList& paths, const MapReviewContext& context, QTextStream& out)
{
    int maps = 0;
    int withFindings = 0;
    int findings = 0;
    int unread = 0;
    if (paths.isEmpty()) {
        out << "Укажите карты или папки с картами: velunor --review ПУТЬ…\n";
        out.flush();
        return 2;
    }
    // What is wrong with the teacher's own words is said first; the maps are reviewed without it.
    if (const OwnReviewWords* own = context.review.ownWords.get()) {
        if (!own->trouble.isEmpty())
            out << own->trouble << '\n';
        for (const QString& line : own->unread)
            out << ownReviewWordsFile << ": " << QStringLiteral("строка не понята: ") << line << '\n';
    }
    const QStringList files = mapsIn(paths);
    for (const QString& file : files) {
        const ReviewedMap reviewed = reviewMap(file, context);
        const QString name = QDir::toNativeSeparators(file);
        ++maps;
        if (!reviewed.unread.isEmpty()) {
            ++unread;
            out << name << ": не удалось прочитать: " << reviewed.unread << '\n';
            continue;
        }
        // A map with three findings adds 1 here and 3 to the next count; an unread one has left
        // the loop before this.
        withFindings += reviewed.findings.empty() ? 0 : 1;
        findings += int(reviewed.findings.size());
        for (const Finding& finding : reviewed.findings)
            out << name << ": " << finding.sentence << '\n';
        out.flush();
    }
    out << QStringLiteral("Карт: %1, с замечаниями: %2, замечаний: %3, не прочитано: %4")
               .arg(maps)
               .arg(withFindings)
               .arg(findings)
               .arg(unread)
        << '\n';
    out.flush();
    // An unread file outweighs findings: with one of each the status is 2, not 1.
    if (unread > 0)
        return 2;
    return withFindings > 0 ? 1 : 0;
}

}  // namespace velunor
