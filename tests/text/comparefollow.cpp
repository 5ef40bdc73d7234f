// A comparison kept true as the table on show is edited: after every edit
// it is what comparing the edited table afresh gives, and only the lines
// the edit changed, and those of entries whose match it moved, are read.

#include "core/text/compare/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int Columns = 2;

struct Table {
    std::vector<std::u16string> lines;
    std::set<int> read; // the rows read since the last edit

    std::function<std::u16string(int)> LineOf()
    {
        return [this](int e) {
            read.insert(e);
            return lines.at(static_cast<size_t>(e));
        };
    }
};

// Rows [from, from + removed) replaced by the lines.
RowChange Edit(Table& table, int from, int removed, const std::vector<std::u16string>& lines)
{
    auto at = table.lines.begin() + from;
    table.lines.erase(at, at + removed);
    table.lines.insert(table.lines.begin() + from, lines.begin(), lines.end());
    return {from, removed, static_cast<int>(lines.size()), removed == static_cast<int>(lines.size())};
}

struct Compared {
    Table table;
    std::vector<std::string> there;
    Comparison comparison;

    Compared(std::vector<std::u16string> here, std::vector<std::string> other)
        : table{std::move(here), {}},
          there(std::move(other)),
          comparison(OtherEntries::FromEntries(there, 0), Columns)
    {
        for (const std::u16string& line : table.lines)
            comparison.Add(line);
    }

    CompareChange Apply(int from, int removed, const std::vector<std::u16string>& lines)
    {
        const RowChange change = Edit(table, from, removed, lines);
        table.read.clear();
        return comparison.Follow(change, table.LineOf());
    }

    // What comparing the table afresh gives.
    TablesCompared Fresh() const { return CompareTables(table.lines, there, 0, Columns); }
    TablesCompared Now() const
    {
        return Outcome(comparison, [this](int e) { return table.lines.at(static_cast<size_t>(e)); });
    }
};

TEST(CompareFollow, AValueEditedReadsThatLineAlone)
{
    Compared c({u"A 1 2", u"B 1 2", u"A 5 5", u"C 1 2"}, {"C 1 2", "A 1 2", "B 1 2", "A 5 5"});
    const CompareChange change = c.Apply(2, 1, {u"A 5 6"});
    EXPECT_EQ(c.table.read, std::set<int>{2});
    EXPECT_TRUE(change.rows.empty());
    EXPECT_EQ(c.comparison.Kind(2), EntryKind::Differs);
    EXPECT_EQ(c.comparison.Match(2), 3);
    EXPECT_EQ(c.Now(), c.Fresh());
}

TEST(CompareFollow, ARenameMovesTheLaterEntriesOfBothNames)
{
    // Here A A A B, there A A B B: renaming the first A to B makes the
    // other two A the first and second, and that B the first of its name.
    Compared c({u"A 1", u"A 2", u"A 3", u"B 1"}, {"A 2", "A 3", "B 0", "B 1"});
    EXPECT_EQ(c.comparison.Kind(1), EntryKind::Differs);
    const CompareChange change = c.Apply(0, 1, {u"B 0"});
    EXPECT_EQ(c.Now(), c.Fresh());
    EXPECT_EQ(c.comparison.Match(0), 2);
    EXPECT_EQ(c.comparison.Match(1), 0);
    EXPECT_EQ(c.comparison.Match(2), 1);
    EXPECT_EQ(c.comparison.Match(3), 3);
    EXPECT_EQ(c.comparison.Kind(1), EntryKind::Same);
    EXPECT_EQ(change.rows, (std::vector<int>{1, 2, 3}));
    // The renamed line, and the three whose match moved.
    EXPECT_EQ(c.table.read, (std::set<int>{0, 1, 2, 3}));
}

TEST(CompareFollow, AnEntryOfANameRemovedAndAddedTellsWhatIsOnlyThere)
{
    Compared c({u"A 1", u"B 1", u"A 2"}, {"A 1", "A 2", "B 1"});
    CompareChange change = c.Apply(0, 1, {});
    EXPECT_EQ(c.Now(), c.Fresh());
    EXPECT_EQ(change.rows, (std::vector<int>{1}));
    EXPECT_EQ(change.onlyThere, (std::vector<int>{1}));
    EXPECT_TRUE(change.matchedAgain.empty());

    change = c.Apply(2, 0, {u"A 3"});
    EXPECT_EQ(c.Now(), c.Fresh());
    EXPECT_TRUE(change.rows.empty());
    EXPECT_TRUE(change.onlyThere.empty());
    EXPECT_EQ(change.matchedAgain, (std::vector<int>{1}));
    EXPECT_EQ(c.table.read, std::set<int>{2});
}

