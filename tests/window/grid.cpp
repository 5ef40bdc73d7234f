// The grid: the whole table at a glance, sortable and editable, another
// view of the same text that writes only the lines it changes.

#include "editor/grid/gridmodel.h"
#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Grid, CtrlTOpensTheCurrentSheetInAWindowOfItsOwn)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    EXPECT_EQ(w.window->focusWidget(), w.View());      // the keys go to the table, not the filter above it
    EXPECT_EQ(w.window->parentWidget(), w.form.get()); // it closes with the window
    EXPECT_FALSE(w.window->isModal());
    EXPECT_EQ(w.window->windowHandle()->title().toStdString(), "Cars \u2014 handling.cfg");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    EXPECT_EQ(w.Model()->columnCount(), 32);
    EXPECT_EQ(w.Model()->headerData(0, Qt::Horizontal).toString(), "Car");
    EXPECT_EQ(w.Model()->headerData(1, Qt::Horizontal).toString(), "Mass");
    EXPECT_EQ(w.Model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "Mass, field 2");
    EXPECT_EQ(w.Cell(0, 1), "6.5");
    EXPECT_FALSE(w.View()->tabKeyNavigation());
    EXPECT_EQ(w.View()->accessibleName(), "Cars grid");

    // A sheet change shows the new sheet in it.
    w.ShowPage(1);
    EXPECT_EQ(w.window->windowHandle()->title().toStdString(), "Pedestrians \u2014 pedstats.dat");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"WALKER", "RUNNER"})); // without STAT_
    EXPECT_EQ(w.Model()->columnCount(), 10);
}

// Each header names its own column, and its tooltip the field and
// whether it holds codes.
TEST(Grid, HeadersTellTheColumnsApart)
{
    Grid w;
    w.Open();
    w.ShowPage(2);
    w.OpenGrid();
    const auto header = [&](int column, int role = Qt::DisplayRole) {
        return w.Model()->headerData(column, Qt::Horizontal, role).toString().toStdString();
    };
    std::vector<std::string> shown;
    for (int column = 10; column <= 16; ++column)
        shown.push_back(header(column));
    EXPECT_EQ(shown, (std::vector<std::string>{"Spread", "Fire offset vector (12)", "Fire offset vector (13)",
                                               "Fire offset vector (14)", "Animation to play (15)", "Animation to play (16)",
                                               "Animation loop start"}));
    EXPECT_EQ(header(12, Qt::AccessibleTextRole), "Fire offset vector (13)");
    EXPECT_EQ(header(12, Qt::ToolTipRole), "Fire offset vector, field 13");
    EXPECT_EQ(header(21, Qt::ToolTipRole), "Flags, field 22: it holds codes, not amounts, so Scale refuses it");
    EXPECT_EQ(header(0, Qt::ToolTipRole), "Weapon, field 1: the entry's name");
    // The header is as wide as its caption.
    const QHeaderView* bar = w.View()->horizontalHeader();
    EXPECT_GE(bar->sectionSize(12), bar->fontMetrics().horizontalAdvance("Fire offset vector (13)"));
    w.ShowPage(1);
    EXPECT_EQ(header(0, Qt::ToolTipRole),
              "Pedestrian, field 1: the entry's name, shown without its first 5 characters (STAT_)");
    EXPECT_EQ(header(9), "Stat flags");
}

// A sheet whose table cannot be read is shown empty, not as the sheet
// before, whose rows would edit the new sheet's text.
TEST(Grid, ASheetThatFailsToLoadShowsEmptyInIt)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.dir.MakeUnreadable("fistfite.dat");
    w.ShowPage(3);
    w.dialogs.TakeError();
    EXPECT_EQ(w.window->windowHandle()->title().toStdString(), "Fist Fight \u2014 fistfite.dat");
    EXPECT_EQ(w.Model()->rowCount(), 0);
}

// Its title marks unsaved changes as the main window's does.
TEST(Grid, ItsTitleMarksUnsavedChanges)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    const auto title = [&] { return w.window->windowHandle()->title().toStdString(); };
    w.ClickCell(0, 1);
    w.TypeInCell("7");
    EXPECT_EQ(title(), "Cars \u2014 handling.cfg*");
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(title(), "Cars \u2014 handling.cfg");
    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title(), "Cars \u2014 handling.cfg*");
    w.dialogs.Answer({false});
    w.ShowPage(1);
    EXPECT_EQ(title(), "Pedestrians \u2014 pedstats.dat");
}

