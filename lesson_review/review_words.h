#pragma once

#include <QStringList>
#include <QStringView>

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

// Whether the text names an entry of the list: every word of the entry ("динамическая пауза")
// among the text's stems, in whatever form it stands.
bool mentions(const QStringList& textStems, ReviewWords list);

}  // namespace velunor
