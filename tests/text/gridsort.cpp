// How the grid sorts a column: numbers first and by value, texts by their
// bytes, empty cells last, ties in the file's order.

#include "core/text/rules/gridsort.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SortCase {
    const char* what;
    std::vector<std::string> cells;
    bool descending;
    std::vector<int> rows;
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.what;
}

class Sort : public testing::TestWithParam<SortCase> {};

TEST_P(Sort, OrdersTheRows)
{
    std::vector<SortKey> keys;
    for (const std::string& cell : GetParam().cells)
        keys.push_back(KeyOf(cell));
    EXPECT_EQ(SortedRows(keys, GetParam().descending), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    GridSort, Sort,
    testing::Values(
        SortCase{"numbers by value, not by their text", {"10", "9", "-1", "1.5", "+2"}, false, {2, 3, 4, 1, 0}},
        SortCase{"numbers before texts, empty cells last", {"", "b", "3", "a", "", "1"}, false, {5, 2, 3, 1, 0, 4}},
        SortCase{"the other way round, empties still last", {"", "b", "3", "a", "", "1"}, true, {2, 5, 1, 3, 0, 4}},
        SortCase{"ties keep the file's order", {"2", "1", "2.0", "1", "+2"}, false, {1, 3, 0, 2, 4}},
        SortCase{"ties keep it the other way too", {"2", "1", "2.0", "1"}, true, {0, 2, 1, 3}},
        SortCase{"texts by their bytes", {"b", "B", "a", "\x80", "Z"}, false, {1, 4, 2, 0, 3}},
        SortCase{"hexadecimal and exponents are texts", {"0x10", "5", "1e3"}, false, {1, 0, 2}},
        SortCase{"too many digits for a double: beyond the others, not 0",
                 {std::string(400, '9'), "5", "-" + std::string(400, '9'), "0", "0." + std::string(400, '0') + "1"},
                 false,
                 {2, 3, 4, 1, 0}},
        SortCase{"no rows", {}, false, {}}));

// Below 17 rows the standard library sorts by insertion, which keeps ties
// in order even where its sort does not promise to.
TEST(GridSort, TiesKeepTheFilesOrderInALongColumn)
{
    std::vector<SortKey> keys;
    std::vector<int> twos, ones;
    for (int row = 0; row < 100; ++row) {
        const bool two = row % 3 != 0;
        keys.push_back(KeyOf(two ? "2" : "1.0"));
        (two ? twos : ones).push_back(row);
    }
    std::vector<int> up = ones, down = twos;
    up.insert(up.end(), twos.begin(), twos.end());
    down.insert(down.end(), ones.begin(), ones.end());
    EXPECT_EQ(SortedRows(keys, false), up);
    EXPECT_EQ(SortedRows(keys, true), down);
}

} // namespace
