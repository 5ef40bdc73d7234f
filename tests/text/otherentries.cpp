// The table compared with: its entries found as a load of the sheet's own
// table finds them, and grouped by name.

#include "core/text/compare/otherentries.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::vector<std::string> Lines(const OtherEntries& entries)
{
    std::vector<std::string> out;
    for (int e = 0; e < entries.Count(); ++e)
        out.emplace_back(entries.Line(e));
    return out;
}

TEST(OtherEntries, AreTheBlockAfterTheHeaderWhateverTheLineBreaks)
{
    // A byte order mark before the first comment, LF, CR and CR LF, and
    // record lines after the empty line that ends the block.
    const OtherEntries entries("\xEF\xBB\xBF# one\n#two\r\rA 1\rB\t2\r\nC 3\n\nD 4\r\n", '#', 0);
    EXPECT_EQ(Lines(entries), (std::vector<std::string>{"A 1", "B\t2", "C 3"}));
    EXPECT_EQ(entries.Block(), (EntryBlock{3, 6, false}));

    const OtherEntries comments("# only\r\n# comments\r\n", '#', 0);
    EXPECT_EQ(comments.Count(), 0);
    EXPECT_TRUE(comments.Block().Incorrect);
    EXPECT_EQ(OtherEntries("", ';', 0).Count(), 0);
}

TEST(OtherEntries, KeepTheirBytesWhenMoved)
{
    // Short enough to be held inside the string itself.
    std::optional<OtherEntries> moved;
    {
        OtherEntries entries("A 1\r\n", ';', 0);
        moved.emplace(std::move(entries));
    }
    EXPECT_EQ(moved->Line(0), "A 1");
    EXPECT_EQ(moved->GroupOf("A"), 0);
}

TEST(OtherEntries, GroupByTheNameAsTheListShowsIt)
{
    const OtherEntries entries = OtherEntries::FromEntries(
        {"STAT_COP 1", "STAT_MAN 2", " STAT_COP 3", "XXXX_COP 4", "STAT", "ST 6", "STAT_\x80 7"}, 5);
    EXPECT_EQ(entries.Name(0), "COP");
    EXPECT_EQ(entries.IndentedCount(), 1);
    EXPECT_EQ(entries.Groups(), 4);
    const int cop = entries.GroupOf("COP");
    ASSERT_GE(cop, 0);
    EXPECT_EQ(entries.Size(cop), 2);
    EXPECT_EQ(entries.EntryOf(cop, 0), 0);
    EXPECT_EQ(entries.EntryOf(cop, 1), 3);
    const int empty = entries.GroupOf("");
    ASSERT_GE(empty, 0);
    EXPECT_EQ(entries.Size(empty), 2);
    EXPECT_EQ(entries.EntryOf(entries.GroupOf("\x80"), 0), 6);
    EXPECT_EQ(entries.GroupOf("STAT_COP"), -1);
    EXPECT_EQ(entries.GroupOf("cop"), -1);
}

TEST(OtherEntries, FindEveryNameOfALargeTable)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i)
        lines.push_back("CAR" + std::to_string(i % 2500) + " " + std::to_string(i));
    const OtherEntries entries = OtherEntries::FromEntries(lines, 0);
    EXPECT_EQ(entries.Groups(), 2500);
    for (int i = 0; i < 2500; ++i) {
        const int group = entries.GroupOf("CAR" + std::to_string(i));
        ASSERT_GE(group, 0) << i;
        ASSERT_EQ(entries.Size(group), 2);
        EXPECT_EQ(entries.EntryOf(group, 0), i);
        EXPECT_EQ(entries.EntryOf(group, 1), i + 2500);
    }
    EXPECT_EQ(entries.GroupOf("CAR2500"), -1);
}

// The name table is a power of two of slots, at most half of them taken:
// at 16, 32 and 64 names, where a table too small would fill up, a name not
// there is told so, and every name is found.
TEST(OtherEntries, TellANameNotThereAtEverySizeOfTheirTable)
{
    for (const int count : {15, 16, 17, 32, 64}) {
        SCOPED_TRACE(count);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("N" + std::to_string(i) + " 1");
        const OtherEntries entries = OtherEntries::FromEntries(lines, 0);
        EXPECT_EQ(entries.Groups(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(entries.GroupOf("N" + std::to_string(i)), i);
        for (const std::string& absent : {std::string("N"), std::string("X"), "N" + std::to_string(count), std::string()})
            EXPECT_EQ(entries.GroupOf(absent), -1) << absent;
    }
}

} // namespace
