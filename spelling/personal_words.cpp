#include "personal_words.h"

#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace velunor {
QStringList readPersonalWords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0')) {
        setAsideDamaged(path);
        return {};
    }
    QStringList words;
    for (const QString& line : text.split(u'\n')) {
        if (const QString word = line.trimmed(); !word.isEmpty())
            words.append(word);
    }
    return words;
}

QString addPersonalWord(const QString& path, const QString& word)
{
    QDir().mkpath(QFileInfo(path).path());
    const std::unique_ptr<QLockFile> lock = lockBeside(path);
    if (!lock)
        return QStringLiteral("словарь занят другой программой");
    QStringList words = readPersonalWords(path);
    if (words.contains(word))
        return {};
    words.append(word);
    return writeFileAtomically(path, (words.join(u'\n') + u'\n').toUtf8(), MissingFolder::IsCreated);
}

}  // namespace velunor
