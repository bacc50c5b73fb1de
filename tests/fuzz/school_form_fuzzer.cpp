// Any bytes as the main part of a school's form, with marks or read by its labels as the window
// reads a form without them. A lesson is made in it, or the form is refused with its reason,
// never anything else; a map made is a sound package whose main part the engine reads again.
#include "read_school_form.h"
#include "fuzz_check.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "word_application.h"
#include "word_members.h"
#include "zipped.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using velunor::testing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "school_form_fuzzer";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication application(argc, argv);
    static const QTemporaryDir folder;
    static const velunor::ScopedServerRegistration word = velunor::registerWordApplication({});
    static velunor::Lesson lesson = [] {
        velunor::Lesson sample = velunor::testing::sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
        sample.stages = velunor::testing::sampleStages();
        return sample;
    }();
    static int forms = 0;
    // A file of its own each time: a form read before is taken as it was read.
    const QString path = folder.filePath(QStringLiteral("форма %1.docx").arg(++forms));
    QFile file(path);
    const QByteArray package =
        velunor::testing::zipped({{"word/document.xml", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))}});
    check(file.open(QIODevice::WriteOnly) && file.write(package) == package.size(), "the form is written");
    file.close();
    // A form that cannot be read has no places; the server says why it cannot be used.
    const std::shared_ptr<const velunor::SchoolForm> form = velunor::readableSchoolForm(path, {});
    QString map;
    try {
        map = velunor::saveLessonMap(lesson, folder.filePath(QStringLiteral("карты")), velunor::PdfCopy::No, {},
                                     velunor::MapDisplay::Unseen, {path, {}, 45, form ? form->places : velunor::FormPlaces()});
    } catch (const velunor::AutomationError&) {
        QFile::remove(path);
        return 0;
    }
    QFile::remove(path);
    try {
        velunor::part(velunor::startServer(u"Word.Application"), u"Documents")
            .call(u"Add", {}, {{QStringLiteral("Template"), map}})
            .toObject()
            .call(u"Close");
    } catch (const velunor::AutomationError&) {
        check(false, "a map made reads again");
    }
    return 0;
}
