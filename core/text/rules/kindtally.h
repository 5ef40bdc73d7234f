#pragma once

#include "valuekind.h"

#include <array>
#include <cstdint>
#include <string_view>

// What one value column holds, kept in step with its values: each value
// added or taken away costs the same however long the column is, so a
// load learns the kinds in one pass and an edit takes away the old line's
// values and adds the new ones, with no rescan.
//
// The rule: a column holds a kind when it has at least 5 non-empty values
// and at least 95 % of them have that kind; of the kinds that reach it, the
// first in ValueKind's order. Otherwise it holds words, and nothing in it
// is marked. Empty values are not counted. So a column of digits alone is
// whole numbers, in a code column too (where digits alone are hexadecimal
// as well): it is hexadecimal only once whole numbers fall below 95 % and
// hexadecimal values reach it. One "1F" among 19 codes of digits alone is
// marked; with two, nothing is.
//
// One edit can change a column's kind, near the threshold: with 19 whole
// numbers and 1 word a column holds whole numbers, and a second word makes
// it words (90 %); a fifth value can give a column of four a kind.
class KindTally {
public:
    explicit KindTally(bool code) : code_(code) {}

    // Empty values are left out. A value taken away must have been added,
    // as the same text, to this tally.
    void Add(std::u16string_view value);
    void Remove(std::u16string_view value);
    void Add(std::string_view value);
    void Remove(std::string_view value);
    // The same for a non-empty value whose kinds are known (KindsOf with
    // Code()): what a caller kept of a value it no longer has.
    void Add(KindSet kinds) { Count(kinds, 1); }
    void Remove(KindSet kinds) { Count(kinds, -1); }

    ValueKind Kind() const;
    // Whether a value fits the column as it is now: an empty value always does.
    bool Fits(std::u16string_view value) const;
    bool Fits(std::string_view value) const;

    bool Code() const { return code_; }
    int64_t Values() const { return values_; } // non-empty, counted
    // The values that do not fit the column as it is now: none in words.
    int64_t Unlike() const;
    bool operator==(const KindTally&) const = default;

private:
    void Count(KindSet kinds, int64_t by);
    int64_t Having(ValueKind kind) const;

    bool code_;
    int64_t values_ = 0;
    std::array<int64_t, 1u << KindCount> sets_{}; // values by the set of kinds they have
};
