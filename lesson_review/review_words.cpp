#include "review_words.h"

#include "word_stems.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velunor {
namespace {

struct ReviewWordList {
    ReviewWords list;
    QStringView entries;  // parted by "|"
};

constexpr ReviewWordList reviewWords[] = {
    {ReviewWords::PupilsActions,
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
    {ReviewWords::KnowingVerbs, u"знать|понимать|иметь представление|осознавать|осознать|усвоить|узнать|запомнить|"
                                u"познакомиться|изучить|ознакомиться|овладеть знаниями"},
    {ReviewWords::PassiveActivity, u"слушают|смотрят|записывают|наблюдают|запоминают|слушать|смотреть|записывать"},
    {ReviewWords::ControlStage, u"контроль|самоконтроль|самопроверка|взаимопроверка|проверка|самооценка|"
                                u"тест|диагностика|самостоятельная работа|проверочная"},
    {ReviewWords::DynamicPause, u"физкультминутка|физминутка|динамическая пауза"},
    {ReviewWords::MotivationStage, u"мотивация|самоопределение|мотивационный"},
    {ReviewWords::ReflectionStage, u"рефлексия|рефлексивный"},
    {ReviewWords::IndividualWork, u"индивидуальная|индивидуально|самостоятельно|самостоятельная"},
    {ReviewWords::JointWork, u"парах|парная|группах|групповая|фронтальная|фронтально|коллективная|диалог|обсуждение|"
                             u"обсуждают|беседа|взаимопроверка"},
    {ReviewWords::CommunicativeActions, u"коммуникативные"},
};

// The entries' stems, cut once.
const std::vector<QStringList>& entriesOf(ReviewWords list)
{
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

}  // namespace

bool mentions(const QStringList& textStems, ReviewWords list)
{
    const std::vector<QStringList>& entries = entriesOf(list);
    return std::any_of(entries.begin(), entries.end(), [&textStems](const QStringList& entry) {
        return !entry.isEmpty() && std::all_of(entry.begin(), entry.end(), [&textStems](const QString& stem) {
            return textStems.contains(stem);
        });
    });
}

}  // namespace velunor
