#pragma once

#include <optional>

namespace velunor {

// Where the lesson table is in a plan whose table the reader did not recognise, as the teacher
// points at it: the table (from 0, in the file's order) and its columns (from 0).
struct PlanColumns {
    int table = 0;
    int number = 0;
    int topic = 1;
    std::optional<int> date;

    bool operator==(const PlanColumns&) const = default;
};

}  // namespace velunor
