// Where each line came from, followed edit by edit.

#include "core/text/tracking/origins.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

std::vector<int> All(const LineOrigins& origins)
{
    std::vector<int> all;
    for (int line = 0; line < origins.Count(); ++line)
        all.push_back(origins.Of(line));
    return all;
}

struct OriginCase {
    const char* what;
    std::vector<LineEdit> edits; // on a text of 6 lines
    // One element for each line of the final text: its number in the first text, or -1 for a new
    // line.
    std::vector<int> origins;
};

void PrintTo(const OriginCase& c, std::ostream* os)
{
    *os << c.what;
}

class Origins : public testing::TestWithParam<OriginCase> {};

TEST_P(Origins, FollowEveryEdit)
{
    LineOrigins origins;
    origins.Reset(6);
    // Each edit counts lines in the text the one before it left, so their order matters.
    for (const LineEdit& edit : GetParam().edits)
        origins.Follow(edit);
    EXPECT_EQ(All(origins), GetParam().origins);
}

INSTANTIATE_TEST_SUITE_P(
    Origins, Origins,
    testing::Values(OriginCase{"nothing done", {}, {0, 1, 2, 3, 4, 5}},
                    OriginCase{"lines changed in place keep theirs", {{1, 3, 3}}, {0, 1, 2, 3, 4, 5}},
                    OriginCase{"a line added", {{2, 0, 1}}, {0, 1, -1, 2, 3, 4, 5}},
                    OriginCase{"a line split keeps its first half", {{2, 1, 2}}, {0, 1, 2, -1, 3, 4, 5}},
                    OriginCase{"two lines joined", {{2, 2, 1}}, {0, 1, 2, 4, 5}},
                    OriginCase{"lines removed", {{0, 2, 0}}, {2, 3, 4, 5}},
                    OriginCase{"a split taken back", {{2, 1, 2}, {2, 2, 1}}, {0, 1, 2, 3, 4, 5}},
                    OriginCase{"a line removed and typed again is new", {{4, 1, 0}, {4, 0, 1}}, {0, 1, 2, 3, -1, 5}},
                    OriginCase{"edits at both ends", {{0, 0, 2}, {8, 0, 1}, {3, 1, 0}}, {-1, -1, 0, 2, 3, 4, 5, -1}},
                    OriginCase{"everything replaced", {{0, 6, 2}}, {0, 1}},
                    OriginCase{"everything removed, then typed", {{0, 6, 0}, {0, 0, 3}}, {-1, -1, -1}}));

TEST(Origins, ForgottenLinesAreAllNew)
{
    LineOrigins origins;
    // Called without a Reset before it: Forget sets the line count itself.
    origins.Forget(3);
    EXPECT_EQ(All(origins), (std::vector<int>{-1, -1, -1}));
}

} // namespace
