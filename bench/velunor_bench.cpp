// How fast the parts a teacher waits for are: an automation call into the document engine,
// building, writing and saving the whole map, reading large phrase files, one keystroke of
// completion in a long drop-down, opening a year plan, making a topic's maps from it, and
// indexing the saved maps and finding a topic's among them.
// bench/run prints these beside their goals.
#include "atomic_file.h"
#include "read_school_form.h"
#include "docx_writer.h"
#include "field_spelling.h"
#include "form_controls.h"
#include "lesson_course.h"
#include "lesson_review.h"
#include "map_frame.h"
#include "map_index.h"
#include "map_review.h"
#include "map_rows.h"
#include "phrase_lists.h"
#include "plan_lesson.h"
#include "lesson_flow.h"
#include "window_questions.h"
#include "silent_messages.h"
#include "spell_checker.h"
#include "tform1.h"
#include "word_application.h"
#include "year_plan.h"

#include "save_action.h"
#include "typical_lesson.h"
#include "word_members.h"
#include "word_application.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velunor {
namespace {

const LessonTexts headingTexts{QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"),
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
    const Lesson fields = typicalLesson();
    for (auto _ : state) {
        const AutomationObject word(createWordApplication({}));
        const MapFrame frame = buildMapFrame(word, headingTexts);
        fillMapRows(frame.table, fields);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(buildMap)->Unit(benchmark::kMicrosecond);

void writeMapDocx(benchmark::State& state)
{
    const AutomationObject word(createWordApplication({}));
    const MapFrame frame = buildMapFrame(word, headingTexts);
    fillMapRows(frame.table, typicalLesson());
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

// Save as the teacher waits for it: lesson texts to a .docx renamed into place, no viewer; the
// typical lesson, and the same with a course of 40 stages of 2,000 characters.
void saveMap(benchmark::State& state, Lesson (*lesson)())
{
    const QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
    const Lesson saved = lesson();
    for (auto _ : state)
        benchmark::DoNotOptimize(saveLessonMap(saved, folder.path()));
}
BENCHMARK_CAPTURE(saveMap, typical, &typicalLesson)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveMap, longCourse, &lessonWithLongCourse)->Unit(benchmark::kMillisecond);

// Save in a school's form, which school_forms.py makes in the folder VELUNOR_BENCH_FORMS names:
// with a 1 MB picture of the school, the classic form with 12 stages, and the classic layout
// without marks, read by its labels.
void saveMapInForm(benchmark::State& state, const char* form, Lesson (*lesson)())
{
    const QString forms = qEnvironmentVariable("VELUNOR_BENCH_FORMS");
    if (forms.isEmpty()) {
        state.SkipWithError("VELUNOR_BENCH_FORMS names no folder of forms");
        return;
    }
    const QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
    const Lesson saved = lesson();
    const QString file = forms + u'/' + QString::fromLatin1(form);
    // The window's flow keeps the form as read, its places found by its labels where it has no
    // marks, while the form's file stays as it is: each Save takes that one reading.
    const MapForm mapForm{file, {QStringLiteral("Иванова М. П."), {}}, 45, readSchoolForm(file, {})->places};
    for (auto _ : state)
        benchmark::DoNotOptimize(saveLessonMap(saved, folder.path(), PdfCopy::No, {}, MapDisplay::Shown, mapForm));
}
BENCHMARK_CAPTURE(saveMapInForm, logo, "logo.docx", &typicalLesson)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveMapInForm, classic, "classic.docx", &lessonWithTwelveStages)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveMapInForm, blank, "blank.docx", &lessonWithTwelveStages)->Unit(benchmark::kMillisecond);

// The form's stage table with that course, shown as the form on a 768-pixel screen shows it.
void showLongCourse(LessonCourse& course)
{
    constexpr int visibleHeight = 680;
    course.resize(1300, visibleHeight);
    course.setVisibleHeight(visibleHeight);
    course.setStages(lessonWithLongCourse().stages);
    course.show();
}

// A stage added after the first one, and taken away again, so that every round starts alike.
void addStageToLongCourse(benchmark::State& state)
{
    LessonCourse course;
    showLongCourse(course);
    course.grid()->setCurrentCell(0, 0);
    for (auto _ : state) {
        course.addStage();
        course.removeStage();
    }
    if (course.stages().size() != 40)
        state.SkipWithError("the stages changed");
}
BENCHMARK(addStageToLongCourse)->Unit(benchmark::kMillisecond);

// One letter typed into a cell of 640 characters.
void typeIntoLongStageCell(benchmark::State& state)
{
    LessonCourse course;
    showLongCourse(course);
    QTableWidget* grid = course.grid();
    grid->setCurrentCell(20, 2);
    grid->editItem(grid->item(20, 2));
    auto* editor = grid->findChild<QWidget*>(QStringLiteral("StageCellEditor"));
    if (!editor) {
        state.SkipWithError("no cell editor opened");
        return;
    }
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ж"));
        QApplication::sendEvent(editor, &press);
    }
}
BENCHMARK(typeIntoLongStageCell)->Unit(benchmark::kMicrosecond);

