// Comparing the table on show with another file of it, in the grid: what
// is marked, the rows only there, "Only differences", and how it follows
// edits and ends.

#include "editor/grid/filterfield.h"
#include "editor/grid/gridmodel.h"
#include "editor/grid/gridstatus.h"
#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>

namespace {

// Theirs: ALPHA's Mass and a value past the columns differ, BRAVO is not
// there, DELTA stands before CHARLIE, ECHO and a name with the byte 0x80
// are only there, and an indented line has no name to match by.
const std::string Theirs = Crlf({"; theirs", NumberLine("ECHO", 7), Composed("ALPHA", 3, {{2, "1500.0"}}) + "extra",
                                 NumberLine("DELTA", 5), "\t" + NumberLine("GOLF", 4), NumberLine("CHARLIE", 2),
                                 NumberLine("FOX\x80", 6)});

struct Comparing : Grid {
    Comparing() { dir.Write("theirs.cfg", Theirs); }

    // Ctrl+K in the grid, the file picked.
    void CompareWith(const std::string& file)
    {
        dialogs.AnswerFile({dir.PathOf(file)});
        QTest::keyClick(View(), Qt::Key_K, Qt::ControlModifier);
    }
    std::string Status() const
    {
        const auto* part = window->Status()->findChild<QLabel*>("Compared");
        return part && part->isVisibleTo(window) ? part->text().toStdString() : "";
    }
    std::string StatusTip() const
    {
        const auto* part = window->Status()->findChild<QLabel*>("Compared");
        return part ? part->toolTip().toStdString() : "";
    }
    std::string Tip(int row, int column) const
    {
        return Model()->index(row, column).data(Qt::ToolTipRole).toString().toStdString();
    }
    bool There(int row) const { return Model()->index(row, 0).data(GridModel::ThereRole).toBool(); }
    std::string Counts(int differ, int here, int there) const
    {
        return "Compared with theirs.cfg: " + std::to_string(differ) + " differ, " + std::to_string(here) + " only here, "
               + std::to_string(there) + " only there, 1 indented left out";
    }
    // Another program writes the table anew, and the user loads it again.
    void LoadAgain(const std::string& bytes)
    {
        dialogs.Answer({true});
        dir.Write("handling.new", bytes);
        ASSERT_TRUE(QFile::remove(dir.PathOf("handling.cfg")));
        ASSERT_TRUE(QFile::rename(dir.PathOf("handling.new"), dir.PathOf("handling.cfg")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ViewText() == bytes; }));
        dialogs.Take();
    }
};

} // namespace

