/*
 * Holds the step-by-step following of an edit equal to a fresh scan of the edited text. A table
 * row gives a text, a line edit and the lines added; ExpectFollowed follows the edit from the old
 * scan, compares the block, the record lines past it, the tail and the names with a full scan, and
 * returns the tail, which then goes into the undo of the same edit. Two tests count how many lines
 * are read, so that following stays cheap on long texts. The last two tables cover turning a
 * change of characters into a line edit, and moving the picked line along with an edit.
 */
#include "core/text/tracking/follow.h"
#include "core/text/format/linelist.h"
#include "core/text/format/records.h"
#include "tests/support/lines.h"

#include <gtest/gtest.h>

#include <ostream>

// Global, not in the unnamed namespace below, because GoogleTest looks for printers in the
// namespace of the type, and the three types printed here are global.
void PrintTo(const LineEdit& e, std::ostream* os)
{
    *os << "{first " << e.first << ", removed " << e.removed << ", added " << e.added << "}";
}

void PrintTo(const Unlisted& u, std::ostream* os)
{
    *os << "{end " << u.end << (u.endKind == LineKind::Comment ? " (a comment)" : "") << ", lines " << u.first << " to "
        << u.last << "}";
}

void PrintTo(const EntryBlock& b, std::ostream* os)
{
    *os << "{header " << b.HeaderCount << ", end " << b.EntryEnd << (b.Incorrect ? ", incorrect}" : "}");
}

