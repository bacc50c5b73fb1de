/*
 * Gives each caller its own copy of a form, kept by canonical path and file stamp; when the store
 * is full, the form read earliest makes room.
 */
#include "read_forms.h"

#include <QFileInfo>

namespace velunor::word {

std::shared_ptr<FormDocument> ReadForms::documentFrom(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const FileStamp stamp = FileStamp::of(path);
    {
        const std::lock_guard locked(lock);
        for (const ReadForm& read : forms) {
            if (read.path == canonical && read.stamp == stamp)
                return std::make_shared<FormDocument>(*read.form);
        }
    }
    // Read with the lock released, so that a slow form does not hold up callers whose form is
    // already kept.
    auto read = std::make_shared<const FormDocument>(path);
    const std::lock_guard locked(lock);
    if (forms.size() == formsKept)
        forms.erase(forms.begin());
    forms.push_back({canonical, stamp, read});
    return std::make_shared<FormDocument>(*read);
}

}  // namespace velunor::word
