// Which columns of each entry differ, and how many in each column, as
// entries come, go and change.

#include "core/text/compare/columndifferences.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ColumnDifferences, CountsFollowEntriesReplacedAddedAndRemoved)
{
    ColumnDifferences d(3); // three columns, and what lies past them: column 3
    d.Reset(4);
    d.Set(0, ColumnDifferences::MaskOf({{0, "1"}, {3, "X"}}));
    d.Set(2, ColumnDifferences::MaskOf({{0, "2"}}));
    EXPECT_EQ(d.Count(0), 2);
    EXPECT_EQ(d.Count(3), 1);
    EXPECT_TRUE(d.Differs(0, 3));
    EXPECT_FALSE(d.Differs(1, 0));

    d.Set(2, ColumnDifferences::MaskOf({{1, "2"}})); // changed
    EXPECT_EQ(d.Count(0), 1);
    EXPECT_EQ(d.Count(1), 1);

    d.Replace(0, 1, 2); // the first entry replaced by two that differ in nothing yet
    EXPECT_EQ(d.Entries(), 5);
    EXPECT_EQ(d.Count(0), 0);
    EXPECT_EQ(d.Count(3), 0);
    EXPECT_TRUE(d.Differs(3, 1)); // the old third entry, moved one down

    d.Replace(1, 3, 0);
    EXPECT_EQ(d.Entries(), 2);
    EXPECT_EQ(d.Count(1), 0);
    EXPECT_EQ(d.Mask(1), 0u);
}

TEST(ColumnDifferences, TellsApartNoMoreColumnsThanAMaskHolds)
{
    EXPECT_NO_THROW(ColumnDifferences(31));
    EXPECT_THROW(ColumnDifferences(32), std::invalid_argument);
}

} // namespace