namespace {

using Lines = std::vector<std::string>;

// Replaces lines [first, first + removed) with `added`.
Lines Edited(Lines lines, const LineEdit& edit, const Lines& added)
{
    // begin() is taken again for the insert because erase invalidates the old iterators.
    // edit.added is not read, so a row must give exactly as many lines as its edit counts, and
    // first + removed must not pass the end of the text.
    lines.erase(lines.begin() + edit.first, lines.begin() + edit.first + edit.removed);
    lines.insert(lines.begin() + edit.first, added.begin(), added.end());
    return lines;
}

std::vector<std::string> Names(const Lines& lines)
{
    const LineList text(Crlf(lines));
    return ListNames(text, ScanEntries(text, ';'), 0);
}

// Follows one edit and holds the result equal to a full scan of the text
// after it: the block, and the list the row change leaves. The tail known
// before is the one given, or none; the one after is given back.
int ExpectFollowed(const Lines& before, const LineEdit& edit, const Lines& added, const char* what, int tail = -1)
{
    const Lines after = Edited(before, edit, added);
    const LineList old(Crlf(before));
    const LineList now(Crlf(after));
    const EntryBlock scanned = ScanEntries(old, ';');
    const auto kindNow = [&](int i) { return KindOf<char>(i, now.Get(i), ';'); };
    // Lines from EntryEnd + 1 up to, but not including, the tail are known to be records. Without
    // a known tail EntryEnd + 1 itself is passed, an empty stretch that claims nothing.
    const Followed followed = FollowEdit(scanned, tail >= 0 ? tail : scanned.EntryEnd + 1, old.Count(), edit, kindNow);
    EXPECT_EQ(followed.block, ScanEntries(now, ';')) << what;
    const auto unlisted = UnlistedRecords(old.Count(), scanned, [&](int i) { return KindOf<char>(i, old.Get(i), ';'); });
    EXPECT_EQ(FollowUnlisted(unlisted, scanned, old.Count(), edit, followed.block, kindNow),
              UnlistedRecords(now.Count(), followed.block, kindNow))
        << what << ": the record lines past the block";
    // A tail set too far could make a later join take a line for a record unread, so each line it
    // claims is checked. One set too short passes here.
    for (int i = followed.block.EntryEnd + 1; i < followed.tail; ++i)
        EXPECT_EQ(KindOf<char>(i, now.Get(i), ';'), LineKind::Record) << what << ": line " << i << " of the tail";

    std::vector<std::string> names = Names(before);
    const std::vector<std::string> want = Names(after);
    const RowChange& rows = followed.rows;
    // The erase and insert below would otherwise run past the vectors. The ASSERT macros need a
    // function returning void, so the failure is added and the function left by hand.
    if (rows.from + rows.removed > static_cast<int>(names.size())
        || rows.from + rows.inserted > static_cast<int>(want.size())) {
        ADD_FAILURE() << what << ": rows past the list";
        return followed.tail;
    }
    if (rows.renamed) {
        EXPECT_EQ(rows.removed, rows.inserted) << what;
    }
    names.erase(names.begin() + rows.from, names.begin() + rows.from + rows.removed);
    names.insert(names.begin() + rows.from, want.begin() + rows.from, want.begin() + rows.from + rows.inserted);
    EXPECT_EQ(names, want) << what;
    return followed.tail;
}

// Distinct names, so that a row taken for another shows.
const Lines Table = {
    "; head", // 0
    "",       // 1
    "; more", // 2
    "A 1",    // 3: the block starts
    "B 2",    // 4
    "C 3",    // 5
    "",       // 6: ... and ends
    "D 4",    // 7
    "E 5",    // 8
    "; tail", // 9
    "F 6",    // 10
};

struct FollowCase {
    const char* what;
    Lines text;
    LineEdit edit;
    Lines added;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << c.what;
}

class Follow : public testing::TestWithParam<FollowCase> {};

// Each edit, and then its undo, which puts the old lines back and may meet
// the tail the edit left.
TEST_P(Follow, EqualsAFullScanAndSoDoesItsUndo)
{
    const FollowCase& c = GetParam();
    const int tail = ExpectFollowed(c.text, c.edit, c.added, c.what);
    const Lines after = Edited(c.text, c.edit, c.added);
    const Lines removed(c.text.begin() + c.edit.first, c.text.begin() + c.edit.first + c.edit.removed);
    // The undo swaps the two counts and puts the removed lines back: 6, 0, 2 is undone by 6, 2, 0.
    // It starts from the tail the first pass left, so a tail used wrongly shows as a difference
    // from the full scan.
    ExpectFollowed(after, {c.edit.first, c.edit.added, c.edit.removed}, removed, c.what, tail);
}

// A Return in the middle of a block leaves the rest of it known, so that
// Backspace joining it again reads nothing past the line it changed.
TEST(Follow, JoiningTheBlockAgainReadsOnlyTheChangedLine)
{
    Lines text = {"; h"};
    for (int i = 0; i < 1000; ++i)
        text.push_back("E" + std::to_string(i) + " 1");
    const LineList old(Crlf(text));
    const EntryBlock all = ScanEntries(old, ';');
    const Lines cut = Edited(text, {500, 0, 1}, {""});
    const LineList split(Crlf(cut));
    const Followed first = FollowEdit(all, all.EntryEnd + 1, old.Count(), {500, 0, 1},
                                      [&](int i) { return KindOf<char>(i, split.Get(i), ';'); });
    ASSERT_EQ(first.block.EntryEnd, 500);
    EXPECT_EQ(first.tail, split.Count());

    int reads = 0;
    const Followed joined = FollowEdit(first.block, first.tail, split.Count(), {500, 1, 0}, [&](int i) {
        ++reads;
        return KindOf<char>(i, old.Get(i), ';');
    });
    EXPECT_EQ(joined.block, all);
    EXPECT_LE(reads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Follow, Follow,
    testing::Values(FollowCase{"a comment line added in the header", Table, {1, 0, 1}, {"; new"}},
                    // A byte order mark counts before a first line's comment character only.
                    FollowCase{"a marked line made the first", {"A 1", "\xEF\xBB\xBF; x", "B 2"}, {0, 1, 0}, {}},
                    FollowCase{"a marked first line made the second", {"\xEF\xBB\xBF; x", "B 2"}, {0, 0, 1}, {"A 1"}},
                    FollowCase{"an empty line added at the top", Table, {0, 0, 1}, {""}},
                    FollowCase{"header lines removed", Table, {0, 2, 0}, {}},
                    FollowCase{"a record line typed into the header", Table, {1, 1, 1}, {"X 9"}},
                    FollowCase{"a record line inserted before the header ends", Table, {2, 0, 1}, {"X 9"}},
                    FollowCase{"a header line whose comment character went", Table, {2, 1, 1}, {" more"}},
                    FollowCase{"a line added inside the block", Table, {4, 0, 1}, {"N 7"}},
                    FollowCase{"lines added at the block's end", Table, {6, 0, 2}, {"N 7", "O 8"}},
                    FollowCase{"lines removed inside the block", Table, {4, 2, 0}, {}},
                    FollowCase{"the first entry removed", Table, {3, 1, 0}, {}},
                    FollowCase{"every entry removed: the next run is the block", Table, {3, 3, 0}, {}},
                    FollowCase{"an empty line typed into the block", Table, {4, 0, 1}, {""}},
                    FollowCase{"a comment character typed at an entry's start", Table, {4, 1, 1}, {";B 2"}},
                    FollowCase{"an entry renamed where it stands", Table, {4, 1, 1}, {"BB 2"}},
                    FollowCase{"the line after the block made an entry", Table, {6, 1, 1}, {"G 7"}},
                    FollowCase{"the empty line after the block removed: it joins the next run", Table, {6, 1, 0}, {}},
                    FollowCase{"a line added past the block", Table, {9, 0, 1}, {"G 1"}},
                    FollowCase{"a record line appended at the end", Table, {11, 0, 1}, {"Z 1"}},
                    FollowCase{"a paste over the header's end and the block's start", Table, {2, 3, 2}, {"P 1", ""}},
                    FollowCase{"everything replaced", Table, {0, 11, 2}, {"; x", "Q 1"}},
                    FollowCase{"everything removed", Table, {0, 11, 0}, {}},
                    FollowCase{"a first record typed into a header-only text", {"; a", ""}, {1, 1, 1}, {"R 1"}},
                    FollowCase{"a record typed after a header-only text", {"; a", "; b"}, {2, 0, 1}, {"R 1"}},
                    FollowCase{"a record line typed into an empty text", {}, {0, 0, 1}, {"R 1"}},
                    FollowCase{"the only entry commented out", {"; a", "R 1", "S 2"}, {1, 1, 1}, {";R 1"}},
                    FollowCase{"a record line at the very top of a block at the top", {"A 1", "B 2"}, {0, 0, 1}, {"Z 0"}},
                    FollowCase{"the last record line past the block commented", Table, {10, 1, 1}, {";F 6"}},
                    FollowCase{"the first record line past the block emptied", Table, {7, 1, 1}, {""}},
                    FollowCase{"every line past the block a comment", Table, {7, 4, 4}, {";D", ";E", "; tail", ";F"}},
                    FollowCase{
                        "a record line among comments past the block", {"A 1", "", "; a", "; b", "; c"}, {3, 1, 1}, {"B 2"}},
                    FollowCase{"comments after the last record line past the block", Table, {11, 0, 2}, {"; x", ""}},
                    FollowCase{"a comment after the last record line made a record",
                               {"A 1", "", "B 2", "; c1", "; c2", "; c3"},
                               {3, 1, 1},
                               {"C 3"}}));

// A key typed in the block reads nothing of what follows it but the line
// that ends the block: all else past it is known from before.
TEST(Follow, AnEditInTheBlockReadsNothingPastIt)
{
    Lines text = {"; h", "A 1", "B 2", ""};
    for (const char* last : {"C 3", "D 4", ""}) {
        for (int i = 0; i < 1000; ++i)
            text.push_back("; comment " + std::to_string(i));
        text.push_back(last);
    }
    const LineList old(Crlf(text));
    const EntryBlock block = ScanEntries(old, ';');
    const auto before = UnlistedRecords(old.Count(), block, [&](int i) { return KindOf<char>(i, old.Get(i), ';'); });
    ASSERT_TRUE(before);
    const LineList now(Crlf(Edited(text, {2, 1, 1}, {"BX 2"})));
    int reads = 0;
    // The same block is passed for before and after, because one record line takes the place of
    // another and nothing moves.
    const auto after = FollowUnlisted(before, block, old.Count(), {2, 1, 1}, block, [&](int i) {
        ++reads;
        return KindOf<char>(i, now.Get(i), ';');
    });
    EXPECT_EQ(after, before);
    EXPECT_LE(reads, 1);
}

// ---- characters into lines ---------------------------------------------------

struct ChangeCase {
    const char* what;
    CharChange change;
    Lines after; // the lines the change touches, after it
    LineEdit want;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.what;
}

class Change : public testing::TestWithParam<ChangeCase> {};

TEST_P(Change, IsTheSmallestLineEditItCanBeToldToBe)
{
    const ChangeCase& c = GetParam();
    const LineEdit edit = EditOfChange(c.change, [&](int i) {
        const std::string& line = c.after.at(static_cast<size_t>(i));
        return std::u16string(line.begin(), line.end());
    });
    EXPECT_EQ(edit, c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Follow, Change,
    testing::Values(
        // line, column, removed characters, lines before, lines after, end column
        ChangeCase{"Return at the end of a line adds the next", {3, 3, 0, 1, 2, 0}, {"A 1", ""}, {4, 0, 1}},
        ChangeCase{"Return at the start of a line adds one before it", {3, 0, 0, 1, 2, 0}, {"", "A 1"}, {3, 0, 1}},
        ChangeCase{"Return inside a line splits it", {3, 1, 0, 1, 2, 0}, {"A", " 1"}, {3, 1, 2}},
        ChangeCase{"Return on an empty line adds one after it", {3, 0, 0, 1, 2, 0}, {"", ""}, {4, 0, 1}},
        ChangeCase{"Backspace at a line's start joins it to the one above", {3, 3, 1, 2, 1, 3}, {"A 1B 2"}, {3, 2, 1}},
        ChangeCase{"Backspace at a line's start after an empty line", {3, 0, 1, 2, 1, 0}, {"B 2"}, {3, 1, 0}},
        ChangeCase{"Delete at a line's end before an empty line", {3, 3, 1, 2, 1, 3}, {"A 1"}, {4, 1, 0}},
        ChangeCase{"a character typed", {3, 1, 0, 1, 1, 2}, {"Ax 1"}, {3, 1, 1}},
        ChangeCase{"lines pasted at a line's start", {3, 0, 0, 1, 3, 0}, {"P 1", "Q 2", "A 1"}, {3, 0, 2}},
        ChangeCase{"lines pasted at a line's end", {3, 3, 0, 1, 3, 3}, {"A 1", "P 1", "Q 2"}, {4, 0, 2}},
        // What was removed is not known: every line touched counts.
        ChangeCase{"characters replaced", {3, 1, 2, 1, 1, 2}, {"A 9"}, {3, 1, 1}},
        ChangeCase{"a selection of lines pasted over", {3, 0, 7, 2, 3, 3}, {"P 1", "Q 2", "R 3"}, {3, 2, 3}},
        ChangeCase{"lines removed with their text", {3, 0, 8, 3, 1, 0}, {"C 3"}, {3, 3, 1}}));

// ---- the pick ----------------------------------------------------------------

struct PickCase {
    const char* what;
    int line;
    LineEdit edit;
    // What the name check answers if it is asked. It decides when lines are replaced one for one
    // at the pick; a deleted, split or joined line loses the pick even with true.
    bool keepsName;
    int want;
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.what;
}

class Pick : public testing::TestWithParam<PickCase> {};

TEST_P(Pick, FollowsItsLineAndNeverSlidesOntoANeighbour)
{
    const PickCase& c = GetParam();
    const EntryBlock after{3, 8, false};
    EXPECT_EQ(FollowPick(c.line, c.edit, after, [&](int) { return c.keepsName; }), c.want) << c.what;
}

// A picked line past the edit moves by added less removed: 4 with one line added above becomes 5,
// 6 with two removed becomes 4. The pick at 7 would move to 8, outside the block, so it becomes -1
// instead of staying on the last entry.
INSTANTIATE_TEST_SUITE_P(Follow, Pick,
                         testing::Values(PickCase{"a line added above moves it down", 4, {1, 0, 1}, true, 5},
                                         PickCase{"lines removed above move it up", 6, {3, 2, 0}, true, 4},
                                         PickCase{"an edit below leaves it", 4, {6, 1, 3}, true, 4},
                                         PickCase{"its line deleted", 4, {4, 1, 0}, true, -1},
                                         PickCase{"its line split", 4, {4, 1, 2}, true, -1},
                                         PickCase{"its line joined to the next", 4, {4, 2, 1}, true, -1},
                                         PickCase{"a value typed in its line", 4, {4, 1, 1}, true, 4},
                                         PickCase{"its name changed", 4, {4, 1, 1}, false, -1},
                                         PickCase{"lines around it changed in place at once", 4, {3, 3, 3}, true, 4},
                                         PickCase{"its name changed among them", 4, {3, 3, 3}, false, -1},
                                         PickCase{"moved out of the block", 7, {3, 0, 1}, true, -1},
                                         PickCase{"nothing picked", -1, {3, 0, 1}, true, -1}));

} // namespace
