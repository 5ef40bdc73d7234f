// What a value column holds, from its values: at least 5 of them, 95 % of
// one kind, the narrower kind first; kept in step as values come and go.

#include "core/text/rules/kindtally.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

std::vector<std::u16string> Times(int n, const std::u16string& value)
{
    return std::vector<std::u16string>(static_cast<size_t>(n), value);
}

std::vector<std::u16string> operator+(std::vector<std::u16string> a, const std::vector<std::u16string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

KindTally Learned(const std::vector<std::u16string>& values, bool code)
{
    KindTally tally(code);
    for (const std::u16string& value : values)
        tally.Add(value);
    return tally;
}

struct ColumnCase {
    const char* what;
    std::vector<std::u16string> values;
    bool code;
    ValueKind kind;
};

void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.what;
}

class Column : public testing::TestWithParam<ColumnCase> {};

TEST_P(Column, HoldsTheKindOfNearlyAllItsValues)
{
    EXPECT_EQ(Learned(GetParam().values, GetParam().code).Kind(), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    KindTally, Column,
    testing::Values(
        ColumnCase{"five whole numbers", {u"1250", u"-3", u"0", u"+7", u"42"}, false, ValueKind::Whole},
        ColumnCase{"four are too few", {u"1250", u"-3", u"0", u"+7"}, false, ValueKind::Words},
        ColumnCase{"empty values are not counted", Times(4, u"1") + Times(10, u""), false, ValueKind::Words},
        ColumnCase{"nor do they lower the share", Times(5, u"1") + Times(10, u""), false, ValueKind::Whole},
        ColumnCase{"19 of 20 are 95 %", Times(19, u"3") + Times(1, u"HAULER"), false, ValueKind::Whole},
        ColumnCase{"18 of 20 are too few", Times(18, u"3") + Times(2, u"HAULER"), false, ValueKind::Words},
        ColumnCase{"a column of numbers with a point holds whole ones", Times(10, u"1.5") + Times(10, u"2"), false,
                   ValueKind::Decimal},
        ColumnCase{"whole numbers win at 95 %, a value with a point marked", Times(19, u"2") + Times(1, u"1.5"), false,
                   ValueKind::Whole},
        ColumnCase{"below it the point wins", Times(18, u"2") + Times(1, u"1.5"), false, ValueKind::Decimal},
        ColumnCase{"single digits are whole numbers, not letters", {u"1", u"2", u"3", u"4", u"5"}, false, ValueKind::Whole},
        ColumnCase{"R, F and 4 are one letter or sign", {u"R", u"F", u"4", u"R", u"R", u"F"}, false, ValueKind::Letter},
        ColumnCase{"codes of digits alone are whole numbers", {u"0", u"1", u"2", u"40", u"800"}, true, ValueKind::Whole},
        ColumnCase{"codes with hex digits are hexadecimal", {u"C0", u"10", u"4000", u"0", u"1"}, true, ValueKind::Hex},
        ColumnCase{
            "the same in a column of amounts are words", {u"C0", u"10", u"4000", u"0", u"1"}, false, ValueKind::Words},
        ColumnCase{"0x makes hexadecimal anywhere", Times(5, u"0x1F"), false, ValueKind::Hex},
        ColumnCase{"one 1F in 20 codes is marked", Times(19, u"12") + Times(1, u"1F"), true, ValueKind::Whole},
        ColumnCase{"two make the column hexadecimal", Times(18, u"12") + Times(2, u"1F"), true, ValueKind::Hex},
        ColumnCase{"hexadecimal before a point, where both reach 95 %",
                   Times(18, u"12") + Times(1, u"1F") + Times(1, u"1.5"), true, ValueKind::Hex},
        ColumnCase{"a signed code among hexadecimal ones", Times(19, u"1F") + Times(1, u"-1"), true, ValueKind::Hex},
        ColumnCase{"words", {u"MELEE", u"INSTANT_HIT", u"MELEE", u"PROJECTILE", u"AREA_EFFECT"}, true, ValueKind::Words},
        ColumnCase{"numbers with a decimal comma are words", Times(5, u"3,1"), false, ValueKind::Words}));

// One value added or taken away costs the same however many there are,
// and can take a kind's share across the threshold.
TEST(KindTally, OneEditCanChangeTheKindNearTheThreshold)
{
    KindTally mass = Learned(Times(19, u"1250.0") + Times(1, u"HEAVY"), false);
    EXPECT_EQ(mass.Kind(), ValueKind::Decimal);
    EXPECT_FALSE(mass.Fits(u"HEAVY"));
    // One more entry's mass written as a word: 19 of 21.
    mass.Add(u"LIGHT");
    EXPECT_EQ(mass.Kind(), ValueKind::Words);
    EXPECT_TRUE(mass.Fits(u"HEAVY"));
    // That word edited back into a number.
    mass.Remove(u"LIGHT");
    mass.Add(u"900.5");
    EXPECT_EQ(mass.Kind(), ValueKind::Decimal);
    EXPECT_EQ(mass, Learned(Times(19, u"1250.0") + Times(1, u"HEAVY") + Times(1, u"900.5"), false));

    KindTally gears = Learned(Times(4, u"5"), false);
    EXPECT_EQ(gears.Kind(), ValueKind::Words);
    gears.Add(std::string_view("4")); // the table's bytes count as its characters do
    EXPECT_EQ(gears.Kind(), ValueKind::Whole);
    gears.Remove(u"5");
    gears.Add(u"");
    EXPECT_EQ(gears.Kind(), ValueKind::Words);
    EXPECT_EQ(gears.Values(), 4);
}

// What the grid marks: a value that does not fit its column's kind.
TEST(KindTally, AValueFitsTheColumnAsItIsNow)
{
    const KindTally dim = Learned({u"2.1", u"2.8", u"2", u"1.9", u"2.4"}, false);
    EXPECT_TRUE(dim.Fits(u"3"));
    EXPECT_TRUE(dim.Fits(u""));
    EXPECT_FALSE(dim.Fits(u"3,1"));
    EXPECT_FALSE(dim.Fits(std::string_view("3,1")));
    const KindTally flags = Learned({u"0", u"1", u"2", u"40", u"800"}, true);
    EXPECT_FALSE(flags.Fits(u"1F"));
    const KindTally few = Learned({u"0", u"1"}, true);
    EXPECT_TRUE(few.Fits(u"anything"));
}

// The values unlike the column are read off the tally, and a value kept
// only as its kinds is taken away as its text would be.
TEST(KindTally, CountsTheValuesUnlikeTheColumn)
{
    KindTally mass = Learned(Times(19, u"1250.0") + Times(1, u"HEAVY") + Times(3, u""), false);
    EXPECT_EQ(mass.Unlike(), 1);
    mass.Add(u"3797,2"); // 19 of 21: words, where nothing is unlike
    EXPECT_EQ(mass.Unlike(), 0);
    mass.Remove(KindsOf(u"3797,2", false));
    EXPECT_EQ(mass.Unlike(), 1);
    mass.Remove(KindsOf(u"HEAVY", false));
    mass.Add(KindsOf(u"900", false)); // whole numbers fit a column with a point
    EXPECT_EQ(mass.Unlike(), 0);
    EXPECT_EQ(mass, Learned(Times(19, u"1250.0") + Times(1, u"900"), false));

    const KindTally flags = Learned(Times(19, u"12") + Times(1, u"1F"), true);
    EXPECT_EQ(flags.Unlike(), 1);
    EXPECT_EQ(Learned(Times(18, u"12") + Times(2, u"1F"), true).Unlike(), 0);
}

} // namespace