// The control that opens it stands in the tab bar's corner: no control of
// the window moves, and the keyboard's order does not meet it.
TEST(Grid, ItsButtonMovesNothingAndTakesNoFocus)
{
    Grid w;
    w.Open();
    auto* button = w.form->findChild<QToolButton*>("GridButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_LE(button->height(), w.form->PageControl1->tabBar()->height());
    EXPECT_EQ(w.form->PageControl1->geometry(), QRect(0, 0, 681, 425));
    EXPECT_EQ(w.Memo()->geometry(), QRect(0, 0, 673, 161));
    // The pages stand where they stand without it.
    QTabWidget plain(w.form.get());
    plain.setGeometry(w.form->PageControl1->geometry());
    for (const Sheet& sheet : Sheets())
        plain.addTab(new QWidget, sheet.tab);
    plain.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.form->TabSheets[0]->mapTo(w.form.get(), QPoint(0, 0)), plain.widget(0)->mapTo(w.form.get(), QPoint(0, 0)));
    EXPECT_EQ(w.form->TabSheets[0]->size(), plain.widget(0)->size());
    EXPECT_EQ(w.form->PageControl1->tabBar()->geometry(), plain.tabBar()->geometry());
    plain.hide();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(w.form->findChild<GridWindow*>());
    EXPECT_TRUE(w.form->findChild<GridWindow*>()->isVisible());
}

// Return applies one cell: that field of that line only, with the
// title's mark, and the cell stays current.
TEST(Grid, ACellEditWritesItsLineOnly)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(1, 1);
    w.TypeInCell("1500");
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Cell(1, 1), "1500");
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(1, 1));
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.form->windowHandle()->title(), "Plovik v2.2*");
    w.Click(w.form->Button2);
    std::string bravo = "BRAVO 1500";
    for (int field = 3; field <= 32; ++field)
        bravo += ' ' + (field == 30 ? std::string("0x1F") : std::to_string(field) + ".5");
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", NumberLine("ALPHA", 3), bravo, NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
}

TEST(Grid, EscapeDropsTheEdit)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 2);
    w.TypeInCell("77", Qt::Key_Escape);
    EXPECT_EQ(w.Cell(0, 2), "9.5");
    EXPECT_EQ(QApplication::focusWidget(), w.View());
    EXPECT_EQ(w.ViewText(), Numbers);
    EXPECT_FALSE(w.form->Modified);
}

// The checks and refusals of Modify, naming the entry and the field.
TEST(Grid, AnEditModifyWouldRefuseIsRefused)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("12 5");
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "\"Mass\" of ALPHA would hold a space, a tab or a line"
                                                               " break. A value must be one word, so nothing was"
                                                               " changed."}}));
    w.DropEdit();
    w.ClickCell(0, 31);
    w.TypeInCell("\u03A9");
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    w.DropEdit();
    EXPECT_EQ(w.ViewText(), Numbers);
    EXPECT_FALSE(w.form->Modified);
}

// Ctrl+Return sets the value in every selected cell, in one step that
// Ctrl+Z in the grid takes back, and the selection stays.
TEST(Grid, CtrlReturnSetsEverySelectedCell)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(2, 2, Qt::ShiftModifier); // Mass and Dim.x of the first three
    w.TypeInCell("7", Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"7", "7", "7", "10.5"}));
    EXPECT_EQ(w.Column(2), (std::vector<std::string>{"7", "7", "7", "15.5"}));
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes().size(), 6);
    EXPECT_EQ(w.ViewLine(4), NumberLine("DELTA", 5));

    QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), Numbers);
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes().size(), 6);
    QTest::keyClick(w.View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"7", "7", "7", "10.5"}));
}

