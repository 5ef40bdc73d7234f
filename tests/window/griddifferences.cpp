// From difference to difference: Alt+Down and Alt+Up go to the next and the
// previous cell that differs from the table compared with, in the order
// shown, round past the end; and Remove entry takes the lines of entries
// only here, in one step.

#include "tests/support/gridfixture.h"

#include "editor/grid/filterfield.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using At = std::pair<int, int>;

// Theirs: ALPHA's Dim.x and DELTA's Mass differ, BRAVO is not there, ECHO
// only there.
const std::string Theirs = Crlf({"; theirs", Composed("ALPHA", 3, {{3, "0"}}), NumberLine("CHARLIE", 2),
                                 Composed("DELTA", 5, {{2, "1"}}), NumberLine("ECHO", 7)});

struct Differences : Grid {
    Differences()
    {
        dir.Write("theirs.cfg", Theirs);
        Open();
        OpenGrid();
        dialogs.AnswerFile({dir.PathOf("theirs.cfg")});
        QTest::keyClick(View(), Qt::Key_K, Qt::ControlModifier);
        dialogs.Take();
        Settle();
    }
    At Press(Qt::Key key)
    {
        QTest::keyClick(View(), key, Qt::AltModifier);
        Settle();
        return {View()->currentIndex().row(), View()->currentIndex().column()};
    }
};

TEST(GridDifferences, AltDownAndAltUpGoRoundTheDifferencesAsShown)
{
    Differences w;
    w.ClickCell(0, 0);
    // ALPHA's Dim.x; BRAVO's name (only here); DELTA's Mass; ECHO (only there).
    const std::vector<At> down{{0, 2}, {1, 0}, {3, 1}, {4, 0}, {0, 2}};
    for (const At& at : down)
        EXPECT_EQ(w.Press(Qt::Key_Down), at);
    EXPECT_EQ(w.Press(Qt::Key_Up), (At{4, 0}));
    EXPECT_EQ(w.Press(Qt::Key_Up), (At{3, 1}));

    // In the order shown: sorted by Mass, BRAVO first and DELTA last of the
    // table's, from BRAVO's name on.
    w.ClickHeader(1);
    w.ClickCell(0, 0);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        const At at = w.Press(Qt::Key_Down);
        names.push_back(w.Cell(at.first, 0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "DELTA", "ECHO", "BRAVO"}));
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), Numbers);
}

TEST(GridDifferences, TheMenuOffersThemWithTheirKeysWhileCompared)
{
    Differences w;
    MenuItems items = w.ChooseInMenu(0, 1, "");
    EXPECT_EQ(items["Next difference"].key, "Alt+Down");
    EXPECT_EQ(items["Previous difference"].key, "Alt+Up");
    EXPECT_TRUE(items["Next difference"].enabled);
    w.ChooseInMenu(0, 1, "End comparison");
    items = w.ChooseInMenu(0, 1, "");
    EXPECT_FALSE(items["Next difference"].enabled);
    EXPECT_FALSE(items["Previous difference"].enabled);
}

// Only entries here that are not there: in a sorted and filtered grid,
// from the rows selected, their lines gone in one step, the rest byte for
// byte; Save writes just that.
TEST(GridDifferences, RemoveEntryTakesTheLinesOfEntriesOnlyHere)
{
    Grid w;
    w.dir.Write("handling.cfg", Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), "GOLF\t9  8",
                                      NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
    w.dir.Write("theirs.cfg", Crlf({"; theirs", NumberLine("ALPHA", 3), NumberLine("DELTA", 5)}));
    w.Open();
    w.OpenGrid();
    w.dialogs.AnswerFile({w.dir.PathOf("theirs.cfg")});
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier);
    w.dialogs.Take();
    w.ClickHeader(1); // by Mass: BRAVO, CHARLIE, ALPHA, DELTA, GOLF
    QTest::keyClick(w.View(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(w.window->FilterBox(), ".5"); // GOLF has no such value
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "DELTA"}));
    w.ClickCell(0, 1);
    w.ClickCell(2, 1, Qt::ShiftModifier); // BRAVO, CHARLIE and ALPHA, which is there
    const std::string before = w.ViewText();
    QTest::keyClick(w.View(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), Crlf({"; cars", NumberLine("ALPHA", 3), "GOLF\t9  8", NumberLine("DELTA", 5)}));
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "DELTA"}));
    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), before);
    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", NumberLine("ALPHA", 3), "GOLF\t9  8", NumberLine("DELTA", 5)}));
}

// The last line of a table without a final line break goes with the break
// before it.
TEST(GridDifferences, RemoveEntryKeepsTheTablesLastBreakAsItWas)
{
    Grid w;
    w.dir.Write("handling.cfg", "; cars\r\n" + NumberLine("ALPHA", 3) + "\r\n" + NumberLine("BRAVO", 1));
    w.dir.Write("theirs.cfg", Crlf({"; theirs", NumberLine("ALPHA", 3)}));
    w.Open();
    w.OpenGrid();
    w.dialogs.AnswerFile({w.dir.PathOf("theirs.cfg")});
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier);
    w.ClickCell(1, 0);
    w.ChooseInMenu(1, 0, "Remove entry");
    EXPECT_EQ(w.ViewText(), "; cars\r\n" + NumberLine("ALPHA", 3));
}

} // namespace
