// Three tables: the one on show, another made from the same base, and that
// base. Each entry matched on all three by name, the n-th of a name to the
// n-th, or added or removed on a side; each value changed on one side, on
// both alike, or in conflict.

#include "core/text/compare/threeway.h"

#include <gtest/gtest.h>

#include <charconv>
#include <ostream>

namespace {

// Values are numbered from 0, so fields 2 and 3 are columns 0 and 1. What follows them is one
// value under column 2, this constant itself: in "A 1 2 X Y" column 2 is "X Y". Expected results
// that use column 2 depend on this number.
constexpr int Columns = 2; // fields 2 and 3; fields 4 and on are past them

// A stand-in for the number rule: two values that both read whole as
// numbers are the same when the numbers are.
bool SameNumber(std::string_view one, std::string_view other)
{
    double a = 0;
    double b = 0;
    // from_chars stops at the first character it can't use and still reports success, so the end
    // it reached is kept along with the error. An empty value gives an error, and so is never the
    // same number as 0.
    const auto [endA, faultA] = std::from_chars(one.data(), one.data() + one.size(), a);
    const auto [endB, faultB] = std::from_chars(other.data(), other.data() + other.size(), b);
    // Both ends must be the ends of the values before a and b count: "5x" would read as 5 but stop
    // one short. The comparison is on doubles, which is exact enough for the short values in these
    // rows.
    return faultA == std::errc() && faultB == std::errc() && endA == one.data() + one.size()
           && endB == other.data() + other.size() && a == b;
}

// The four makers below take the text there first and the base's second. Both are strings, so
// swapping them compiles and only shows as a failed row. The text here is not part of a result.
ValueMerge There(int column, std::string there, std::string base)
{
    return {column, ValueChange::ChangedThere, std::move(there), std::move(base)};
}

// There and base agree under the rule in use, so both texts are usually equal. Where the entry is
// removed there, the text there is empty: a base of 2 changed here to 3 is Here(0, "", "2").
ValueMerge Here(int column, std::string there, std::string base)
{
    return {column, ValueChange::ChangedHere, std::move(there), std::move(base)};
}

// The text expected is the one there, which under the number rule may be spelt otherwise than
// here: 2.0 here and 2 there, from a base of 1, is Alike(0, "2", "1").
ValueMerge Alike(int column, std::string there, std::string base)
{
    return {column, ValueChange::ChangedAlike, std::move(there), std::move(base)};
}

// An entry added on both sides has no base line, so its values that differ are conflicts with an
// empty base text, such as Conflict(0, "3", "").
ValueMerge Conflict(int column, std::string there, std::string base)
{
    return {column, ValueChange::Conflict, std::move(there), std::move(base)};
}

// Both numbers are places in the lists there and base, counted from 0 with indented lines
// included. Values holds just those that are not the same on all three, so an empty list means
// nothing changed.
EntryMerge Matched(int there, int base, std::vector<ValueMerge> values = {})
{
    return {EntryChange::Matched, there, base, std::move(values)};
}

// The -1 stands for no line on that side. Values tell whether the entry was also changed here
// before it went missing there; none means it still reads as in the base.
EntryMerge RemovedThere(int base, std::vector<ValueMerge> values = {})
{
    return {EntryChange::RemovedThere, -1, base, std::move(values)};
}

// With no base to compare with, only values that differ between here and there are listed. The
// same addition on both sides therefore has no values.
EntryMerge AddedBoth(int there, std::vector<ValueMerge> values = {})
{
    return {EntryChange::AddedBoth, there, -1, std::move(values)};
}

EntryMerge AddedThere(int there)
{
    return {EntryChange::AddedThere, there, -1, {}};
}

// Belongs in onlyThere, as no line here can carry it. Its values compare there with the base, so a
// change made there to an entry removed here is not lost.
EntryMerge RemovedHere(int there, int base, std::vector<ValueMerge> values = {})
{
    return {EntryChange::RemovedHere, there, base, std::move(values)};
}

// Neither of these two has a partner on the other sides, so both places are -1 and they differ
// only in their kind.
const EntryMerge AddedHere{EntryChange::AddedHere, -1, -1, {}};
const EntryMerge Indented{EntryChange::Indented, -1, -1, {}};

struct Case {
    const char* what;
    std::vector<std::u16string> here;
    std::vector<std::string> there;
    std::vector<std::string> base;
    // One result for each line here, in the order here, indented lines included: the place in this
    // list is the entry's number here.
    std::vector<EntryMerge> entries;
    // Lines there that have no partner here, in the order there. Indented ones are left out, where
    // in entries they keep a place.
    std::vector<EntryMerge> onlyThere;
    bool numbers = false; // the stand-in number rule, else byte for byte
    // Characters dropped from the start of a name before matching. With 5, STAT_COP, XXXX_COP and
    // YYYY_COP are all COP and match. This and numbers come last with defaults, so most rows leave
    // them out.
    int skip = 0;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class ThreeWayCase : public testing::TestWithParam<Case> {};

TEST_P(ThreeWayCase, TellsEachEntryAndEachValueThatIsNotTheSame)
{
    const Case& c = GetParam();
    const TablesMerged out = MergeTables(c.here, c.there, c.base, c.skip, Columns,
                                         c.numbers ? SameValue(SameNumber) : ExactlySame);
    EXPECT_EQ(out.entries, c.entries);
    EXPECT_EQ(out.onlyThere, c.onlyThere);
}

// Each value is judged alone on its three texts. In "A 1" here, "A 1 2 X" there and "A 1 2" in the
// base, the missing second value here reads as empty against 2 on both others, so it is changed
// here; X is found only there, so it is changed there. Names pair by count: the second A here
// meets the second A on each side, and a third A with no third elsewhere is added here.
INSTANTIATE_TEST_SUITE_P(
    ThreeWay, ThreeWayCase,
    testing::Values(
        Case{"nothing changed", {u"A 1 2"}, {"A 1 2"}, {"A 1 2"}, {Matched(0, 0)}, {}},
        Case{"changed there only", {u"A 1 2"}, {"A 1 9"}, {"A 1 2"}, {Matched(0, 0, {There(1, "9", "2")})}, {}},
        Case{"changed here only", {u"A 1 7"}, {"A 1 2"}, {"A 1 2"}, {Matched(0, 0, {Here(1, "2", "2")})}, {}},
        Case{"changed on both sides alike", {u"A 1 9"}, {"A 1 9"}, {"A 1 2"}, {Matched(0, 0, {Alike(1, "9", "2")})}, {}},
        Case{"changed on both sides to different values",
             {u"A 1 7"},
             {"A 1 9"},
             {"A 1 2"},
             {Matched(0, 0, {Conflict(1, "9", "2")})},
             {}},
        Case{"each value on its own: here one, there another",
             {u"A 5 2"},
             {"A 1 9"},
             {"A 1 2"},
             {Matched(0, 0, {Here(0, "1", "1"), There(1, "9", "2")})},
             {}},
        Case{"spaces between fields are no change", {u"A\t1  2"}, {"A 1 2 "}, {"A  1\t2"}, {Matched(0, 0)}, {}},
        Case{"a value longer there: the field is compared whole",
             {u"A 12 2", u"B 12 2"},
             {"A 123 2", "B 1 2"},
             {"A 12 2", "B 12 2"},
             {Matched(0, 0, {There(0, "123", "12")}), Matched(1, 1, {There(0, "1", "12")})},
             {}},
        Case{"spaces before a value changed there",
             {u"A 1  2"},
             {"A 1 3"},
             {"A 1 2"},
             {Matched(0, 0, {There(1, "3", "2")})},
             {}},
        Case{"an early value changed, the rest alike",
             {u"A 1 2 X Y"},
             {"A 9 2 X Y"},
             {"A 1 2 X Y"},
             {Matched(0, 0, {There(0, "9", "1")})},
             {}},
        Case{"a space moved: the ends alike, the fields not",
             {u"A 12 3"},
             {"A 1 23"},
             {"A 12 3"},
             {Matched(0, 0, {There(0, "1", "12"), There(1, "23", "3")})},
             {}},
        Case{"added here", {u"A 1", u"B 2"}, {"A 1"}, {"A 1"}, {Matched(0, 0), AddedHere}, {}},
        Case{"removed there, as in the base",
             {u"A 1", u"B 2"},
             {"A 1"},
             {"A 1", "B 2"},
             {Matched(0, 0), RemovedThere(1)},
             {}},
        Case{"removed there, changed here",
             {u"A 1", u"B 3"},
             {"A 1"},
             {"A 1", "B 2"},
             {Matched(0, 0), RemovedThere(1, {Here(0, "", "2")})},
             {}},
        Case{"added on both sides alike", {u"A 1", u"B 2"}, {"A 1", "B 2"}, {"A 1"}, {Matched(0, 0), AddedBoth(1)}, {}},
        Case{"added on both sides, differently",
             {u"A 1", u"B 2 7"},
             {"A 1", "B 3 7"},
             {"A 1"},
             {Matched(0, 0), AddedBoth(1, {Conflict(0, "3", "")})},
             {}},
        Case{"added there", {u"A 1"}, {"A 1", "B 2"}, {"A 1"}, {Matched(0, 0)}, {AddedThere(1)}},
        Case{"removed here, as in the base", {u"A 1"}, {"A 1", "B 2"}, {"A 1", "B 2"}, {Matched(0, 0)}, {RemovedHere(1, 1)}},
        Case{"removed here, changed there",
             {u"A 1"},
             {"A 1", "B 3"},
             {"A 1", "B 2"},
             {Matched(0, 0)},
             {RemovedHere(1, 1, {There(0, "3", "2")})}},
        Case{"a name changed there: removed there, added there",
             {u"A 1"},
             {"B 1"},
             {"A 1"},
             {RemovedThere(0)},
             {AddedThere(0)}},
        Case{"a name changed here: added here, removed here", {u"B 1"}, {"A 1"}, {"A 1"}, {AddedHere}, {RemovedHere(0, 0)}},
        Case{"the n-th of a name is the n-th on every side",
             {u"A 1", u"A 2", u"A 3"},
             {"A 1", "A 5"},
             {"A 1", "A 2"},
             {Matched(0, 0), Matched(1, 1, {There(0, "5", "2")}), AddedHere},
             {}},
        Case{"more of a name there than here",
             {u"A 1"},
             {"A 1", "A 2", "A 3"},
             {"A 1", "A 2"},
             {Matched(0, 0)},
             {RemovedHere(1, 1), AddedThere(2)}},
        Case{"a name there is not, more than once here",
             {u"A 1", u"A 2", u"A 3"},
             {"B 1"},
             {"A 1", "A 2"},
             {RemovedThere(0), RemovedThere(1), AddedHere},
             {AddedThere(0)}},
        Case{"entries in another order on each side",
             {u"A 1", u"B 2", u"C 3"},
             {"C 3", "A 1", "B 9"},
             {"B 2", "C 3", "A 1"},
             {Matched(1, 2), Matched(2, 0, {There(0, "9", "2")}), Matched(0, 1)},
             {}},
        Case{"indented lines are left out on every side",
             {u" A 1", u"A 1", u"\tB 1"},
             {"A 1", " A 1", " B 2"},
             {" A 9", "A 1"},
             {Indented, Matched(0, 1), Indented},
             {}},
        Case{"past the columns, changed there",
             {u"A 1 2 X"},
             {"A 1 2 X Y"},
             {"A 1 2 X"},
             {Matched(0, 0, {There(2, "X Y", "X")})},
             {}},
        Case{"past the columns, a later field changed there",
             {u"A 1 2 X Y"},
             {"A 1 2 X Z"},
             {"A 1 2 X Y"},
             {Matched(0, 0, {There(2, "X Z", "X Y")})},
             {}},
        Case{"past the columns, a field fewer there, the ends alike",
             {u"A 1 2 2 3"},
             {"A 1 2 3"},
             {"A 1 2 2 3"},
             {Matched(0, 0, {There(2, "3", "2 3")})},
             {}},
        Case{"past the columns, on both sides differently",
             {u"A 1 2 Z"},
             {"A 1 2 Y"},
             {"A 1 2 X"},
             {Matched(0, 0, {Conflict(2, "Y", "X")})},
             {}},
        Case{"past the columns, alike whatever the spaces",
             {u"A 1 2 X\tY"},
             {"A 1 2 X  Y "},
             {"A 1 2"},
             {Matched(0, 0, {Alike(2, "X  Y", "")})},
             {}},
        Case{"past the columns, spaced otherwise on each side",
             {u"A 1 2 Y\tZ"},
             {"A 1 9 Y Z"},
             {"A 1 2 Y  Z"},
             {Matched(0, 0, {There(1, "9", "2")})},
             {}},
        Case{"long lines, a value changed between long ones",
             {u"LONGER_NAME 1234567890 2 PAST_THE_COLUMNS"},
             {"LONGER_NAME 1234567890 3 PAST_THE_COLUMNS"},
             {"LONGER_NAME 1234567890 2 PAST_THE_COLUMNS"},
             {Matched(0, 0, {There(1, "3", "2")})},
             {}},
        Case{"long lines, the last byte changed",
             {u"LONGER_NAME 1 2 ABCDEFGHIJKLMNOP QRSTUVWX"},
             {"LONGER_NAME 1 2 ABCDEFGHIJKLMNOP QRSTUVWY"},
             {"LONGER_NAME 1 2 ABCDEFGHIJKLMNOP QRSTUVWX"},
             {Matched(0, 0, {There(2, "ABCDEFGHIJKLMNOP QRSTUVWY", "ABCDEFGHIJKLMNOP QRSTUVWX")})},
             {}},
        Case{"a line ending early here",
             {u"A 1"},
             {"A 1 2 X"},
             {"A 1 2"},
             {Matched(0, 0, {Here(1, "2", "2"), There(2, "X", "")})},
             {}},
        Case{"bytes 0x80 to 0x9F are their characters, one no byte stands for is a change",
             {u"\u20AC 1 \u0080"},
             {"\x80 1 \x80"},
             {"\x80 1 \x80"},
             {Matched(0, 0, {Here(1, "\x80", "\x80")})},
             {}},
        Case{"names as the list shows them",
             {u"STAT_COP 1"},
             {"XXXX_COP 2"},
             {"YYYY_COP 1"},
             {Matched(0, 0, {There(0, "2", "1")})},
             {},
             false,
             5},
        Case{"a spreadsheet's numbers, byte for byte",
             {u"A 3452 1"},
             {"A 3452.0 1.0"},
             {"A 3452 1"},
             {Matched(0, 0, {There(0, "3452.0", "3452"), There(1, "1.0", "1")})},
             {}},
        Case{"a spreadsheet's numbers, under the number rule",
             {u"A 3452 1"},
             {"A 3452.0 1.0"},
             {"A 3452 1"},
             {Matched(0, 0)},
             {},
             true},
        Case{"spelt otherwise here and past the columns, under the number rule",
             {u"A 3452.0 1 5.0"},
             {"A 3452 1 5"},
             {"A 3452 1 5"},
             {Matched(0, 0)},
             {},
             true},
        Case{"changed alike, byte for byte a conflict",
             {u"A 2.0"},
             {"A 2"},
             {"A 1"},
             {Matched(0, 0, {Conflict(0, "2", "1")})},
             {}},
        Case{"changed alike under the number rule",
             {u"A 2.0"},
             {"A 2"},
             {"A 1"},
             {Matched(0, 0, {Alike(0, "2", "1")})},
             {},
             true},
        Case{"here as there, the base spelt otherwise, byte for byte",
             {u"A 1.0"},
             {"A 1.0"},
             {"A 1"},
             {Matched(0, 0, {Alike(0, "1.0", "1")})},
             {}},
        Case{"here as there, the base spelt otherwise, under the number rule",
             {u"A 1.0"},
             {"A 1.0"},
             {"A 1"},
             {Matched(0, 0)},
             {},
             true},
        Case{"here as the base, there spelt otherwise, under the number rule",
             {u"A 1 2"},
             {"A 1.0 3"},
             {"A 1 2"},
             {Matched(0, 0, {There(1, "3", "2")})},
             {},
             true},
        Case{"removed there, as in the base under the number rule", {u"A 1.0"}, {}, {"A 1"}, {RemovedThere(0)}, {}, true},
        Case{"removed here, as in the base under the number rule",
             {},
             {"A 1.0 2"},
             {"A 1 2.00"},
             {},
             {RemovedHere(0, 0)},
             true},
        Case{"added on both sides, alike under the number rule", {u"A 1.0"}, {"A 1"}, {}, {AddedBoth(0)}, {}, true}));

// The table here, edited, with both comparisons following each edit.
struct Followed {
    // Only this list changes with the edits. The lists there and base stay as they were given, and
    // serve again when the whole merge is made afresh.
    std::vector<std::u16string> here;
    std::vector<std::string> there;
    std::vector<std::string> base;
    Comparison theirs;
    Comparison old;
    // Built once and not told of any edit, so its results can follow the table only through theirs
    // and old. It has to be declared after them, as members are set up in the order of their
    // declaration.
    ThreeWay merge{theirs, old}; // one for all the edits

