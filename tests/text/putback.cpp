// Put back: values taken from the old lines, written as a cell edit writes
// them (only those fields), and a line whose fields all read as its old
// line's is that line.

#include "core/text/rules/putback.h"
#include "tests/support/lines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each row is one entry with one old line. The test passes values on as they stand, so they must
// be now's fields after the name, split by hand. The columns count from 0 within values: with
// values 9 and 8, column 0 is the 9.
struct PutBackCase {
    const char* what;
    std::string old;
    std::u16string now;
    std::vector<std::u16string> values; // now's
    std::vector<int> columns;           // put back
    std::string written;
};

void PrintTo(const PutBackCase& c, std::ostream* os)
{
    *os << c.what;
}

class PutBackLine : public testing::TestWithParam<PutBackCase> {};

TEST_P(PutBackLine, WritesTheOldValues)
{
    const PutBackCase& c = GetParam();
    EntryCells entry{3, u"CAR", c.values, {}, c.now};
    // Only the column of a change may matter here: were its text used, "ignored" would turn up in
    // the written line.
    for (const int column : c.columns)
        entry.changes.emplace_back(column, u"ignored");
    const CellLines out = PutBackCells(ColumnsOf({2, 3, 4}), {entry}, {c.old});
    ASSERT_EQ(out.fault, Refusal::None);
    // The 3 is the entry's own number, not its place in the list of one.
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, std::string>>{{3, c.written}}));
}

// The first two rows differ only in columns. Both put back make every field read as the old
// line's, so its tab and double space return; column 0 alone gives "CAR 1 8 ", spaced as now.
INSTANTIATE_TEST_SUITE_P(
    PutBack, PutBackLine,
    testing::Values(
        PutBackCase{"every change: the old bytes", "CAR\t1  2", u"CAR 9 8 ", {u"9", u"8"}, {0, 1}, "CAR\t1  2"},
        PutBackCase{"a change kept: written into the line", "CAR\t1  2", u"CAR 9 8 ", {u"9", u"8"}, {0}, "CAR 1 8 "},
        PutBackCase{"a change kept: the line's tabs stay",
                    "CAR 1250.5 5",
                    u"CAR\t900.5\t6\t",
                    {u"900.5", u"6"},
                    {1},
                    "CAR\t900.5\t5\t"},
        PutBackCase{"a value added since: dropped", "CAR 1", u"CAR 1 5 ", {u"1", u"5"}, {1}, "CAR 1"},
        PutBackCase{"fields past the columns", "CAR 1 2 3 X ;", u"CAR 7 2 3 X ;", {u"7", u"2", u"3"}, {0}, "CAR 1 2 3 X ;"},
        PutBackCase{"past the columns changed since", "CAR 1 2 3 X", u"CAR 7 2 3 Y", {u"7", u"2", u"3"}, {0}, "CAR 1 2 3 Y"},
        PutBackCase{"old bytes past the code page's letters", "CAR \x80 2", u"CAR 1 2 ", {u"1", u"2"}, {0}, "CAR \x80 2"}));

TEST(PutBack, ACellEditsRefusalRefusesIt)
{
    // Dim.y emptied while Dim.z keeps a value.
    const EntryCells entry{0, u"CAR", {u"1", u"2", u"3"}, {{1, u""}}, u"CAR 1 2 3 "};
    // The old line has no second value, so putting back column 1 takes out the 2 and leaves the 3
    // behind a gap.
    const CellLines out = PutBackCells(ColumnsOf({2, 3, 4}), {entry}, {"CAR 1"});
    EXPECT_EQ(out.fault, Refusal::Gap);
    EXPECT_EQ(out.entry, 0);
    EXPECT_TRUE(out.lines.empty());
}

TEST(PutBack, FieldsAreTheSameWhateverSeparatesThem)
{
    EXPECT_TRUE(SameFields("A 1\t2 ", "A\t1  2"));
    EXPECT_FALSE(SameFields("A 1 2", "A 1 2 3"));
    EXPECT_FALSE(SameFields(" A 1", "A 1")); // an indented line's name is empty
    // 20 begins with 2, so fields must be compared to their ends.
    EXPECT_FALSE(SameFields("A 1 2", "A 1 20"));
}

} // namespace
