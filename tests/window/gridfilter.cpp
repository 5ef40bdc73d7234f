// The grid's filter: only the rows whose name or a value, as shown, holds
// a text; what acts on the grid reaches those rows and no other.

#include "editor/grid/filterfield.h"
#include "editor/grid/gridstatus.h"
#include "tests/support/gridfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>

namespace {

struct Filtered : Grid {
    // Ctrl+F in the grid, then the text typed key by key.
    void FilterBy(const QString& text)
    {
        QTest::keyClick(View(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), window->FilterBox());
        QTest::keyClick(window->FilterBox(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(window->FilterBox(), Qt::Key_Delete);
        QTest::keyClicks(window->FilterBox(), text);
    }
    std::string Counted() const
    {
        const auto* shown = window->Status()->findChild<QLabel*>("Shown");
        return shown && shown->isVisibleTo(window) ? shown->text().toStdString() : "";
    }
};

TEST(GridFilter, ShowsTheRowsWhoseNameOrAValueHoldsTheText)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    const struct {
        QString text;
        std::vector<std::string> names;
        std::string counted;
    } cases[] = {
        {"ar", {"CHARLIE"}, "1 of 4 entries shown"},
        {"cHaR", {"CHARLIE"}, "1 of 4 entries shown"}, // case ignored
        {"160.5", {"DELTA"}, "1 of 4 entries shown"},  // its last value
        {"0x1f", {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}, "4 of 4 entries shown"},
        {"5 1", {}, "0 of 4 entries shown"}, // in the line, but in no cell
        {"", {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}, ""},
    };
    for (const auto& c : cases) {
        w.FilterBy(c.text);
        EXPECT_EQ(w.Column(0), c.names) << c.text.toStdString();
        EXPECT_EQ(w.Counted(), c.counted) << c.text.toStdString();
    }

    // Names as the list shows them: without what the sheet skips.
    w.ShowPage(1);
    w.FilterBy("stat");
    EXPECT_EQ(w.Model()->rowCount(), 0);
    w.FilterBy("walk");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"WALKER"}));
}

TEST(GridFilter, EscapeEmptiesItAndGivesTheKeysBackToTheGrid)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(2, 1);
    w.FilterBy("l");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "CHARLIE", "DELTA"}));
    EXPECT_EQ(w.Cell(w.View()->currentIndex().row(), 0), "CHARLIE"); // the current cell kept its entry
    QTest::keyClick(w.window->FilterBox(), Qt::Key_Escape);
    EXPECT_TRUE(w.window->isVisible()); // not closed
    EXPECT_EQ(w.window->FilterBox()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.View());
    EXPECT_EQ(w.Model()->rowCount(), 4);
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(2, 1));
    EXPECT_EQ(w.Counted(), "");
}

TEST(GridFilter, ComposesWithTheSort)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1); // Mass: BRAVO 2.5, CHARLIE 4.5, ALPHA 6.5, DELTA 10.5
    w.FilterBy("l");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"CHARLIE", "ALPHA", "DELTA"}));
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "CHARLIE"}));
    w.FilterBy("");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "CHARLIE", "BRAVO"}));
    w.ClickHeader(1);
    w.FilterBy("a");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
}

// A selection made before the filter keeps none of the rows it hides; a
// fill and Scale over the shown rows leave the hidden ones' bytes alone.
TEST(GridFilter, FillAndScaleReachTheShownRowsOnly)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.ClickCell(3, 1, Qt::ShiftModifier); // every Mass
    w.FilterBy("l");
    // The current cell alone stays selected: DELTA's Mass.
    EXPECT_EQ(w.View()->selectionModel()->selectedIndexes(), QModelIndexList{w.Model()->index(2, 1)});
    QTest::keyClick(w.window->FilterBox(), Qt::Key_Escape);
    w.FilterBy("l");
    w.ClickCell(0, 2);
    w.ClickCell(2, 2, Qt::ShiftModifier);
    w.TypeInCell("7", Qt::Key_Return, Qt::ControlModifier);
    w.ClickCell(0, 3);
    w.ClickCell(2, 3, Qt::ShiftModifier);
    w.dialogs.AnswerText({"2"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take().size(), 1u); // the factor asked for, nothing refused
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", Edited("ALPHA", 3, {{3, "7"}, {4, "25.0"}}), NumberLine("BRAVO", 1),
                    Edited("CHARLIE", 2, {{3, "7"}, {4, "17.0"}}), Edited("DELTA", 5, {{3, "7"}, {4, "41.0"}})}));
}