TEST(GridCompare, MarksEachValueThatDiffersAndShowsTheEntriesOnlyThere)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"file", w.dir.Path().toStdString()}}));
    EXPECT_EQ(w.Status(), w.Counts(1, 1, 2));
    EXPECT_EQ(w.StatusTip(), Native(w.dir.PathOf("theirs.cfg")));

    // ALPHA's Mass, and what follows its last column, at its name.
    EXPECT_TRUE(w.Differs(0, 1));
    EXPECT_EQ(w.Tip(0, 1), "In theirs.cfg: 1500.0");
    EXPECT_TRUE(w.Differs(0, 0));
    EXPECT_EQ(w.Tip(0, 0), "Other in theirs.cfg: Mass\nAfter the last column in theirs.cfg: extra");
    // The headers of the columns that differ say so, and how many.
    const auto header = [&](int column, int role) { return w.Model()->headerData(column, Qt::Horizontal, role); };
    EXPECT_TRUE(header(1, Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(header(1, Qt::ToolTipRole).toString().toStdString(), "Mass, field 2\n1 entry is other in theirs.cfg");
    EXPECT_FALSE(header(2, Qt::FontRole).isValid());
    EXPECT_EQ(header(0, Qt::ToolTipRole).toString().toStdString(),
              "Car, field 1: the entry's name\n4 entries are other in theirs.cfg");
    for (int column = 2; column < w.Model()->columnCount(); ++column)
        EXPECT_FALSE(w.Differs(0, column)) << column;
    // BRAVO is not there; CHARLIE and DELTA, moved, are the same.
    EXPECT_TRUE(w.Differs(1, 0));
    EXPECT_EQ(w.Tip(1, 0), "Not in theirs.cfg");
    for (const int row : {2, 3})
        for (int column = 0; column < w.Model()->columnCount(); ++column)
            EXPECT_FALSE(w.Differs(row, column)) << row << ", " << column;
    // A changed cell keeps its own mark apart.
    EXPECT_FALSE(w.Marked(0, 1));

    // After the table's rows, in their file's order, with their values;
    // the byte 0x80 is the euro sign.
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOX\u20AC"}));
    EXPECT_EQ(w.Cell(4, 1), "14.5");
    for (const int row : {4, 5}) {
        EXPECT_TRUE(w.There(row));
        EXPECT_FALSE(w.Model()->flags(w.Model()->index(row, 1)) & Qt::ItemIsEditable);
        EXPECT_EQ(w.Tip(row, 1), "Only in theirs.cfg; not editable");
    }
    EXPECT_FALSE(w.There(3));
    EXPECT_EQ(w.dir.Read("theirs.cfg"), Theirs);
}

// The file dialog opens where the last file compared with was.
TEST(GridCompare, CompareWithOpensInTheFolderLastComparedWith)
{
    Comparing w;
    ASSERT_TRUE(QDir(w.dir.Path()).mkdir("mods"));
    w.dir.Write("mods/theirs.cfg", Theirs);
    w.Open();
    w.OpenGrid();
    w.CompareWith("mods/theirs.cfg");
    w.dialogs.AnswerFile({std::nullopt});
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(w.dialogs.pickedIn.size(), 2u);
    EXPECT_EQ(w.dialogs.pickedIn[0], w.dir.Path());
    EXPECT_EQ(QDir(w.dialogs.pickedIn[1]), QDir(w.dir.PathOf("mods")));
    // Titled as its command, the table's kind of file offered first.
    EXPECT_EQ(w.dialogs.pickTitles[0], "Compare with");
    EXPECT_EQ(w.dialogs.pickFilters[0], (QStringList{"Cars tables (*.cfg)", "All files (*)"}));
}

// A file that cannot be compared with is named with the reason, and what
// was compared stays as it was.
TEST(GridCompare, AFileThatCannotBeComparedWithIsNamedAndChangesNothing)
{
    Comparing w;
    w.dir.Write("empty.cfg", Crlf({"; nothing"}));
    w.dir.Write("strangers.cfg", Crlf({"; strangers", NumberLine("XRAY", 1)}));
    ASSERT_TRUE(QDir(w.dir.Path()).mkdir("folder.cfg"));
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    w.dialogs.Take();
    const std::string compared = w.Status();
    const auto named = [&](const std::string& file) {
        return "Cannot compare with " + QDir::toNativeSeparators(w.dir.PathOf(file)).toStdString() + ": ";
    };
    const struct {
        std::string file, why;
    } cases[] = {
        {"missing.cfg", "it does not exist"},
        {"empty.cfg", "it holds no entries"},
        {"strangers.cfg", "it shares no entry name with handling.cfg"},
        {"folder.cfg", "it is not a file"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file);
        w.CompareWith(file);
        const std::vector<Shown> shown = w.dialogs.Take();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], (Shown{"inform", named(file) + why}));
        EXPECT_EQ(w.Status(), compared);
        EXPECT_EQ(w.Model()->rowCount(), 6);
        EXPECT_EQ(QApplication::activeWindow(), w.window);
    }
    // Cancelled, nothing changes either.
    w.dialogs.AnswerFile({std::nullopt});
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.Status(), compared);
    EXPECT_TRUE(w.Differs(0, 1));
}

TEST(GridCompare, EndsByHandOnALoadAndOnAnotherSheet)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    const auto unmarked = [&] {
        EXPECT_EQ(w.Model()->rowCount(), w.Model()->EntryRows());
        EXPECT_FALSE(w.Differs(0, 1));
        EXPECT_FALSE(w.Differs(1, 0));
    };

    // From the context menu.
    w.CompareWith("theirs.cfg");
    const MenuItems offered = w.ChooseInMenu(0, 1, "End comparison");
    EXPECT_TRUE(offered.contains("Compare with\u2026") && offered.contains("Compare again")
                && offered.contains("Only differences"));
    // A popup closed leaves no window active where no window manager is.
    w.Activate(w.window);
    EXPECT_EQ(w.Status(), "Comparison with theirs.cfg ended");
    unmarked();

    w.CompareWith("theirs.cfg");
    EXPECT_EQ(w.Status(), w.Counts(1, 1, 2));
    const std::string loaded = Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2),
                                     NumberLine("DELTA", 5), NumberLine("HOTEL", 8)});
    w.LoadAgain(loaded);
    EXPECT_EQ(w.Status(), "Comparison with theirs.cfg ended: the table was loaded again");
    unmarked();

    w.CompareWith("theirs.cfg");
    EXPECT_EQ(w.Status(), w.Counts(1, 2, 2));
    w.ShowPage(1);
    EXPECT_EQ(w.Status(), "Comparison with theirs.cfg ended: another table is shown");
    EXPECT_EQ(w.Model()->rowCount(), 2);
    w.ShowPage(0);
    EXPECT_EQ(w.Status(), "");
    unmarked();
}