TEST(Grid, ScaleKeepsEachValuesDecimalsAndRefusesCodes)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(1, 1, Qt::ShiftModifier);
    w.dialogs.AnswerText({"1.2"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"text", "Multiply the selected values by:"}}));
    EXPECT_EQ(w.Column(1), (std::vector<std::string>{"7.8", "3.0", "4.5", "10.5"}));

    // A code anywhere in the selection refuses it all, before the factor
    // is asked for.
    const std::string scaled = w.ViewText();
    w.ClickCell(0, 28);
    w.ClickCell(0, 29, Qt::ControlModifier); // S.Front/RearBias and Flags
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "\"Flags\" of ALPHA holds a code, not an amount, so"
                                                               " nothing was scaled."}}));
    EXPECT_EQ(w.ViewText(), scaled);
    // Names alone have nothing to scale: it says so.
    w.ClickCell(0, 0);
    w.ClickCell(2, 0, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Select the values to scale: names are not scaled, so"
                                                               " nothing was scaled."}}));
    w.ClickCell(0, 1);
    w.dialogs.AnswerText({"-1"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take().back().text, "\"-1\" is no factor: give a plain decimal number greater than 0, such as 1.2.");
    EXPECT_EQ(w.ViewText(), scaled);
}

TEST(Grid, ScaleRefusesAValueThatIsNoNumber)
{
    Grid w;
    w.dir.Write("handling.cfg", Crlf({"; cars", NumberLine("ALPHA", 3), "BRAVO R 2 3"}));
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(1, 1, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "\"Mass\" of BRAVO is not a plain decimal number, so nothing was scaled."}}));
    EXPECT_EQ(w.Cell(0, 1), "6.5");
    EXPECT_FALSE(w.form->Modified);
}

// The status line at the foot says where the entries end when record
// lines follow, from the load on and as the text is typed.
TEST(Grid, TheStatusLineSaysWhereTheEntriesEnd)
{
    Grid w;
    w.dir.Write("handling.cfg", Crlf({"; cars", NumberLine("ALPHA", 3), "; a comment", NumberLine("BRAVO", 1)}));
    w.Open();
    w.OpenGrid();
    auto* status = w.window->findChild<QLabel*>("Unlisted");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text().toStdString(), "Line 4 is not an entry: the entries end at the comment line 3");
    EXPECT_GE(status->mapTo(w.window, QPoint(0, 0)).y(), w.View()->geometry().bottom()); // at the foot

    w.TypeInView(2, 0, ShiftEnd + Delete); // the comment emptied
    EXPECT_EQ(status->text().toStdString(), "Line 4 is not an entry: the entries end at the empty line 3");
    w.TypeInView(3, 0, NumberLine("CHARLIE", 2) + Return);
    EXPECT_EQ(status->text().toStdString(), "Lines 4 to 5 are not entries: the entries end at the empty line 3");
    EXPECT_EQ(w.Model()->rowCount(), 1);
    w.TypeInView(2, 0, Delete); // the empty line goes: all are entries
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(w.Model()->rowCount(), 3);

    // Another table, the same rule.
    w.dir.Write("fistfite.dat", Crlf({"# fits", Record("JAB", 8, "f"), "", "# more", Record("KICK", 8, "f"), ""}));
    w.dialogs.Answer({false}); // not saved
    w.ShowPage(3);
    EXPECT_EQ(status->text().toStdString(), "Line 5 is not an entry: the entries end at the empty line 3");
    EXPECT_TRUE(status->isVisible());
}

// A cell pasted into from a spreadsheet loses the break after it.
TEST(Grid, ALineBreakAtTheEndOfAPastedCellGoes)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    QGuiApplication::clipboard()->setText("205.0\r\n");
    w.ClickCell(1, 13); // BRAVO's MaxVelocity
    QTest::keyClick(w.View(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, w.View());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Cell(1, 13), "205.0");
    EXPECT_EQ(w.ViewLine(2), Edited("BRAVO", 1, {{14, "205.0"}}));
}

// Cars that hold more than the sheet shows: fields past the last column,
// and a line that begins with a space.
const std::string HandCars = Crlf({"; cars", NumberLine("ALPHA", 3) + " EXTRA  ; x", NumberLine("BRAVO", 1),
                                   "  " + NumberLine("INDENTED", 2), NumberLine("DELTA", 5) + "\tX\t"});

