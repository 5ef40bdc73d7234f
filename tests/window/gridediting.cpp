// Editing a cell of the grid as in a spreadsheet: a click elsewhere or Tab
// applies what was typed, a refusal leaves it for correction, another
// window leaves it open; Return sets one cell and Ctrl+Return the
// selection; the current cell is never hidden under the names.

#include "editor/grid/filterfield.h"
#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The box open on the cell, if any.
QLineEdit* EditorOf(const Grid& w, int row, int column)
{
    return qobject_cast<QLineEdit*>(w.View()->indexWidget(w.Model()->index(row, column)));
}

const Shown TwoWords{"inform", "\"Mass\" of ALPHA would hold a space, a tab or a line break. A value must be one word,"
                               " so nothing was changed."};

TEST(GridEditing, AClickOnAnotherCellAppliesWhatWasTyped)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 2);
    TypeChar(w.View(), '7');
    w.ClickCell(2, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewLine(1), Edited("ALPHA", 3, {{3, "7"}}));
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(2, 3));
    EXPECT_EQ(QApplication::focusWidget(), w.View());

    // A box opened and left as it was changes nothing.
    const std::string typed = w.ViewText();
    QTest::keyClick(w.View(), Qt::Key_F2);
    w.ClickCell(3, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.ViewText(), typed);
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(3, 1));
}

// A click into the filter field applies what was typed, as a click on
// another cell does: no edit is left open out of sight.
TEST(GridEditing, AClickIntoTheFilterAppliesWhatWasTyped)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 2);
    TypeChar(w.View(), '7');
    QTest::mouseClick(w.window->FilterBox(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewLine(1), Edited("ALPHA", 3, {{3, "7"}}));
    EXPECT_FALSE(w.View()->Editing());
    EXPECT_EQ(QApplication::focusWidget(), w.window->FilterBox());
}

// Refused, the typed text stays in its cell's box, to be put right or
// dropped with Escape.
TEST(GridEditing, ARefusedValueStaysInItsBoxForCorrection)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    TypeChar(w.View(), '1');
    TypeChar(QApplication::focusWidget(), ' ');
    TypeChar(QApplication::focusWidget(), '2');
    w.ClickCell(2, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{TwoWords});
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(0, 1));
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes(), QModelIndexList{w.Model()->index(0, 1)});
    QLineEdit* box = EditorOf(w, 0, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "1 2");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(w.ViewText(), Numbers);

    // Return refuses it again, and leaves it again.
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{TwoWords});
    box = EditorOf(w, 0, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "1 2");
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewLine(1), Edited("ALPHA", 3, {{2, "12"}}));
}

// Tab applies what was typed, then leaves the table for the buttons below
// it, as without an edit; a refusal brings the focus back to the box.
TEST(GridEditing, TabAppliesThenMovesTheFocus)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 2);
    w.TypeInCell("77", Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Cell(0, 2), "77");
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_TRUE(button);
    EXPECT_TRUE(w.window->isAncestorOf(button));

    w.ClickCell(0, 1);
    w.TypeInCell("7 7", Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{TwoWords});
    QLineEdit* box = EditorOf(w, 0, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "7 7");
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// Another window taking the focus leaves the edit open, with no box, and
// it is there on the way back. Closing then asks, as for a field's value
// not yet applied.
TEST(GridEditing, AnotherWindowLeavesTheEditOpen)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("1 2", Qt::Key_Return); // refused: held
    w.dialogs.Take();
    w.Activate(w.form.get());
    w.Pick(3); // the main window picks another entry
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), Numbers);
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(0, 1));
    ASSERT_TRUE(EditorOf(w, 0, 1));
    EXPECT_EQ(EditorOf(w, 0, 1)->text(), "1 2");

    w.dialogs.Answer({false});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, No by Return", "Exit without saving ?"}}));
    EXPECT_TRUE(w.form->isVisible());

    w.Activate(w.window);
    QLineEdit* box = EditorOf(w, 0, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(QApplication::focusWidget(), box);
    box->selectAll();
    TypeChar(box, '9');
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.ViewLine(1), Edited("ALPHA", 3, {{2, "9"}}));
}

// A value typed and not yet applied stays in its box, and is applied on
// Return, whatever changes meanwhile: a save, an edit of other rows of a
// sorted or filtered grid.
struct ChangeMeanwhile {
    const char* what;
    bool sorted;
    QString filter;
    void (*change)(Grid& w);
    bool saved; // the change saves the table, without the box's value
};

