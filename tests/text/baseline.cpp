// A text as it was loaded, known by where its lines start and their hashes.

#include "core/text/tracking/baseline.h"
#include "tests/support/breakcases.h"

#include <gtest/gtest.h>

namespace {

class Baselines : public testing::TestWithParam<BreakCase> {};

// Lines as a text view has its blocks, in pieces of any size.
TEST_P(Baselines, FindTheLinesAsTheViewHasThem)
{
    const BreakCase& c = GetParam();
    std::vector<std::string> blocks = c.lines;
    if (c.in.empty() || c.in.back() == '\r' || c.in.back() == '\n')
        blocks.emplace_back(); // the view's empty last block
    for (size_t piece = 1; piece <= c.in.size() + 1; ++piece) {
        Baseline base;
        for (size_t at = 0; at < c.in.size(); at += piece)
            base.Add(std::string_view(c.in).substr(at, piece));
        base.Finish();
        ASSERT_EQ(base.Lines(), static_cast<int>(blocks.size())) << "pieces of " << piece;
        for (int line = 0; line < base.Lines(); ++line) {
            const std::string& want = blocks[static_cast<size_t>(line)];
            EXPECT_EQ(base.HashOf(line), Baseline::Hash(want)) << "line " << line;
            // Its bytes, and then only its line break, up to the next line.
            const std::string span = c.in.substr(static_cast<size_t>(base.Start(line)),
                                                 static_cast<size_t>(base.Next(line) - base.Start(line)));
            EXPECT_EQ(span.substr(0, want.size()), want) << "line " << line;
            EXPECT_EQ(span.find_first_not_of("\r\n", want.size()), std::string::npos) << "line " << line;
            EXPECT_LE(span.size() - want.size(), 2u) << "line " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Baseline, Baselines, testing::ValuesIn(BreakCases));

} // namespace