TEST(CompareFollow, TheLastEntryOfANameRemovedReadsNothing)
{
    Compared c({u"A 1", u"B 1", u"A 2", u"C 1"}, {"A 1", "A 2", "B 1", "C 1"});
    c.Apply(2, 1, {});
    EXPECT_TRUE(c.table.read.empty());
    EXPECT_EQ(c.Now(), c.Fresh());
}

// A fixed generator: the same edits on every run and every system.
struct Steps {
    std::uint32_t state;
    int Below(int n)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
};

std::u16string RandomLine(Steps& steps)
{
    // Few names, so that most have several entries; some lines indented.
    static const char16_t* const names[] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L"};
    std::u16string line = steps.Below(12) == 0 ? u" " : u"";
    line += names[steps.Below(12)];
    for (int v = 0; v < steps.Below(5); ++v)
        line += u" " + std::u16string(1, char16_t(u'0' + steps.Below(3)));
    return line;
}

std::string Bytes(const std::u16string& line)
{
    return std::string(line.begin(), line.end());
}

// What stands for each row: its kind and match.
std::vector<std::pair<EntryKind, int>> Rows(const TablesCompared& compared)
{
    std::vector<std::pair<EntryKind, int>> out;
    for (const EntryCompared& entry : compared.entries)
        out.emplace_back(entry.kind, entry.match);
    return out;
}

TEST(CompareFollow, AnyEditLeavesWhatAFreshComparisonGives)
{
    Steps steps{31};
    for (int round = 0; round < 200; ++round) {
        std::vector<std::u16string> here;
        std::vector<std::string> there;
        for (int i = steps.Below(40); i > 0; --i)
            here.push_back(RandomLine(steps));
        for (int i = steps.Below(40); i > 0; --i)
            there.push_back(Bytes(RandomLine(steps)));
        Compared c(here, there);
        for (int edit = 0; edit < 20; ++edit) {
            const int size = static_cast<int>(c.table.lines.size());
            const int from = steps.Below(size + 1);
            // Mostly small edits; some replace many rows, past the local scans.
            const int most = steps.Below(4) == 0 ? size - from : std::min(3, size - from);
            const int removed = steps.Below(most + 1);
            std::vector<std::u16string> lines;
            for (int i = steps.Below(steps.Below(4) == 0 ? 30 : 4); i > 0; --i)
                lines.push_back(RandomLine(steps));
            const TablesCompared before = c.Now();
            const CompareChange change = c.Apply(from, removed, lines);
            const TablesCompared after = c.Fresh();
            ASSERT_EQ(c.Now(), after) << "round " << round << ", edit " << edit;

            // It names every row past the edit whose match changed, and
            // every entry there that came to be only there, or stopped.
            const auto old = Rows(before), now = Rows(after);
            const int end = from + static_cast<int>(lines.size());
            for (int e = end; e < static_cast<int>(now.size()); ++e) {
                if (now[static_cast<size_t>(e)] != old[static_cast<size_t>(e - end + from + removed)]) {
                    EXPECT_TRUE(std::binary_search(change.rows.begin(), change.rows.end(), e)) << "row " << e;
                }
            }
            std::vector<int> came, went;
            std::set_difference(after.onlyThere.begin(), after.onlyThere.end(), before.onlyThere.begin(),
                                before.onlyThere.end(), std::back_inserter(came));
            std::set_difference(before.onlyThere.begin(), before.onlyThere.end(), after.onlyThere.begin(),
                                after.onlyThere.end(), std::back_inserter(went));
            EXPECT_EQ(change.onlyThere, came);
            EXPECT_EQ(change.matchedAgain, went);
        }
    }
}

TEST(CompareFollow, ClearedAndAddedAgainIsAFreshComparison)
{
    Compared c({u"A 1", u"B 2"}, {"B 2", "A 3"});
    c.table.lines = {u"B 2", u"C 1", u"A 3"};
    c.comparison.Clear();
    for (const std::u16string& line : c.table.lines)
        c.comparison.Add(line);
    EXPECT_EQ(c.Now(), c.Fresh());
}

} // namespace
