// Two values that read as the same number, compared exactly on their
// digits: a paste of one onto the other keeps the cell's text.

#include "core/text/rules/samenumber.h"

#include "core/text/format/codepage.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SameCase {
    std::u16string a;
    std::u16string b;
    bool same;
};

void PrintTo(const SameCase& c, std::ostream* os)
{
    *os << '"' << BytesOfChars(c.a).value_or("?") << "\" and \"" << BytesOfChars(c.b).value_or("?") << '"';
}

class Same : public testing::TestWithParam<SameCase> {};

// Either way round, as characters, as bytes where they have them, and one
// of each.
TEST_P(Same, ComparesTheValuesExactly)
{
    const SameCase& c = GetParam();
    EXPECT_EQ(SameNumber(c.a, c.b), c.same);
    EXPECT_EQ(SameNumber(c.b, c.a), c.same);
    EXPECT_EQ(SamePastedNumber(c.a, c.b), c.same);
    const std::optional<std::string> a = BytesOfChars(c.a);
    const std::optional<std::string> b = BytesOfChars(c.b);
    if (a && b) {
        EXPECT_EQ(SameNumber(*a, *b), c.same);
        EXPECT_EQ(SameNumber(c.a, *b), c.same);
        EXPECT_EQ(SameNumber(c.b, *a), c.same);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SameNumber, Same,
    testing::Values(SameCase{u"3452.0", u"3452", true}, SameCase{u"8.0", u"8", true}, SameCase{u"1.5", u"1.50", true},
                    SameCase{u"0.1", u"0.10", true}, SameCase{u"7", u"007", true}, SameCase{u"007.500", u"7.5", true},
                    SameCase{u"5", u"+5", true}, SameCase{u"-0", u"0.0", true}, SameCase{u"+0.00", u"-0", true},
                    SameCase{u"-2.5", u"-2.50", true}, SameCase{u"12", u"12", true},
                    SameCase{u"123456789012345678901234567890.1", u"123456789012345678901234567890.10", true},
                    // Values that differ, in the last digit or the sign only.
                    SameCase{u"0.1", u"0.01", false}, SameCase{u"10", u"1", false}, SameCase{u"1.5", u"-1.5", false},
                    SameCase{u"0.30000000000000004", u"0.3", false}, // no binary rounding makes them one
                    SameCase{u"123456789012345678901234567890.1", u"123456789012345678901234567890.2", false},
                    // No numbers: never the same number, even as the same text.
                    SameCase{u"1e3", u"1000", false}, SameCase{u"1e3", u"1e3", false}, SameCase{u".5", u"0.5", false},
                    SameCase{u"5.", u"5", false}, SameCase{u"0x10", u"16", false}, SameCase{u"R", u"R", false},
                    SameCase{u"", u"", false}, SameCase{u"", u"0", false}, SameCase{u"-", u"+", false},
                    SameCase{u"1\u0663", u"13", false}, SameCase{u"\u20AC1", u"1", false}));

struct PastedCase {
    std::u16string cell;
    std::u16string pasted;
    bool same;
};

void PrintTo(const PastedCase& c, std::ostream* os)
{
    *os << '"' << BytesOfChars(c.pasted).value_or("?") << "\" onto \"" << BytesOfChars(c.cell).value_or("?") << '"';
}

class Pasted : public testing::TestWithParam<PastedCase> {};

TEST_P(Pasted, MayHaveADecimalComma)
{
    EXPECT_EQ(SamePastedNumber(GetParam().cell, GetParam().pasted), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(SameNumber, Pasted,
                         testing::Values(PastedCase{u"3452.0", u"3452,0", true}, PastedCase{u"3.1", u"3,10", true},
                                         PastedCase{u"0.125", u"0,125", true}, PastedCase{u"-2", u"-2,0", true},
                                         // Thousands, maybe: not read.
                                         PastedCase{u"1.5", u"1,500", false}, PastedCase{u"1500", u"1,500", false},
                                         // On the pasted side only.
                                         PastedCase{u"3452,0", u"3452.0", false}, PastedCase{u"3452,0", u"3452,0", false},
                                         PastedCase{u"3.1", u"3,2", false}));

} // namespace
