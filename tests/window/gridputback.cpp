// Put back: the selected cells changed since the last Save hold again what
// they held then, read back from the table on disk, in one undo step.

#include "editor/grid/gridmodel.h"
#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString Key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R).toString(QKeySequence::NativeText);

void PutBack(Grid& w)
{
    Grid::Settle();
    QTest::keyClick(w.View(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
}

std::string TipOf(Grid& w, int row, int column)
{
    return w.TipOf(row, column);
}

// Every change of a line put back: the line is the saved one, byte for
// byte, though a cell edit kept the spacing of the line it changed; the
// selected cells that were not changed, and lines with none, stay as they
// are; one Ctrl+Z takes it all back.
TEST(GridPutBack, EveryChangeOfALinePutBackIsItsSavedBytes)
{
    Grid w;
    const std::string tabbed = "CHARLIE\t" + NumberLine("", 2).substr(1);
    const std::string table = Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), tabbed});
    w.dir.Write("handling.cfg", table);
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("1500");
    w.ClickCell(0, 2);
    w.TypeInCell("8");
    w.ClickCell(1, 3);
    w.TypeInCell("7");
    // Past CHARLIE's columns, typed in the text: none of its cells changed.
    w.TypeInView(3, static_cast<int>(tabbed.size()), " X");
    const std::string kept = Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), tabbed + " X"});
    const std::string edited = w.ViewText();
    w.ClickCell(0, 1);
    w.ClickCell(2, 4, Qt::ShiftModifier); // the three rows, the changes and cells around them
    ASSERT_TRUE(w.Button("Put back"));
    EXPECT_TRUE(w.Button("Put back")->isEnabled());
    PutBack(w);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), kept);
    EXPECT_FALSE(w.Marked(0, 1));
    EXPECT_FALSE(w.Marked(1, 3));
    EXPECT_FALSE(w.Button("Put back")->isEnabled());
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes().size(), 12);

    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), edited);
    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.ViewText(), kept);
    EXPECT_EQ(w.dir.Read("handling.cfg"), table); // nothing written before Save
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"), kept);
}

// Part of a line's changes put back: the line is written as a cell edit
// writes it, with the change not selected kept; only that line differs
// on disk after Save.
TEST(GridPutBack, PartOfALinesChangesIsWrittenAsACellEdit)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("1500");
    w.ClickCell(0, 2);
    w.TypeInCell("8");
    w.ClickCell(0, 1);
    w.View()->setFocus();
    PutBack(w);
    EXPECT_EQ(w.Cell(0, 1), "6.5");
    EXPECT_EQ(w.Cell(0, 2), "8");
    EXPECT_FALSE(w.Marked(0, 1));
    EXPECT_TRUE(w.Marked(0, 2));
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", Edited("ALPHA", 3, {{3, "8"}}), NumberLine("BRAVO", 1),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
    // Saved, the edit is what the table holds: nothing is left to put back.
    w.ClickCell(0, 2);
    EXPECT_FALSE(w.Button("Put back")->isEnabled());
    PutBack(w);
    EXPECT_EQ(w.Cell(0, 2), "8");
}

// The button and the context menu say its key, and it applies only where
// the selection holds a changed cell; the button puts back as the key does.
TEST(GridPutBack, ItsButtonAndMenuShowTheKeyAndApplyToChangedCellsOnly)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    ASSERT_TRUE(w.Button("Put back"));
    EXPECT_EQ(w.Button("Put back")->text(), "Put back  (" + Key + ")");
    w.ClickCell(1, 1);
    EXPECT_FALSE(w.Button("Put back")->isEnabled());
    w.TypeInCell("1500");
    EXPECT_TRUE(w.Button("Put back")->isEnabled());
    w.ClickCell(2, 1);
    EXPECT_FALSE(w.Button("Put back")->isEnabled());
    w.ClickCell(0, 1, Qt::ShiftModifier);
    EXPECT_TRUE(w.Button("Put back")->isEnabled());

    const MenuItem item = w.ChooseInMenu(1, 1, {})["Put back"];
    EXPECT_EQ(item.key, Key);
    EXPECT_TRUE(item.enabled);

    w.Activate(w.window);
    QTest::mouseClick(w.Button("Put back"), Qt::LeftButton);
    EXPECT_EQ(w.ViewText(), Numbers);
}