// A cell edit, a fill and Scale write the values they change and keep,
// exactly, what each line held past the last column.
TEST(Grid, EditsKeepWhatLiesPastTheColumns)
{
    Grid w;
    w.dir.Write("handling.cfg", HandCars);
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("1500");
    w.ClickCell(0, 2);
    w.ClickCell(1, 2, Qt::ShiftModifier);
    w.TypeInCell("7", Qt::Key_Return, Qt::ControlModifier);
    w.ClickCell(3, 3);
    w.dialogs.AnswerText({"2"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", Edited("ALPHA", 3, {{2, "1500"}, {3, "7"}}) + " EXTRA  ; x", Edited("BRAVO", 1, {{3, "7"}}),
                    "  " + NumberLine("INDENTED", 2), Edited("DELTA", 5, {{4, "41.0"}}) + "\tX\t"}));

    // Emptied, a value would read what is kept one column to the left.
    const std::string saved = w.ViewText();
    w.ClickCell(0, 31);
    QTest::keyClick(w.View(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, w.View());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "\"RearLights\" of ALPHA would be empty while line 2 holds fields past its"
                                             " last value: they would move one column left, so nothing was changed."}}));
    EXPECT_EQ(w.ViewText(), saved);
}

// What a line keeps must be written as bytes too.
TEST(Grid, ACharacterNoByteStandsForPastTheColumnsRefusesAnEdit)
{
    Grid w;
    w.Open();
    w.TypeCharsInView(1, static_cast<int>(NumberLine("ALPHA", 3).size()), " x\u03A9");
    w.OpenGrid();
    const QString typed = w.Memo()->document()->findBlockByNumber(1).text();
    w.ClickCell(0, 1);
    w.TypeInCell("1");
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 2 holds a character that cannot be written as one"
                                                               " byte (U+03A9), so nothing was changed."}}));
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(1).text(), typed);
}

// A line that begins with a space refuses every edit that touches it, and
// is named before anything else a fill or Scale would refuse.
TEST(Grid, ALineThatBeginsWithASpaceRefusesEveryEditOfIt)
{
    Grid w;
    w.dir.Write("handling.cfg", HandCars);
    w.Open();
    w.OpenGrid();
    EXPECT_EQ(w.Cell(2, 0), "");
    EXPECT_EQ(w.Cell(2, 1), "INDENTED");
    const Shown refused{"inform", "Line 4 (INDENTED) begins with a space or a tab, so its name and values cannot be told"
                                  " apart: edit that line in the text."};
    w.ClickCell(2, 2);
    w.TypeInCell("1");
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{refused});
    w.DropEdit();
    w.ClickCell(1, 2);
    w.ClickCell(2, 2, Qt::ShiftModifier);
    w.TypeInCell("1", Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{refused});
    w.DropEdit();
    w.ClickCell(0, 1);
    w.ClickCell(3, 1, Qt::ShiftModifier); // its Mass shows "INDENTED", no number
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{refused}));
    EXPECT_EQ(w.ViewText(), HandCars);
    EXPECT_FALSE(w.form->Modified);
}

// By a column, the other way, then the file's order; numbers as numbers;
// never a change of the file.
TEST(Grid, AHeaderSortsByItsColumnAndBack)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "DELTA"}));
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "CHARLIE", "BRAVO"}));
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    w.ClickHeader(0);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    EXPECT_EQ(w.ViewText(), Numbers);
    EXPECT_FALSE(w.form->Modified);
}

// Texts sort by the table's bytes: "€" is 0x80, before "é" (0xE9),
// though its UTF-8 comes after.
TEST(Grid, TextsSortByTheTablesBytes)
{
    Grid w;
    w.dir.Write("handling.cfg", Crlf({"; cars", "ALPHA \xE9", "BRAVO \x80", "CHARLIE z"}));
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"CHARLIE", "BRAVO", "ALPHA"}));
}

// The selected cells and the current one stay on their entries as the rows
// move.
TEST(Grid, SortingKeepsTheSelectionOnItsEntries)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);                      // ALPHA's Mass
    w.ClickCell(2, 2, Qt::ControlModifier); // CHARLIE's Dim.x, current
    const auto selected = [&] {
        std::vector<std::pair<std::string, int>> cells;
        for (const QModelIndex& index : w.View()->selectionModel()->selectedIndexes())
            cells.emplace_back(w.Cell(index.row(), 0), index.column());
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    const std::vector<std::pair<std::string, int>> before{{"ALPHA", 1}, {"CHARLIE", 2}};
    ASSERT_EQ(selected(), before);
    for (const int click : {1, 2, 3}) { // up, down, the file's order
        SCOPED_TRACE(click);
        w.ClickHeader(1);
        EXPECT_EQ(selected(), before);
        const QModelIndex current = w.View()->currentIndex();
        EXPECT_EQ(w.Cell(current.row(), 0), "CHARLIE");
        EXPECT_EQ(current.column(), 2);
    }
}

