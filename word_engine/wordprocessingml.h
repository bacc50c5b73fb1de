#pragma once

#include <QString>

namespace velunor::word {

// The namespace of a .docx document's own elements, which the writer writes and the reader
// looks for.
inline const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

}  // namespace velunor::word