    // The lists are moved into the members first, and the comparisons are then made from the
    // members, since the parameters have been moved from. This relies on there and base being
    // declared before theirs and old.
    Followed(std::vector<std::u16string> lines, std::vector<std::string> other, std::vector<std::string> from)
        : here(std::move(lines)),
          there(std::move(other)),
          base(std::move(from)),
          theirs(OtherEntries::FromEntries(there, 0), Columns),
          old(OtherEntries::FromEntries(base, 0), Columns)
    {
        // Both comparisons get every line in the same order, so an entry number means the same
        // line in each.
        for (const std::u16string& line : here) {
            theirs.Add(line);
            old.Add(line);
        }
    }

    // Replaces removed lines at from with the given ones; either count may be 0. The place is one
    // in the table as the edit before left it, and must lie within it, as nothing here checks.
    void Edit(int from, int removed, const std::vector<std::u16string>& lines)
    {
        here.erase(here.begin() + from, here.begin() + from + removed);
        here.insert(here.begin() + from, lines.begin(), lines.end());
        // The last value is true when as many lines go in as come out, so the lines after them
        // keep their numbers. One C for another gives true; two lines put in at 1 with none
        // removed gives false, and later lines move by two.
        const RowChange change{from, removed, static_cast<int>(lines.size()), removed == static_cast<int>(lines.size())};
        // Reads the table as it is after the edit, so the erase and insert must come before
        // Follow. With at(), a number past the end throws instead of reading outside the list.
        const auto lineOf = [this](int e) { return here.at(static_cast<size_t>(e)); };
        theirs.Follow(change, lineOf);
        // Both comparisons must follow the same change, or their entry numbers would no longer
        // mean the same lines.
        old.Follow(change, lineOf);
    }