// Modify in the main window changes a line whose row the sort has moved:
// the view is told of that row, and draws it again.
TEST(Grid, ModifyDrawsTheRowOfASortedGridAgain)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1); // BRAVO, CHARLIE, ALPHA, DELTA
    struct Painted : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    w.View()->viewport()->installEventFilter(&painted);
    w.Pick(0);
    w.Type(w.Field("b"), "1500");
    QCoreApplication::processEvents();
    painted.region = {}; // what the pick drew
    QSignalSpy told(w.Model(), &QAbstractItemModel::dataChanged);
    w.Click(w.form->Button1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Cell(2, 1), "1500");
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const QList<QVariant>& range) {
        return range[0].toModelIndex().row() <= 2 && range[1].toModelIndex().row() >= 2;
    }));
    EXPECT_TRUE(painted.region.contains(w.View()->visualRect(w.Model()->index(2, 1))));
}

// Ctrl+S in the grid saves the table on show.
TEST(Grid, CtrlSInTheGridSaves)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(1, 1);
    w.TypeInCell("1500");
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.dir.Read("handling.cfg"), w.ViewText());
    EXPECT_EQ(w.ViewLine(2), Edited("BRAVO", 1, {{2, "1500"}}));
}

// Sorted, an edit does not sort again, and a new entry goes to the end, as
// does one whose line an edit of lines touched.
TEST(Grid, ASortedGridKeepsItsOrderAsTheTextChanges)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1); // BRAVO, CHARLIE, ALPHA, DELTA
    w.ClickCell(0, 1);
    w.TypeInCell("99");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "DELTA"}));
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(0, 1));
    w.TypeInView(5, 0, NumberLine("ECHO", 0) + Return);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "DELTA", "ECHO"}));
    w.TypeInView(1, 0, ShiftDown + Backspace); // ALPHA's line cut, up to BRAVO's start
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"CHARLIE", "DELTA", "ECHO", "BRAVO"}));
}

// An edit that adds most of the text's lines at once shows the rows anew,
// in the file's order, and the header no longer says they are sorted.
TEST(Grid, ManyLinesPastedIntoTheTextShowTheFilesOrder)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    QString pasted;
    for (int i = 1; i <= 8; ++i)
        pasted += QString::fromStdString(NumberLine("E" + std::to_string(i), 9 - i)) + "\n";
    QGuiApplication::clipboard()->setText(pasted);
    w.TypeInView(5, 0, Paste);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "E1", "E2", "E3", "E4", "E5",
                                                     "E6", "E7", "E8"}));
    EXPECT_FALSE(w.View()->horizontalHeader()->isSortIndicatorShown());
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "E8", "CHARLIE", "E7", "ALPHA", "E6", "E5", "DELTA", "E4",
                                                     "E3", "E2", "E1"}));
    EXPECT_TRUE(w.View()->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(w.View()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

// Many entries cut at once leave the others in their sorted order.
TEST(Grid, ManyEntriesCutFromASortedGridLeaveTheRestInOrder)
{
    Grid w;
    std::vector<std::string> lines{"; cars"};
    for (int i = 0; i < 100; ++i)
        lines.push_back(NumberLine("E" + std::to_string(100 + i), 100 - i)); // the later, the lighter
    w.dir.Write("handling.cfg", Crlf(lines));
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    w.TypeInView(11, 0, Times(80, ShiftDown) + Backspace); // the entries E110 to E189
    std::vector<std::string> left;
    for (int i = 99; i >= 0; --i) {
        if (i < 10 || i > 90)
            left.push_back("E" + std::to_string(100 + i));
    }
    left.push_back("E190"); // the cut ended on its line: touched, it goes to the end
    EXPECT_EQ(w.Column(0), left);
    EXPECT_EQ(w.form->cbCar->count(), 20);
}

// Edits in a sorted grid change the lines of the entries they were made
// on, and only those.
TEST(Grid, EditsInASortedGridChangeTheirOwnEntriesLines)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    w.ClickHeader(1); // DELTA, ALPHA, CHARLIE, BRAVO
    w.ClickCell(1, 2);
    w.TypeInCell("1"); // ALPHA's Dim.x
    w.ClickCell(2, 1);
    w.ClickCell(3, 1, Qt::ShiftModifier); // CHARLIE's and BRAVO's Mass
    w.dialogs.AnswerText({"2"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    w.ClickCell(0, 3);
    w.TypeInCell("0", Qt::Key_Return, Qt::ControlModifier); // DELTA's Dim.y, the one cell selected
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "CHARLIE", "BRAVO"}));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", Edited("ALPHA", 3, {{3, "1"}}), Edited("BRAVO", 1, {{2, "5.0"}}),
                                                Edited("CHARLIE", 2, {{2, "9.0"}}), Edited("DELTA", 5, {{4, "0"}})}));
}

