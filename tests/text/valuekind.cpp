// The kinds a single value has: whole numbers, hexadecimal, numbers with a
// decimal point, one letter or sign; and the pieces of a message about them.

#include "core/text/rules/valuekind.h"

#include "core/text/format/codepage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr ValueKind W = ValueKind::Whole;
constexpr ValueKind H = ValueKind::Hex;
constexpr ValueKind D = ValueKind::Decimal;
constexpr ValueKind L = ValueKind::Letter;

KindSet Set(const std::vector<ValueKind>& kinds)
{
    KindSet set;
    for (const ValueKind kind : kinds)
        set.Add(kind);
    return set;
}

struct KindCase {
    std::u16string value;
    bool code;
    std::vector<ValueKind> kinds; // a list kept in a case outlives its braces
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << '"' << BytesOfChars(c.value).value_or("?") << '"' << (c.code ? " in a code column" : "");
}

class Kinds : public testing::TestWithParam<KindCase> {};

// The same as characters and as the table's bytes.
TEST_P(Kinds, OfOneValue)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(KindsOf(c.value, c.code), Set(c.kinds));
    EXPECT_EQ(KindsOf(BytesOfChars(c.value).value(), c.code), Set(c.kinds));
}

INSTANTIATE_TEST_SUITE_P(
    ValueKind, Kinds,
    testing::Values(
        // Whole numbers, which are numbers with a point's too.
        KindCase{u"12", false, {W, D}}, KindCase{u"-3", false, {W, D}}, KindCase{u"+007", false, {W, D}},
        KindCase{u"12", true, {W, H, D}}, // digits alone: hexadecimal too, in a code column
        KindCase{u"-3", true, {W, D}},    // no sign on hexadecimal
        // Numbers with a point.
        KindCase{u"1.5", false, {D}}, KindCase{u"-0.25", false, {D}}, KindCase{u"+3.50", true, {D}},
        KindCase{u".5", false, {}}, KindCase{u"5.", false, {}}, KindCase{u"-.5", false, {}}, KindCase{u"1e3", false, {}},
        KindCase{u"1.2.3", false, {}}, KindCase{u"3,1", false, {}}, KindCase{u"--1", false, {}},
        // Hexadecimal: with 0x anywhere, digits alone only in a code column.
        KindCase{u"0x1F", false, {H}}, KindCase{u"0X1f", true, {H}}, KindCase{u"0x", true, {}}, KindCase{u"0xG1", true, {}},
        KindCase{u"-0x1F", false, {}}, KindCase{u"1F", false, {}}, KindCase{u"1F", true, {H}}, KindCase{u"1e3", true, {H}},
        KindCase{u"c0000", true, {H}},
        // One letter or sign: any one character.
        KindCase{u"R", false, {L}}, KindCase{u"-", false, {L}}, KindCase{u"+", true, {L}}, KindCase{u"\u20AC", false, {L}},
        KindCase{u"4", false, {W, D, L}}, KindCase{u"4", true, {W, H, D, L}}, KindCase{u"F", true, {H, L}},
        // Words, and the empty value: no kind.
        KindCase{u"RW", false, {}}, KindCase{u"MELEE", true, {}}, KindCase{u"", false, {}}, KindCase{u"", true, {}}));

struct FitCase {
    ValueKind column;
    std::u16string value;
    bool code;
    bool fits;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << '"' << BytesOfChars(c.value).value_or("?") << "\" in " << KindName(c.column) << (c.code ? ", codes" : "");
}

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, ValueInColumn)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(Fits(c.column, KindsOf(c.value, c.code)), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    ValueKind, Fit,
    testing::Values(FitCase{W, u"-12", false, true}, FitCase{W, u"1.5", false, false}, FitCase{W, u"12.0", false, false},
                    FitCase{D, u"12", false, true}, FitCase{D, u"-1.5", false, true}, FitCase{D, u"3,1", false, false},
                    FitCase{D, u".5", false, false}, FitCase{H, u"12", true, true}, FitCase{H, u"1f", true, true},
                    FitCase{H, u"-1", true, false}, FitCase{H, u"0x1F", false, true}, FitCase{H, u"1F", false, false},
                    FitCase{L, u"4", false, true}, FitCase{L, u"RW", false, false},
                    FitCase{ValueKind::Words, u"anything", false, true}, FitCase{ValueKind::Words, u"1.5", true, true}));

// A message says "Dim.x holds numbers with a decimal point, such as 1.5":
// the example must be one, and of no kind that comes before it (so "12"
// would be no example of hexadecimal).
TEST(ValueKind, EachExampleIsOfItsKindAlone)
{
    for (const ValueKind kind : {W, H, D, L}) {
        for (const bool code : {false, true}) {
            const KindSet example = KindsOf(KindExample(kind, code), code);
            EXPECT_TRUE(example.Has(kind)) << KindName(kind) << ", code " << code;
            for (int before = 0; before < static_cast<int>(kind); ++before)
                EXPECT_FALSE(example.Has(static_cast<ValueKind>(before))) << KindName(kind) << ", code " << code;
        }
    }
    EXPECT_EQ(KindName(D), "numbers with a decimal point");
    EXPECT_EQ(KindExample(D, false), "1.5");
    EXPECT_EQ(KindExample(ValueKind::Words, false), "");
}

} // namespace
