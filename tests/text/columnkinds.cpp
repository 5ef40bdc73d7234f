// The kinds of a sheet's value columns learned from its lines, and kept in
// step as lines change.

#include "core/text/rules/columnkinds.h"

#include "core/text/format/codepage.h"
#include "tests/support/lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three value columns, the last holding codes.
const std::vector<Column> Sheet = ColumnsOf({2, 3, 4}, {4});

std::vector<std::u16string> operator+(std::vector<std::u16string> a, const std::vector<std::u16string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ColumnKinds Learned(const std::vector<std::u16string>& lines)
{
    ColumnKinds kinds(Sheet);
    for (const std::u16string& line : lines)
        kinds.Add(line);
    return kinds;
}

const std::vector<std::u16string> Lines = {
    u"ALPHA 1250.0 5 1F", u"BRAVO\t900.5\t4\t0",  u"CHARLIE  2100.0  4  C0 ; a note",
    u"DELTA 1480.0 6 10", u"ECHO 1600.0 5 2 X Y", u"FOXTROT 800.0 ",
    u"GOLF 700.25 5 4 ",
};

TEST(ColumnKinds, ReadsEachColumnsFieldOfEveryLine)
{
    const ColumnKinds kinds = Learned(Lines);
    ASSERT_EQ(kinds.Columns(), 3);
    EXPECT_EQ(kinds.Column(0).Kind(), ValueKind::Decimal);
    EXPECT_EQ(kinds.Column(1).Kind(), ValueKind::Whole);
    EXPECT_EQ(kinds.Column(2).Kind(), ValueKind::Hex);
    // FOXTROT has no second or third value; fields past the columns are not counted.
    EXPECT_EQ(kinds.Column(0).Values(), 7);
    EXPECT_EQ(kinds.Column(1).Values(), 6);
    EXPECT_EQ(kinds.Column(2).Values(), 6);
}

// An edit takes the old line away and adds the new one: the same as
// learning the edited lines afresh.
TEST(ColumnKinds, AnEditIsTheSameAsLearningAfresh)
{
    const std::u16string edits[][2] = {
        {u"BRAVO\t900.5\t4\t0", u"BRAVO\tHEAVY\t4.5"},
        {u"FOXTROT 800.0 ", u"FOXTROT 800.0 3 1 more fields"},
        {u"ALPHA 1250.0 5 1F", u"ALPHA"},
        {u"GOLF 700.25 5 4 ", u" GOLF 700.25 5 4"}, // indented: its name reads as its first value
    };
    for (const auto& [old, now] : edits) {
        ColumnKinds kinds = Learned(Lines);
        kinds.Remove(old);
        kinds.Add(now);
        std::vector<std::u16string> lines = Lines;
        for (std::u16string& line : lines) {
            if (line == old)
                line = now;
        }
        EXPECT_EQ(kinds, Learned(lines));
        ColumnKinds fromBytes(Sheet);
        for (const std::u16string& line : lines)
            fromBytes.Add(BytesOfChars(line).value());
        EXPECT_EQ(fromBytes, kinds);
    }
}

// What is kept of a line takes it away as its text would, and tells which
// of its values do not fit their columns.
TEST(ColumnKinds, ALineKeptAsItsValuesKindsIsTakenAwayAlike)
{
    // 21 values a column, so that one unlike them leaves 95 %.
    const std::vector<std::u16string> lines = Lines + Lines + Lines;
    ColumnKinds kinds = Learned(lines);
    KeptValue kept[3];
    EXPECT_EQ(kinds.Add(u"HOTEL 3,1 5", kept), 2);
    EXPECT_TRUE(kinds.Unlike(0, kept[0]));
    EXPECT_FALSE(kinds.Unlike(1, kept[1]));
    EXPECT_FALSE(kept[2].Filled());
    EXPECT_FALSE(kinds.Unlike(2, kept[2]));
    EXPECT_EQ(kinds.Unlike(), 1);
    EXPECT_EQ(kinds.Kinds(), (std::vector<ValueKind>{ValueKind::Decimal, ValueKind::Whole, ValueKind::Hex}));
    kinds.Remove(kept);
    EXPECT_EQ(kinds, Learned(lines));
    EXPECT_EQ(kinds.Unlike(), 0);
}

} // namespace
