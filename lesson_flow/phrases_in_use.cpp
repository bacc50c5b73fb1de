/*
 * Gathers the phrase lists in use, the files behind them and the first read error, if there is
 * one. The list entries are laid out first, without phrases; then paths are found, the teacher's
 * files are read and the shared phrases are added. Lists, file names, own phrases and shared paths
 * are matched by one common index, so their order must stay the same throughout.
 */
#include "phrases_in_use.h"

namespace velunor {

QStringList PhrasesInUse::words() const
{
    // Duplicates are kept: a phrase in two lists appears twice.
    QStringList words;
    for (const LessonField& field : lessonFields())
        words.append(field.initialText.toString());
    for (const PhraseListInUse& list : lists)
        words += list.phrases;
    return words;
}

PhrasesInUse readPhrasesInUse(const QString& phraseFolder, const QStringList& sharedFolders,
                              const QStringList& schoolColumns)
{
    PhrasesInUse inUse;
    inUse.schoolColumns = schoolColumns;
    for (const LessonField& field : phraseFields())
        inUse.lists.push_back({&field, {}, field.phraseFile.toString(), {}});
    for (const StageColumn& column : stageColumns()) {
        if (!column.phraseFile.isEmpty())
            inUse.lists.push_back({nullptr, column, column.phraseFile.toString(), {}});
    }
    // Walks the copy stored in the result, because the columns' titles view the names there.
    for (const QString& name : std::as_const(inUse.schoolColumns)) {
        const StageColumn column = schoolColumn(name);
        if (const QString file = phraseFileOf(column); !file.isEmpty())
            inUse.lists.push_back({nullptr, column, file, {}});
    }
    // These views point into the lists' file strings, which must stay unchanged until the loading
    // is done.
    std::vector<QStringView> fileNames;
    for (const PhraseListInUse& list : inUse.lists)
        fileNames.push_back(list.file);
    // Each folder is searched once for all its files.
    inUse.watched = phraseFilePaths(phraseFolder, fileNames);
    std::vector<QStringList> sharedFiles(inUse.lists.size());
    for (const QString& shared : sharedFolders) {
        const QStringList paths = phraseFilePaths(shared, fileNames);
        for (std::size_t index = 0; index < inUse.lists.size(); ++index)
            sharedFiles[index].append(paths[qsizetype(index)]);
        inUse.watched += paths;
    }
    std::vector<QStringList> own(inUse.lists.size());
    // Counts the lists delivered. If the reading fails after the callback for index 1, read is 2
    // and the resize below keeps lists 0 and 1.
    std::size_t read = 0;
    try {
        loadPhraseFiles(phraseFolder, fileNames, [&](std::size_t index, const QStringList& phrases) {
            own[index] = phrases;
            read = index + 1;
        });
        read = inUse.lists.size();
    } catch (const PhraseFileError& error) {
        // The watched paths were collected before the reading, so they are complete even after an
        // error.
        inUse.unread = error;
    }
    inUse.lists.resize(read);
    for (std::size_t index = 0; index < read; ++index)
        inUse.lists[index].phrases = withPhrasesOfFiles(own[index], sharedFiles[index]);
    return inUse;
}

}  // namespace velunor
