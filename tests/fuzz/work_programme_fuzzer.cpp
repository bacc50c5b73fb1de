// Any bytes as a work programme's body, or as the numbering of its lists (the first byte says
// which). The programme is read or refused with its error, never anything else; what is read
// holds results and sections with text, and gives a lesson of any grade values drawn from it.
#include "docx_of_body.h"
#include "fuzz_check.h"
#include "lesson_values.h"
#include "work_programme.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

using velunor::testing::check;

// A programme whose lessons and results are numbered lists, for numbering from the bytes.
const QByteArray numberedBody = velunor::testing::paragraphXml(QStringLiteral("Предметные результаты"))
                                + velunor::testing::paragraphXml(QStringLiteral("5 класс"))
                                + velunor::testing::paragraphXml(QStringLiteral("сравнивать дроби"), 1)
                                + velunor::testing::paragraphXml(QStringLiteral("Дроби"), 2);

QByteArray programmeFile(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0)
        return velunor::testing::zipped({{"word/document.xml", bytes}});
    return velunor::testing::docxOfBody(numberedBody, bytes);
}

void checkProgramme(const velunor::WorkProgramme& programme)
{
    for (const velunor::ProgrammeResult& result : programme.results)
        check(!result.text.isEmpty(), "a result has text");
    for (const velunor::ThematicSection& section : programme.thematic)
        check(!section.name.isEmpty() && section.hours >= 0, "a thematic section has a name and hours");
    const velunor::YearPlan plan{{}, {{velunor::PlanEntry::Kind::Section, {}, std::nullopt, QStringLiteral("Дроби")},
                                      {velunor::PlanEntry::Kind::Lesson, QStringLiteral("1"), std::nullopt, QStringLiteral("Сравнение дробей")},
                                      {velunor::PlanEntry::Kind::Lesson, QStringLiteral("2"), std::nullopt, QStringLiteral("Контрольная работа")}}};
    for (std::size_t lesson = 0; lesson < plan.entries.size(); ++lesson) {
        for (const QString& className : {QString(), QStringLiteral("5А"), QStringLiteral("11Б")}) {
            for (const auto& [field, value] : velunor::lessonValues(programme, plan, lesson, className).values)
                check(!value.text.isEmpty() && !value.source.isEmpty(), "a value has text and a source");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("программа.docx"));
    const QByteArray bytes = programmeFile(data, size);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "the file is written");
    file.close();
    try {
        checkProgramme(velunor::readWorkProgramme(path));
    } catch (const velunor::WorkProgrammeError&) {
    }
    return 0;
}
