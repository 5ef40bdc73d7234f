// The grid's edits: only the fields changed written into their lines,
// checked as Modify checks them, and Scale; one refusal refuses them all.

#include "core/text/rules/gridrules.h"
#include "tests/support/lines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs ChangeCells and ScaleCells on entries built by hand and checks the CellLines that come
// back: the rewritten lines with their entry numbers, or a fault with the entry it names. Entry
// puts an entry's split values beside its changes and the text of its line. A change pairs a
// column with its new text; columns count from 0 along the fields given to ColumnsOf, so column 0
// is field 2. Scale's changes only pick cells and leave the text empty, since the factor makes the
// value. Every refusal test also checks that no line comes back.
EntryCells Entry(int entry, std::u16string name, std::vector<std::u16string> values,
                 std::vector<std::pair<int, std::u16string>> changes, std::u16string line = u"")
{
    return {entry, std::move(name), std::move(values), std::move(changes), std::move(line)};
}

// Only the fields changed are written: what stands between them, around
// them and past the columns stays byte for byte.
TEST(GridRules, ACellChangedWritesOnlyItsField)
{
    const std::vector<Column> columns = ColumnsOf({2, 3, 4});
    // Column 1 is field 3, so 2.5 gives way to 9 while both tabs stay.
    const CellLines out = ChangeCells(columns, {Entry(4, u"CAR", {u"1", u"2.5", u"x"}, {{1, u"9"}}, u"CAR\t1\t2.5\tx")});
    ASSERT_EQ(out.fault, Refusal::None);
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, std::string>>{{4, "CAR\t1\t9\tx"}}));

    // The name stays as the line holds it, what the list leaves out too.
    const CellLines peds = ChangeCells(
        columns, {Entry(0, u"COP", {u"1"}, {{0, u"\u20AC"}}, u"STAT_COP 1"),
                  Entry(2, u"RUNNER", {u"3", u"4"}, {{1, u"5"}, {2, u"6"}}, u"STAT_RUNNER    3    4    ")});
    // The euro sign is written as its single byte 0x80. RUNNER has no field yet for column 2, so 6
    // goes in after 5 with one space, and the four spaces that ended the line still end it.
    EXPECT_EQ(peds.lines,
              (std::vector<std::pair<int, std::string>>{{0, "STAT_COP \x80"}, {2, "STAT_RUNNER    3    5 6    "}}));
}

struct RefusalCase {
    const char* what;
    std::vector<EntryCells> entries;
    Refusal fault;
    int entry;
    // Counts columns for a fault in a value, characters of the line for Refusal::Name, and is -1
    // where the whole line is refused as indented.
    int column;
};

// GoogleTest finds this through the type's namespace and prints the words in place of the struct's
// raw bytes, so it has to stay beside RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.what;
}

class CellRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(CellRefusal, RefusesTheWholeCommandNamingTheEntryAndField)
{
    const CellLines out = ChangeCells(ColumnsOf({2, 3, 4}), GetParam().entries);
    EXPECT_EQ(out.fault, GetParam().fault);
    EXPECT_EQ(out.entry, GetParam().entry);
    EXPECT_EQ(out.column, GetParam().column);
    // In the first case entry 0 could be written by itself; it must not come back once entry 1 is
    // refused.
    EXPECT_TRUE(out.lines.empty());
}

// The gap case changes column 2 of a line that ends after column 0, and the column named is 1, the
// one left without a value, not the one changed. In the name case the character with no byte is at
// index 2 of the line, after S and T. Emptying 3 in "A 1 2 3 X" would let X move up into its
// field. An indented line has an empty name, so its first word counts as a value. Among entries 7,
// 2 and 5 the lowest number is named.
INSTANTIATE_TEST_SUITE_P(
    GridRules, CellRefusal,
    testing::Values(
        RefusalCase{"a space in the second entry",
                    {Entry(0, u"A", {u"1"}, {{0, u"2"}}, u"A 1"), Entry(1, u"B", {u"1"}, {{0, u"2 3"}}, u"B 1")},
                    Refusal::Separator,
                    1,
                    0},
        RefusalCase{
            "a value past the line's end leaves a gap", {Entry(3, u"A", {u"1"}, {{2, u"5"}}, u"A 1")}, Refusal::Gap, 3, 1},
        RefusalCase{"a character with no byte",
                    {Entry(2, u"A", {u"1", u"2"}, {{1, u"\u03A9"}}, u"A 1 2")},
                    Refusal::Unwritable,
                    2,
                    1},
        // Counted in the line: the name field as it stands.
        RefusalCase{"a name with no byte", {Entry(1, u"\u03A9", {u"1"}, {{0, u"2"}}, u"ST\u03A9 1")}, Refusal::Name, 1, 2},
        RefusalCase{"an empty value on a line that keeps fields",
                    {Entry(2, u"A", {u"1", u"2", u"3"}, {{2, u""}}, u"A 1 2 3 X")},
                    Refusal::KeptGap,
                    2,
                    2},
        RefusalCase{"an indented line, named before another's fault",
                    {Entry(0, u"A", {u"1"}, {{0, u"2 3"}}, u"A 1"), Entry(3, u"", {u"B", u"1"}, {{0, u"2"}}, u" B 1")},
                    Refusal::Indented,
                    3,
                    -1},
        // Given as a selection gives them, not in the file's order.
        RefusalCase{"of several indented lines, the first in the file",
                    {Entry(7, u"", {u"C", u"1"}, {{0, u"2"}}, u" C 1"), Entry(2, u"", {u"B", u"1"}, {{0, u"2"}}, u"\tB 1"),
                     Entry(5, u"", {u"D", u"1"}, {{0, u"2"}}, u" D 1")},
                    Refusal::Indented,
                    2,
                    -1}));

