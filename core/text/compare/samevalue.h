#pragma once

#include <functional>
#include <string_view>

// Whether two values are the same value, as the three-way comparison tells
// a change by. Both are bytes as the files hold them: a value of the table
// on show is taken as its bytes first, and one holding a character no byte
// stands for is the same as no other value, whatever the rule says.
//
// The rule must hold for two equal values: lines the plain comparison found
// to hold the same values are not asked about again.
using SameValue = std::function<bool(std::string_view, std::string_view)>;

// Byte for byte, as the plain comparison compares (differences.h).
inline bool ExactlySame(std::string_view one, std::string_view other)
{
    return one == other;
}
