/*
 * Decides whether a text mentions something from a list of lesson words, comparing stems so that a
 * word counts in its other forms too. The built-in table is cut into stems on first use and kept
 * while the program runs; the teacher's additions are read from a folder's file into an object
 * that the caller holds and passes with a query. Both go through one matching rule, and the
 * teacher's words can only add matches, not take any away.
 */
#include "review_words.h"

#include "lesson_names.h"
#include "phrase_lists.h"
#include "word_stems.h"

#include <algorithm>
#include <optional>
#include <map>
#include <vector>

namespace velunor {
namespace {

struct ReviewWordList {
    ReviewWords list;
    QStringView name;     // in the teacher's file
    QStringView entries;  // parted by "|"
};

// Each ReviewWords value needs a row here, since entriesOf looks it up with at(), which throws for
// a list without one. The names are what the teacher's file is matched by: after renaming one,
// lines under the old name would land in unread.
constexpr ReviewWordList reviewWords[] = {
    {ReviewWords::PupilsActions, u"действия обучающихся",
     u"называют|объясняют|решают|сравнивают|формулируют|находят|определяют|выполняют|составляют|приводят примеры|"
     u"применяют|анализируют|оценивают|вычисляют|строят|используют|различают|распознают|доказывают|описывают|"
     u"перечисляют|выделяют|классифицируют|устанавливают|читают|пересказывают|рассказывают|отвечают|задают вопросы|"
     u"измеряют|проводят|обосновывают|аргументируют|характеризуют|показывают|исправляют|проверяют|"
     u"планируют|выбирают|высказывают|обсуждают|презентуют|моделируют|преобразуют|соотносят|систематизируют|"
     u"обобщают|делают вывод|выражают|проявляют|демонстрируют|создают|работают|участвуют|складывают|вычитают|"
     u"умножают|делят|пишут|переводят|играют|бегают|прыгают|бросают|ловят|"
     // what they will do, as aims are written: "найдут…", "объяснят…"
     u"найдут|объяснят|назовут|решат|сравнят|сформулируют|определят|выполнят|составят|приведут примеры|применят|"
     u"вычислят|построят|докажут|опишут|выделят|установят|проверят|оценят|исправят|сделают вывод"},
    {ReviewWords::KnowingVerbs, u"ненаблюдаемые", u"знать|понимать|иметь представление|осознавать|осознать|усвоить|узнать|запомнить|"
                                u"познакомиться|изучить|ознакомиться|овладеть знаниями"},
    {ReviewWords::PassiveActivity, u"пассивные", u"слушают|смотрят|записывают|наблюдают|запоминают|слушать|смотреть|записывать"},
    {ReviewWords::ControlStage, u"контроль", u"контроль|самоконтроль|самопроверка|взаимопроверка|проверка|самооценка|"
                                u"тест|диагностика|самостоятельная работа|проверочная"},
    {ReviewWords::DynamicPause, u"динамическая пауза", u"физкультминутка|физминутка|динамическая пауза"},
    {ReviewWords::MotivationStage, u"мотивация", u"мотивация|самоопределение|мотивационный"},
    {ReviewWords::ReflectionStage, u"рефлексия", u"рефлексия|рефлексивный"},
    {ReviewWords::IndividualWork, u"индивидуальная работа", u"индивидуальная|индивидуально|самостоятельно|самостоятельная"},
    {ReviewWords::JointWork, u"совместная работа", u"парах|парная|группах|групповая|фронтальная|фронтально|коллективная|диалог|обсуждение|"
                             u"обсуждают|беседа|взаимопроверка"},
    {ReviewWords::CommunicativeActions, u"коммуникативные УУД", u"коммуникативные"},
};

// The entries' stems, cut once.
const std::vector<QStringList>& entriesOf(ReviewWords list)
{
    // Filled on the first call, which C++ runs once even when threads arrive together; afterwards
    // the map is only read, so the references handed out stay valid.
    static const std::map<ReviewWords, std::vector<QStringList>> stems = [] {
        std::map<ReviewWords, std::vector<QStringList>> all;
        for (const ReviewWordList& row : reviewWords) {
            for (const QStringView entry : row.entries.split(u'|'))
                all[row.list].push_back(wordStems(entry));
        }
        return all;
    }();
    return stems.at(list);
}

bool namesAnEntry(const QStringList& textStems, const std::vector<QStringList>& entries)
{
    // The empty entry is refused because all_of over nothing is true, and it would match every
    // text. An entry's words may stand apart or in another order: both stems of "динамическая
    // пауза" must be in the text, but not side by side.
    return std::any_of(entries.begin(), entries.end(), [&textStems](const QStringList& entry) {
        return !entry.isEmpty() && std::all_of(entry.begin(), entry.end(), [&textStems](const QString& stem) {
            return textStems.contains(stem);
        });
    });
}

}  // namespace

OwnReviewWords OwnReviewWords::ofFolder(const QString& folder)
{
    OwnReviewWords own;
    std::optional<QByteArray> bytes;
    try {
        bytes = readPhraseFile(phraseFilePath(folder, ownReviewWordsFile));
    } catch (const PhraseFileError& error) {
        // A read error leaves its message and no words, while a missing file, below, leaves no
        // words and no message.
        own.trouble = error.message();
        return own;
    }
    if (!bytes)
        return own;
    for (const QString& line : phraseLines(*bytes)) {
        const qsizetype equals = line.indexOf(u'=');
        // Without "=" the index is -1, and max turns that into an empty name. In "пассивные =
        // чертят" it is 10, so the first ten characters, trimmed, give "пассивные".
        const QString name = folded(QStringView(line).left(std::max<qsizetype>(equals, 0)).trimmed());
        const auto row = std::find_if(std::begin(reviewWords), std::end(reviewWords),
                                      [&name](const ReviewWordList& list) { return folded(list.name) == name; });
        // Blank lines are passed over in silence; any other line that fails a test is kept as
        // written. Past this check row points into the table and equals + 1 lies within the line.
        if (equals <= 0 || row == std::end(reviewWords) || line.mid(equals + 1).trimmed().isEmpty()) {
            if (!line.trimmed().isEmpty())
                own.unread.append(line);
            continue;
        }
        // All that follows the first "=" is one entry, not parted by "|" as the table's are, so
        // several words here must all be found. Further lines for the same list add to it.
        own.add(row->list, QStringView(line).sliced(equals + 1));
    }
    return own;
}

void OwnReviewWords::add(ReviewWords list, QStringView entry)
{
    entries[list].push_back(wordStems(entry));
}

bool OwnReviewWords::mentions(const QStringList& textStems, ReviewWords list) const
{
    const auto own = entries.find(list);
    return own != entries.end() && namesAnEntry(textStems, own->second);
}

std::shared_ptr<const std::vector<StagePreset>> stagePresetsOfFolder(const QString& folder)
{
    try {
        const std::optional<QByteArray> bytes = readPhraseFile(phraseFilePath(folder, stagePresetsFile));
        // A file that was read gives a pointer even if no presets came out of it; null stands for
        // a missing or unreadable one.
        return bytes ? std::make_shared<const std::vector<StagePreset>>(stagePresets(*bytes)) : nullptr;
    } catch (const PhraseFileError&) {
        return nullptr;
    }
}

QStringList reviewWordListNames()
{
    QStringList names;
    for (const ReviewWordList& row : reviewWords)
        names.append(row.name.toString());
    return names;
}

bool mentions(const QStringList& textStems, ReviewWords list, const OwnReviewWords* own)
{
    return namesAnEntry(textStems, entriesOf(list)) || (own && own->mentions(textStems, list));
}

}  // namespace velunor
