#pragma once

#include "file_stamp.h"
#include "form_document.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace velunor::word {

// The school's forms read lately, by file: a teacher saves map after map in the same form, which
// is read (converted by LibreOffice, for an .odt or a .doc) and checked once, not at every Save.
class ReadForms {
public:
    // A document of its own made from the form at path: as the form was read before while the
    // file stays unchanged, else read now; throws DocumentError as FormDocument does.
    std::shared_ptr<FormDocument> documentFrom(const QString& path);

private:
    struct ReadForm {
        QString path;
        FileStamp stamp;
        std::shared_ptr<const FormDocument> form;
    };
    static constexpr std::size_t formsKept = 4;

    std::mutex lock;
    std::vector<ReadForm> forms;
};

}  // namespace velunor::word
