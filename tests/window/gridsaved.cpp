// The table's own file as the other: what was changed since the last save,
// value by value, and another program's change merged with the text here
// rather than chosen whole, through the third answer to "Load it again ?".

#include "editor/grid/gridmodel.h"
#include "tests/support/gridfixture.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

std::string Tip(Grid& w, int row, int column)
{
    return w.Model()->index(row, column).data(Qt::ToolTipRole).toString().toStdString();
}

// Changed here, compared with the saved file: the change shows; taken from
// it, it is put back; and once saved there is no difference left.
TEST(GridSaved, TheSavedFileShowsWhatChangedHereAndPutsItBack)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(1, 1);
    w.TypeInCell("7");
    w.ClickCell(2, 2);
    w.TypeInCell("8");
    w.ChooseInMenu(0, 1, "Compare with the saved file");
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_TRUE(w.Differs(1, 1));
    EXPECT_TRUE(w.Differs(2, 2));
    EXPECT_EQ(Tip(w, 1, 1).substr(Tip(w, 1, 1).find("In the")), "In the saved handling.cfg: 2.5");
    // Their line, from disk, is the saved line.
    w.ClickCell(2, 1);
    QTest::keyClick(w.View(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.ViewLine(3), NumberLine("CHARLIE", 2));
    EXPECT_FALSE(w.Differs(2, 2));

    // Saved, compared again: nothing differs.
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_FALSE(w.Differs(1, 1));
    EXPECT_EQ(w.Column(1)[1], "7");
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", NumberLine("ALPHA", 3), Edited("BRAVO", 1, {{2, "7"}}),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
}

// Another program changed the table while it held changes here: Compare
// keeps the text and shows theirs beside it. Taken what is wanted of
// theirs, Save writes without asking again, for their bytes were seen;
// unless the table changes once more.
TEST(GridSaved, ComparingAnotherProgramsChangeMergesItWithYours)
{
    Grid w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1); // ALPHA's Mass, here
    const std::string theirs = Crlf({"; cars", NumberLine("ALPHA", 3), Edited("BRAVO", 1, {{3, "9"}}),
                                     NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)});
    w.dir.Write("handling.cfg", theirs); // BRAVO's Dim.x, there
    w.dialogs.AnswerOrCancel({Dialogs::Answer::Third});
    // The system tells of the write; the grid opens on the comparison.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto* grid = w.form->findChild<GridWindow*>();
        return grid && grid->isVisible();
    }));
    const std::vector<Shown> asked = w.dialogs.Take();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "ask, or Compare, No by Return");
    w.window = w.form->findChild<GridWindow*>();
    ASSERT_TRUE(w.window && w.window->isVisible());
    ASSERT_TRUE(HasTheKeys(w.window));
    EXPECT_TRUE(w.form->Modified);
    EXPECT_TRUE(w.Differs(0, 1)); // ours
    EXPECT_TRUE(w.Differs(1, 2)); // theirs
    w.ClickCell(1, 2);
    QTest::keyClick(w.View(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier); // Take theirs
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty()); // no "Save over it ?"
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", Composed("ALPHA", 3, {{2, "5"}}), Edited("BRAVO", 1, {{3, "9"}}),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
}

// Changed once more after the comparison read it, the table is asked about.
TEST(GridSaved, AChangeAfterTheComparisonIsStillAskedAbout)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(1, 1);
    w.TypeInCell("7");
    w.dir.Write("handling.cfg", Numbers + "; theirs\r\n");
    w.ChooseInMenu(0, 1, "Compare with the saved file");
    w.dir.Write("handling.cfg", Numbers + "; theirs again\r\n");
    w.dialogs.Answer({false});
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    const std::vector<Shown> asked = w.dialogs.Take();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("Save over it ?"), std::string::npos);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Numbers + "; theirs again\r\n");
}

} // namespace
