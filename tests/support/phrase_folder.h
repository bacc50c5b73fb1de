#pragma once

#include "lesson_fields.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velunor::testing {

// Text as a Windows editor saves it in Russian: code page 1251.
inline QByteArray cp1251(const char* utf8)
{
    return QStringEncoder("windows-1251").encode(QString::fromUtf8(utf8));
}

// A working directory with every phrase file: each holds two lines, the file's name and "второй".
class PhraseFolder {
public:
    PhraseFolder()
    {
        for (const LessonField& field : phraseFields())
            write(field.phraseFile, field.phraseFile.toUtf8() + "\r\nвторой\r\n");
    }

    QString path() const { return folder.path(); }
    QString file(QStringView name) const { return folder.filePath(name.toString()); }

    void write(QStringView name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }

    void remove(QStringView name) const { QFile::remove(file(name)); }

    void replaceWithFolder(QStringView name) const
    {
        remove(name);
        QDir(path()).mkdir(name.toString());
    }

    // A Unix socket cannot be opened as a file, not even by root.
    void replaceWithSocket(QStringView name) const
    {
        remove(name);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(file(name));
        std::copy_n(encoded.constData(), std::min<std::size_t>(encoded.size(), sizeof address.sun_path - 1),
                    address.sun_path);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
    }

private:
    QTemporaryDir folder;
};

}  // namespace velunor::testing
