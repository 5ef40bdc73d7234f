// Scaling a plain decimal number exactly, as the grid's Scale does.

#include "core/text/rules/decimal.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Both numbers are texts, as a double could hold neither 0.1 nor the twenty digits of the longest
// value exactly.
struct ScaleCase {
    std::string value;
    std::string factor;
    // An optional, so that a refusal is told apart from a result of 0.
    std::optional<std::string> scaled; // none: refused
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.value << " x " << c.factor;
}

class Scale : public testing::TestWithParam<ScaleCase> {};

TEST_P(Scale, KeepsTheDecimalsAndRoundsHalfAwayFromZero)
{
    EXPECT_EQ(ScaleDecimal(GetParam().value, GetParam().factor), GetParam().scaled);
}

// The value sets the number of decimals, not the factor: 1.005 x 10 is 10.050, and 2.5 x 0.5 =
// 1.25 goes to 1.3. The sign is settled after rounding: -0.1 x 0.4 = -0.04 becomes 0.0 without a
// minus. Leading zeros of the value go, as 007 x 2 gives 14. A factor may have a plus and leading
// zeros but has to be above zero, and both numbers need digits on each side of a point.
INSTANTIATE_TEST_SUITE_P(
    Decimal, Scale,
    testing::Values(
        ScaleCase{"190.0", "1.2", "228.0"}, ScaleCase{"5", "1.5", "8"},     // 7.5: away from zero
        ScaleCase{"-5", "1.5", "-8"}, ScaleCase{"2.5", "0.5", "1.3"},       // 1.25
        ScaleCase{"-2.5", "0.5", "-1.3"}, ScaleCase{"1.25", "0.1", "0.13"}, // 0.125
        ScaleCase{"0.1", "3", "0.3"},                                       // no binary rounding
        ScaleCase{"1.005", "10", "10.050"}, ScaleCase{"0.35", "1", "0.35"}, ScaleCase{"+3", "2", "+6"}, // the plus stays
        ScaleCase{"+0.4", "0.5", "+0.2"}, ScaleCase{"-0.1", "0.4", "0.0"},                              // never "-0"
        ScaleCase{"-1", "0.4", "0"}, ScaleCase{"0", "7", "0"}, ScaleCase{"007", "2", "14"},
        ScaleCase{"99999999999999999999", "1.5", "149999999999999999999"}, // no limit on the digits
        ScaleCase{"0.000000000000000000001", "2.5", "0.000000000000000000003"}, ScaleCase{"12", "+1.5", "18"},
        ScaleCase{"12", "0001.50", "18"},
        // Refused.
        ScaleCase{"1e5", "2", std::nullopt}, ScaleCase{"0x10", "2", std::nullopt}, ScaleCase{"abc", "2", std::nullopt},
        ScaleCase{"", "2", std::nullopt}, ScaleCase{"-", "2", std::nullopt}, ScaleCase{"1.", "2", std::nullopt},
        ScaleCase{".5", "2", std::nullopt}, ScaleCase{"1.2.3", "2", std::nullopt}, ScaleCase{" 1", "2", std::nullopt},
        ScaleCase{"1,5", "2", std::nullopt}, ScaleCase{"3", "0", std::nullopt}, ScaleCase{"3", "0.00", std::nullopt},
        ScaleCase{"3", "-1", std::nullopt}, ScaleCase{"3", "x", std::nullopt}, ScaleCase{"3", "", std::nullopt}));

} // namespace