// The other file is read when asked, and again only by hand.
TEST(GridCompare, CompareAgainReadsTheFileAnew)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    w.dir.Write("theirs.cfg", Crlf({"; theirs", NumberLine("ALPHA", 3), NumberLine("BRAVO", 9)}));
    EXPECT_TRUE(w.Differs(0, 1));
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(w.Differs(0, 1));
    EXPECT_TRUE(w.Differs(1, 1));
    EXPECT_EQ(w.Model()->rowCount(), 4);

    // Gone meanwhile: the comparison read last stays.
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("theirs.cfg")));
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, "inform");
    EXPECT_TRUE(w.Differs(1, 1));
}

// "Only differences" hides the rows that are the same as their match, with
// the filter's text and in the sort's order; the rows only there stay
// after the table's, sorted among themselves.
TEST(GridCompare, OnlyDifferencesComposesWithTheFilterAndTheSort)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    QTest::keyClick(w.View(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "ECHO", "FOX\u20AC"}));
    const auto* shown = w.window->Status()->findChild<QLabel*>("Shown");
    EXPECT_EQ(shown->text().toStdString(), "2 of 4 entries shown");

    // Filtered too: ECHO and FOX€ hold no "a".
    QTest::keyClick(w.View(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(w.window->FilterBox(), "a");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO"}));
    QTest::keyClick(w.window->FilterBox(), Qt::Key_Backspace);

    // By Mass: 6.5 and 2.5 here, 14.5 and 12.5 there.
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "ALPHA", "FOX\u20AC", "ECHO"}));
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "ECHO", "FOX\u20AC"}));

    // CHARLIE made to differ joins; ALPHA made the same stays in sight.
    w.ClickHeader(1);
    w.TypeInView(3, 8, Delete + "9");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "ECHO", "FOX\u20AC"}));
    EXPECT_TRUE(w.Differs(2, 1));
    // ECHO typed in as it is there is the same: it stays hidden, and ECHO
    // there is no longer only there.
    QGuiApplication::clipboard()->setText(QString::fromStdString(NumberLine("ECHO", 7)));
    w.TypeInView(4, 0, End + Return + Paste);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "FOX\u20AC"}));

    // Off, every row again, in the sort's order.
    w.ClickHeader(1);
    w.window->findChild<QPushButton*>("OnlyDifferences")->click();
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "ALPHA", "CHARLIE", "DELTA", "ECHO", "FOX\u20AC"}));
    EXPECT_FALSE(shown->isVisibleTo(w.window));
}

// No fill, Scale, paste or cell edit reaches the rows only there.
TEST(GridCompare, TheRowsOnlyThereAreNeverEdited)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    w.dialogs.Take();
    const std::string before = w.ViewText();

    w.ClickCell(4, 1);
    TypeChar(w.View(), '7');
    EXPECT_EQ(QApplication::focusWidget(), w.View()) << "no box opens";
    QGuiApplication::clipboard()->setText("7");
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "The rows after the table's are only in theirs.cfg, which is not edited, "
                                             "so nothing was pasted."}}));
    // A block from DELTA down would reach them.
    w.ClickCell(3, 1);
    QGuiApplication::clipboard()->setText("7\n8");
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    const std::vector<Shown> refused = w.dialogs.Take();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].text.find("past the last row"), std::string::npos) << refused[0].text;
    EXPECT_EQ(w.ViewText(), before);

    // Over both, a fill, a paste and Scale reach DELTA alone.
    w.ClickCell(4, 1);
    w.ClickCell(3, 1, Qt::ShiftModifier);
    w.TypeInCell("3", Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w.ViewLine(4), Edited("DELTA", 5, {{2, "3"}}));
    QGuiApplication::clipboard()->setText("4");
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.ViewLine(4), Edited("DELTA", 5, {{2, "4"}}));
    w.dialogs.AnswerText({"2"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2),
                                  Edited("DELTA", 5, {{2, "8"}})}));
    EXPECT_EQ(w.Cell(4, 1), "14.5");
    EXPECT_EQ(w.Cell(5, 1), "12.5");
    EXPECT_EQ(w.dir.Read("theirs.cfg"), Theirs);
}

