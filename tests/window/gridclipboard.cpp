// The grid and the system's clipboard, as beside a spreadsheet: Ctrl+C
// copies the selected cells as tab-separated rows, Ctrl+V pastes such a
// block at the current cell, each cell as Return applies it, in one step.

#include "editor/grid/filterfield.h"
#include "tests/support/gridfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The text comes back as UTF-8, so it compares directly with plain ASCII expectations; the test
// with other characters compares QStrings instead.
std::string Clipboard()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// One selection and the text that Ctrl+C must make of it. Tabs part the cells and a newline parts
// the rows, with none after the last row.
struct CopyCase {
    const char* what;
    // Takes the grid as an argument because the loop builds a new one for each case, after this
    // table is made.
    std::function<void(Grid&)> select;
    std::string copied;
};

// The cells as shown, a line a row, in the order shown.
TEST(GridClipboard, CtrlCCopiesTheSelectedCellsAsRows)
{
    const CopyCase cases[] = {
        {"a block",
         [](Grid& w) {
             w.ClickCell(0, 1);
             w.ClickCell(2, 3, Qt::ShiftModifier);
         },
         "6.5\t9.5\t12.5\n2.5\t3.5\t4.5\n4.5\t6.5\t8.5"},
        {"the names with it",
         [](Grid& w) {
             w.ClickCell(0, 0);
             w.ClickCell(1, 2, Qt::ShiftModifier);
         },
         "ALPHA\t6.5\t9.5\nBRAVO\t2.5\t3.5"},
        {"one cell", [](Grid& w) { w.ClickCell(3, 2); }, "15.5"},
        {"cells apart: their rows and their columns",
         [](Grid& w) {
             w.ClickCell(0, 1);
             w.ClickCell(2, 3, Qt::ControlModifier);
         },
         "6.5\t12.5\n4.5\t8.5"},
        {"rows clicked from the bottom up: in the order shown",
         [](Grid& w) {
             w.ClickCell(2, 1);
             w.ClickCell(0, 1, Qt::ControlModifier);
         },
         "6.5\n4.5"},
        {"in the order shown",
         [](Grid& w) {
             w.ClickHeader(1);
             w.ClickCell(0, 0);
             w.ClickCell(3, 1, Qt::ShiftModifier);
         },
         "BRAVO\t2.5\nCHARLIE\t4.5\nALPHA\t6.5\nDELTA\t10.5"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid w;
        w.Open();
        w.OpenGrid();
        c.select(w);
        SetClipboard("before");
        QTest::keyClick(w.View(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Clipboard(), c.copied);
        EXPECT_EQ(w.ViewText(), Numbers);
    }
}

// With no cell shown there is nothing to copy: the clipboard keeps what
// it held.
TEST(GridClipboard, CtrlCWithNoCellShownKeepsTheClipboard)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    QTest::keyClick(w.View(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(w.window->FilterBox(), "nowhere");
    ASSERT_EQ(w.Model()->rowCount(), 0);
    SetClipboard("before");
    QTest::keyClick(w.View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "before");
}

// The table's characters, as the grid shows them.
TEST(GridClipboard, CopiesTheTablesCharacters)
{
    Grid w;
    // Each of the two characters is one byte in the file: 0x80 is the euro sign and 0xE9 is é, and
    // the clipboard must hold them as Unicode.
    w.dir.Write("handling.cfg", Crlf({"; cars", "ALPHA \x80 \xE9"}));
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(0, 2, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"\u20ac\t\u00e9"));
}

// Beside the text, an HTML table of the same cells, in ASCII, for a
// spreadsheet to take at once: read as HTML, it holds the cells as shown.
TEST(GridClipboard, CopiesAnHtmlTableOfTheCellsBesideTheText)
{
    Grid w;
    w.dir.Write("handling.cfg", Crlf({"; cars", "ALPHA \x80 a&b<c", "BRAVO 1 \"2\""}));
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(1, 2, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QString::fromUtf16(u"\u20ac\ta&b<c\n1\t\"\"\"2\"\"\""));
    const QString html = data->html();
    EXPECT_TRUE(html.contains("<td>&#8364;</td><td>a&amp;b&lt;c</td>")) << html.toStdString();
    QTextDocument read;
    read.setHtml(html);
    const QList<QTextFrame*> frames = read.rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames.front());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    const auto cell = [&](int row, int column) {
        const QTextTableCell at = table->cellAt(row, column);
        QTextCursor cursor = at.firstCursorPosition();
        cursor.setPosition(at.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    EXPECT_EQ(cell(0, 0), QString::fromUtf16(u"\u20ac"));
    EXPECT_EQ(cell(0, 1), "a&b<c");
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "\"2\"");
}

// A spreadsheet's rows go in at the current cell, each cell as Return
// applies it, in one step of the undo history.
TEST(GridClipboard, CtrlVPastesABlockAtTheCurrentCellInOneStep)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    SetClipboard("1\t2\r\n3\t4\r\n");
    w.ClickCell(1, 2);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"9.5", "1", "3", "15.5"}));
    EXPECT_EQ(w.Column(3), (std::vector<std::string>{"12.5", "2", "4", "20.5"}));
    EXPECT_TRUE(w.Marked(1, 2));
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(1, 2));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", NumberLine("ALPHA", 3), Edited("BRAVO", 1, {{3, "1"}, {4, "2"}}),
                                                Edited("CHARLIE", 2, {{3, "3"}, {4, "4"}}), NumberLine("DELTA", 5)}));

    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), Numbers);
}