    TablesMerged Now() const
    {
        return MergeOutcome(merge, [this](int e) { return here.at(static_cast<size_t>(e)); });
    }
    // The measure for Now: it merges the three lists from nothing, with the same skip of 0 and the
    // same columns as the comparisons were made with, so a difference can only come from following
    // the edits.
    TablesMerged Fresh() const { return MergeTables(here, there, base, 0, Columns); }
};

TEST(ThreeWay, StaysTrueAsBothComparisonsFollowTheEdits)
{
    // A is not there at all: its places among its name here are the base's
    // comparison's to keep.
    Followed f({u"A 1", u"A 2", u"A 3", u"B 1", u"C 1"}, {"B 2", "C 1", "D 1"}, {"A 1", "A 2", "C 1", "B 1", "D 1"});
    // Each step starts from the table the last one left. After the second it reads D 1, A 9, C 5,
    // A 2, A 3, B 1, C 1, which is why place 4 is the old third A. Reordering the steps or
    // changing one alters what the later places mean.
    const struct {
        int from;
        int removed;
        std::vector<std::u16string> lines;
    } edits[] = {
        {0, 1, {u"D 1"}},         // the first A renamed: the next two move up
        {1, 0, {u"A 9", u"C 5"}}, // an A before the others, a second C
        {4, 1, {}},               // the old third A taken out
        {2, 1, {u"C 1 7"}},       // a value of the first C changed here
        {0, 2, {u"B 2"}},         // D and the first A replaced by another B
    };
    for (const auto& edit : edits) {
        f.Edit(edit.from, edit.removed, edit.lines);
        // Compared after every edit and not just at the end, so a place lost in one step can't be
        // hidden by a later one that happens to restore it.
        EXPECT_EQ(f.Now(), f.Fresh()) << "after the edit at " << edit.from;
    }
}

} // namespace
