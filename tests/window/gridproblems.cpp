// F8 and Shift+F8 go to the next and the previous cell holding a value
// unlike its column, or the name of a line short of values, in the order
// shown from the current cell, round past the end, and bring it into view;
// the context menu offers both with their keys.

#include "tests/support/gridfixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using At = std::pair<int, int>;

struct Problems : Grid {
    Problems()
    {
        dir.Write("handling.cfg", KindCars);
        Open();
        OpenGrid();
        // Smaller than the rows: a cell gone to may lie out of sight.
        window->resize(420, 260);
        Settle();
    }
    At Press(Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(View(), Qt::Key_F8, modifiers);
        Settle();
        return Current();
    }
    At Current() const { return {View()->currentIndex().row(), View()->currentIndex().column()}; }
    bool InSight() const { return View()->viewport()->rect().contains(View()->visualRect(View()->currentIndex()).center()); }
};

TEST(GridProblems, F8AndShiftF8GoRoundTheMarkedCellsInTheOrderShown)
{
    Problems w;
    w.ClickCell(0, 0);
    // CAR04's Dim.x, CAR07's name, CAR12's Mass; then round again.
    for (const At& cell : {At{3, 2}, At{6, 0}, At{11, 1}, At{3, 2}}) {
        EXPECT_EQ(w.Press(), cell);
        EXPECT_TRUE(w.InSight());
        EXPECT_TRUE(w.View()->selectionModel()->isSelected(w.View()->currentIndex()));
    }
    EXPECT_EQ(w.Press(Qt::ShiftModifier), (At{11, 1}));
    EXPECT_EQ(w.Press(Qt::ShiftModifier), (At{6, 0}));
    // The entry gone to is picked in the main window, as a click picks it.
    EXPECT_EQ(w.form->cbCar->currentIndex(), 6);

    // Sorted by Mass, heavy goes last: the order is the one shown.
    w.ClickHeader(1);
    w.ClickCell(0, 0);
    EXPECT_EQ(w.Press(Qt::ShiftModifier), (At{20, 1}));
    EXPECT_TRUE(w.InSight());
    EXPECT_EQ(w.Cell(20, 0), "CAR12");
    EXPECT_EQ(w.Press(), (At{3, 2}));
}

// From a cell of a marked row, the cells after it in that row come first,
// and a row's own cells before it last.
TEST(GridProblems, TheCurrentRowsOtherCellsCountOnBothSides)
{
    Problems w;
    w.ClickCell(3, 1);
    EXPECT_EQ(w.Press(), (At{3, 2}));
    w.ClickCell(3, 5);
    EXPECT_EQ(w.Press(Qt::ShiftModifier), (At{3, 2}));
    w.ClickCell(3, 2);
    EXPECT_EQ(w.Press(Qt::ShiftModifier), (At{11, 1}));
}

TEST(GridProblems, NothingMovesWhereNothingIsMarked)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(1, 2);
    QTest::keyClick(w.View(), Qt::Key_F8);
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(1, 2));
    EXPECT_EQ(w.dialogs.Take(), std::vector<ScriptedDialogs::Shown>{});
}

TEST(GridProblems, TheContextMenuOffersBothWithTheirKeys)
{
    Problems w;
    w.ClickCell(0, 3);
    const MenuItems items = w.ChooseInMenu(0, 3, "Next problem");
    ASSERT_TRUE(items.count("Next problem"));
    ASSERT_TRUE(items.count("Previous problem"));
    EXPECT_EQ(items.at("Next problem").key, QKeySequence(Qt::Key_F8).toString(QKeySequence::NativeText));
    EXPECT_EQ(items.at("Previous problem").key, QKeySequence(Qt::SHIFT | Qt::Key_F8).toString(QKeySequence::NativeText));
    w.Settle();
    EXPECT_EQ(w.Current(), (At{3, 2}));
}

} // namespace
