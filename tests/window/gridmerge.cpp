// A base for the comparison: each value told as changed there, here or on
// both sides, and "Take their changes" taking every change of theirs that
// meets none of ours, in one step, field by field; the bytes on disk after
// Save are what it took and nothing else.

#include "core/text/compare/threeway.h"
#include "editor/grid/gridmodel.h"
#include "editor/grid/gridstatus.h"
#include "tests/support/gridfixture.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The two files as the messages name them, from the table's folder.
const std::string Mod = Native("mod/handling.cfg");
const std::string Game = Native("game/handling.cfg");
using At = std::pair<int, int>;

std::string Table(const Lines& entries)
{
    Lines lines{"; cars"};
    lines.insert(lines.end(), entries.begin(), entries.end());
    return Crlf(lines);
}

const Lines Base{NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)};

// The base with one line other, or without it (an empty line).
Lines With(int at, const std::string& line, Lines lines = Base)
{
    if (line.empty())
        lines.erase(lines.begin() + at);
    else
        lines[static_cast<size_t>(at)] = line;
    return lines;
}

Lines Plus(const std::string& line, Lines lines = Base)
{
    lines.push_back(line);
    return lines;
}

// The name parted from its values by a tab: spaces no change counts.
std::string Tabbed(std::string line)
{
    line[line.find(' ')] = '\t';
    return line;
}