// Lines typed out of the text pick and keep what they would without the
// grid: its current row, moved by the rows going, picks nothing.
TEST(Grid, ALineCutLeavesThePickAsWithoutTheGrid)
{
    struct After {
        int picked;
        std::string typed;
        bool operator==(const After&) const = default;
    };
    const auto cut = [](int line, int grid) { // grid: 0 none, 1 in the file's order, 2 sorted
        Grid w;
        w.Open();
        w.Pick(2); // CHARLIE
        w.Type(w.Field("c"), "typed");
        if (grid > 0)
            w.OpenGrid();
        if (grid > 1)
            w.ClickHeader(2); // BRAVO, CHARLIE, ALPHA, DELTA
        w.TypeInView(line, 0, ShiftDown + Backspace);
        return After{w.form->cbCar->currentIndex(), w.Field("c")->text().toStdString()};
    };
    for (const int line : {1, 2, 3}) {
        SCOPED_TRACE(line);
        const After without = cut(line, 0);
        EXPECT_EQ(cut(line, 1), without);
        EXPECT_EQ(cut(line, 2), without);
    }
}

// The cells scaled are those selected once the factor is given: a table
// loaded again while it was asked for is not scaled where the old one was
// selected.
TEST(Grid, ATableLoadedAgainWhileTheFactorIsAskedIsNotScaled)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(2, 1);
    w.ClickCell(3, 1, Qt::ShiftModifier);
    const std::string other = Crlf({"; other", NumberLine("XRAY", 7), NumberLine("YANKEE", 8), NumberLine("ZULU", 9),
                                    NumberLine("WHISKEY", 6), NumberLine("VICTOR", 4)});
    w.dialogs.whileAskingText = [&] {
        // Another program writes the table anew, and the user loads it.
        w.dir.Write("handling.new", other);
        ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
        ASSERT_TRUE(QFile::rename(w.dir.PathOf("handling.new"), w.dir.PathOf("handling.cfg")));
        w.dialogs.Answer({true});
        for (int i = 0; i < 300 && w.ViewText() != other; ++i)
            QTest::qWait(10); // until the watcher's report comes
    };
    w.dialogs.AnswerText({"2"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, "ask, or Compare");
    EXPECT_EQ(w.ViewText(), other);
    EXPECT_FALSE(w.form->Modified);
}

// The grid follows what is typed in the text: a line typed in, a line cut,
// an undo; and the pick and the current row follow each other.
TEST(Grid, FollowsTheTextAndThePick)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.TypeInView(2, 0, NumberLine("NEW", 4) + Return);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "NEW", "BRAVO", "CHARLIE", "DELTA"}));
    EXPECT_EQ(w.Cell(1, 1), "8.5");
    w.TypeInView(3, 0, ShiftDown + Backspace);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "NEW", "CHARLIE", "DELTA"}));
    Keys(w.Memo(), QString::fromStdString(Undo));
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "NEW", "BRAVO", "CHARLIE", "DELTA"}));
    w.TypeInView(1, 5, "X");
    EXPECT_EQ(w.Cell(0, 0), "ALPHAX");

    w.Pick(3);
    EXPECT_EQ(w.View()->currentIndex().row(), 3);
    w.ClickCell(2, 4);
    EXPECT_EQ(w.form->cbCar->currentIndex(), 2);
    EXPECT_EQ(w.Field("b")->text(), "2.5"); // BRAVO's
}