// What the grid copies pastes back: here, down the rows as shown.
TEST(GridClipboard, WhatItCopiesPastesBackInASortedGrid)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    w.ClickHeader(1); // DELTA, ALPHA, CHARLIE, BRAVO
    w.ClickCell(0, 1);
    w.ClickCell(1, 2, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_C, Qt::ControlModifier);
    w.ClickCell(2, 1);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "CHARLIE", "BRAVO"}));
    EXPECT_EQ(w.ViewLine(3), Edited("CHARLIE", 2, {{2, "10.5"}, {3, "15.5"}}));
    EXPECT_EQ(w.ViewLine(2), Edited("BRAVO", 1, {{2, "6.5"}, {3, "9.5"}}));
    EXPECT_EQ(w.ViewLine(1), NumberLine("ALPHA", 3));
}

// One value over several selected cells sets them all, as Ctrl+Return does;
// over one cell, that cell.
TEST(GridClipboard, OneValueFillsTheSelection)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    SetClipboard("7\n");
    w.ClickCell(0, 1);
    w.ClickCell(1, 2, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"7", "7", "4.5", "10.5"}));
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"7", "7", "6.5", "15.5"}));
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes().size(), 4);
    // This click leaves one cell selected, so the same clipboard now changes DELTA's value alone.
    w.ClickCell(3, 3);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Column(3), (std::vector<std::string>{"12.5", "4.5", "8.5", "7"}));
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// A block of one row goes in at the current cell, as any block does: over
// a selection it fills nothing.
TEST(GridClipboard, ARowOfCellsGoesInAtTheCurrentCell)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    SetClipboard("1\t2\n");
    w.ClickCell(0, 1);
    w.ClickCell(1, 2, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"6.5", "2.5", "4.5", "10.5"}));
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"9.5", "1", "6.5", "15.5"}));
    EXPECT_EQ(w.Column(3), (std::vector<std::string>{"12.5", "2", "8.5", "20.5"}));
}

// One value over a selection of names alone has no cell to fill.
TEST(GridClipboard, OneValueOverNamesAloneIsRefused)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    SetClipboard("7");
    w.ClickCell(0, 0);
    w.ClickCell(2, 0, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "\"Car\" of CHARLIE is the entry's name, which the grid does not change, so"
                                             " nothing was pasted."}}));
    EXPECT_EQ(w.ViewText(), Numbers);
    EXPECT_FALSE(w.form->Modified);
}

// The table to load, the clipboard's text, the cell to paste at, counted from 0, and the whole
// message expected.
struct RefusedCase {
    const char* what;
    std::string table;
    QString clipboard;
    int row, column;
    std::string message;
};

