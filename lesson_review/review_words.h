#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "stage_presets.h"

#include <map>
#include <memory>
#include <vector>

namespace velunor {

// The words a methodist's eye looks for, each list one row of the table.
enum class ReviewWords {
    PupilsActions,     // what pupils are seen to do: называют, объясняют, решают…
    KnowingVerbs,      // what no one sees: знать, понимать, иметь представление…
    PassiveActivity,   // слушают, смотрят, записывают
    ControlStage,      // a stage or diagnostics that checks the results
    DynamicPause,      // физкультминутка, динамическая пауза
    MotivationStage,   // the lesson's start: motivation (self-determination)
    ReflectionStage,   // its end: reflection
    IndividualWork,    // a stage's form of work that is individual only
    JointWork,         // a form of work together: в парах, в группах, фронтально…
    CommunicativeActions,
};

// The teacher's or school's own words for the lists, in a file beside the phrase files, one a
// line "список = слово" ("действия обучающихся = моделируют"), the list by its name in the table.
inline constexpr QStringView ownReviewWordsFile = u"slova_proverki.txt";

class OwnReviewWords {
public:
    // The file of the folder; no words where there is none. Reading never throws: a file that
    // cannot be read leaves trouble saying why, and lines that name no list are kept in unread.
    static OwnReviewWords ofFolder(const QString& folder);

    void add(ReviewWords list, QStringView entry);
    bool mentions(const QStringList& textStems, ReviewWords list) const;

    QString trouble;
    QStringList unread;

private:
    std::map<ReviewWords, std::vector<QStringList>> entries;
};

// The stage presets of the folder's "etapy.txt", which the review holds each lesson's stages
// against; none where the file is missing or cannot be read (the fill by type says why).
std::shared_ptr<const std::vector<StagePreset>> stagePresetsOfFolder(const QString& folder);

// The lists' names, as the file names them.
QStringList reviewWordListNames();

// Whether the text names an entry of the list, or of the teacher's own words for it: every word
// of the entry ("динамическая пауза") among the text's stems, in whatever form it stands.
bool mentions(const QStringList& textStems, ReviewWords list, const OwnReviewWords* own = nullptr);

}  // namespace velunor