// Copy takes the shown rows; a pasted block runs down the next shown rows,
// past the hidden ones, and reaches past the last shown row no further.
TEST(GridFilter, CopyAndPasteGoByTheShownRows)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.FilterBy("l"); // ALPHA, CHARLIE, DELTA
    QTest::keyClick(w.window->FilterBox(), Qt::Key_Escape);
    w.FilterBy("l");
    w.ClickCell(0, 0);
    w.ClickCell(2, 1, Qt::ShiftModifier);
    QTest::keyClick(w.View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ALPHA\t6.5\nCHARLIE\t4.5\nDELTA\t10.5");

    QGuiApplication::clipboard()->setText("1\n2\n");
    w.ClickCell(0, 2);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewText(), Crlf({"; cars", Edited("ALPHA", 3, {{3, "1"}}), NumberLine("BRAVO", 1),
                                  Edited("CHARLIE", 2, {{3, "2"}}), NumberLine("DELTA", 5)}));

    const std::string pasted = w.ViewText();
    QGuiApplication::clipboard()->setText("1\n2\n3");
    w.ClickCell(1, 2); // CHARLIE: three rows from it reach past DELTA
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_EQ(w.ViewText(), pasted);
}

// A row edited so that it no longer holds the text stays in sight; entries
// typed into the text join at their place when they hold it.
TEST(GridFilter, KeepsEditedRowsAndTakesInNewOnesThatHoldTheText)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.FilterBy("160");
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"DELTA"}));
    w.ClickCell(0, 31);
    w.TypeInCell("1");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA"}));
    EXPECT_EQ(w.Cell(0, 31), "1");

    // Each typed character changes the new entry, which joins once it
    // holds the text.
    w.TypeInView(5, 0, "ECHO 160" + Return + "ZULU 7");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ECHO"}));
    EXPECT_EQ(w.Counted(), "2 of 6 entries shown");
    w.TypeInView(1, 0, "ABLE 160 ");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ABLE", "DELTA", "ECHO"}));
    w.TypeInView(4, 0, ShiftDown + Delete); // DELTA's line
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ABLE", "ECHO"}));
    EXPECT_EQ(w.Counted(), "2 of 5 entries shown");
}

// Loaded again, the table is shown in the file's order under the same filter.
TEST(GridFilter, HoldsOverALoadAgain)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.ClickHeader(1);
    w.FilterBy("l");
    w.dialogs.Answer({true});
    w.dir.Write("handling.new", Crlf({"; cars", NumberLine("LIMA", 4), NumberLine("BRAVO", 1), NumberLine("ALPHA", 3)}));
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
    ASSERT_TRUE(QFile::rename(w.dir.PathOf("handling.new"), w.dir.PathOf("handling.cfg")));
    for (int i = 0; i < 200 && w.dialogs.Take().empty(); ++i)
        QTest::qWait(10); // until the watcher's report comes
    EXPECT_EQ(w.window->FilterBox()->text(), "l");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"LIMA", "ALPHA"}));
    EXPECT_EQ(w.Counted(), "2 of 3 entries shown");
}

TEST(GridFilter, AnotherSheetShowsEveryRow)
{
    Filtered w;
    w.Open();
    w.OpenGrid();
    w.FilterBy("l");
    w.ShowPage(1);
    EXPECT_EQ(w.window->FilterBox()->text(), "");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"WALKER", "RUNNER"}));
    EXPECT_EQ(w.Counted(), "");
}

} // namespace
