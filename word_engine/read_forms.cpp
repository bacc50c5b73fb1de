#include "read_forms.h"

#include <QFileInfo>

namespace velunor::word {

std::shared_ptr<FormDocument> ReadForms::documentFrom(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    {
        const std::lock_guard locked(lock);
        for (const ReadForm& read : forms) {
            if (read.path == canonical && read.size == file.size() && read.modified == file.lastModified())
                return std::make_shared<FormDocument>(*read.form);
        }
    }
    auto read = std::make_shared<const FormDocument>(path);
    const std::lock_guard locked(lock);
    if (forms.size() == formsKept)
        forms.erase(forms.begin());
    forms.push_back({canonical, file.size(), file.lastModified(), read});
    return std::make_shared<FormDocument>(*read);
}

}  // namespace velunor::word