// A picked entry edited in the grid shows the line in its fields, but for
// a value typed there and not yet applied.
TEST(Grid, ThePickedEntrysFieldsFollowButKeepWhatWasTyped)
{
    Grid w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("c"), "typed");
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("1");
    w.ClickCell(0, 2);
    w.TypeInCell("2");
    EXPECT_EQ(w.Field("b")->text(), "1");
    EXPECT_EQ(w.Field("c")->text(), "typed");
    EXPECT_TRUE(w.Field("c")->font().bold());
    EXPECT_FALSE(w.Field("b")->font().bold());
}

// Cells that differ from the line they came from, as it was loaded or
// saved, are marked: not after a Save, nor after a load.
TEST(Grid, ChangedCellsAreMarkedUntilSaved)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    EXPECT_FALSE(w.Marked(0, 1));
    w.ClickCell(0, 1);
    w.TypeInCell("1");
    EXPECT_TRUE(w.Marked(0, 1));
    EXPECT_FALSE(w.Marked(0, 2));
    EXPECT_FALSE(w.Marked(1, 1));
    // A line typed in above: the row keeps its mark, its neighbours none.
    w.TypeInView(0, 6, Return + NumberLine("NEW", 4));
    EXPECT_FALSE(w.Marked(1, 2)); // ALPHA's Dim.x, now a row down
    EXPECT_TRUE(w.Marked(1, 1));
    EXPECT_TRUE(w.Marked(0, 1)); // NEW, all new
    EXPECT_FALSE(w.Marked(2, 1));
    w.Click(w.form->Button2);
    EXPECT_FALSE(w.Marked(0, 1));
    EXPECT_FALSE(w.Marked(1, 1));

    w.ClickCell(2, 1);
    w.TypeInCell("5");
    EXPECT_TRUE(w.Marked(2, 1));
    w.dialogs.Answer({false});
    w.ShowPage(2);
    w.dialogs.Take();
    w.ShowPage(0);
    EXPECT_FALSE(w.Marked(2, 1)); // loaded again, unchanged
}

// The names stay in view when the other columns scroll sideways.
TEST(Grid, TheNamesStayInViewAndTypingThereFindsAnEntry)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.View()->horizontalScrollBar()->setValue(w.View()->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QWidget* strip = nullptr;
    for (QWidget* child : w.View()->findChildren<QWidget*>()) {
        if (child->inherits("NameStrip"))
            strip = child;
    }
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisible());
    // The second name is drawn: its row holds dark pixels, as text does.
    const QImage drawn = strip->grab().toImage();
    const int top = w.View()->horizontalHeader()->height() + w.View()->rowViewportPosition(1);
    int dark = 0;
    for (int y = top; y < top + w.View()->rowHeight(1); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            dark += qGray(drawn.pixel(x, y)) < 96 ? 1 : 0;
    }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(strip->x(), w.View()->viewport()->x());
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(5, w.View()->horizontalHeader()->height() + 5));
    EXPECT_EQ(w.View()->currentIndex().column(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.View());
    QTest::keyClicks(w.View(), "ch");
    EXPECT_EQ(w.View()->currentIndex().row(), 2);
    EXPECT_EQ(w.ViewText(), Numbers);
}

} // namespace

namespace {

// A table of a few megabytes: a load fills the view in several pieces.
std::string BigNumbers()
{
    std::vector<std::string> lines{"; big"};
    for (int i = 0; i < 40000; ++i)
        lines.push_back(NumberLine("CAR" + std::to_string(i), i % 7));
    return Crlf(lines);
}

// While a save runs, the grid takes no edit: keys and clicks in it do
// nothing, and what is saved is what the view holds.
TEST(Grid, TakesNoEditWhileASaveRuns)
{
    Grid w;
    w.dir.Write("handling.cfg", BigNumbers());
    w.progressDelay = 0;
    w.Open();
    w.OpenGrid();
    w.ClickCell(1, 1);
    w.TypeInCell("5");
    const std::string changed = w.ViewText();
    bool during = false;
    QTimer::singleShot(0, [&] {
        during = QApplication::activeModalWidget() != nullptr;
        w.ClickCell(0, 1);
        TypeChar(w.View(), '9');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(w.View(), Qt::Key_Z, Qt::ControlModifier);
    });
    w.Click(w.form->Button2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(during);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), changed);
    EXPECT_EQ(w.dir.Read("handling.cfg"), changed);
    EXPECT_FALSE(w.form->Modified);
}

} // namespace