// The mod in a folder of its own and the game's table in another, as a
// modder keeps them; compared, then based.
struct Merging : Grid {
    explicit Merging(const Lines& here, const Lines& theirs, const Lines& base = Base)
    {
        dir.Write("handling.cfg", Table(here));
        dir.Write("mod/handling.cfg", Table(theirs));
        dir.Write("game/handling.cfg", Table(base));
        Open();
        OpenGrid();
        dialogs.AnswerFile({dir.PathOf("mod/handling.cfg")});
        QTest::keyClick(View(), Qt::Key_K, Qt::ControlModifier);
        dialogs.AnswerFile({dir.PathOf("game/handling.cfg")});
        QTest::keyClick(View(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(dialogs.Take().size(), 2u); // the two files asked for
        Settle();
    }
    ValueChange Change(int row, int column) const
    {
        return static_cast<ValueChange>(Model()->index(row, column).data(GridModel::MergeRole).toInt());
    }
    std::string Tip(int row, int column) const
    {
        return Model()->index(row, column).data(Qt::ToolTipRole).toString().toStdString();
    }
    std::string Status(bool tip = false) const
    {
        const auto* part = window->Status()->findChild<QLabel*>("Compared");
        if (!part || !part->isVisibleTo(window))
            return "";
        return (tip ? part->toolTip() : part->text()).toStdString();
    }
    void TakeTheirChanges() { QTest::keyClick(View(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier); }
    At Press(Qt::Key key)
    {
        QTest::keyClick(View(), key, Qt::AltModifier);
        Settle();
        return {View()->currentIndex().row(), View()->currentIndex().column()};
    }
};

struct MergeCase {
    const char* name;
    Lines here;
    Lines theirs;
    Lines base;
    At cell;            // a cell marked before taking, or -1
    ValueChange change; // its mark
    Lines after;        // the entries on disk once taken and saved
    std::string left;   // the box telling what was left, or none
};

void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string Mass9 = Edited("ALPHA", 3, {{2, "9"}});
const std::string Mass7 = Edited("ALPHA", 3, {{2, "7"}});
const std::string Charlie9 = Edited("CHARLIE", 2, {{2, "9"}});

const MergeCase Cases[] = {
    // Written into the line here, its tab kept.
    {"ChangedThere",
     With(0, Tabbed(NumberLine("ALPHA", 3))),
     With(0, Mass9),
     Base,
     {0, 1},
     ValueChange::ChangedThere,
     With(0, Tabbed(Mass9)),
     ""},
    {"ChangedHere", With(0, Mass7), Base, Base, {0, 1}, ValueChange::ChangedHere, With(0, Mass7), ""},
    {"ChangedAlike", With(0, Mass7), With(0, Mass7), Base, {0, 1}, ValueChange::Same, With(0, Mass7), ""},
    {"ChangedBothDifferently",
     With(0, Mass7),
     With(0, Mass9),
     Base,
     {0, 1},
     ValueChange::Conflict,
     With(0, Mass7),
     "Took their changes: 0 entries changed, 0 added, 0 removed; 1 value in conflict left as they are (Alt+Down "
     "goes to them)."},
    // A spreadsheet's spelling of the same number is no change there.
    {"SameNumberThere",
     Base,
     With(0, Edited("ALPHA", 3, {{2, "6.50"}, {3, "9.500"}})),
     Base,
     {0, 1},
     ValueChange::Same,
     Base,
     ""},
    {"AddedThere", Base, Plus(NumberLine("ECHO", 7)), Base, {-1, -1}, ValueChange::Same, Plus(NumberLine("ECHO", 7)), ""},
    {"AddedHere",
     Plus(NumberLine("FOXTROT", 6)),
     Base,
     Base,
     {4, 0},
     ValueChange::ChangedHere,
     Plus(NumberLine("FOXTROT", 6)),
     ""},
    {"RemovedThere", Base, With(2, ""), Base, {2, 0}, ValueChange::ChangedThere, With(2, ""), ""},
    {"RemovedThereChangedHere",
     With(2, Charlie9),
     With(2, ""),
     Base,
     {2, 1},
     ValueChange::ChangedHere,
     With(2, Charlie9),
     "Took their changes: 0 entries changed, 0 added, 0 removed; 1 entry changed on one side and removed on the other "
     "left as they are."},
    // Not put back: it is ours to remove.
    {"RemovedHere", With(2, ""), Base, Base, {-1, -1}, ValueChange::Same, With(2, ""), ""},
    {"RemovedHereChangedThere",
     With(2, ""),
     With(2, Charlie9),
     Base,
     {-1, -1},
     ValueChange::Same,
     With(2, ""),
     "Took their changes: 0 entries changed, 0 added, 0 removed; 1 entry changed on one side and removed on the other "
     "left as they are."},
    // Matched by name: the old name removed, the new one added at the end.
    {"RenamedThere",
     Base,
     With(0, NumberLine("ALPHA2", 3)),
     Base,
     {0, 0},
     ValueChange::ChangedThere,
     Plus(NumberLine("ALPHA2", 3), With(0, "")),
     ""},
    {"PastTheColumnsThere",
     Base,
     With(0, NumberLine("ALPHA", 3) + " extra"),
     Base,
     {0, 0},
     ValueChange::ChangedThere,
     With(0, NumberLine("ALPHA", 3) + " extra"),
     ""},
    // The second BRAVO of each to the second.
    {"TheSecondOfAName",
     Plus(NumberLine("BRAVO", 4)),
     Plus(Edited("BRAVO", 4, {{3, "1"}})),
     Plus(NumberLine("BRAVO", 4)),
     {4, 2},
     ValueChange::ChangedThere,
     Plus(Edited("BRAVO", 4, {{3, "1"}})),
     ""},
};

class ThreeWays : public testing::TestWithParam<MergeCase> {};

TEST_P(ThreeWays, TakeTheirChangesWritesWhatChangedThereOnly)
{
    const MergeCase& c = GetParam();
    Merging w(c.here, c.theirs, c.base);
    if (c.cell.first >= 0) {
        EXPECT_EQ(w.Change(c.cell.first, c.cell.second), c.change);
    }
    w.TakeTheirChanges();
    const std::vector<ScriptedDialogs::Shown> shown = w.dialogs.Take();
    if (c.left.empty())
        EXPECT_TRUE(shown.empty());
    else
        EXPECT_EQ(shown, (std::vector<ScriptedDialogs::Shown>{{"inform", c.left}}));
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.dir.Read("handling.cfg"), Table(c.after));
    // The other two are only read.
    EXPECT_EQ(w.dir.Read("mod/handling.cfg"), Table(c.theirs));
    EXPECT_EQ(w.dir.Read("game/handling.cfg"), Table(c.base));
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreeWays, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

// Every kind of change at once, in one step of the undo history; the
// conflict left, and the merge's counts follow.
TEST(GridMerge, TakeTheirChangesIsOneUndoStep)
{
    const Lines here = With(0, Mass7, Plus(NumberLine("FOXTROT", 6)));
    const Lines theirs = Plus(NumberLine("ECHO", 7), With(0, Mass9, With(1, Edited("BRAVO", 1, {{5, "0"}}), With(2, ""))));
    Merging w(here, theirs);
    EXPECT_EQ(w.Status(), "Merging " + Mod + " over " + Game
                              + ": 1 changed there, 0 here, 1 in conflict; "
                                "2 only here, 1 only there");
    w.TakeTheirChanges();
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<ScriptedDialogs::Shown>{
                  {"inform", "Took their changes: 1 entry changed, 1 added, 1 removed; 1 value in conflict left as "
                             "they are (Alt+Down goes to them)."}}));
    const std::string merged = Table(
        {Mass7, Edited("BRAVO", 1, {{5, "0"}}), NumberLine("DELTA", 5), NumberLine("FOXTROT", 6), NumberLine("ECHO", 7)});
    EXPECT_EQ(w.ViewText(), merged);
    EXPECT_EQ(w.Status(), "Merging " + Mod + " over " + Game
                              + ": 0 changed there, 0 here, 1 in conflict; "
                                "1 only here, 0 only there");
    EXPECT_TRUE(w.form->Modified);

    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), Table(here));
    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.ViewText(), merged);
    // Nothing left to take: a second time writes nothing more.
    w.TakeTheirChanges();
    w.dialogs.Take();
    EXPECT_EQ(w.ViewText(), merged);
}

