// A number written with a decimal comma, in a column of numbers with a
// point: its point form, unless the comma may part thousands.

#include "core/text/rules/decimalcomma.h"

#include "core/text/format/codepage.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CommaCase {
    std::u16string value;
    ValueKind column;
    std::optional<std::u16string> point; // none: left as it is
};

void PrintTo(const CommaCase& c, std::ostream* os)
{
    *os << '"' << BytesOfChars(c.value).value_or("?") << "\" in " << KindName(c.column);
}

class Comma : public testing::TestWithParam<CommaCase> {};

TEST_P(Comma, GivesThePointForm)
{
    EXPECT_EQ(PointForm(GetParam().column, GetParam().value), GetParam().point);
}

constexpr ValueKind D = ValueKind::Decimal;

INSTANTIATE_TEST_SUITE_P(
    DecimalComma, Comma,
    testing::Values(
        CommaCase{u"3,1", D, u"3.1"}, CommaCase{u"3797,2", D, u"3797.2"}, CommaCase{u"-0,25", D, u"-0.25"},
        CommaCase{u"+12,50", D, u"+12.50"}, CommaCase{u"3452,0", D, u"3452.0"},
        // Three digits after the comma: a decimal comma only where no thousands can be meant.
        CommaCase{u"0,125", D, u"0.125"}, CommaCase{u"1250,125", D, u"1250.125"}, CommaCase{u"-0,500", D, u"-0.500"},
        CommaCase{u"1,250", D, std::nullopt}, CommaCase{u"-12,500", D, std::nullopt}, CommaCase{u"999,999", D, std::nullopt},
        CommaCase{u"+123,456", D, std::nullopt},
        // No plain number with a comma for its point.
        CommaCase{u",5", D, std::nullopt}, CommaCase{u"5,", D, std::nullopt}, CommaCase{u"1,2,3", D, std::nullopt},
        CommaCase{u"1,2.3", D, std::nullopt}, CommaCase{u"1.5", D, std::nullopt}, CommaCase{u"15", D, std::nullopt},
        CommaCase{u"a,b", D, std::nullopt}, CommaCase{u"1,\u0663", D, std::nullopt}, CommaCase{u"", D, std::nullopt},
        // A column of any other kind.
        CommaCase{u"3,1", ValueKind::Whole, std::nullopt}, CommaCase{u"3,1", ValueKind::Words, std::nullopt},
        CommaCase{u"3,1", ValueKind::Letter, std::nullopt}, CommaCase{u"3,1", ValueKind::Hex, std::nullopt}));

} // namespace
