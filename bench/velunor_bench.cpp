// How fast the parts a teacher waits for are: an automation call into the document engine,
// building and writing the whole map, and cutting a large phrase file into its lines.
#include "docx_writer.h"
#include "form_controls.h"
#include "map_frame.h"
#include "map_rows.h"
#include "phrase_lists.h"
#include "word_application.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace velunor {
namespace {

class SampleFields : public LessonFieldValues {
public:
    QString fieldText(QStringView controlName) const override
    {
        return QStringLiteral("Содержание поля ") + controlName.toString();
    }
    QDate lessonDate() const override { return QDate(2026, 12, 16); }
};

const LessonTexts lesson{QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"),
                         QStringLiteral("16.12.2026")};

void automationCall(benchmark::State& state)
{
    const AutomationObject word(createWordApplication({}));
    const AutomationObject document = word.get(u"Documents").toObject().call(u"Add").toObject();
    const AutomationObject range = document.get(u"Content").toObject();
    range.call(u"InsertAfter", {QStringLiteral("Технологическая карта урока")});
    const AutomationObject font = range.get(u"Font").toObject();
    bool bold = false;
    for (auto _ : state)
        font.set(u"Bold", bold = !bold);
}
BENCHMARK(automationCall);

void buildMap(benchmark::State& state)
{
    const SampleFields fields;
    for (auto _ : state) {
        const AutomationObject word(createWordApplication({}));
        const MapFrame frame = buildMapFrame(word, lesson);
        fillMapRows(frame.table, fields);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(buildMap)->Unit(benchmark::kMicrosecond);

void writeMapDocx(benchmark::State& state)
{
    const AutomationObject word(createWordApplication({}));
    const MapFrame frame = buildMapFrame(word, lesson);
    fillMapRows(frame.table, SampleFields());
    const auto document = engineDocument(frame.document);
    const QDateTime created = QDateTime::currentDateTimeUtc();
    for (auto _ : state)
        benchmark::DoNotOptimize(word::docxPackage(*document, created));
}
BENCHMARK(writeMapDocx)->Unit(benchmark::kMicrosecond);

void cutTenThousandPhrases(benchmark::State& state)
{
    QByteArray bytes;
    for (int line = 0; line < 10'000; ++line)
        bytes += QStringLiteral("Фраза номер %1 для выпадающего списка\r\n").arg(line).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(phraseLines(bytes));
}
BENCHMARK(cutTenThousandPhrases)->Unit(benchmark::kMillisecond);

void fillTenThousandItemList(benchmark::State& state)
{
    QStringList phrases;
    for (int line = 0; line < 10'000; ++line)
        phrases.append(QStringLiteral("Фраза номер %1 для выпадающего списка").arg(line));
    PhraseComboBox comboBox;
    for (auto _ : state)
        comboBox.setPhrases(phrases);
}
BENCHMARK(fillTenThousandItemList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velunor

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
