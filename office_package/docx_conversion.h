#pragma once

#include "document_formats.h"
#include "package_archive.h"

#include <QString>

#include <functional>

class QTemporaryDir;

namespace velunor {

// A conversion that did not give a .docx: why, for the caller to advise the teacher.
class ConversionError : public PackageError {
public:
    enum class Cause { NoOffice, NotCopied, NotConverted };
    ConversionError(Cause cause, const QString& message) : PackageError(message), why(cause) {}
    Cause cause() const { return why; }

private:
    Cause why;
};

// Converts the document at source into target in the format ("docx", "pdf"); false where the
// program it drives is not installed. Throws ConversionError.
using OfficeConversion = std::function<bool(const QString& source, const QString& target, QStringView format)>;

// The teacher's Microsoft Word, where the program found it: while this lives, every conversion is
// asked of it before LibreOffice.
class ScopedWordConversion {
public:
    explicit ScopedWordConversion(OfficeConversion conversion);
    ~ScopedWordConversion();
    ScopedWordConversion(const ScopedWordConversion&) = delete;
    ScopedWordConversion& operator=(const ScopedWordConversion&) = delete;

private:
    OfficeConversion replaced;
};

// A .docx of the document at path (.doc, .rtf, .odt), made by Word or LibreOffice from a copy of the file
// in the folder, so that the teacher's file is never touched (nor a lock file left beside it),
// within a minute. Throws ConversionError.
QString convertedToDocx(const QString& path, const QTemporaryDir& folder);

// The same .docx kept in keptFolder while the document stays as it is (its place, size and
// time), so that a school's form kept as .odt is converted once, not at every start; earlier
// conversions of the document go. Where the folder cannot keep it, the .docx made in folder.
// Throws ConversionError.
QString keptDocxOf(const QString& path, const QString& keptFolder, const QTemporaryDir& folder);
// Where a .docx of the document stands: the document itself when it is one (or a .dotx), else
// its conversion kept in the user's cache folder, made in folder where that cannot keep it.
// Throws ConversionError.
QString readableDocx(const QString& path, const QTemporaryDir& folder);

// LibreOffice's soffice on the search path, and on Windows, whose installer leaves it off the
// path, in its folder under Program Files; empty where LibreOffice is not installed.
QString libreOfficeProgram();

// The same for any format Word and LibreOffice write ("docx", "pdf"), within the same minute.
QString convertedByOffice(const QString& path, const QTemporaryDir& folder, QStringView format);

}  // namespace velunor
