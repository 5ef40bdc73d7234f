// Two tables compared entry by entry and value by value: how entries match
// by name, the n-th of a name to the n-th, and which values differ.

#include "core/text/compare/comparison.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int Columns = 3; // fields 2 to 4; fields 5 and on are past them

// An entry equal in all its values to the entry at index match of the other table.
EntryCompared Same(int match)
{
    return {EntryKind::Same, match, {}};
}

// Each difference holds the value's index, counted from 0 after the name, and the other table's
// text for it, empty where that line has no such field.
EntryCompared Differs(int match, std::vector<ValueDifference> differences)
{
    return {EntryKind::Differs, match, std::move(differences)};
}

// No entry there stands for it, so its match is -1 and no differences are listed.
const EntryCompared OnlyHere{EntryKind::OnlyHere, -1, {}};
// Kept in the result although it is not compared, so that entries stay in step with the lines.
const EntryCompared Indented{EntryKind::Indented, -1, {}};

struct Case {
    const char* what;
    std::vector<std::u16string> here;
    std::vector<std::string> there;
    // One for each line of here, in the same order.
    std::vector<EntryCompared> entries;
    // Indexes into there, rising. Indented lines there are not among them; they show only in the
    // counts.
    std::vector<int> onlyThere;
    // How many characters at the start of a name are passed over before names are matched.
    int skip = 0;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class Matching : public testing::TestWithParam<Case> {};

// Compares the whole outcome, then works out the counts a second way, from the expected entries,
// so that no case has to spell them out.
TEST_P(Matching, GivesEachEntryItsMatchAndTheValuesThatDiffer)
{
    const Case& c = GetParam();
    const TablesCompared out = CompareTables(c.here, c.there, c.skip, Columns);
    EXPECT_EQ(out.entries, c.entries);
    EXPECT_EQ(out.onlyThere, c.onlyThere);

    // The counts are those of the entries.
    CompareCounts tally;
    for (const EntryCompared& entry : c.entries) {
        tally.same += entry.kind == EntryKind::Same;
        tally.differ += entry.kind == EntryKind::Differs;
        tally.onlyHere += entry.kind == EntryKind::OnlyHere;
        tally.indentedHere += entry.kind == EntryKind::Indented;
    }
    tally.onlyThere = static_cast<int>(c.onlyThere.size());
    // Counted from the lines themselves, as the result lists no indented entries of the other
    // table. The check for an empty line comes before its first byte is read.
    for (const std::string& line : c.there)
        tally.indentedThere += !line.empty() && (line[0] == ' ' || line[0] == '\t');
    EXPECT_EQ(out.counts, tally);
}

// Matching goes by name and then by order: with A 1, B 1, A 2 here and A 2, A 1, B 1 there, the
// first A meets index 0 and the second index 1, so both differ although the same values occur on
// both sides. Everything past the columns counts as one value with index 3: for X Y against X Z
// the difference is the whole text X Z. With a skip of 5, STAT_COP and XXXX_COP are both COP, and
// STAT and ST, shorter than that, match as empty names.
INSTANTIATE_TEST_SUITE_P(
    Comparison, Matching,
    testing::Values(
        Case{"empty tables", {}, {}, {}, {}}, Case{"nothing there", {u"A 1 2 3"}, {}, {OnlyHere}, {}},
        Case{"nothing here", {}, {"A 1 2 3", "B 1"}, {}, {0, 1}},
        Case{"the same values, whatever the spaces between them",
             {u"A 1 2 3", u"B\t1  2 3 "},
             {"A 1 2 3", "B 1 2 3"},
             {Same(0), Same(1)},
             {}},
        Case{"one value differs", {u"A 1 2 3"}, {"A 1 9 3"}, {Differs(0, {{1, "9"}})}, {}},
        Case{"an entry moved",
             {u"A 1", u"B 2", u"C 3"},
             {"C 3", "A 1", "B 5"},
             {Same(1), Differs(2, {{0, "5"}}), Same(0)},
             {}},
        Case{"only here and only there", {u"A 1", u"B 2"}, {"C 3", "A 1"}, {Same(1), OnlyHere}, {0}},
        Case{"names are bytes: letter case counts", {u"car 1"}, {"CAR 1"}, {OnlyHere}, {0}},
        Case{"the n-th of a name matches the n-th",
             {u"A 1", u"B 1", u"A 2"},
             {"A 2", "A 1", "B 1"},
             {Differs(0, {{0, "2"}}), Same(2), Differs(1, {{0, "1"}})},
             {}},
        Case{"more of a name here", {u"A 1", u"A 2", u"A 3"}, {"A 2"}, {Differs(0, {{0, "2"}}), OnlyHere, OnlyHere}, {}},
        Case{"more of a name there", {u"B 1", u"A 1"}, {"A 1", "B 1", "A 2", "A 3"}, {Same(1), Same(0)}, {2, 3}},
        Case{"fewer fields here", {u"A 1"}, {"A 1 2 3"}, {Differs(0, {{1, "2"}, {2, "3"}})}, {}},
        Case{"more fields here", {u"A 1 2 3"}, {"A 1"}, {Differs(0, {{1, ""}, {2, ""}})}, {}},
        Case{"fields past the columns, here only", {u"A 1 2 3 X"}, {"A 1 2 3"}, {Differs(0, {{3, ""}})}, {}},
        Case{"fields past the columns, there only: their text to the last field",
             {u"A 1 2 3"},
             {"A 1 2 3 X\tY  "},
             {Differs(0, {{3, "X\tY"}})},
             {}},
        Case{"fields past the columns, differing", {u"A 1 2 3 X Y"}, {"A 1 2 3 X Z"}, {Differs(0, {{3, "X Z"}})}, {}},
        Case{"fields past the columns, the same", {u"A 1 2 3 X\tY"}, {"A 1 2 3 X Y "}, {Same(0)}, {}},
        Case{"a short line and one past the columns",
             {u"A 1"},
             {"A 1 2 3 X"},
             {Differs(0, {{1, "2"}, {2, "3"}, {3, "X"}})},
             {}},
        Case{"bytes 0x80 to 0x9F are their characters",
             {u"\u20AC 1 \u0160 \u0081", u"\u201A 1"},
             {"\x80 1 \x8A \x81", "\x82 1"},
             {Same(0), Same(1)},
             {}},
        Case{"a control character is not the byte 0x80 stands for",
             {u"A \u0080 2 3", u"\u0080B 1"},
             {"A \x80 2 3", "\x80"
                            "B 1"},
             {Differs(0, {{0, "\x80"}}), OnlyHere},
             {1}},
        Case{"long lines, the same", {u"LONGER_NAME 12345678 2 3 X Y Z"}, {"LONGER_NAME 12345678 2 3 X Y Z"}, {Same(0)}, {}},
        Case{"long lines, a value differs early and one late",
             {u"LONGER_NAME 1 12345678901234567890 3", u"B 1234567890123456789 1 2"},
             {"LONGER_NAME 2 12345678901234567890 3", "B 1234567890123456789 1 7"},
             {Differs(0, {{0, "2"}}), Differs(1, {{2, "7"}})},
             {}},
        Case{"long lines, a byte from 0x80 on late",
             {u"LONGER_NAME 12345678 \u20AC 3 4567890123456", u"B 1234567890123456789 \u0081 3 4567890123456"},
             {"LONGER_NAME 12345678 \x80 3 4567890123456", "B 1234567890123456789 \x80 3 4567890123456"},
             {Same(0), Differs(1, {{1, "\x80"}})},
             {}},
        Case{"a long value with a byte from 0x80 on",
             {u"A 1234567890123\u20AC4567 2", u"B 1234567890123\u0080456 2"},
             {"A 1234567890123\x80"
              "4567 2",
              "B 1234567890123\x80"
              "456 2"},
             {Same(0), Differs(1, {{0, "1234567890123\x80"
                                       "456"}})},
             {}},
        Case{"a character no byte stands for",
             {u"A \u03A9", u"B\u03A9 1"},
             {"A ?", "B? 1"},
             {Differs(0, {{0, "?"}}), OnlyHere},
             {1}},
        Case{"indented lines are left out on both sides",
             {u" A 1", u"B 1", u"\tB 1"},
             {" A 1", "B 1", "\tC 2", "  "},
             {Indented, Same(1), Indented},
             {}},
        Case{"an indented line takes no place among a name's entries",
             {u"A 1", u"A 2"},
             {"A 1", " A 9", "A 2"},
             {Same(0), Same(2)},
             {}},
        Case{"names as the list shows them",
             {u"STAT_COP 1", u"STAT_A 1", u"STAT 1"},
             {"XXXX_COP 1", "STAT_B 1", "ST 1"},
             {Same(0), OnlyHere, Same(2)},
             {1},
             5}));

TEST(Comparison, TellsWhetherTheTablesShareAName)
{
    // Both names occur on both sides, but A is indented here and B is indented there. An indented
    // line gives no name, so nothing is shared.
    Comparison none(OtherEntries::FromEntries({"A 1", " B 1"}, 0), Columns);
    none.Add(u"B 1");
    none.Add(u" A 1");
    EXPECT_FALSE(none.SharesNames());

    Comparison one(OtherEntries::FromEntries({"A 1", "B 1"}, 0), Columns);
    // The values 7 and 1 differ; a shared name is enough.
    one.Add(u"B 7");
    EXPECT_TRUE(one.SharesNames());
}

} // namespace
