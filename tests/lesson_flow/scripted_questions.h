#pragma once

#include "teacher_questions.h"

#include <deque>

namespace velunor::testing {

// The teacher as a test plays them: every message kept in order, the questions answered from
// replies in turn (an ask takes Yes as yes), the preset chosen, a run's progress kept.
class ScriptedQuestions : public TeacherQuestions {
public:
    std::vector<TeacherMessage> messages;
    std::deque<Reply> replies;
    std::optional<std::size_t> preset;
    std::vector<std::pair<int, int>> progress;  // done, made
    int runsEnded = 0;

    void tell(const TeacherMessage& message) override { messages.push_back(message); }
    bool ask(const TeacherMessage& question) override { return askOrCancel(question) == Reply::Yes; }
    Reply askOrCancel(const TeacherMessage& question) override
    {
        messages.push_back(question);
        if (replies.empty())
            return Reply::Cancel;
        const Reply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    std::optional<std::size_t> choosePreset(const std::vector<StagePreset>&) override { return preset; }
    bool runGoesOn(int done, int made, int) override
    {
        progress.emplace_back(done, made);
        return true;
    }
    void runEnded() override { ++runsEnded; }
};

}  // namespace velunor::testing
