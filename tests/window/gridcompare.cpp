// Comparing the table on show with another file of it, in the grid: what
// is marked, the rows only there, "Only differences", and how it follows
// edits and ends.

#include "editor/grid/gridmodel.h"
#include "editor/grid/gridstatus.h"
#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>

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
    bool Differs(int row, int column) const { return Model()->index(row, column).data(GridModel::DiffersRole).toBool(); }
    std::string Tip(int row, int column) const
    {
        return Model()->index(row, column).data(Qt::ToolTipRole).toString().toStdString();
    }
    bool There(int row) const { return Model()->index(row, 0).data(GridModel::ThereRole).toBool(); }
    std::string Counts(int differ, int here, int there) const
    {
        return "Compared with " + QDir::toNativeSeparators(dir.PathOf("theirs.cfg")).toStdString() + ": "
               + std::to_string(differ) + " differ, " + std::to_string(here) + " only here, " + std::to_string(there)
               + " only there, 1 indented left out";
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

    // ALPHA's Mass, and what follows its last column, at its name.
    EXPECT_TRUE(w.Differs(0, 1));
    EXPECT_EQ(w.Tip(0, 1), "In theirs.cfg: 1500.0");
    EXPECT_TRUE(w.Differs(0, 0));
    EXPECT_EQ(w.Tip(0, 0), "After the last column in theirs.cfg: extra");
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
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions()) {
            offered.append(action->text());
            if (action->text() == "End comparison")
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at = w.View()->visualRect(w.Model()->index(0, 1)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, w.View()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(w.View()->viewport(), &click);
    QCoreApplication::processEvents();
    EXPECT_TRUE(offered.contains("Compare with\u2026") && offered.contains("Compare again")
                && offered.contains("Only differences"))
        << offered.join(", ").toStdString();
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
