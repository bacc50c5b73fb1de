#pragma once

#include "error_box.h"
#include "test_printing.h"

#include <deque>
#include <vector>

namespace velunor::testing {

// Records the message boxes and questions instead of showing them; every question gets answer,
// every question with a Cancel the next of threeWayAnswers, or threeWayAnswer once they are used.
class RecordingMessageSink : public MessageSink {
public:
    void show(const MessageBoxRequest& request) override { shown.push_back(request); }
    bool ask(const MessageBoxRequest& request) override
    {
        asked.push_back(request);
        return answer;
    }
    Answer askOrCancel(const MessageBoxRequest& request) override
    {
        asked.push_back(request);
        if (threeWayAnswers.empty())
            return threeWayAnswer;
        const Answer next = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return next;
    }

    std::vector<MessageBoxRequest> shown;
    std::vector<MessageBoxRequest> asked;
    bool answer = false;
    std::deque<Answer> threeWayAnswers;
    Answer threeWayAnswer = Answer::Cancel;
};

// The sink of the application the test program runs in; emptied before each test.
RecordingMessageSink& messages();

}  // namespace velunor::testing