TEST(GridRules, ScaleKeepsEachValuesDecimals)
{
    // Field 4 is marked as a column of codes here, but no change picks it, so R neither refuses
    // the command nor changes.
    const CellLines out = ScaleCells(ColumnsOf({2, 3, 4}, {4}),
                                     {Entry(0, u"A", {u"190.0", u"5", u"R"}, {{0, {}}, {1, {}}}, u"A 190.0 5 R"),
                                      Entry(1, u"B", {u"-2.50", u"7"}, {{0, {}}}, u"B\t-2.50\t7")},
                                     "1.2");
    ASSERT_EQ(out.fault, Refusal::None);
    // Times 1.2, 190.0 gives 228.0 with one decimal, 5 gives 6 with none, and -2.50 gives -3.00
    // with two.
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, std::string>>{{0, "A 228.0 6 R"}, {1, "B\t-3.00\t7"}}));
}

// What a line holds past the sheet's columns stays, after a fill or Scale.
TEST(GridRules, ALineKeepsWhatItHoldsPastTheColumns)
{
    const std::u16string line = u"A 1.5\t2 X ; y";
    EXPECT_EQ(ChangeCells(ColumnsOf({2, 3}), {Entry(1, u"A", {u"1.5", u"2"}, {{0, u"7"}}, line)}).lines,
              (std::vector<std::pair<int, std::string>>{{1, "A 7\t2 X ; y"}}));
    // 1.5 times 3 is 4.5; the tab before 2 and the text from X on stay as they were.
    EXPECT_EQ(ScaleCells(ColumnsOf({2, 3}), {Entry(1, u"A", {u"1.5", u"2"}, {{0, {}}}, line)}, "3").lines,
              (std::vector<std::pair<int, std::string>>{{1, "A 4.5\t2 X ; y"}}));
}

// Scale names an indented entry, not the number it cannot read there.
TEST(GridRules, ScaleRefusesAnIndentedLineFirst)
{
    // R in entry 0 would be refused as no number, and entry 0 comes first, yet the tab that starts
    // entry 4 decides the refusal.
    const CellLines out = ScaleCells(
        ColumnsOf({2, 3}), {Entry(0, u"A", {u"R"}, {{0, {}}}, u"A R"), Entry(4, u"", {u"B", u"1"}, {{0, {}}}, u"\tB 1")},
        "2");
    EXPECT_EQ(out.fault, Refusal::Indented);
    EXPECT_EQ(out.entry, 4);
    EXPECT_TRUE(out.lines.empty());
}

struct ScaleRefusalCase {
    const char* what;
    std::u16string value;
    // The second entry holds the value in columns 1 and 2 alike; this picks which of the two is
    // scaled, and is the column the refusal must name.
    int column;
    Refusal fault;
};

void PrintTo(const ScaleRefusalCase& c, std::ostream* os)
{
    *os << c.what;
}

class ScaleRefusal : public testing::TestWithParam<ScaleRefusalCase> {};

// The first entry's cell is fine; the second's refuses it all.
TEST_P(ScaleRefusal, RefusesTheWholeCommand)
{
    const ScaleRefusalCase& c = GetParam();
    const CellLines out = ScaleCells(
        ColumnsOf({2, 3, 4}, {4}),
        {Entry(0, u"A", {u"1", u"2", u"3"}, {{0, {}}}), Entry(5, u"B", {u"1", c.value, c.value}, {{0, {}}, {c.column, {}}})},
        "2");
    EXPECT_EQ(out.fault, c.fault);
    EXPECT_EQ(out.entry, 5);
    EXPECT_EQ(out.column, c.column);
    EXPECT_TRUE(out.lines.empty());
}

// The first four cases scale column 1, an ordinary one, so the value itself is refused. The last
// scales column 2, which is field 4 and marked as codes, so even a readable 4 is refused.
INSTANTIATE_TEST_SUITE_P(GridRules, ScaleRefusal,
                         testing::Values(ScaleRefusalCase{"a letter", u"R", 1, Refusal::NotNumber},
                                         ScaleRefusalCase{"a hexadecimal value", u"0x1F", 1, Refusal::NotNumber},
                                         ScaleRefusalCase{"an empty value", u"", 1, Refusal::NotNumber},
                                         ScaleRefusalCase{"a character with no byte", u"1\u03A9", 1, Refusal::NotNumber},
                                         ScaleRefusalCase{"a column of codes, even of a number", u"4", 2, Refusal::Code}));

} // namespace
