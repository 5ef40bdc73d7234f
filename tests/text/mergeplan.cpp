// "Take their changes" planned: their values set where only they changed
// them, their new entries added, the entries they removed removed where
// they are still the base's here, and every conflict left and counted.

#include "core/text/compare/mergeplan.h"

#include <gtest/gtest.h>

#include <charconv>
#include <ostream>

namespace {

// Feeds three versions of a table, here, there and their common base, through the comparison and
// checks the MergePlan that TakeTheirChanges makes of them. Our lines are compared once with
// theirs and once with the base, ThreeWay joins the two comparisons, and the plan is drawn from
// that. Each case holds the three versions and the whole plan expected, so a value, entry or count
// too many fails as surely as one missing. The test only looks at the plan; no line is rewritten.
constexpr int Columns = 2; // fields 2 and 3; fields 4 and on are past them

// A stand-in for the number rule: two values that both read whole as
// numbers are the same when the numbers are.
bool SameNumber(std::string_view one, std::string_view other)
{
    // from_chars leaves its target alone when it fails, so these zeros would look equal for two
    // words; the fault checks below prevent that.
    double a = 0;
    double b = 0;
    // Reading stops at the first character that is no part of the number: "12X" gives 12 without a
    // fault, and only the end pointer shows that X was left over.
    const auto [endA, faultA] = std::from_chars(one.data(), one.data() + one.size(), a);
    const auto [endB, faultB] = std::from_chars(other.data(), other.data() + other.size(), b);
    return faultA == std::errc() && faultB == std::errc() && endA == one.data() + one.size()
           && endB == other.data() + other.size() && a == b;
}

struct Case {
    const char* what;
    // Our lines are UTF-16, while theirs and the base's are bytes.
    std::vector<std::u16string> here;
    std::vector<std::string> there;
    std::vector<std::string> base;
    // In braces: the values to set, the entries of there to add, the entries to remove, then the
    // counts in the order Counted takes them. What is left out stays empty or 0.
    MergePlan plan;
    bool numbers = false; // the stand-in number rule, else byte for byte
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

// For plans that only set values; each is an entry, a column from 0 and the text.
MergePlan Set(std::vector<ValueToSet> set)
{
    return {std::move(set), {}, {}};
}

// For plans that change nothing and only count; the members are set by name, so the three numbers
// cannot land in each other's place.
MergePlan Counted(int conflicts, int removedThereChangedHere, int removedHereChangedThere)
{
    MergePlan plan;
    plan.conflicts = conflicts;
    plan.removedThereChangedHere = removedThereChangedHere;
    plan.removedHereChangedThere = removedHereChangedThere;
    return plan;
}

class TakeTheirs : public testing::TestWithParam<Case> {};

TEST_P(TakeTheirs, PlansTheirChangesAndCountsTheConflictsLeft)
{
    const Case& c = GetParam();
    // The 0 keeps names whole; a larger number would cut that many characters off the front of
    // each.
    Comparison theirs(OtherEntries::FromEntries(c.there, 0), Columns);
    Comparison base(OtherEntries::FromEntries(c.base, 0), Columns);
    // Both comparisons take the same lines in the same order, so an entry number means the same
    // line in each, and in c.here below.
    for (const std::u16string& line : c.here) {
        theirs.Add(line);
        base.Add(line);
    }
    const ThreeWay merge(theirs, base, c.numbers ? SameValue(SameNumber) : ExactlySame);
    // The plan asks for our text by entry number; at() throws on a number out of range instead of
    // reading past the lines.
    EXPECT_EQ(TakeTheirChanges(merge, [&](int e) { return c.here.at(static_cast<size_t>(e)); }), c.plan);
}

// In the conflict case the base's 1 became 5 here and 6 there, which is counted, while 2 became 9
// only there, which is set. C 3 4 against C 5 6 counts 2, one for each differing field. With three
// entries named A, the second pair sets 5 and the third, without a partner there, is removed.
// Column 2 equals Columns and stands for all the text past them, so "X\tY" is set as one value,
// without its last space. Under the number rule 3452.0 is no change from 3452, which leaves only
// the 8 to set.
INSTANTIATE_TEST_SUITE_P(
    MergePlan, TakeTheirs,
    testing::Values(
        Case{"nothing changed", {u"A 1 2"}, {"A 1 2"}, {"A 1 2"}, {}},
        Case{"changed there only: theirs set",
             {u"A 1 2", u"B 1 2"},
             {"A 1 9", "B 3 2"},
             {"A 1 2", "B 1 2"},
             Set({{0, 1, "9"}, {1, 0, "3"}})},
        Case{"changed here only, or alike: left", {u"A 5 2", u"B 1 9"}, {"A 1 2", "B 1 9"}, {"A 1 2", "B 1 2"}, {}},
        Case{"a conflict left and counted beside a value taken",
             {u"A 5 2"},
             {"A 6 9"},
             {"A 1 2"},
             {{{0, 1, "9"}}, {}, {}, 1}},
        Case{"added there: added, in their file order", {u"A 1"}, {"C 1", "A 1", "B 1"}, {"A 1"}, {{}, {0, 2}, {}}},
        Case{"removed there, as in the base: removed",
             {u"A 1", u"B 2", u"C 3"},
             {"B 2"},
             {"A 1", "B 2", "C 3"},
             {{}, {}, {0, 2}}},
        Case{"removed there, its values the base's in other spaces: removed", {u"A\t1  "}, {}, {"A 1"}, {{}, {}, {0}}},
        Case{"removed there, changed here: kept and counted", {u"A 5"}, {}, {"A 1"}, Counted(0, 1, 0)},
        Case{
            "removed there, changed here past the columns: kept and counted", {u"A 1 2 X"}, {}, {"A 1 2"}, Counted(0, 1, 0)},
        Case{"removed here: left; and changed there: counted",
             {u"A 1"},
             {"A 1", "B 2", "C 9"},
             {"A 1", "B 2", "C 3"},
             Counted(0, 0, 1)},
        Case{"added on both sides: alike left, differing counted",
             {u"A 1", u"B 2", u"C 3 4"},
             {"A 1", "B 2", "C 5 6"},
             {"A 1"},
             Counted(2, 0, 0)},
        Case{"a name changed there: removed and added", {u"A 1 2"}, {"B 1 2"}, {"A 1 2"}, {{}, {0}, {0}}},
        Case{"a name changed there, the entry changed here: theirs added, ours kept",
             {u"A 1 7"},
             {"B 1 2"},
             {"A 1 2"},
             {{}, {0}, {}, 0, 1}},
        Case{"a name changed here: theirs not added again", {u"B 1 2"}, {"A 1 2"}, {"A 1 2"}, {}},
        Case{"duplicated names, the n-th to the n-th",
             {u"A 1", u"A 2", u"A 3"},
             {"A 1", "A 5"},
             {"A 1", "A 2", "A 3"},
             {{{1, 0, "5"}}, {}, {2}}},
        Case{"indented lines are left alone", {u" A 1", u"A 1"}, {" A 2", "A 2", " B 1"}, {"A 1"}, Set({{1, 0, "2"}})},
        Case{"past the columns: their text from its first field",
             {u"A 1 2 X"},
             {"A 1 2 X\tY "},
             {"A 1 2 X"},
             Set({{0, 2, "X\tY"}})},
        Case{"a line ending early here: theirs set after its end",
             {u"A 1"},
             {"A 1 2 3"},
             {"A 1"},
             Set({{0, 1, "2"}, {0, 2, "3"}})},
        Case{"a spreadsheet's numbers, byte for byte",
             {u"A 3452 1", u"B 7"},
             {"A 3452.0 1.0", "B 7.0 8"},
             {"A 3452 1", "B 7"},
             Set({{0, 0, "3452.0"}, {0, 1, "1.0"}, {1, 0, "7.0"}, {1, 1, "8"}})},
        Case{"a spreadsheet's numbers, under the number rule",
             {u"A 3452 1", u"B 7"},
             {"A 3452.0 1.0", "B 7.0 8"},
             {"A 3452 1", "B 7"},
             Set({{1, 1, "8"}}),
             true},
        Case{"removed there, spelt otherwise here, byte for byte: kept", {u"A 1.0"}, {}, {"A 1"}, Counted(0, 1, 0)},
        Case{"removed there, spelt otherwise here, under the number rule: removed",
             {u"A 1.0"},
             {},
             {"A 1"},
             {{}, {}, {0}},
             true}));

} // namespace