// The three values in the tooltip, each file by a name that tells it apart,
// and the whole paths in the status line's.
TEST(GridMerge, TooltipsGiveTheThreeValues)
{
    Merging w(With(0, Mass7), With(0, Mass9, With(1, Edited("BRAVO", 1, {{2, "4"}}))));
    EXPECT_EQ(w.Tip(0, 1), "Changed on both sides: here 7, in " + Mod + " 9, in " + Game + " 6.5");
    EXPECT_EQ(w.Tip(1, 1), "Changed in " + Mod + ": 4; here and in " + Game + ": 2.5");
    EXPECT_NE(w.Tip(0, 0).find("Other in " + Mod + ": Mass"), std::string::npos);
    EXPECT_EQ(w.Change(0, 0), ValueChange::Conflict); // the name as its weightiest value
    EXPECT_EQ(w.Status(true),
              Native(w.dir.PathOf("mod/handling.cfg")) + "\nbase: " + Native(w.dir.PathOf("game/handling.cfg")));
}

// Alt+Down goes to the conflicts while any is left, then to every
// difference.
TEST(GridMerge, TheNextDifferenceIsAConflictWhileAnyIsLeft)
{
    Merging w(With(2, Edited("CHARLIE", 2, {{4, "7"}})),
              With(0, Mass9, With(2, Edited("CHARLIE", 2, {{4, "9"}}), With(3, Edited("DELTA", 5, {{6, "1"}})))));
    w.ClickCell(0, 0);
    EXPECT_EQ(w.Press(Qt::Key_Down), (At{2, 3}));
    EXPECT_EQ(w.Press(Qt::Key_Down), (At{2, 3}));
    EXPECT_EQ(w.Press(Qt::Key_Up), (At{2, 3}));
    w.TypeInCell("9"); // theirs: the conflict is gone
    w.ClickCell(0, 0);
    EXPECT_EQ(w.Press(Qt::Key_Down), (At{0, 1}));
    EXPECT_EQ(w.Press(Qt::Key_Down), (At{3, 5}));
}

// Base is offered once compared; End base and Take their changes once
// based. End base goes back to two ways, and a load ends both.
TEST(GridMerge, EndBaseGoesBackToTwoWaysAndALoadEndsIt)
{
    Merging w(With(0, Mass7), With(0, Mass9));
    MenuItems items = w.ChooseInMenu(0, 1, "");
    EXPECT_TRUE(items["Base\u2026"].enabled);
    EXPECT_EQ(items["Base\u2026"].key, "Ctrl+Alt+B");
    EXPECT_TRUE(items["End base"].enabled);
    EXPECT_TRUE(items["Take their changes"].enabled);
    EXPECT_EQ(items["Take their changes"].key, "Ctrl+Shift+M");

    w.ChooseInMenu(0, 1, "End base");
    EXPECT_EQ(w.Change(0, 1), ValueChange::Same);
    EXPECT_TRUE(w.Differs(0, 1));
    EXPECT_EQ(w.Status().rfind("Compared with " + Mod + ": 1 differ", 0), 0u) << w.Status();
    items = w.ChooseInMenu(0, 1, "");
    EXPECT_FALSE(items["End base"].enabled);
    EXPECT_FALSE(items["Take their changes"].enabled);
    w.TakeTheirChanges(); // nothing without a base
    EXPECT_EQ(w.ViewText(), Table(With(0, Mass7)));

    w.dialogs.AnswerFile({w.dir.PathOf("game/handling.cfg")});
    w.ChooseInMenu(0, 1, "Base\u2026");
    EXPECT_EQ(w.Change(0, 1), ValueChange::Conflict);
    EXPECT_EQ(w.dialogs.Take().size(), 1u); // the base asked for

    // Another program writes the table, and the user loads it again.
    w.dialogs.Answer({true});
    const std::string loaded = Table(With(0, Mass9));
    w.dir.Write("handling.new", loaded);
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
    ASSERT_TRUE(QFile::rename(w.dir.PathOf("handling.new"), w.dir.PathOf("handling.cfg")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ViewText() == loaded; }));
    w.dialogs.Take();
    EXPECT_EQ(w.Status(), "Comparison with " + Mod + " ended: the table was loaded again");
    EXPECT_EQ(w.Change(0, 1), ValueChange::Same);
    items = w.ChooseInMenu(0, 1, "");
    EXPECT_FALSE(items["Base\u2026"].enabled);
    EXPECT_FALSE(items["End base"].enabled);
    EXPECT_FALSE(items["Take their changes"].enabled);
}

// A line here that cannot be written as bytes: refused as a cell edit
// refuses it, and nothing else taken either.
TEST(GridMerge, ALineThatCannotTakeTheirValueIsRefusedWithNothingTaken)
{
    Merging w(Base, With(0, Mass9, With(1, Edited("BRAVO", 1, {{2, "4"}}))));
    w.TypeCharsInView(1, static_cast<int>(NumberLine("ALPHA", 3).size()), " x\u03A9");
    const QString typed = w.Memo()->document()->toPlainText();
    w.Activate(w.window);
    w.TakeTheirChanges();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<ScriptedDialogs::Shown>{
                                    {"inform", "Line 2 holds a character that cannot be written as one byte (U+03A9), "
                                               "so nothing was changed."}}));
    EXPECT_EQ(w.Memo()->document()->toPlainText(), typed);
}

} // namespace