// A paste that cannot go in whole changes nothing, and says which cell and
// why.
TEST(GridClipboard, APasteThatCannotGoInWholeChangesNothing)
{
    // ALPHA's line holds a field past the 32 columns, and the second entry's line begins with
    // spaces; each makes some edits impossible.
    const std::string kept = Crlf({"; cars", NumberLine("ALPHA", 3) + " EXTRA", "  " + NumberLine("INDENTED", 2)});
    // Three rows from row 2 would need five, and there are four; three values from column 30 would
    // need 33 columns, and there are 32. Where a value is at fault, the message names its own
    // cell: "4 5" pasted from row 0, column 1 lands on BRAVO's Dim.x. The quoted "4\n5" is one
    // cell with a break in it: read as two rows at DELTA, the last entry, it would be refused for
    // the row count instead.
    const RefusedCase cases[] = {
        {"past the last row", Numbers, "1\n2\n3\n", 2, 1,
         "3 rows pasted at \"Mass\" of CHARLIE would reach past the last row, so nothing was pasted."},
        {"past the last column", Numbers, "1\n1\t2\t3", 0, 30,
         "A row of 3 values pasted at \"FrontLights\" of ALPHA would reach past the last column, so nothing was"
         " pasted."},
        {"onto the names", Numbers, "X", 1, 0,
         "\"Car\" of BRAVO is the entry's name, which the grid does not change, so nothing was pasted."},
        {"a value of two words", Numbers, "1\t2\r\n3\t4 5\r\n", 0, 1,
         "\"Dim.x\" of BRAVO would hold a space, a tab or a line break. A value must be one word, so nothing was"
         " changed."},
        {"a spreadsheet's cell of two lines", Numbers, "\"4\n5\"\t1\n", 3, 1,
         "\"Mass\" of DELTA would hold a space, a tab or a line break. A value must be one word, so nothing was"
         " changed."},
        {"a character no byte stands for", Numbers, QString::fromUtf16(u"\u03a9"), 0, 1,
         "\"Mass\" of ALPHA would hold a character that cannot be written into the table, so nothing was changed."},
        {"an empty value before fields kept", kept, "\t", 0, 30,
         "\"FrontLights\" of ALPHA would be empty while line 2 holds fields past its last value: they would move one"
         " column left, so nothing was changed."},
        {"a line that begins with a space", kept, "1\n2", 0, 2,
         "Line 3 (INDENTED) begins with a space or a tab, so its name and values cannot be told apart: edit that"
         " line in the text."},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid w;
        w.dir.Write("handling.cfg", c.table);
        w.Open();
        w.OpenGrid();
        SetClipboard(c.clipboard);
        w.ClickCell(c.row, c.column);
        QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
        // Exactly one message, even where several cells could be refused, as with the two empty
        // values of "\t".
        EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", c.message}}));
        // Cells before the refused one must not have been written either, such as ALPHA's when the
        // second row is at fault.
        EXPECT_EQ(w.ViewText(), c.table);
        EXPECT_FALSE(w.form->Modified);
    }
}

// The context menu copies and pastes; nothing cuts, since names and values
// are not deleted.
TEST(GridClipboard, TheMenuCopiesAndPastesAndNothingCuts)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(0, 2, Qt::ShiftModifier);
    const MenuItems offered = w.ChooseInMenu(0, 1, "Copy");
    EXPECT_TRUE(offered.contains("Paste"));
    EXPECT_FALSE(offered.contains("Cut"));
    EXPECT_EQ(Clipboard(), "6.5\t9.5");
    w.ClickCell(2, 1);
    w.ChooseInMenu(2, 1, "Paste");
    EXPECT_EQ(w.ViewLine(3), Edited("CHARLIE", 2, {{2, "6.5"}, {3, "9.5"}}));

    const std::string pasted = w.ViewText();
    QTest::keyClick(w.View(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), pasted);
    EXPECT_EQ(Clipboard(), "6.5\t9.5");
    // Nothing on the clipboard: nothing to paste, and nothing to say.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), pasted);
}

} // namespace