// The mark's tooltip tells what the cell held when the table was saved.
TEST(GridPutBack, TheMarksTooltipShowsTheSavedValue)
{
    Grid w;
    w.dir.Write("handling.cfg", Crlf({"; cars", "ALPHA 1250.0 2", NumberLine("BRAVO", 1)}));
    w.Open();
    w.OpenGrid();
    EXPECT_EQ(TipOf(w, 0, 1), "");
    w.ClickCell(0, 1);
    w.TypeInCell("1300");
    w.ClickCell(0, 3);
    w.TypeInCell("4");
    EXPECT_EQ(TipOf(w, 0, 1), "changed since the table was last saved; it was 1250.0");
    EXPECT_EQ(TipOf(w, 0, 3), "changed since the table was last saved; it was empty");
    EXPECT_EQ(TipOf(w, 0, 2), "");
    w.TypeInView(0, 6, Return + NumberLine("NEW", 4));
    EXPECT_EQ(TipOf(w, 0, 1), "changed since the table was last saved; its line is not one the table held then");
    EXPECT_EQ(TipOf(w, 1, 1), "changed since the table was last saved; it was 1250.0");
}

// A value a cell edit would refuse refuses the whole Put back, naming the
// cell: emptied before a value the line keeps.
TEST(GridPutBack, ARefusedCellChangesNothingAndIsNamed)
{
    Grid w;
    const std::string table = Crlf({"; cars", "ALPHA 1 2", NumberLine("BRAVO", 1)});
    w.dir.Write("handling.cfg", table);
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 3);
    w.TypeInCell("3");
    w.ClickCell(0, 4);
    w.TypeInCell("4");
    w.ClickCell(1, 1);
    w.TypeInCell("77");
    const std::string edited = w.ViewText();
    w.ClickCell(0, 3);
    w.ClickCell(1, 3, Qt::ShiftModifier); // ALPHA's Dim.y, not its Dim.z, and BRAVO's
    w.ClickCell(1, 1, Qt::ControlModifier);
    PutBack(w);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "\"Dim.y\" of ALPHA is empty while a later value is not. Fill it in,"
                                             " or empty the values after it; nothing was changed."}}));
    EXPECT_EQ(w.ViewText(), edited);

    // Both put back: the saved line again, byte for byte.
    w.ClickCell(0, 3);
    w.ClickCell(0, 4, Qt::ShiftModifier);
    PutBack(w);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewLine(1), "ALPHA 1 2");
}

// Put back does not guess: a line made since, or a table changed on disk
// since it was saved, refuses it, naming the entry.
TEST(GridPutBack, AnOldLineThatCannotBeReadBackRefusesIt)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.TypeInView(0, 6, Return + NumberLine("NEW", 4));
    w.ClickCell(0, 1);
    w.ClickCell(1, 1, Qt::ShiftModifier);
    EXPECT_TRUE(w.Button("Put back")->isEnabled());
    const std::string typed = w.ViewText();
    PutBack(w);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "The line of NEW is not one the table held when it was"
                                                               " last saved, so it has nothing to put back and"
                                                               " nothing was put back."}}));
    EXPECT_EQ(w.ViewText(), typed);

    w.ClickCell(2, 2);
    w.TypeInCell("1");
    const std::string edited = w.ViewText();
    // Another program writes the table: asked to load it, the user says No.
    w.dialogs.Answer({false});
    w.dir.Write("handling.cfg", Crlf({"; cars", NumberLine("ALPHA", 9), NumberLine("BRAVO", 9)}));
    std::vector<Shown> asked;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        asked = w.dialogs.Take();
        return !asked.empty();
    }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("was changed by another program. Load it again ?"), std::string::npos);
    w.ClickCell(2, 2);
    PutBack(w);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), (Shown{"inform", "What BRAVO held when the table was last saved cannot be read back: the"
                                             " table on disk has changed since. Nothing was put back."}));
    EXPECT_EQ(w.ViewText(), edited);
}

} // namespace
