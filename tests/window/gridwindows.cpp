// The grid's window and the main one: whose each box is, and where the keys
// are once it has closed.

#include "editor/grid/gridproxy.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "tests/support/failingdisk.h"
#include "tests/support/gridfixture.h"
#include "tests/support/needs.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Whole numbers in every field but Flags (field 30), a code.
std::string IntegerLine(const std::string& name, int n)
{
    std::string line = name;
    for (int field = 2; field <= 32; ++field)
        line += ' ' + (field == 30 ? std::string("0x1F") : std::to_string(n * field));
    return line;
}

const std::string Integers = Crlf({"; cars", IntegerLine("ALPHA", 1), IntegerLine("BRAVO", 2)});
constexpr int Mass = 1;   // the grid's column of field 2
constexpr int Flags = 29; // of field 30

// The window has the keys: a window above it does not, unlike in
// qWaitForWindowActive.
struct GridWindows : Grid {
    GridWindows() { dir.Write("handling.cfg", Integers); }

    GridWindow* grid = nullptr;

    void OpenGrid()
    {
        Activate(form.get());
        Grid::OpenGrid();
        grid = window;
        ASSERT_TRUE(HasTheKeys(grid));
    }
    // The refused value is back in its cell's box, for correction; Escape
    // drops it.
    void DropRefused(const QString& typed)
    {
        ASSERT_TRUE(HasTheKeys(grid));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), typed);
        QTest::keyClick(editor, Qt::Key_Escape);
    }
};

struct BoxCase {
    const char* what;
    std::function<void(GridWindows&)> act; // from the grid on show, its first cell current
    std::vector<std::string> kinds;        // of the boxes it opens
    std::optional<Needs> need = std::nullopt;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.what;
}

const BoxCase BoxCases[] = {
    {"Scale by Ctrl+M",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.dialogs.AnswerText({"2"});
         QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
         EXPECT_EQ(w.Cell(0, Mass), "4");
     },
     {"text"}},
    {"Scale by its button, which had the focus",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.dialogs.AnswerText({"2"});
         QTest::mouseClick(w.Button("Scale"), Qt::LeftButton);
         EXPECT_EQ(w.Cell(0, Mass), "4");
     },
     {"text"}},
    {"no factor",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.dialogs.AnswerText({"x"});
         QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
     },
     {"text", "inform"}},
    {"a code refuses Scale",
     [](GridWindows& w) {
         w.ClickCell(0, Flags);
         QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
     },
     {"inform"}},
    {"a cell edit refused",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.TypeInCell("1 2");
         w.DropRefused("1 2");
     },
     {"inform"}},
    {"a fill refused",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.ClickCell(1, Mass, Qt::ShiftModifier);
         w.TypeInCell("1 2", Qt::Key_Return, Qt::ControlModifier);
         w.DropRefused("1 2");
     },
     {"inform"}},
    {"Ctrl+S over another program's change",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.TypeInCell("7");
         w.dir.Write("handling.cfg", Integers + "; another program's line\r\n");
         w.dialogs.Answer({false});
         QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
         EXPECT_TRUE(w.form->Modified);
     },
     {"ask, No by Return"}},
    {"Ctrl+S of a table that went",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.TypeInCell("7");
         QFile::remove(w.dir.PathOf("handling.cfg"));
         QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
     },
     {"inform"}},
    {"Ctrl+S that fails",
     [](GridWindows& w) {
         w.ClickCell(0, Mass);
         w.TypeInCell("7");
         FileSizeLimit limit(10);
         QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
     },
     {"error"},
     Needs::FileSizeLimit},
};

class GridBox : public testing::TestWithParam<BoxCase> {};

// Every box a command of the grid opens is the grid's window's, and once it
// has closed that window has the keys again, in its table: End goes to the
// row's last cell. A box takes the keys and leaves them nowhere, as a real
// one does where no window manager hands them back.
TEST_P(GridBox, IsTheGridsAndGivesTheKeysBackToItsTable)
{
    const BoxCase& c = GetParam();
    if (c.need)
        SKIP_WITHOUT(*c.need);
    GridWindows w;
    w.Open();
    w.OpenGrid();
    w.dialogs.takeTheKeys = true;
    c.act(w);
    EXPECT_EQ(w.dialogs.Owners(), std::vector<const QWidget*>(c.kinds.size(), w.grid));
    std::vector<std::string> kinds;
    for (const Shown& shown : w.dialogs.Take())
        kinds.push_back(shown.kind);
    EXPECT_EQ(kinds, c.kinds);
    ASSERT_TRUE(HasTheKeys(w.grid));
    ASSERT_EQ(QApplication::focusWidget(), w.View());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(w.View()->currentIndex().column(), w.grid->Rows()->columnCount() - 1);
}

INSTANTIATE_TEST_SUITE_P(GridWindows, GridBox, testing::ValuesIn(BoxCases));

// The keys come back to the table as they were: Ctrl+Z there takes back
// what was scaled.
TEST(GridWindows, AfterScaleCtrlZInTheGridUndoesIt)
{
    GridWindows w;
    w.Open();
    w.OpenGrid();
    w.dialogs.takeTheKeys = true;
    w.ClickCell(1, Mass);
    w.dialogs.AnswerText({"3"});
    QTest::keyClick(w.View(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.Cell(1, Mass), "12");
    ASSERT_TRUE(HasTheKeys(w.grid));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.ViewText(), Integers);
}

// Not over the middle of the main window, as a dialog opens: on this
// screen, too small for both side by side, the grid spans its width above
// the main window's buttons, covering its text, whole on the screen.
TEST(GridWindows, TheGridOpensWholeOnTheScreenAboveTheMainWindowsButtons)
{
    GridWindows w;
    w.Open();
    w.OpenGrid();
    const QRect available = w.form->screen()->availableGeometry();
    const QRect grid = w.grid->frameGeometry();
    EXPECT_TRUE(available.contains(grid));
    const QSize framed = QSize(900, 520) + grid.size() - w.grid->size();
    EXPECT_EQ(grid.size(), framed.boundedTo(available.size()));
    EXPECT_EQ(grid.top(), available.top());
    for (const QPushButton* button :
         {w.form->Button1, w.form->Button2, w.form->Button3, w.form->Button4, w.form->Button5, w.form->Button6})
        EXPECT_GT(button->mapToGlobal(QPoint(0, 0)).y(), grid.bottom()) << button->text().toStdString();
    EXPECT_LT(w.Memo()->mapToGlobal(QPoint(0, 0)).y(), grid.bottom());
}

// With the grid open, the main window's own boxes stay the main window's.
TEST(GridWindows, TheMainWindowsBoxesStayItsOwn)
{
    GridWindows w;
    w.Open();
    w.OpenGrid();
    w.form->activateWindow();
    ASSERT_TRUE(HasTheKeys(w.form.get()));
    w.Click(w.form->Button4); // About
    w.Pick(0);
    w.Type(w.Field("b"), "1 2");
    w.Click(w.form->Button1); // Modify, refused
    w.dialogs.AnswerText({std::nullopt});
    QTest::keyClick(w.form->Button1, Qt::Key_F, Qt::ControlModifier);
    w.Type(w.Field("b"), "9");
    w.Click(w.form->Button1);
    w.dir.Write("handling.cfg", Integers + "; another program's line\r\n");
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Owners(), std::vector<const QWidget*>(4, w.form.get()));
    EXPECT_EQ(w.dialogs.Take().size(), 4u);
}

} // namespace