// An edit compares again the entries it touched: a value in the grid, a
// name in the text, a line typed in; and what is saved is the table alone.
TEST(GridCompare, EditsAreComparedAgain)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    // Changed and different: the tooltip tells both.
    w.ClickCell(0, 1);
    w.TypeInCell("1600.0");
    EXPECT_TRUE(w.Differs(0, 1));
    EXPECT_EQ(w.Tip(0, 1), "changed since the table was last saved; it was 6.5\nIn theirs.cfg: 1500.0");
    w.ClickCell(0, 1);
    w.TypeInCell("1500.0");
    EXPECT_FALSE(w.Differs(0, 1));
    EXPECT_TRUE(w.Differs(0, 0)) << "what follows its columns still differs";
    EXPECT_TRUE(w.Marked(0, 1));
    EXPECT_EQ(w.Status(), w.Counts(1, 1, 2));

    // BRAVO renamed ECHO: it matches ECHO there, whose values differ.
    w.TypeInView(2, 0, Times(5, Delete) + "ECHO");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "ECHO", "CHARLIE", "DELTA", "FOX\u20AC"}));
    EXPECT_TRUE(w.Differs(1, 1));
    EXPECT_EQ(w.Tip(1, 1), "In theirs.cfg: 14.5");
    EXPECT_EQ(w.Status(), w.Counts(2, 0, 1));

    // A line typed in after DELTA: FOX€ there is matched.
    w.TypeCharsInView(4, 0, QString::fromStdString(End + Return) + QString::fromUtf8("FOX\u20AC 12.5"));
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "ECHO", "CHARLIE", "DELTA", "FOX\u20AC"}));
    EXPECT_FALSE(w.There(4));
    EXPECT_FALSE(w.Differs(4, 1));
    EXPECT_TRUE(w.Differs(4, 2));
    EXPECT_EQ(w.Status(), w.Counts(3, 0, 0));

    // Cut again, FOX€ is only there again.
    w.TypeInView(5, 0, ShiftEnd + Delete + Backspace);
    EXPECT_EQ(w.Status(), w.Counts(2, 0, 1));
    EXPECT_TRUE(w.There(4));

    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    w.dialogs.Take();
    EXPECT_EQ(w.dir.Read("handling.cfg"), w.ViewText());
    EXPECT_EQ(w.dir.Read("theirs.cfg"), Theirs);
}

// An edit of most lines scans the table whole: it is compared anew.
TEST(GridCompare, ATableScannedWholeIsComparedAnew)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    w.CompareWith("theirs.cfg");
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2), NumberLine("DELTA", 5),
              NumberLine("ECHO", 7), NumberLine("HOTEL", 8), NumberLine("INDIA", 9)})));
    w.Memo()->setFocus();
    QTest::keyClick(w.Memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.Memo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Status(), w.Counts(1, 3, 1));
    EXPECT_EQ(w.Column(0),
              (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "HOTEL", "INDIA", "FOX\u20AC"}));
    EXPECT_FALSE(w.Differs(4, 1));
    EXPECT_TRUE(w.Differs(5, 0));
}

// An entry there that an edit leaves unmatched takes its place among the
// rows only there, in the sort's order.
TEST(GridCompare, AnEntryLeftOnlyThereJoinsThemInTheSortsOrder)
{
    Comparing w;
    w.Open();
    w.OpenGrid();
    // Cancelled first.
    w.dialogs.AnswerFile({std::nullopt});
    w.window->findChild<QPushButton*>("CompareWith")->click();
    w.dialogs.Take();
    EXPECT_EQ(w.Status(), "");
    w.dialogs.AnswerFile({w.dir.PathOf("theirs.cfg")});
    w.window->findChild<QPushButton*>("CompareWith")->click();
    EXPECT_EQ(w.Status(), w.Counts(1, 1, 2));
    w.ClickHeader(1);
    w.ClickHeader(1);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "CHARLIE", "BRAVO", "ECHO", "FOX\u20AC"}));
    // CHARLIE renamed KILO: CHARLIE there, of the least Mass, comes last.
    w.TypeInView(3, 0, Times(7, Delete) + "KILO");
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"DELTA", "ALPHA", "KILO", "BRAVO", "ECHO", "FOX\u20AC", "CHARLIE"}));
    EXPECT_EQ(w.Status(), w.Counts(1, 2, 3));
}
