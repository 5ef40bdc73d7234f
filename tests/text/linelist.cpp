// Line breaks and the in-memory text: CR LF, lone CR and lone LF each end a
// line, and what is written out has CR LF.

#include "core/text/format/linelist.h"
#include "core/text/format/breaks.h"
#include "tests/support/breakcases.h"

#include <gtest/gtest.h>

namespace {

class Breaks : public testing::TestWithParam<BreakCase> {};

TEST_P(Breaks, SplitsAndWritesCrLf)
{
    const BreakCase& c = GetParam();
    const LineList text(c.in);
    ASSERT_EQ(text.Count(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < text.Count(); ++i)
        EXPECT_EQ(text.Get(i), c.lines[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_EQ(text.Text(), c.out);
    EXPECT_EQ(NormaliseBreaks(c.in), c.out);
}

INSTANTIATE_TEST_SUITE_P(LineList, Breaks, testing::ValuesIn(BreakCases));

TEST(LineList, NormalisesAMixedText)
{
    EXPECT_EQ(NormaliseBreaks("x\ny\rz\r\n\n"), "x\r\ny\r\nz\r\n\r\n");
    EXPECT_EQ(NormaliseBreaks("no break"), "no break");
}

TEST(LineList, PutChangesOneLineOnly)
{
    LineList text("a\tb\r\nc d\r\ne");
    text.Put(1, "new");
    EXPECT_EQ(text.Text(), "a\tb\r\nnew\r\ne");
}

} // namespace
