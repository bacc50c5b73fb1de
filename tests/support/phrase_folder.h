#pragma once

#include "lesson_fields.h"
#include "system_code_page.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace velunor::testing {

// Text as a Windows editor saves it in Russian: code page 1251.
inline QByteArray cp1251(const char* utf8)
{
    return encodedInCodePage1251(QString::fromUtf8(utf8));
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

#ifdef _WIN32
    // Held open by another program, shared with no one, until the folder goes.
    void makeUnopenable(QStringView name) const { held.push_back(std::make_unique<FileHeldOpen>(file(name))); }
#else
    // A Unix socket cannot be opened as a file, not even by root.
    void makeUnopenable(QStringView name) const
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
#endif

private:
    QTemporaryDir folder;
#ifdef _WIN32
    mutable std::vector<std::unique_ptr<FileHeldOpen>> held;
#endif
};

}  // namespace velunor::testing
