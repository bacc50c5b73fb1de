#pragma once

#include "error_box.h"

namespace velunor {

// Message boxes that nobody reads: a question is answered "Нет", except whether to replace maps
// already there, which is answered "Да", so that every run of a benchmark does the same work.
class SilentMessages : public MessageSink {
public:
    void show(const MessageBoxRequest&) override {}
    bool ask(const MessageBoxRequest&) override { return false; }
    Answer askOrCancel(const MessageBoxRequest&) override { return Answer::Yes; }
};

}  // namespace velunor