// A scroll step of the table with that course, drawn.
void scrollLongCourse(benchmark::State& state)
{
    LessonCourse course;
    showLongCourse(course);
    QScrollBar* bar = course.grid()->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((++step * 97) % std::max(1, bar->maximum()));
        benchmark::DoNotOptimize(course.grid()->viewport()->grab());
    }
}
BENCHMARK(scrollLongCourse)->Unit(benchmark::kMillisecond);

// 50 MB of phrases of about 80 characters, as code page 1251 and as UTF-8.
QByteArray phraseFile(bool utf8)
{
    const QString line = QStringLiteral("формирование умения работать с текстом учебника и находить ответы на вопросы %1\r\n");
    QByteArray bytes;
    QStringEncoder encoder(utf8 ? "UTF-8" : "windows-1251");
    for (int number = 0; bytes.size() < 50'000'000; ++number)
        bytes += encoder.encode(line.arg(number));
    return bytes;
}

void readPhraseFile(benchmark::State& state, bool utf8)
{
    const QByteArray bytes = phraseFile(utf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(phraseLines(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK_CAPTURE(readPhraseFile, codePage1251, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readPhraseFile, utf8, true)->Unit(benchmark::kMillisecond);

// One typed letter in a drop-down of 10,000 phrases: the completion searches the whole list
// and finds its phrase near the end.
void completeOneKeystroke(benchmark::State& state)
{
    QStringList phrases;
    for (int line = 0; line < 10'000; ++line)
        phrases.append(QStringLiteral("Фраза номер %1 для выпадающего списка").arg(line));
    phrases.append(QStringLiteral("Яблоко"));
    PhraseComboBox comboBox;
    comboBox.setPhrases(phrases);
    comboBox.show();
    comboBox.setFocus();
    for (auto _ : state) {
        comboBox.lineEdit()->clear();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("я"));
        QApplication::sendEvent(&comboBox, &press);
    }
    if (comboBox.currentText() != u"Яблоко")
        state.SkipWithError("the keystroke did not complete");
}
BENCHMARK(completeOneKeystroke)->Unit(benchmark::kMicrosecond);

// One keystroke at the end of a field of 10,000 words, without spelling (0) and with it (1):
// the letters of "слово " in turn, as typed.
void typeIntoTenThousandWords(benchmark::State& state)
{
    QString text;
    for (int word = 0; word < 10'000; ++word)
        text += (word % 50 == 0 ? QStringLiteral("ашибка ") : QStringLiteral("учащиеся "));
    QLineEdit field;
    field.setMaxLength(unlimitedTextLength);
    field.setText(text);
    field.resize(1200, 34);
    field.show();
    // The dictionaries are in memory both times, as when spelling is switched off.
    FieldSpelling spelling({});
    QEventLoop loading;
    spelling.loadDictionaries(SpellChecker::standardFolders(), [&loading](bool) { loading.quit(); });
    loading.exec();
    if (state.range(0) == 1) {
        spelling.attach(&field);
        if (spelling.marksOf(&field).size() != 200)
            state.SkipWithError("the misspelt words are not marked");
    }
    const QString typed = QStringLiteral("слово ");
    int next = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed[next++ % typed.size()]));
        QApplication::sendEvent(&field, &press);
    }
}
BENCHMARK(typeIntoTenThousandWords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A phrase file that another program replaced, as editors save, until the window's list offers
// its new phrase: the watch, the reading and the list filled again.
void reloadPhraseFileChangedElsewhere(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("temaur.txt"));
    // Replaced whole, as editors save.
    const auto writeTopic = [&](const QString& topic) { writeFileAtomically(file, topic.toUtf8() + "\r\n"); };
    writeTopic(QStringLiteral("Тема 0"));
    TForm1 window({{1366, 768}, [] { return QDateTime::currentDateTime(); }, folder.path(), folder.filePath(QStringLiteral("maps"))});
    window.show();
    const auto* topics = window.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    int round = 0;
    for (auto _ : state) {
        const QString topic = QStringLiteral("Тема %1").arg(++round);
        writeTopic(topic);
        QElapsedTimer waiting;
        waiting.start();
        while (topics->itemText(0) != topic) {
            if (waiting.elapsed() > 10'000) {
                state.SkipWithError("the list never offered the new phrase");
                return;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
}
BENCHMARK(reloadPhraseFileChangedElsewhere)->Unit(benchmark::kMillisecond);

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

// A year plan of 200 lessons as the constructor lays it out: number, topic, hours, an empty
// date and a link, saved by the engine as .docx or written as Excel's CSV.
constexpr int planLessons = 200;

QString planTopic(int lesson)
{
    return QStringLiteral("Решение задач на сложение и вычитание дробей с разными знаменателями, урок %1").arg(lesson);
}

QString writePlanDocx(const QString& name)
{
    const AutomationObject word(createWordApplication({}));
    const AutomationObject document = word.get(u"Documents").toObject().call(u"Add").toObject();
    const AutomationObject table =
        document.get(u"Tables").toObject().call(u"Add", {document.get(u"Content").toObject(), planLessons + 1, 5}).toObject();
    const QString header[] = {QStringLiteral("№ п/п"), QStringLiteral("Тема урока"), QStringLiteral("Количество часов"),
                              QStringLiteral("Дата изучения"), QStringLiteral("Электронные цифровые образовательные ресурсы")};
    for (int column = 1; column <= 5; ++column)
        cellRange(table, 1, column).set(u"Text", header[column - 1]);
    for (int lesson = 1; lesson <= planLessons; ++lesson) {
        cellRange(table, lesson + 1, 1).set(u"Text", QString::number(lesson));
        cellRange(table, lesson + 1, 2).set(u"Text", planTopic(lesson));
        cellRange(table, lesson + 1, 3).set(u"Text", QStringLiteral("1"));
        cellRange(table, lesson + 1, 5).set(u"Text", QStringLiteral("Библиотека ЦОК https://m.edsoo.ru/7f41a302"));
    }
    document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), name}});
    return name + QStringLiteral(".docx");
}

QString writePlanCsv(const QString& path)
{
    QString text = QStringLiteral("№;Тема урока;Дата\r\n");
    for (int lesson = 1; lesson <= planLessons; ++lesson)
        text += QStringLiteral("%1;%2;%3\r\n").arg(lesson).arg(planTopic(lesson), QDate(2026, 9, 1).addDays(lesson).toString(u"dd.MM"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringEncoder("windows-1251").encode(text));
    return path;
}

void openPlan(benchmark::State& state, QString (*write)(const QString&), const char* name)
{
    const QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
    const QString path = write(folder.filePath(QString::fromLatin1(name)));
    for (auto _ : state)
        benchmark::DoNotOptimize(openYearPlan(path));
}
BENCHMARK_CAPTURE(openPlan, docx, &writePlanDocx, "plan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openPlan, csv, &writePlanCsv, "plan.csv")->Unit(benchmark::kMillisecond);

// A topic of 35 lessons made at once, as "Создать карты…" makes them: unseen, with the progress
// dialog, every map there already and replaced.
void makeThirtyFiveMaps(benchmark::State& state)
{
    const QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
    std::vector<PlannedMap> maps;
    for (int lesson = 1; lesson <= 35; ++lesson)
        maps.push_back({withPlanLesson(typicalLesson(), {PlanEntry::Kind::Lesson, QString::number(lesson), std::nullopt, planTopic(lesson)},
                                       QDate(2026, 12, 16))});
    QWidget window;
    WindowQuestions questions(&window);
    for (auto _ : state)
        runMaps(maps, {folder.path(), {}, {}, {}}, {}, questions, [](const QString&) {});
}
BENCHMARK(makeThirtyFiveMaps)->Unit(benchmark::kMillisecond);

// Two thousand typical maps, as a school's shared folder holds them after some years: forty
// topics of a subject, saved once each by the engine and copied into fifty classes.
const QString& twoThousandMaps()
{
    static const QTemporaryDir folder;
    static const QString maps = [] {
        const ScopedServerRegistration word = registerWordApplication({});
        const QString made = folder.filePath(QStringLiteral("made"));
        const QString root = folder.filePath(QStringLiteral("maps"));
        for (int topic = 1; topic <= 40; ++topic) {
            Lesson lesson = withPlanLesson(typicalLesson(), {PlanEntry::Kind::Lesson, QString::number(topic), std::nullopt, planTopic(topic)},
                                           QDate(2026, 12, 16));
            const QString map = saveLessonMap(lesson, made, PdfCopy::No, {}, MapDisplay::Unseen);
            for (int classNumber = 1; classNumber <= 50; ++classNumber) {
                const QString classFolder = QStringLiteral("%1/%2/Математика").arg(root).arg(classNumber);
                QDir().mkpath(classFolder);
                QFile::copy(map, QStringLiteral("%1/Математика_%2_%3.docx").arg(classFolder).arg(classNumber).arg(topic));
            }
        }
        return root;
    }();
    return maps;
}

void indexTwoThousandMaps(benchmark::State& state)
{
    const QString& maps = twoThousandMaps();
    for (auto _ : state)
        benchmark::DoNotOptimize(MapIndex().updated({maps}));
}
BENCHMARK(indexTwoThousandMaps)->Unit(benchmark::kMillisecond);

void findTopicAmongTwoThousandMaps(benchmark::State& state)
{
    const MapIndex index = MapIndex().updated({twoThousandMaps()});
    const QString topic = planTopic(17).toUpper() + u'.';
    for (auto _ : state)
        benchmark::DoNotOptimize(index.mapsOf(QStringLiteral("математика"), topic));
}
BENCHMARK(findTopicAmongTwoThousandMaps)->Unit(benchmark::kMicrosecond);

// "Проверить карты…" or --review on a folder of 500 maps of a school, each read as it opens and
// reviewed with the speller on.
void reviewFiveHundredMaps(benchmark::State& state)
{
    const QStringList maps = mapsIn({twoThousandMaps()}).mid(0, 500);
    const std::unique_ptr<SpellChecker> speller = SpellChecker::load();
    const ScopedServerRegistration word = registerWordApplication({});
    const MapReviewContext context{{45, std::nullopt, speller.get()}, {}, {}};
    for (auto _ : state) {
        for (const QString& map : maps)
            benchmark::DoNotOptimize(reviewMap(map, context));
    }
    state.counters["maps"] = double(maps.size());
}
BENCHMARK(reviewFiveHundredMaps)->Unit(benchmark::kMillisecond);

// The review the window runs after a change, on a complete lesson of 40 long stages, with the
// speller that marks the fields (its words already looked up once, as they are while typing).
void reviewLongCourse(benchmark::State& state)
{
    const std::unique_ptr<SpellChecker> speller = SpellChecker::load();
    const Lesson lesson = lessonWithLongCourse();
    const ReviewContext context{45, PlannedLesson{lesson.text(Meaning::Topic), lesson.date}, speller.get()};
    reviewLesson(lesson, context);
    for (auto _ : state)
        benchmark::DoNotOptimize(reviewLesson(lesson, context));
}
BENCHMARK(reviewLongCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velunor

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velunor::SilentMessages messages;
    velunor::VelunorApplication application(argc, argv, messages);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