const ChangeMeanwhile ChangesMeanwhile[] = {
    {"Ctrl+S in the grid", false, "",
     [](Grid&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }, true},
    {"another entry's line typed in, sorted", true, "",
     [](Grid& w) {
         w.Activate(w.form.get());
         w.TypeInView(1, 0, "A");
         w.Activate(w.window);
     },
     false},
    {"Modify of another entry, filtered", false, "a",
     [](Grid& w) {
         w.Activate(w.form.get());
         ChangeAlpha(w);
         w.Activate(w.window);
     },
     false},
};

TEST(GridEditing, ATypedValueStaysWhileOtherRowsChange)
{
    for (const ChangeMeanwhile& c : ChangesMeanwhile) {
        Grid w;
        w.Open();
        w.OpenGrid();
        if (c.sorted)
            w.ClickHeader(1); // BRAVO first
        if (!c.filter.isEmpty()) {
            QTest::keyClick(w.View(), Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(w.window->FilterBox(), c.filter);
        }
        w.ClickCell(w.Model()->RowOf(2), 2);
        w.TypeInCell("6"); // CHARLIE's Dim.x, applied
        const int bravo = w.Model()->RowOf(1);
        w.ClickCell(bravo, 1);
        TypeChar(w.View(), '8');
        c.change(w);
        QCoreApplication::processEvents();
        const std::string charlie = Edited("CHARLIE", 2, {{3, "6"}});
        EXPECT_EQ(w.dir.Read("handling.cfg"),
                  c.saved ? Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), charlie, NumberLine("DELTA", 5)})
                          : Numbers)
            << c.what;
        QLineEdit* box = EditorOf(w, bravo, 1);
        ASSERT_TRUE(box) << c.what;
        EXPECT_EQ(box->text(), "8") << c.what;
        EXPECT_EQ(QApplication::focusWidget(), box) << c.what;
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.dialogs.Take().empty()) << c.what;
        EXPECT_EQ(w.ViewLine(2), Edited("BRAVO", 1, {{2, "8"}})) << c.what;
    }
}

// Plain Return sets the current cell only, whatever is selected.
TEST(GridEditing, ReturnSetsTheCurrentCellOnly)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(2, 2, Qt::ShiftModifier);
    w.TypeInCell("7");
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"6.5", "2.5", "4.5", "10.5"}));
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"9.5", "3.5", "7", "15.5"}));
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes().size(), 6);
}

// Ctrl+Return sets the selected cells and the current one, also where the
// current cell is outside the selection in a row that holds a selected
// cell.
TEST(GridEditing, CtrlReturnSetsTheSelectionAndTheCurrentCell)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);                      // ALPHA's Mass
    w.ClickCell(2, 1, Qt::ControlModifier); // CHARLIE's, another row
    w.ClickCell(0, 2, Qt::ControlModifier);
    w.ClickCell(0, 2, Qt::ControlModifier); // ALPHA's Dim.x: current, not selected
    ASSERT_EQ(w.View()->selectionModel()->selectedIndexes().size(), 2);
    ASSERT_EQ(w.View()->currentIndex(), w.Model()->index(0, 2));
    w.TypeInCell("7", Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"7", "2.5", "7", "10.5"}));
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"7", "3.5", "6.5", "15.5"}));
}

// The names are drawn over the left edge once the table is scrolled
// sideways; the current cell stands clear of them, however it was reached,
// whether the style scrolls by cells or by pixels (as on macOS).
TEST(GridEditing, TheCurrentCellIsNeverUnderTheNames)
{
    for (const auto mode : {QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel}) {
        SCOPED_TRACE(mode);
        Grid w;
        w.Open();
        w.ShowPage(2); // the weapons: more columns than the window is wide
        w.OpenGrid();
        GridView* view = w.View();
        view->setHorizontalScrollMode(mode);
        const auto clear = [&] {
            const QModelIndex current = view->currentIndex();
            return view->horizontalScrollBar()->value() == 0
                   || view->columnViewportPosition(current.column()) >= view->columnWidth(0);
        };
        w.ClickCell(0, 1);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Right, {}}, {Qt::Key_End, {}}};
        for (const auto& key : keys) {
            QTest::keyClick(view, key.key, key.modifiers);
            EXPECT_TRUE(clear()) << "after key " << key.key << ", column " << view->currentIndex().column();
        }
        ASSERT_GT(view->horizontalScrollBar()->value(), 0);
        while (view->currentIndex().column() > 1) {
            QTest::keyClick(view, Qt::Key_Left);
            EXPECT_TRUE(clear()) << "column " << view->currentIndex().column();
        }
        // Scrolled away by hand, the cell comes back into view as it is
        // typed in.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        TypeChar(view, '5');
        EXPECT_TRUE(clear());
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, view);
        EXPECT_GE(box->x(), view->columnWidth(0));
    }
}

} // namespace
