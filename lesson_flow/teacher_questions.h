#pragma once

#include "stage_presets.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace velunor {

// What the flow tells or asks the teacher: a box with its title and text.
struct TeacherMessage {
    enum class Kind { Information, Warning, Question };
    Kind kind;
    QString title;
    QString text;

    bool operator==(const TeacherMessage&) const = default;
};

enum class Reply { Yes, No, Cancel };

// How the flow reaches the teacher: the window shows its message boxes and menus, a test
// answers from a script.
class TeacherQuestions {
public:
    virtual ~TeacherQuestions() = default;

    virtual void tell(const TeacherMessage& message) = 0;
    // A question answered yes or no.
    virtual bool ask(const TeacherMessage& question) = 0;
    // A question answered yes, no or cancel.
    virtual Reply askOrCancel(const TeacherMessage& question) = 0;
    // One of the stage presets, by its place in presets; nothing when the teacher chose none.
    virtual std::optional<std::size_t> choosePreset(const std::vector<StagePreset>& presets) = 0;
    // Before each map of a run: how many of total were done and made; false: the teacher stopped
    // the run there.
    virtual bool runGoesOn(int done, int made, int total) = 0;
    // The run's maps are made, or it was stopped; its summary follows.
    virtual void runEnded() = 0;
};

}  // namespace velunor
