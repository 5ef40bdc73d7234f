/*
 * Runs the whole editor window on tables in a folder of its own, with scripted dialogs in place of
 * real boxes, and checks what is shown, what is asked and which bytes reach the disk. A test
 * writes or changes files, calls Open, then drives the form by picking entries, typing and
 * clicking. Answers must be queued in the dialogs before the act that asks, and Take hands over
 * the messages shown so far and clears them, so a test often calls it between steps. Helpers such
 * as Crlf, Values and ExpectAsScanned build the expected bytes or compare the form with a full
 * scan.
 */
#include "breakcases.h"
#include "breaks.h"
#include "memotext.h"
#include "tablelayout.h"
#include "catalogue.h"
#include "linelist.h"
#include "records.h"
#include "window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QClipboard>
#include <QDateTime>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTabWidget>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Shown = ScriptedDialogs::Shown;

// The kind of message and its exact text. Tests compare whole lists of these, so an extra message,
// a missing one or another order fails too.
const Shown NoCars{"inform", "handling.cfg does not exist"};
const Shown Incorrect{"inform", "Incorrect file"};

// Every line gets a break, the last one included: Crlf({"a", "b"}) is "a\r\nb\r\n", and an empty
// list gives an empty string.
std::string Crlf(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Composed values: each followed by one space.
std::string Values(const std::string& stem, int from, int to)
{
    // Both ends count, so Values("b", 3, 5) is "b3 b4 b5 ". The space after the last value is how
    // Modify and Paste compose a line; a Record line ends with its last value, so the two can be
    // told apart even when no value changed.
    std::string out;
    for (int i = from; i <= to; ++i)
        out += stem + std::to_string(i) + ' ';
    return out;
}

// Values are numbered by field, and field 1 is the name: ALPHA's 31 values run from a2 to a32.
// SHORT has only 18, s2 to s19, fewer than the page has fields.
const std::string Cars = Crlf({"; cars", Record("ALPHA", 31, "a"), Record("BRAVO", 31, "b"), Record("SHORT", 18, "s")});
// The names carry STAT_ in the file, while the entry list shows them without it, as WALKER and
// RUNNER.
const std::string Peds = Crlf({"# peds", Record("STAT_WALKER", 9, "p"), Record("STAT_RUNNER", 9, "r")});
const std::string Weps = Crlf({"# weps", Record("Stick", 22, "w")});
const std::string Fits = Crlf({"# fits", Record("JAB", 8, "f")});

// A folder with all four tables.
struct Editor : Window {
    // Only the files are written here. The window is built by Open, so a test can still replace,
    // remove or add a file before the first load.
    Editor()
    {
        dir.Write("handling.cfg", Cars);
        dir.Write("pedstats.dat", Peds);
        dir.Write("weapon.dat", Weps);
        dir.Write("fistfite.dat", Fits);
    }
};

// ---- start-up --------------------------------------------------------------

TEST(Editor, StartsOnCarsWithoutAQuestion)
{
    Editor w;
    w.Open();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "BRAVO", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_EQ(w.form->CommentChar, ';');
    EXPECT_FALSE(w.form->Modified);
    EXPECT_FALSE(w.form->Button6->isEnabled());
    // "[*]" is Qt's placeholder for the unsaved mark. windowTitle() gives it back as it was set,
    // while the native window's title has it taken out, or turned into "*" when there are changes.
    EXPECT_EQ(w.form->windowTitle(), "Plovik v2.2[*]");
    EXPECT_EQ(w.form->windowHandle()->title(), "Plovik v2.2");
}

TEST(Editor, AFolderWithoutTheFileGivesTwoMessagesAndAnEmptyPage)
{
    // A plain Window has no tables. The load first reports the missing file, and then that the
    // empty text holds no entry.
    Window w;
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{NoCars, Incorrect}));
    EXPECT_EQ(w.ViewText(), "");
    EXPECT_TRUE(w.ListItems().isEmpty());
    // With nothing picked, Modify and Copy must stay silent, so no further message may come from
    // these clicks.
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    EXPECT_TRUE(w.dialogs.Take().empty());

    // Written after the window opened and still found, because a page reads its file when it is
    // shown.
    w.dir.Write("weapon.dat", Weps);
    w.ShowPage(2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems(), QStringList{"Stick"});
}

// The first load is part of building the window, so its error leaves Open as an exception. For a
// sheet shown later the same fault is an error message and the editor goes on.
TEST(Editor, AFirstFileThatCannotBeReadStopsTheWindow)
{
    Window w;
    w.dir.MakeUnreadable("handling.cfg");
    EXPECT_THROW(w.Open(), std::exception);
}

// ---- keys ----------------------------------------------------------------------

// The focus widget's name as the design has it; the tab bar stands for its
// tab control.
std::string FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    // Without this a lost focus would crash the test; with it the failure shows a readable name.
    if (!focus)
        return "(none)";
    if (qobject_cast<QTabBar*>(focus))
        return "PageControl1";
    return focus->objectName().toStdString();
}

// Presses the key in the focus widget until the focus comes back to where
// it started, and gives the names it went through.
std::vector<std::string> Walk(Qt::KeyboardModifiers modifiers)
{
    // The list starts with the first widget and does not repeat it at the end, so a full round
    // over A, B and C gives A, B, C.
    const std::string start = FocusName();
    std::vector<std::string> walk{start};
    // The limit ends a walk that is caught in a loop without its start. The longest order expected
    // has 39 names: the view, the list, 31 fields, five buttons and the tab bar.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        if (FocusName() == start)
            return walk;
        walk.push_back(FocusName());
    }
    ADD_FAILURE() << "the focus never came back to " << start;
    return walk;
}

struct FocusCase {
    int page;
    bool picked;                    // an entry is picked: Modify and Copy are enabled
    std::vector<std::string> page_; // the page's own order, from its text view on
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << "page " << c.page << (c.picked ? ", picked" : ""); }

class EditorFocus : public testing::TestWithParam<FocusCase> {};

// Tab goes from the text view through the list and every value field, then
// the window's buttons that can act and the tab bar; Shift+Tab goes back.
TEST_P(EditorFocus, TabWalksThePageAndTheWindowInTheDesignsOrder)
{
    const FocusCase& c = GetParam();
    Editor w;
    w.Open();
    // Key presses move the focus only in an active window, so the test waits for that before it
    // clicks or tabs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.ShowPage(c.page);
    if (c.picked)
        w.Pick(0);
    QTest::mouseClick(w.Memo()->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.Memo());

    // Button1 and Button5 are in the walk only with an entry picked, as a disabled button takes no
    // focus. Button6 is in neither list, since nothing has been copied.
    std::vector<std::string> want = c.page_;
    if (c.picked)
        want.insert(want.end(), {"Button1", "Button2", "Button3", "Button4", "Button5"});
    else
        want.insert(want.end(), {"Button2", "Button3", "Button4"});
    want.push_back("PageControl1");
    EXPECT_EQ(Walk({}), want);

    std::vector<std::string> back{want.front()};
    // The way back starts at the same widget and then runs through the rest from the end: for A,
    // B, C it is A, C, B. The "- 1" leaves out the first name, which is already there.
    back.insert(back.end(), want.rbegin(), want.rend() - 1);
    EXPECT_EQ(Walk(Qt::ShiftModifier), back);
    EXPECT_EQ(w.Page(), c.page);
    EXPECT_FALSE(w.form->Modified); // no tab was typed anywhere
}

// On the first page the names follow the columns, b for field 2 up to af for field 32, but the
// focus does not: after s it goes to x and y, and only then to l and m. These lists must change
// with the layout of the page.
INSTANTIATE_TEST_SUITE_P(Editor, EditorFocus, testing::Values(
    FocusCase{0, false, {"Memo1", "cbCar", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "o", "p", "q", "r",
                         "s", "x", "y", "l", "m", "t", "u", "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae"}},
    FocusCase{0, true, {"Memo1", "cbCar", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "o", "p", "q", "r",
                        "s", "x", "y", "l", "m", "t", "u", "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae"}},
    FocusCase{1, false, {"Memo2", "cbPed", "pb", "pc", "pd", "pe", "pf", "pg", "ph", "pi", "pj"}},
    FocusCase{2, false, {"Memo3", "cbWep", "wb", "wc", "wd", "we", "wf", "wg", "wh", "wk", "wj", "wi", "wl", "wm",
                         "wn", "wq", "wr", "ws", "wt", "wu", "wv", "ww", "wp"}},
    FocusCase{3, true, {"Memo4", "cbFit", "fb", "fc", "fd", "fe", "ff", "fg", "fh", "fi"}}));

TEST(Editor, TheFocusStartsOnTheFirstButtonThatCanAct)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    EXPECT_FALSE(w.form->Button1->isEnabled()); // nothing is picked yet
    EXPECT_EQ(FocusName(), "Button2");
}

TEST(Editor, TabInTheTextViewTypesNothingAndCtrlTabSwitchesPages)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.Pick(0);
    w.TypeInView(1, 0, "");
    QTest::keyClick(w.Memo(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "cbCar");
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_EQ(w.form->cbCar->currentText(), "ALPHA");
    EXPECT_FALSE(w.form->Modified);

    w.TypeInView(1, 0, "");
    // With Ctrl held, the same key goes to the tab control. No question may come, as the Tab
    // before it changed nothing.
    QTest::keyClick(w.Memo(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// ---- captions --------------------------------------------------------------------

// The control a caption names: the nearest field or list to its right on
// the same row.
QWidget* CaptionedControl(const QLabel* label)
{
    QWidget* best = nullptr;
    // findChildren looks through all levels, so it also finds widgets inside a combo box; the
    // check of the parent below drops those.
    for (QWidget* control : label->parentWidget()->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control))
            continue;
        if (control->parentWidget() != label->parentWidget())
            continue; // a combo's own parts
        // Centres up to 4 pixels apart count as one row, which allows for labels and fields of
        // different heights.
        const bool sameRow = std::abs(control->geometry().center().y() - label->geometry().center().y()) <= 4;
        if (sameRow && control->x() > label->x() && (!best || control->x() < best->x()))
            best = control;
    }
    return best;
}

// Every caption shows whole, in the font it is drawn with, and stands clear
// of its control: the ink of the text lies inside the label, placed as the
// style places it, and the label ends 3 pixels or more before the control.
TEST(Editor, EveryCaptionShowsWholeBesideItsControl)
{
    Editor w;
    w.Open();
    for (int page = 0; page < SheetCount; ++page) {
        const QList<QLabel*> labels = w.form->TabSheets[static_cast<size_t>(page)]->findChildren<QLabel*>();
        // One caption for each value field and one more for the entry list.
        EXPECT_EQ(labels.size(), static_cast<qsizetype>(w.form->ValueFields(page).size()) + 1) << "page " << page;
        for (const QLabel* label : labels) {
            const std::string caption = label->text().toStdString();
            const QWidget* control = CaptionedControl(label);
            ASSERT_TRUE(control) << caption;
            // QRect::right() is the last pixel inside, so 1 is added to get past it and 3 for the
            // gap. A label at x 10 with a width of 40 ends at 49, and its control may start at 53
            // or later.
            EXPECT_LE(label->geometry().right() + 1 + 3, control->x()) << caption;

            const QFontMetrics metrics(label->font());
            const QRect box = label->style()->itemTextRect(metrics, label->contentsRect(), label->alignment(),
                                                           true, label->text());
            // tightBoundingRect() is measured from the baseline, with negative y above it. Moving
            // it down by the ascent from the top of the style's text box gives the ink in the
            // label's own coordinates.
            const QRect ink = metrics.tightBoundingRect(label->text()).translated(box.left(), box.top() + metrics.ascent());
            EXPECT_TRUE(label->rect().contains(ink)) << caption << ": ink " << ink.x() << "," << ink.y() << " "
                                                     << ink.width() << "x" << ink.height() << " in "
                                                     << label->width() << "x" << label->height();
            EXPECT_GE(QFontInfo(label->font()).pixelSize(), 9) << caption << " is too small to read";
        }
    }
}

// ---- the text view as sheet text ---------------------------------------------------

class EditorBreaks : public testing::TestWithParam<BreakCase> {};

// The view's own line rules: an empty last block is the final break's. As
// the window has it, with its own layout, which puts a line in and takes it
// out again around a load.
TEST_P(EditorBreaks, SplitAndWriteAsTheInMemoryTextDoes)
{
    const BreakCase& c = GetParam();
    QPlainTextEdit view;
    auto* doc = new QTextDocument(&view);
    // The layout must be in place before setDocument, because QPlainTextEdit refuses a document
    // whose layout is not a plain-text one.
    doc->setDocumentLayout(new TableLayout(doc));
    view.setDocument(doc);
    MemoText text(&view);
    text.SetText(c.in);
    // Stops the test when the counts differ, as the loop below uses the same index for both lists.
    ASSERT_EQ(text.Count(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < text.Count(); ++i)
        EXPECT_EQ(text.Get(i), c.lines[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_EQ(text.Text(), c.out);
    if (text.Count() > 0) {
        text.Put(0, "new");
        // Everything after the first line, its break included, must stay. For the lines "A 1" and
        // "B" the text becomes "new\r\nB": the old first line is cut off by its length and "new"
        // put in front.
        EXPECT_EQ(text.Text(), "new" + c.out.substr(c.lines[0].size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorBreaks, testing::ValuesIn(BreakCases));

// ---- switching sheets ------------------------------------------------------

TEST(Editor, EverySwitchReloadsFromDiskAndKeepsTheFields)
{
    Editor w;
    w.Open();
    w.Pick(1);
    // Taken before the switch, to show further down that the fields keep BRAVO's values although
    // the reloaded table no longer has that entry.
    const std::vector<std::string> shown = w.FieldTexts(0);
    EXPECT_EQ(shown.front(), "b2");

    // Changed on disk while the sheet is still shown. Coming back to it must read this text and
    // not bring back what the view held.
    w.dir.Write("handling.cfg", Crlf({"; cars", Record("CHANGED", 31)}));
    w.ShowPage(2);
    EXPECT_EQ(w.form->FileName, "weapon.dat");
    EXPECT_EQ(w.form->CommentChar, '#');
    w.ShowPage(0);
    EXPECT_EQ(w.ListItems(), QStringList{"CHANGED"});
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(w.FieldTexts(0), shown);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Editor, SwitchingWithChangesAndAnsweringYesSavesTheSheetLeft)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "999");
    w.Click(w.form->Button1);
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Save changes ?"}}));
    // The first 19 characters are the header with its break, 8 characters, and "ALPHA 999 a", 11
    // more. That is enough to see the new value and the start of the next one.
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(0, 19), "; cars\r\nALPHA 999 a");
    EXPECT_EQ(w.dir.Read("pedstats.dat"), Peds);
    EXPECT_EQ(w.ListItems(), (QStringList{"WALKER", "RUNNER"}));
    EXPECT_FALSE(w.form->Modified);
}

TEST(Editor, SwitchingWithChangesAndAnsweringNoLosesThem)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "999");
    w.Click(w.form->Button1);
    w.dialogs.Answer({false});
    // The answer No lets the switch go on without a save, so the file must still be the old one
    // and the return to the sheet must show it.
    w.ShowPage(3);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    w.ShowPage(0);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// The parameter tells whether Copy was pressed before the failed switch, since Paste has to be
// enabled afterwards exactly when it was before.
class EditorFailedSwitch : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Editor, EditorFailedSwitch, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Copied" : "NotCopied"; });

TEST_P(EditorFailedSwitch, StaysOnTheSheetItCouldNotSave)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    const bool copied = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    if (copied)
        w.Click(w.form->Button5);
    const std::string changed = w.ViewText();
    w.dialogs.Answer({true});
    {
        // The limit holds only inside this scope. The table is far longer than 10 bytes, so this
        // save fails, while the save at the end of the test has room again.
        FileSizeLimit limit(10);
        w.ShowPage(2);
    }
    const std::vector<Shown> shown = w.dialogs.Take();
    // First the question whether to save, then the error of the save that failed. No third message
    // may come from loading the other sheet.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, "error");
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewText(), changed);
    EXPECT_EQ(w.form->cbCar->currentIndex(), 0); // still picked
    EXPECT_TRUE(w.form->Button1->isEnabled());
    EXPECT_EQ(w.form->Button6->isEnabled(), copied); // Paste as it was before the switch
    EXPECT_EQ(w.dir.Read("weapon.dat"), Weps);

    // The next switch offers the save again.
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Save changes ?"}}));
    EXPECT_NE(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.form->FileName, "pedstats.dat");
}

// ---- showing an entry --------------------------------------------------------

TEST(Editor, PickingAnEntryFillsItsFields)
{
    Editor w;
    w.Open();
    w.Pick(0);
    std::vector<std::string> want;
    // Field i of the line holds "a" followed by i, so the 31 boxes must show a2 to a32 in column
    // order.
    for (int i = 2; i <= 32; ++i)
        want.push_back("a" + std::to_string(i));
    EXPECT_EQ(w.FieldTexts(0), want);

    w.Pick(2); // 18 values: the rest are emptied
    const std::vector<std::string> shown = w.FieldTexts(0);
    // Box 17 shows field 19, as the first box shows field 2. The boxes from 18 on must be emptied,
    // or they would still show ALPHA's values from the pick before.
    EXPECT_EQ(shown[17], "s19");
    for (size_t i = 18; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], "") << "field " << i + 2;
}

TEST(Editor, EachSheetShowsItsOwnColumns)
{
    Editor w;
    w.Open();
    const struct { int page; const char* first; const char* last; } cases[] = {
        {1, "p2", "p10"}, {2, "w2", "w22"}, {3, "f2", "f9"}};
    for (const auto& c : cases) {
        w.ShowPage(c.page);
        w.Pick(0);
        const std::vector<std::string> shown = w.FieldTexts(c.page);
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.last); // field 23 of the weapon is shown nowhere
    }
}

// The view's scroll range reaches the end of its longest line, and grows
// with a line typed longer.
TEST(Editor, TheViewScrollsToTheEndOfItsLongestLine)
{
    Editor w;
    w.dir.Write("handling.cfg", Crlf({"; cars", "LONG " + std::string(300, '1'), Record("SHORT", 3)}));
    w.Open();
    // Lets the view lay out the loaded text, so that the scroll range is up to date when it is
    // read.
    QCoreApplication::processEvents();
    QScrollBar* across = w.Memo()->horizontalScrollBar();
    const int longest = across->maximum();
    EXPECT_GT(longest, 1000);
    // The 400 characters typed in front of SHORT's line make it longer than the 305 of the line
    // that was the longest, so the range has to grow.
    w.TypeInView(2, 0, std::string(100, 'x') + std::string(300, 'y'));
    QCoreApplication::processEvents();
    EXPECT_GT(across->maximum(), longest);
}

TEST(Editor, AValueTypedInTheViewShowsOnPicking)
{
    Editor w;
    w.Open();
    // Column 6 is just after "ALPHA ", so the digits land in front of a2 and the first value
    // becomes "77a2".
    w.TypeInView(1, 6, "77");
    w.Pick(0);
    EXPECT_EQ(w.Field("b")->text(), "77a2");
}

// ---- Save --------------------------------------------------------------------

struct SaveCase {
    const char* what;
    std::string file;
    std::string saved;
};

class EditorSave : public testing::TestWithParam<SaveCase> {};

TEST_P(EditorSave, WritesTheExactBytes)
{
    const SaveCase& c = GetParam();
    Window w;
    w.dir.Write("handling.cfg", c.file);
    w.Open();
    // Drops what the opening said; the table that holds only comments, for one, is reported as
    // incorrect. The check after the save then sees only the save's own messages.
    w.dialogs.Take();
    // Save is clicked without any change made, so the result shows purely how the text is read and
    // written back.
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.saved) << c.what;
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// A lone CR counts as a break, so "; c\r\rA 1\r\r" has four lines, two of them empty, and each is
// written with CR LF. In the long case the CR is the last byte of the first 1048576 and its LF the
// first byte after them, so a split there must not turn one break into two.
INSTANTIATE_TEST_SUITE_P(Editor, EditorSave, testing::Values(
    SaveCase{"LF becomes CR LF", "; c\nA 1\nB\t2\n", "; c\r\nA 1\r\nB\t2\r\n"},
    SaveCase{"no final break stays so", "; c\r\nA 1", "; c\r\nA 1"},
    SaveCase{"lone CR and empty lines", "; c\r\rA 1\r\r", "; c\r\n\r\nA 1\r\n\r\n"},
    SaveCase{"all comments", "; only\n", "; only\r\n"},
    SaveCase{"breaks where the view is fed in pieces", std::string((1 << 20) - 1, 'a') + "\r\nB 1\nC\r",
             std::string((1 << 20) - 1, 'a') + "\r\nB 1\r\nC\r\n"},
    SaveCase{"every other byte", "; h\r\nA " + AllBytesButBreaks() + "\r\n" + AllBytesButBreaks() + "\r\n",
             "; h\r\nA " + AllBytesButBreaks() + "\r\n" + AllBytesButBreaks() + "\r\n"}));

TEST(Editor, SavesTheProgramFoldersFileNotDatas)
{
    Editor w;
    // The copy in the data folder has bare LF breaks. A save that went there by mistake would
    // write CR LF and be seen even if the lines stayed the same.
    w.dir.Write("data/handling.cfg", "; other\nX 1\n");
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_NE(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.dir.Read("data/handling.cfg"), "; other\nX 1\n");
    EXPECT_FALSE(w.form->Modified);
}

TEST(Editor, SaveAfterTheFileReadWentLeavesTheDataCopyAlone)
{
    Editor w;
    w.dir.Write("data/handling.cfg", "; other\r\nX 1\r\n");
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    // The file that was loaded is gone, but one of the same name is left in the data folder. Save
    // must report the missing file and not fall back on that one.
    QFile::remove(w.dir.PathOf("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_EQ(w.dir.Read("data/handling.cfg"), "; other\r\nX 1\r\n");
    EXPECT_TRUE(w.form->Modified);
}

TEST(Editor, LoadsFromTheDataFolder)
{
    Window w;
    // Here the data folder has the only copy. It is loaded, and Save writes to the place the table
    // was read from and makes no new file beside the program.
    w.dir.Write("data/handling.cfg", Cars);
    w.Open();
    EXPECT_EQ(w.ListItems().size(), 3);
    w.Pick(0);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("data/handling.cfg").substr(0, 17), "; cars\r\nALPHA a2 ");
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
}

TEST(Editor, AFailedSaveShowsTheErrorAndKeepsModified)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    {
        // The limit is lifted at the end of this scope, so the first click on Save fails and the
        // second one, further down, succeeds.
        FileSizeLimit limit(10);
        w.Click(w.form->Button2);
    }
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_NE(shown[0].text.find("handling.cfg"), std::string::npos);
    EXPECT_EQ(shown[0].text.back(), '.');
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);

    w.Click(w.form->Button2); // the editor goes on, and the next save works
    EXPECT_FALSE(w.form->Modified);
    EXPECT_NE(w.dir.Read("handling.cfg"), Cars);
}

// A table that vanished after the load is not made anew by Save. The test then leaves the sheet
// twice, as a switch would otherwise be a way round that rule.
TEST(Editor, SaveAfterTheFileWentWritesNothingAndSaysSo)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    QFile::remove(w.dir.PathOf("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
    EXPECT_TRUE(w.form->Modified);

    // Yes on a switch saves nothing either, and the change stays with its
    // sheet; No lets it go.
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Save changes ?"}, NoCars}));
    EXPECT_EQ(w.Page(), 0);
    EXPECT_TRUE(w.form->Modified);
    // The line still differs from the loaded one, because Modify composed it with a space after
    // its last value.
    EXPECT_NE(w.ViewLine(1), Record("ALPHA", 31, "a"));
    w.dialogs.Answer({false});
    w.ShowPage(1);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
}

TEST(Editor, YesOnASwitchFromASheetNeverReadKeepsItsText)
{
    Window w;
    w.dir.Write("weapon.dat", Weps);
    w.Open();
    w.dialogs.Take();
    // The sheet's file was missing at the start, so this text has no file behind it. Yes cannot
    // save it, and staying on the page is what keeps it.
    w.TypeInView(0, 0, "MYCAR 1 2 3");
    w.dialogs.Answer({true});
    w.ShowPage(2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "handling.cfg was not loaded, so Save wrote nothing");
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewLine(0), "MYCAR 1 2 3");
    EXPECT_TRUE(w.form->Modified);
}

TEST(Editor, ASheetThatWasNeverReadIsNeverWritten)
{
    Window w;
    w.Open();
    w.dialogs.Take();
    w.TypeInView(0, 0, "TYPED 1");
    EXPECT_TRUE(w.form->Modified);
    // The file now exists, but its content was never shown. Writing the view over it would destroy
    // a table the user has not seen, so Save refuses and keeps the change marked.
    w.dir.Write("handling.cfg", Cars); // appears meanwhile
    w.Click(w.form->Button2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "inform");
    EXPECT_NE(shown[0].text.find("handling.cfg"), std::string::npos);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
}

TEST(Editor, ASheetThatCouldNotBeReadIsCurrentAndEmpty)
{
    Editor w;
    w.Open();
    // Done after Open, so the window is already up and only the switch to this page meets the
    // fault.
    w.dir.MakeUnreadable("weapon.dat");
    w.ShowPage(2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_EQ(w.form->FileName, "weapon.dat");
    EXPECT_EQ(w.ViewText(), "");

    // Typing makes a change that Save could try to write. The current file name is already
    // weapon.dat, and handling.cfg must not receive this text.
    w.TypeInView(0, 0, "X");
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars); // never another sheet's file
}

// ---- typing in the view --------------------------------------------------------

TEST(Editor, TypingInTheViewCountsAsAChange)
{
    Editor w;
    w.Open();
    EXPECT_FALSE(w.form->Modified);
    w.TypeInView(0, 1, "x");
    EXPECT_TRUE(w.form->Modified);
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Save changes ?"}}));
    // The first nine bytes are ";x cars" and its break: the text typed at column 1 was saved on
    // the way to the next sheet.
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(0, 9), ";x cars\r\n");
}

TEST(Editor, LinesTypedInOrOutMoveTheEntries)
{
    Editor w;
    w.Open();
    w.Pick(1);
    w.TypeInView(1, 0, "NEW 1\n"); // a line before ALPHA
    EXPECT_EQ(w.ListItems(), (QStringList{"NEW", "ALPHA", "BRAVO", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO"); // still picked, one row down
    EXPECT_EQ(w.Field("b")->text(), "b2");

    // BRAVO has moved from row 1 to row 2 because of the line typed above it, and the line that
    // Modify writes must have moved with it, from 2 to 3.
    w.Pick(2);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(3).substr(0, 11), "BRAVO 5 b3 ");
    EXPECT_EQ(w.ViewLine(0), "; cars");

    w.TypeInView(1, 0, "\n"); // an empty line now ends the header... and the block
    // The empty line counts into the header, which grows from one line to two. The four entries
    // stay in one block after it.
    EXPECT_EQ(w.form->HeaderCount, 2);
    EXPECT_EQ(w.ListItems().size(), 4);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

struct RetypeCase {
    const char* what;
    int line, column;
    std::string keys;           // typed there; the line count stays
    QStringList list;           // the entry list afterwards
    // The row is -1 when ALPHA's name no longer stands on its line; a change of its values alone
    // leaves it picked.
    int picked;                 // ALPHA's row afterwards, or -1
};

void PrintTo(const RetypeCase& c, std::ostream* os) { *os << c.what; }

class EditorRetype : public testing::TestWithParam<RetypeCase> {};

// The list keeps naming the line each entry index writes to.
TEST_P(EditorRetype, TheListFollowsTheText)
{
    const RetypeCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    w.TypeInView(c.line, c.column, c.keys);
    EXPECT_EQ(w.ListItems(), c.list);
    EXPECT_EQ(w.form->cbCar->currentIndex(), c.picked);
    // The fields are filled by a pick and not by typing in the view, so they keep ALPHA's first
    // value even where the pick is lost.
    EXPECT_EQ(w.Field("b")->text(), "a2");
    EXPECT_TRUE(w.form->Modified);
}

// A comment line between entries ends the block, so after BRAVO is commented out SHORT is not
// listed either. A comment in ALPHA's place only makes the header one line longer, and the list
// then starts with BRAVO.
INSTANTIATE_TEST_SUITE_P(Editor, EditorRetype, testing::Values(
    RetypeCase{"a name typed over", 1, 5, "X", {"ALPHAX", "BRAVO", "SHORT"}, -1},
    RetypeCase{"a value typed over", 1, 7, "X", {"ALPHA", "BRAVO", "SHORT"}, 0},
    RetypeCase{"an entry commented out ends the block", 2, 0, ";", {"ALPHA"}, 0},
    RetypeCase{"the picked entry commented out", 1, 0, ";", {"BRAVO", "SHORT"}, -1},
    // Its name is empty: the line now starts with a space.
    RetypeCase{"the header typed into a record", 0, 1, "\b", {"", "ALPHA", "BRAVO", "SHORT"}, 1}));

// ---- following typing ----------------------------------------------------------

// The header, the block and the list are what a full scan of the view finds,
// and a pick, while it lasts, is still on BRAVO's line.
void ExpectAsScanned(const Window& w, const std::string& what)
{
    // This scan reads the whole text afresh and serves as the reference for the counts and the
    // list that the form has kept up through the edits.
    const LineList text(w.ViewText());
    const EntryBlock block = ScanEntries(text, ';');
    EXPECT_EQ(w.form->HeaderCount, block.HeaderCount) << what;
    EXPECT_EQ(w.form->EntryEnd, block.EntryEnd) << what;
    QStringList names;
    for (const std::string& name : ListNames(text, block, 0))
        names.append(QString::fromStdString(name));
    EXPECT_EQ(w.ListItems(), names) << what;
    const int picked = w.form->cbCar->currentIndex();
    if (picked >= 0) {
        EXPECT_EQ(LineField(text.Get(w.form->HeaderCount + picked), 1, 0), "BRAVO") << what;
    }
}

struct Step {
    int line, column;   // where the cursor is put
    std::string keys;   // then pressed; see Keys
};

struct TypingCase {
    const char* what;
    std::vector<Step> steps;
    bool keepsPick;     // BRAVO is still picked after the steps
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }

class EditorTyping : public testing::TestWithParam<TypingCase> {};

const std::string Gapped = Crlf({"; cars", "", Record("ALPHA", 31, "a"), Record("BRAVO", 31, "b"),
                                 Record("CHARLIE", 31, "c"), "", Record("DELTA", 31, "d"), "; end"});
// The column just after BRAVO's last character, where a typed break puts a new line below it.
const int BravoEnd = static_cast<int>(Record("BRAVO", 31, "b").size());

// Typed into a real text view, every step of it undone and then redone.
TEST_P(EditorTyping, TheListIsWhatAFullScanFindsAfterEveryKey)
{
    const TypingCase& c = GetParam();
    Editor w;
    w.dir.Write("handling.cfg", Gapped);
    w.Open();
    // Used by the steps that paste. The text ends with a break, so pasted at the start of a line
    // it adds three whole lines.
    QGuiApplication::clipboard()->setText("P 1\nQ 2\nR 3\n");
    w.Pick(1);
    for (const Step& step : c.steps) {
        w.TypeInView(step.line, step.column, step.keys);
        ExpectAsScanned(w, std::string(c.what) + ", after " + step.keys);
    }
    EXPECT_EQ(w.form->cbCar->currentIndex() >= 0, c.keepsPick) << c.what;

    QTextDocument* doc = w.Memo()->document();
    int undos = 0;
    // The bound of 50 keeps a broken undo stack from looping for ever; the text compared after the
    // loop shows whether everything was undone.
    for (; doc->isUndoAvailable() && undos < 50; ++undos) {
        // This control character stands for undo, and the one in the loop below for redo. Both
        // change the text without typing, so the list has to follow edits of any origin.
        Keys(w.Memo(), QString(QChar(0x1A)));
        ExpectAsScanned(w, std::string(c.what) + ", undone");
    }
    EXPECT_EQ(w.ViewText(), Gapped) << c.what;
    for (int redos = 0; doc->isRedoAvailable() && redos < 50; ++redos) {
        Keys(w.Memo(), QString(QChar(0x19)));
        ExpectAsScanned(w, std::string(c.what) + ", redone");
    }
    // Without at least one undo the loops above would have checked nothing.
    EXPECT_GT(undos, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorTyping, testing::Values(
    TypingCase{"a line added and removed in the header", {{0, 6, "\n; x"}, {1, 3, "\b\b\b\b"}}, true},
    TypingCase{"lines added and removed inside the block",
               {{3, BravoEnd, "\nNEW 1\nNEW 2"}, {4, 0, "\x0E\x0E\b"}}, true},
    TypingCase{"an empty line typed into the block, and removed", {{3, 0, "\n"}, {4, 0, "\b"}}, false},
    TypingCase{"an empty line typed after the pick ends the block there", {{3, BravoEnd, "\n"}}, true},
    TypingCase{"a comment character typed at an entry's start, and removed", {{4, 0, ";"}, {4, 1, "\b"}}, true},
    TypingCase{"the picked entry commented out", {{3, 0, ";"}}, false},
    TypingCase{"the line after the block made an entry, joining the next run", {{5, 0, "ECHO 1"}}, true},
    TypingCase{"the empty line after the block removed", {{5, 0, "\x7F"}}, true},
    TypingCase{"a record line typed into the header", {{1, 0, "HEAD 1"}}, true},
    TypingCase{"a record line typed at the top ends the block there", {{0, 0, "TOP 1\n"}}, false},
    TypingCase{"a header comment's character deleted", {{0, 0, "\x7F"}}, false},
    TypingCase{"a paste over a selection of several lines", {{2, 0, "\x0E\x0E\x05\x16"}}, false},
    TypingCase{"whole lines pasted between entries", {{3, 0, "\x16"}}, true},
    TypingCase{"two entries joined by Backspace", {{4, 0, "\b"}}, false},
    TypingCase{"the picked entry joined to the one above", {{3, 0, "\b"}}, false},
    TypingCase{"the picked entry split", {{3, 3, "\n"}}, false},
    TypingCase{"edits at the last line", {{8, 0, "LAST 1"}, {8, 6, "\nMORE 2"}, {7, 5, "\b\b\b\b\b"}}, true},
    TypingCase{"the text emptied and typed again", {{0, 0, "\x0E\x0E\x0E\x0E\x0E\x0E\x0E\x0E\b" "A 1"}}, false}));

TEST(Editor, ARenameTypedInTheViewIsWhatModifyWrites)
{
    Editor w;
    w.Open();
    // BRAVO's name ends at column 5, so the line now starts with "BRAVO2". Modify has to take the
    // name from the text as it stands, not from what was loaded.
    w.TypeInView(2, 5, "2");
    w.Pick(1);
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO2");
    w.Type(w.Field("b"), "7");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(2), "BRAVO2 7 " + Values("b", 3, 32));
}

TEST(Editor, LinesSwappedByPastingAreListedAsTheyStand)
{
    Editor w;
    w.Open();
    QPlainTextEdit* memo = w.form->Memo1;
    QTextCursor cursor(memo->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The selection covers both lines, and one edit puts them back in the other order. The number
    // of lines stays the same, so a list that watched only the count would miss the change.
    cursor.insertText(QString::fromStdString(Record("BRAVO", 31, "b") + "\n" + Record("ALPHA", 31, "a")));
    EXPECT_EQ(w.ListItems(), (QStringList{"BRAVO", "ALPHA", "SHORT"}));
    w.Pick(1);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // Only ALPHA's line ends with a space, as only that one was composed by Modify. BRAVO's must
    // be the bytes that were pasted.
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", Record("BRAVO", 31, "b"), "ALPHA " + Values("a", 2, 32), Record("SHORT", 18, "s")}));
}

TEST(Editor, TheListFollowsTypingAfterTheSheetIsReloaded)
{
    Editor w;
    w.Open();
    w.ShowPage(1);
    w.ShowPage(0);
    // The view was filled twice more since the start, and typing must still be followed after
    // that: ALPHA's name now begins with Z.
    w.TypeInView(1, 0, "Z");
    EXPECT_EQ(w.ListItems().front(), "ZALPHA");
}

// ---- characters and bytes ------------------------------------------------------

const QChar Euro(0x20AC);   // byte 0x80 in the tables' code page
const QChar Omega(0x03A9);  // no byte stands for it

// "€" goes the whole way: typed in the view and in a field, shown, modified,
// copied, pasted and saved as its byte.
TEST(Editor, AEuroIsShownModifiedCopiedPastedAndSavedAsItsByte)
{
    Editor w;
    w.Open();
    // Typed right after the last value, with no space between, so it belongs to field 32.
    w.TypeCharsInView(1, static_cast<int>(Record("ALPHA", 31, "a").size()), QString(Euro));
    w.Pick(0);
    EXPECT_EQ(w.Field("af")->text(), "a32" + QString(Euro));
    w.TypeChars(w.Field("b"), "1" + QString(Euro));
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    w.Pick(1);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.Field("b")->text(), "1" + QString(Euro));
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    // The line expected for both entries: the new first value, a3 to a31 as they were, and the
    // last value with its added character. Each euro sign is the single byte 0x80.
    const std::string line = "1\x80 " + Values("a", 3, 31) + "a32\x80 ";
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", "ALPHA " + line, "BRAVO " + line, Record("SHORT", 18, "s")}));
}

TEST(Editor, TheBytesAboveTheAsciiOnesShowAsTheirCharacters)
{
    Editor w;
    // The bytes 0x80 and 0x9F stand for characters with quite other codes, U+20AC and U+0178,
    // while 0xA0 and 0xE9 keep their own. 0xA0 must also not be taken for a separator, or the
    // fields after it would shift.
    w.dir.Write("handling.cfg", "; c\r\nA \x80 \x81 \x9F \xA0 \xE9\r\n");
    w.Open();
    w.Pick(0);
    EXPECT_EQ(w.Field("b")->text(), QString(Euro));
    EXPECT_EQ(w.Field("c")->text(), QString(QChar(0x81))); // unassigned: its control character
    EXPECT_EQ(w.Field("d")->text(), QString(QChar(0x178)));
    EXPECT_EQ(w.Field("e")->text(), QString(QChar(0xA0)));
    EXPECT_EQ(w.Field("f")->text(), QString(QChar(0xE9)));
}

// "Ω" is shown as it is, and every command that must write bytes refuses
// it, names where it is, and changes nothing.
TEST(Editor, ACharacterNoByteStandsForIsShownButNeverWritten)
{
    Editor w;
    w.Open();
    w.TypeCharsInView(1, static_cast<int>(Record("ALPHA", 31, "a").size()), QString(Omega));
    w.Pick(0);
    EXPECT_EQ(w.Field("af")->text(), "a32" + QString(Omega));

    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "\"RearLights\" holds a character that cannot be"
                                                                " written into the table, so nothing was changed."}}));
    w.Click(w.form->Button5);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 2 holds a character that cannot be written as"
                                                                " one byte (U+03A9), so nothing was copied."}}));
    // The refused Copy must not leave anything behind that Paste could use.
    EXPECT_FALSE(w.form->Button6->isEnabled());

    w.Click(w.form->Button2);
    std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_NE(shown[0].text.find(QDir::toNativeSeparators(w.dir.PathOf("handling.cfg")).toStdString()), std::string::npos)
        << shown[0].text;
    EXPECT_NE(shown[0].text.find("Line 2 holds a character that cannot be written as one byte (U+03A9)"),
              std::string::npos) << shown[0].text;
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
    // After all three refusals the view still holds the character, so the user can find it and
    // take it out.
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(1).text(), QString::fromStdString(Record("ALPHA", 31, "a")) + Omega);
}

TEST(Editor, PasteOntoANameNoByteStandsForChangesNothing)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button5);
    // The character goes into the target's name, and Paste keeps that name. The line it would
    // compose could not be written even though the copied values could.
    w.TypeCharsInView(2, 5, QString(Omega)); // BRAVOΩ
    w.Pick(1);
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO" + QString(Omega));
    const QString before = w.Memo()->document()->findBlockByNumber(2).text();
    w.Click(w.form->Button6);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 3 holds a character that cannot be written as"
                                                                " one byte (U+03A9), so nothing was pasted."}}));
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(2).text(), before);
    // Modify fails for the same reason. All the fields are fine here, so the message names the
    // line and not a caption.
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 3 holds a character that cannot be written as"
                                                                " one byte (U+03A9), so nothing was changed."}}));
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(2).text(), before);
}

// A character beyond the 16-bit ones is named whole, not by its half.
TEST(Editor, ACharacterOfTwoHalvesIsNamedWhole)
{
    Editor w;
    w.Open();
    // This character takes two UTF-16 units. It is pasted, so it comes into the text as a pair.
    QGuiApplication::clipboard()->setText(QString::fromUcs4(U"\U0001F600"));
    w.TypeInView(1, 0, "\x16");
    w.Click(w.form->Button2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Line 2 holds a character that cannot be written as one byte (U+1F600)"),
              std::string::npos) << shown[0].text;
}

TEST(Editor, ShiftReturnsLineSeparatorIsRefusedBySave)
{
    Editor w;
    w.Open();
    QTextCursor cursor(w.form->Memo1->document()->findBlockByNumber(2));
    w.form->Memo1->setTextCursor(cursor);
    w.form->Memo1->setFocus();
    QTest::keyClick(w.form->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    w.Click(w.form->Button2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_NE(shown[0].text.find("Line 3 holds a character that cannot be written as one byte (U+2028)"),
              std::string::npos) << shown[0].text;
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
}

// ---- errors inside handlers ------------------------------------------------------

TEST(Editor, AnErrorInAHandlerIsShownAndTheEditorGoesOn)
{
    Editor w;
    w.Open();
    // Damaged after the window opened, so the error comes up inside the handler of the page switch
    // and must be caught there.
    w.dir.MakeUnreadable("fistfite.dat");
    w.ShowPage(3);
    EXPECT_EQ(w.dialogs.Take().at(0).kind, "error");
    // The failed page holds no change, so leaving it asks nothing, and the pedestrians load as
    // usual.
    w.ShowPage(1);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems().size(), 2);
}

// ---- entry commands ------------------------------------------------------------

struct ModifyCase {
    const char* what;
    int page;
    std::string file;      // written as the page's table
    int entry;
    const char* control;   // the value field changed
    std::string value;
    std::string saved;     // the table on disk afterwards
};

void PrintTo(const ModifyCase& c, std::ostream* os) { *os << c.what; }

class EditorModify : public testing::TestWithParam<ModifyCase> {};

TEST_P(EditorModify, RewritesTheEntrysLineAndNothingElse)
{
    const ModifyCase& c = GetParam();
    Editor w;
    // Each page has its own file, so the case's text replaces the table of its page before Open.
    // The other three tables stay as the constructor wrote them.
    w.dir.Write(SheetSettings(c.page).file, c.file);
    w.Open();
    w.ShowPage(c.page);
    w.dialogs.Take();
    w.Pick(c.entry);
    w.Type(w.Field(c.control), c.value);
    w.Click(w.form->Button1);
    EXPECT_TRUE(w.form->Modified);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read(SheetSettings(c.page).file), c.saved);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// A car line is written with 31 values, each followed by a space, empty ones too. With two values
// filled, 29 empty ones are left and so 29 spaces; cases with one value add a thirtieth.
const std::string Spaces29(29, ' ');

// Only the line of the entry is composed anew, so tabs in other lines stay. The weapon page writes
// 21 values, which drops w23 and "extra". PED01COP comes out as STAT_COP, its first five
// characters giving way to the prefix. JAB has eight values, so "2" is followed by its own space
// and seven more, and no final break is added.
INSTANTIATE_TEST_SUITE_P(Editor, EditorModify, testing::Values(
    ModifyCase{"a car with tabs, tabs elsewhere kept", 0,
               "; c\tx\r\nONE\ta2\ta3\r\n" + Record("TWO", 31, "t") + "\r\nTHREE\t1\t2\r\n", 1, "b", "1500",
               "; c\tx\r\nONE\ta2\ta3\r\nTWO 1500 " + Values("t", 3, 32) + "\r\nTHREE\t1\t2\r\n"},
    ModifyCase{"a car line with tabs becomes single spaces", 0,
               "; c\r\nONE\t\ta2  a3\t \r\nTWO x\r\n", 0, "c", "9", "; c\r\nONE a2 9 " + Spaces29 + "\r\nTWO x\r\n"},
    ModifyCase{"LF breaks become CR LF", 0, "; c\nA 1\nB 2\n", 1, "b", "5", "; c\r\nA 1\r\nB 5 " + Spaces29 + " \r\n"},
    ModifyCase{"a pedestrian gets STAT_ in front", 1, "# p\r\n" + Record("STAT_COP", 9, "p") + "\r\n", 0, "pj", "7",
               "# p\r\nSTAT_COP " + Values("p", 2, 9) + "7 \r\n"},
    ModifyCase{"a pedestrian name without STAT_ gets it", 1, "# p\r\n" + Record("PED01COP", 9, "p") + "\r\n", 0,
               "pb", "1", "# p\r\nSTAT_COP 1 " + Values("p", 3, 10) + "\r\n"},
    ModifyCase{"a weapon's 23rd field is dropped", 2, "# w\r\n" + Record("Stick", 22, "w") + " extra\r\n", 0, "ww",
               "0", "# w\r\nStick " + Values("w", 2, 21) + "0 \r\n"},
    ModifyCase{"a fist-fight move", 3, "# f\r\nA 1\r\n" + Record("KICK", 8, "f") + "\r\n", 1, "fg", "KICK_B",
               "# f\r\nA 1\r\nKICK f2 f3 f4 f5 f6 KICK_B f8 f9 \r\n"},
    ModifyCase{"a short car line keeps trailing empties", 0, "; c\r\nSMALL 1 2\r\n", 0, "b", "5",
               "; c\r\nSMALL 5 2 " + Spaces29 + "\r\n"},
    ModifyCase{"every byte of another line survives", 0,
               "; " + AllBytesButBreaks() + "\r\nONE 1\r\nTWO " + AllBytesButBreaks() + "\r\n", 0, "b", "2",
               "; " + AllBytesButBreaks() + "\r\nONE 2 " + Spaces29 + " \r\nTWO " + AllBytesButBreaks() + "\r\n"},
    ModifyCase{"a file without a final break", 3, "# f\r\nJAB 1", 0, "fb", "2", "# f\r\nJAB 2        "}));

// Whether Modify, Copy and Paste can act.
std::vector<bool> Commands(const Window& w)
{
    // The order is Modify, Copy, Paste. Paste needs a copy as well as a pick, so it can be off
    // while the other two are on.
    return {w.form->Button1->isEnabled(), w.form->Button5->isEnabled(), w.form->Button6->isEnabled()};
}

TEST(Editor, ModifyCopyAndPasteAreDisabledWhileNothingIsPicked)
{
    Editor w;
    w.Open();
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
    // Clicks that must have no effect: no change, no message.
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.dialogs.Take().empty());

    w.Pick(0);
    EXPECT_EQ(Commands(w), (std::vector<bool>{true, true, false}));
    w.Click(w.form->Button5);
    EXPECT_EQ(Commands(w), (std::vector<bool>{true, true, true}));
    w.TypeInView(1, 1, "X"); // renamed: the pick goes, and with it the commands
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
    w.Pick(1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{true, true, true})); // the copy is still there
}

// Picked, a line added in the header, a new Mass typed, Modify: the entry
// that was picked is the one written.
TEST(Editor, ThePickStaysOnItsEntryWhileLinesAboveItComeAndGo)
{
    Editor w;
    w.Open();
    w.Pick(1);
    // The new line goes in at the end of the first comment, above all the entries, so each entry's
    // line number grows by one while its row in the list stays.
    w.TypeInView(0, 6, "\n; new comment");
    EXPECT_EQ(w.form->HeaderCount, 2);
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    w.Type(w.Field("b"), "1500");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(3), "BRAVO 1500 " + Values("b", 3, 32));

    // The comment typed before has 13 characters, so 14 backspaces from its end take it out
    // together with the break in front of it.
    w.TypeInView(1, 13, std::string(14, '\b')); // the comment line goes again
    EXPECT_EQ(w.form->HeaderCount, 1);
    EXPECT_EQ(w.form->cbCar->currentIndex(), 1);
    w.Type(w.Field("b"), "1600");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(2), "BRAVO 1600 " + Values("b", 3, 32));
    EXPECT_EQ(w.ViewLine(1), Record("ALPHA", 31, "a"));
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// The list moves its own index when rows go or come; the pick must not
// slide onto a neighbour, nor appear by itself.
TEST(Editor, ThePickedLineDeletedLeavesNothingPicked)
{
    Editor w;
    w.Open();
    w.Pick(1);
    w.TypeInView(2, 0, "\x0E\b"); // BRAVO's line selected and deleted
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
    w.Click(w.form->Button1);
    // SHORT has moved up onto the line BRAVO had. Modify must not write the fields, which still
    // hold BRAVO's values, over it.
    EXPECT_EQ(w.ViewLine(2), Record("SHORT", 18, "s"));
}

TEST(Editor, AFirstRecordTypedIntoAnEmptySheetIsNotPicked)
{
    Window w;
    w.Open();
    w.dialogs.Take();
    // A combo box makes its first item current when an empty list gets one. The form has to undo
    // that, or Modify could write over a line the user never picked.
    w.TypeInView(0, 0, "NEW 1");
    EXPECT_EQ(w.ListItems(), QStringList{"NEW"});
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
}

TEST(Editor, CopyAndPasteCarryValuesUnderTheTargetsName)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button5);
    EXPECT_TRUE(w.form->Button6->isEnabled());
    // The copy is the line as it stands in the text, name included. Paste later leaves that name
    // out and puts the target's in its place.
    EXPECT_EQ(w.form->CopyBuffer, Record("ALPHA", 31, "a"));
    EXPECT_FALSE(w.form->Modified);

    w.Pick(1);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.ViewLine(1), Record("ALPHA", 31, "a"));
    // BRAVO's line is composed from its own name and ALPHA's values, with a space after the last
    // one; the lines above and below are not touched.
    EXPECT_EQ(w.ViewLine(2), "BRAVO " + Values("a", 2, 32));
    EXPECT_EQ(w.ViewLine(3), Record("SHORT", 18, "s"));
    EXPECT_EQ(w.Field("b")->text(), "a2");
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    EXPECT_EQ(w.form->cbCar->currentIndex(), 1);
    EXPECT_TRUE(w.form->Modified);

    w.dialogs.Answer({false});
    // The question was answered No, so close() reports false and the window stays with its change.
    EXPECT_FALSE(w.form->close());
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Exit without saving ?"}}));
}

TEST(Editor, PasteOntoTheCopiedEntryComposesItsLine)
{
    Editor w;
    w.dir.Write("pedstats.dat", "# p\r\nSTAT_COP\t1\t2  3\r\n");
    w.Open();
    w.ShowPage(1);
    w.Pick(0);
    w.Click(w.form->Button5);
    w.Click(w.form->Button6);
    // The tabs and the double space become single spaces. A pedestrian has nine values and three
    // are filled, so six empty ones follow as six spaces.
    EXPECT_EQ(w.ViewLine(1), "STAT_COP 1 2 3 " + std::string(6, ' '));
    EXPECT_TRUE(w.form->Modified);
}

TEST(Editor, PasteIsDisabledAgainBySheetChange)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button5);
    w.ShowPage(1);
    EXPECT_FALSE(w.form->Button6->isEnabled());
    w.ShowPage(0);
    // Returning to the first sheet does not bring the copy back: it was dropped when the sheet was
    // left.
    EXPECT_FALSE(w.form->Button6->isEnabled());
    EXPECT_FALSE(w.form->Modified);
}

struct CloseCase {
    bool changed;
    // One answer for each question expected, true to leave without saving. The test also takes the
    // length of this list as the number of questions.
    std::vector<bool> answers;
    bool closes;
};

class EditorClose : public testing::TestWithParam<CloseCase> {};

TEST_P(EditorClose, AsksOnlyWithChanges)
{
    const CloseCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    if (c.changed)
        w.Click(w.form->Button1);
    for (bool answer : c.answers)
        w.dialogs.Answer({answer});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.form->isVisible(), !c.closes);
    EXPECT_EQ(w.dialogs.Take().size(), c.answers.size());
    if (!c.closes) {
        EXPECT_TRUE(w.form->Modified);
        // Modify ran with no value changed, but the composed line ends with a space and so differs
        // from the loaded one.
        EXPECT_NE(w.ViewLine(1), Record("ALPHA", 31, "a")); // the change is still there
    }
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars); // nothing is saved on the way out
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorClose, testing::Values(
    CloseCase{false, {}, true},
    CloseCase{true, {true}, true},
    CloseCase{true, {false}, false}));

TEST(Editor, AfterSaveClosingAsksNothing)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.form->close());
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Editor, AboutNamesTheAuthor)
{
    Editor w;
    w.Open();
    w.Click(w.form->Button4);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "Plovik by the Plovik authors\r\nplovik@example.org"}}));
}

struct RefuseCase {
    const char* control;
    std::string value;
    std::vector<std::pair<const char*, std::string>> more;  // further fields typed
    const char* caption;                                    // named in the message
};

// A value is refused when the written line would be read back differently. A space, tab or break
// inside it would split it in two, and an empty value before a filled one would let the later
// values move up.
class EditorRefuse : public testing::TestWithParam<RefuseCase> {};

TEST_P(EditorRefuse, ModifyRefusesValuesThatWouldNotReadBack)
{
    const RefuseCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field(c.control), c.value);
    for (const auto& [control, value] : c.more)
        w.Type(w.Field(control), value);
    w.Click(w.form->Button1);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "inform");
    // The caption is looked for with its quotes, so another caption that merely contains it would
    // not pass.
    EXPECT_NE(shown[0].text.find(std::string("\"") + c.caption + "\""), std::string::npos) << shown[0].text;
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_FALSE(w.form->Modified);
}

// In the last case both d and f are wrong. The values are checked in column order, so the message
// names d's caption.
INSTANTIATE_TEST_SUITE_P(Editor, EditorRefuse, testing::Values(
    RefuseCase{"b", "12 5", {}, "Mass"},
    RefuseCase{"af", "1\t2", {}, "RearLights"},
    RefuseCase{"ab", "1\n", {}, "S.LowerLimit"},
    RefuseCase{"c", "", {}, "Dim.x"},
    RefuseCase{"d", "", {{"f", "1 2"}}, "Dim.y"}));   // the earlier column is named

TEST(Editor, EmptyValuesAtTheEndAreWritten)
{
    Editor w;
    w.Open();
    w.Pick(0);
    // Only the last two values are emptied. Nothing follows them that could move up, so they are
    // allowed and leave two spaces after a30.
    for (const char* control : {"ae", "af"})
        w.Type(w.Field(control), "");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(1), "ALPHA " + Values("a", 2, 30) + "  ");
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// ---- faults: the file on disk is always the old one or the new one -------------

// Proves the editor still does its job: a weapon is changed and saved.
void ExpectUsable(Editor& w)
{
    // Throws away what the caller's part left behind. A caller with unsaved changes must have
    // queued an answer before, as the switch to the weapons asks about them.
    w.dialogs.Take();
    w.ShowPage(2);
    w.Pick(0);
    w.Type(w.Field("wb"), "CHANGED");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // The first value is new, w3 to w22 follow, and the table's w23 is gone, because the page has
    // no column for it.
    EXPECT_EQ(w.dir.Read("weapon.dat"), Crlf({"# weps", "Stick CHANGED " + Values("w", 3, 22)}));
    EXPECT_FALSE(w.form->Modified);
}

TEST(EditorFault, AFileReplacedByAFolderIsNotWritten)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
    // A folder with the table's name is reported exactly like a missing file, and it must still be
    // empty afterwards, so Save may not have put a file into it either.
    ASSERT_TRUE(QDir(w.dir.Path()).mkdir("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isDir());
    EXPECT_TRUE(QDir(w.dir.PathOf("handling.cfg")).isEmpty());
    // The change could not be saved, so the switch to the weapons will ask; No lets it go.
    w.dialogs.Answer({false});
    ExpectUsable(w);
}

struct OddFileCase {
    const char* what;
    Needs need;
    // Puts the odd file in place. It is a plain function pointer, which a lambda without captures
    // converts to.
    void (*make)(const TempFolder& dir);
};

class EditorOddFile : public testing::TestWithParam<OddFileCase> {};

// A FIFO or a device would block or never end a read: neither counts as the file.
TEST_P(EditorOddFile, IsTakenAsMissingAndLeftAlone)
{
    SKIP_WITHOUT(GetParam().need);
    Editor w;
    // The constructor wrote an ordinary table under this name, and it has to go before the FIFO or
    // the link can be made.
    QFile::remove(w.dir.PathOf("handling.cfg"));
    GetParam().make(w.dir);
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{NoCars, Incorrect}));
    w.TypeInView(0, 0, "X 1");
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take().size(), 1u); // not read, so not saved
    // isFile() follows links, so for the dangling link this also shows that Save did not create
    // the file it points to.
    EXPECT_FALSE(QFileInfo(w.dir.PathOf("handling.cfg")).isFile());
    w.dialogs.Answer({false});
    ExpectUsable(w);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorOddFile, testing::Values(
    OddFileCase{"fifo", Needs::Fifo, []([[maybe_unused]] const TempFolder& dir) {
#ifndef _WIN32
        ASSERT_EQ(mkfifo(dir.PathOf("handling.cfg").toLocal8Bit().constData(), 0600), 0);
#endif
    }},
    OddFileCase{"link to a device", Needs::SymbolicLink, []([[maybe_unused]] const TempFolder& dir) {
#ifndef _WIN32
        ASSERT_EQ(symlink("/dev/zero", dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);
#endif
    }},
    OddFileCase{"dangling link", Needs::SymbolicLink, []([[maybe_unused]] const TempFolder& dir) {
#ifndef _WIN32
        // The target does not exist, so the name is there in the folder but leads to nothing that
        // could be read.
        ASSERT_EQ(symlink("gone.cfg", dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);
#endif
    }}));

struct ContentCase {
    const char* what;
    std::string file;
    bool incorrect;
    std::string saved;
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.what; }

class EditorContent : public testing::TestWithParam<ContentCase> {};

// Whatever the table holds, it loads, saves back as it was, and the editor goes on.
TEST_P(EditorContent, LoadsAndSavesBackUnchanged)
{
    const ContentCase& c = GetParam();
    Editor w;
    w.dir.Write("handling.cfg", c.file);
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), c.incorrect ? std::vector<Shown>{Incorrect} : std::vector<Shown>{}) << c.what;
    if (!c.incorrect) {
        // The first and the last entry are shown, so both ends of the list are turned into fields
        // before the save.
        w.Pick(0);
        w.Pick(w.form->cbCar->count() - 1);
    }
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.saved);
    ExpectUsable(w);
}

// The case with NUL bytes gives its length, as a string made from the bare literal would end at
// the first NUL. The empty lines show all three kinds of break, CR LF, LF and CR, and come back as
// three CR LF.
INSTANTIATE_TEST_SUITE_P(Editor, EditorContent, testing::Values(
    ContentCase{"empty", "", true, ""},
    ContentCase{"comments only", "; a\r\n; b\r\n", true, "; a\r\n; b\r\n"},
    ContentCase{"empty lines only", "\r\n\n\r", true, "\r\n\r\n\r\n"},
    ContentCase{"NUL bytes", std::string("; h\0x\r\nA\0B 1\0 2\r\n\0\0\0\r\n", 23), false,
                std::string("; h\0x\r\nA\0B 1\0 2\r\n\0\0\0\r\n", 23)},
    ContentCase{"a line of several megabytes", "; h\r\nBIG " + std::string(6 << 20, '7') + " 1\r\nSMALL 2\r\n", false,
                "; h\r\nBIG " + std::string(6 << 20, '7') + " 1\r\nSMALL 2\r\n"}));

TEST(EditorFault, ModifyNextToAHugeLineAndALineWithNulBytes)
{
    Editor w;
    const std::string huge = "BIG " + std::string(4 << 20, 'x') + " 2";
    // The length 9 counts both NUL bytes. One is inside the name and the other is the whole of the
    // second value, so neither may be taken for an end or a separator.
    const std::string nul("N\0L 1 \0 3", 9);
    w.dir.Write("handling.cfg", Crlf({"; h", huge, nul, "LAST 1"}));
    w.Open();
    EXPECT_EQ(w.ListItems().size(), 3);
    w.Pick(1);
    EXPECT_EQ(w.Field("c")->text().toLatin1(), QByteArray("\0", 1));
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    w.Pick(2);
    w.Type(w.Field("b"), "9");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // N's line keeps both NUL bytes: three of its 31 values are filled, so 28 spaces follow. LAST
    // has one value and 30 spaces. The huge line next to them must be the same byte for byte.
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; h", huge, std::string("N\0L 5 \0 3 ", 10) + std::string(28, ' '), "LAST 9 " + std::string(30, ' ')}));
}

TEST(EditorFault, ALinkedTableIsSavedThroughItsLink)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
    Editor w;
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
    w.dir.Write("mods/handling.cfg", Cars);
#ifndef _WIN32
    ASSERT_EQ(symlink("mods/handling.cfg", w.dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);
#endif
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "1");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // Save has to write into the file the link leads to. Putting a new file in the link's place
    // would leave the table in the mods folder as it was.
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isSymLink());
    EXPECT_EQ(w.dir.Read("mods/handling.cfg").substr(0, 18), "; cars\r\nALPHA 1 a3");
    ExpectUsable(w);
}

} // namespace

namespace {

// ---- another program's writes ----------------------------------------------------

const std::string Other = Crlf({"; cars", Record("ALPHA", 31, "a"), Record("OTHER", 31, "o")});
// The kind also tells which answer Return gives. No is the preset wherever Yes would lose
// somebody's work: the other program's here, the user's own in LoadAgainLosing. LoadAgain loses
// nothing and is a plain question.
const Shown SaveOver{"ask, No by Return", "handling.cfg was changed by another program since it was loaded."
                                          " Save over it ?"};
const Shown LoadAgain{"ask", "handling.cfg was changed by another program. Load it again ?"};
const Shown LoadAgainLosing{"ask, No by Return", "handling.cfg was changed by another program. Load it again ?\r\n"
                                                 "The changes made here since it was last saved will be lost."};

// Changes ALPHA's Mass and applies it.
void ChangeAlpha(Editor& w)
{
    // Leaves ALPHA picked and the sheet with an unsaved change; tests that go on to leave the
    // sheet or close need an answer queued.
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
}

const std::string ChangedAlpha = "ALPHA 5 " + Values("a", 3, 32);

TEST(EditorOutside, AnotherWriteIsSavedOverOnlyWhenTheUserSaysSo)
{
    Editor w;
    w.Open();
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"), Other);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);

    w.dialogs.Answer({true});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    // A Yes writes the whole view over the file. The other program's OTHER is gone, and BRAVO and
    // SHORT are back.
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", ChangedAlpha, Record("BRAVO", 31, "b"), Record("SHORT", 18, "s")}));
    EXPECT_FALSE(w.form->Modified);

    // What was written is what the next save compares with.
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// Only the bytes count: a touch is no change, a change that keeps the size
// and the time is one.
TEST(EditorOutside, OnlyAChangeOfTheBytesAsks)
{
    Editor w;
    w.Open();
    ChangeAlpha(w);
    QFile table(w.dir.PathOf("handling.cfg"));
    // The time of the loaded file, which is then set 60 seconds on without touching a byte. Save
    // must look at the content to know that nothing changed.
    const QDateTime loaded = QFileInfo(table).lastModified();
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(loaded.addSecs(60), QFileDevice::FileModificationTime));
    table.close();
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());

    std::string same = w.dir.Read("handling.cfg");
    const QDateTime saved = QFileInfo(table).lastModified();
    // One letter is replaced by another, so the size stays. With the old time set again below, the
    // content is all that gives the change away.
    same[same.find("ALPHA 5")] = 'Z'; // ZLPHA 5: the same size
    w.dir.Write("handling.cfg", same);
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(saved, QFileDevice::FileModificationTime));
    table.close();
    // Makes sure the file system took the old time exactly; otherwise a different time could be
    // what Save noticed.
    ASSERT_EQ(QFileInfo(table).lastModified(), saved);
    w.TypeInView(1, 7, "6");
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"), same);
}

TEST(EditorOutside, NoOnASheetChangeStaysOnTheSheet)
{
    Editor w;
    w.Open();
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    // The first answer is for saving the changes, the second for saving over the other program's.
    // The No to the second must stop the switch as well as the save.
    w.dialogs.Answer({true, false});
    w.ShowPage(2);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Save changes ?"}, SaveOver}));
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Other);
    EXPECT_EQ(w.dir.Read("weapon.dat"), Weps);
}

// Another window takes the focus, and then the editor's is active again.
void ComeBack(Window& w)
{
    // The form checks its file when it becomes active, so each window is waited for in turn;
    // without the first wait the form might never have lost its place. The answer has to be queued
    // before this is called.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
}

TEST(EditorOutside, BackInTheWindowItOffersToLoadTheChangedTable)
{
    Editor w;
    w.Open();
    // The window must have been activated once before the file changes, so that the question comes
    // from the return to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({true});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgain});
    EXPECT_EQ(w.ViewText(), Other);
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "OTHER"}));
    EXPECT_FALSE(w.form->Modified);

    ComeBack(w); // asked once for each change
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(EditorOutside, NoKeepsTheViewAndSaveStillAsks)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({false});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgainLosing});
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    // The view was not loaded again, so the pick is still there too.
    EXPECT_EQ(w.form->cbCar->currentIndex(), 0);
    EXPECT_TRUE(w.form->Modified);

    // A No to loading does not mean the other program's work may go: Save still compares with what
    // was loaded and asks.
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"), Other);
}

// Another program that writes the table anew and renames it over the old
// one is seen without the window being left, and after a No the next such
// write is seen too.
TEST(EditorOutside, TheSystemTellsOfAWriteWhileTheWindowIsActive)
{
    Editor w;
    w.Open();
    const auto replaceFromOutside = [&](const std::string& bytes) {
        // The new content is written in full under another name first. The old table must then be
        // removed, as QFile::rename does not replace an existing file.
        w.dir.Write("handling.new", bytes);
        ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
        ASSERT_TRUE(QFile::rename(w.dir.PathOf("handling.new"), w.dir.PathOf("handling.cfg")));
    };
    const auto asked = [&] {
        // Waits up to 200 times 10 ms, about two seconds, and goes on as soon as a message is
        // there. With none it returns an empty list, which then fails the comparison.
        for (int i = 0; i < 200; ++i) {
            std::vector<Shown> shown = w.dialogs.Take();
            if (!shown.empty())
                return shown;
            QTest::qWait(10); // until the watcher's report comes
        }
        return std::vector<Shown>{};
    };
    w.dialogs.Answer({false});
    replaceFromOutside(Other);
    EXPECT_EQ(asked(), std::vector<Shown>{LoadAgain});
    w.dialogs.Answer({true});
    // The content differs from the first outside write, which was answered with No, so this counts
    // as a new change and is asked about again.
    replaceFromOutside(Other + "; more\r\n");
    EXPECT_EQ(asked(), std::vector<Shown>{LoadAgain});
    EXPECT_EQ(w.ViewText(), Other + "; more\r\n");
}

TEST(EditorOutside, ItsOwnSaveBringsNoQuestion)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    w.Click(w.form->Button2);
    QTest::qWait(100); // the file watcher's report of that save
    ComeBack(w);
    EXPECT_TRUE(w.dialogs.Take().empty());
    // The header and its break take the first 8 bytes, so this part is the start of ALPHA's line
    // and shows that the save did happen.
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(8, 8), "ALPHA 5 ");
}

} // namespace

namespace {

// ---- what a modder expects of a desktop editor -------------------------------------

std::string ShownTitle(const Window& w)
{
    // The title the system shows, with the placeholder already resolved. windowTitle() would still
    // have "[*]" in it whether or not there are changes.
    return w.form->windowHandle()->title().toStdString();
}

// Every path that sets or clears the unsaved state keeps the title in step.
TEST(EditorTitle, MarksUnsavedChangesAsTheyComeAndGo)
{
    Editor w;
    w.Open();
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");
    ChangeAlpha(w); // Modify
    EXPECT_TRUE(w.form->isWindowModified());
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.Click(w.form->Button2);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");

    // The second way to a change: typing in the view, where the first was Modify. Paste follows as
    // the third.
    w.TypeInView(0, 1, "x");
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Answer({false});
    w.Click(w.form->Button3); // the close query, answered No
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Answer({false});
    // The answer No throws the change away, so the mark has to go although nothing was saved.
    w.ShowPage(1); // a sheet change without saving
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");

    w.Pick(0);
    w.Click(w.form->Button5);
    w.Pick(1);
    w.Click(w.form->Button6); // Paste
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Take();
}

TEST(EditorTitle, AFailedSaveKeepsTheMark)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    Editor w;
    w.Open();
    ChangeAlpha(w);
    {
        // The save fails inside this scope, so the change is still unsaved and the star must stay.
        FileSizeLimit limit(10);
        w.Click(w.form->Button2);
    }
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
}

// The parameter is the object name of the widget that has the focus: the view, the list, a value
// field and the Exit button.
class EditorCtrlS : public testing::TestWithParam<const char*> {};

// Ctrl+S saves as the Save button does, wherever the focus is.
TEST_P(EditorCtrlS, SavesWhereverTheFocusIs)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    QWidget* focus = w.form->findChild<QWidget*>(GetParam());
    ASSERT_TRUE(focus) << GetParam();
    focus->setFocus();
    // The key goes to the focused widget itself. A text field or the list could take it for its
    // own use, and then the shortcut would not reach the window.
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.form->Modified) << GetParam();
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(8, 8), "ALPHA 5 ") << GetParam();
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha); // no S typed anywhere
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorCtrlS, testing::Values("Memo1", "cbCar", "b", "Button3"));

bool Marked(const QLineEdit* field)
{
    // The bold font is the mark itself; there is no other flag to ask.
    return field->font().bold();
}

// A value typed and not applied is marked, and closing asks for it.
TEST(EditorMarks, AValueNotYetAppliedIsMarkedUntilModifyOrAPick)
{
    Editor w;
    w.Open();
    w.Pick(0);
    EXPECT_FALSE(Marked(w.Field("b")));
    w.Type(w.Field("b"), "1500");
    EXPECT_TRUE(Marked(w.Field("b")));
    EXPECT_FALSE(Marked(w.Field("c")));
    // Typing in a field leaves the table's text alone, so this is no unsaved change yet. Closing
    // still asks, because the typed value would be lost.
    EXPECT_FALSE(w.form->Modified);

    w.dialogs.Answer({false});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Exit without saving ?"}}));
    EXPECT_TRUE(w.form->isVisible());

    w.Click(w.form->Button1); // applied
    EXPECT_FALSE(Marked(w.Field("b")));
    w.Type(w.Field("c"), "9");
    w.Pick(1); // refilled
    EXPECT_FALSE(Marked(w.Field("c")));
    EXPECT_EQ(w.Field("c")->text(), "b3");
    w.Type(w.Field("b"), "a2"); // back to the value it was filled with
    // The mark depends on the value the field was filled with, not on whether it was typed in:
    // once b2 stands there again, it goes.
    w.Type(w.Field("b"), "b2");
    EXPECT_FALSE(Marked(w.Field("b")));
}

// Marks belong to their page: a sheet change leaves them, and closing
// still asks.
TEST(EditorMarks, MarksStayOnTheirPageThroughSheetChanges)
{
    Editor w;
    w.Open();
    w.ShowPage(2);
    w.Pick(0);
    w.Type(w.Field("wb"), "NEW");
    w.ShowPage(0);
    EXPECT_TRUE(w.dialogs.Take().empty()); // nothing is unsaved, only unapplied
    w.ShowPage(2);
    EXPECT_EQ(w.Field("wb")->text(), "NEW");
    EXPECT_TRUE(Marked(w.Field("wb")));
    // Another page is in front when Exit is clicked, so the question can only come from the value
    // still waiting on the weapons page.
    w.ShowPage(1);
    w.dialogs.Answer({true});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Exit without saving ?"}}));
    EXPECT_FALSE(w.form->isVisible());
}

// A table of many lines, an entry far down it.
struct Long : Window {
    Long()
    {
        std::vector<std::string> lines{"; cars"};
        for (int i = 0; i < 300; ++i)
            lines.push_back(Record("CAR" + std::to_string(i), 31));
        // The text is put together by hand because Crlf takes an initializer list, which cannot be
        // made from a vector. The empty call adds nothing.
        dir.Write("handling.cfg", Crlf(std::initializer_list<std::string>{}) + [&] {
            std::string text;
            for (const std::string& line : lines)
                text += line + "\r\n";
            return text;
        }());
    }
};

// The line the fields show is in view and highlighted; the text cursor
// stays where it was, with nothing selected.
TEST(EditorPickView, ThePickedEntrysLineIsShownInTheText)
{
    Long w;
    w.Open();
    w.Pick(250);
    QPlainTextEdit* memo = w.Memo();
    const int first = memo->cursorForPosition(QPoint(0, 0)).blockNumber();
    // The number of whole lines that fit into the view. The picked line is visible when the first
    // line shown is at or above 251 and the first line plus this number is beyond it.
    const int rows = memo->viewport()->height() / memo->fontMetrics().height();
    EXPECT_LE(first, 251);
    EXPECT_GT(first + rows, 251);
    // The highlight is an extra selection, which is drawn apart from the text cursor. So the pick
    // can show its line while the cursor stays at position 0 with nothing selected.
    const QList<QTextEdit::ExtraSelection> highlight = memo->extraSelections();
    ASSERT_EQ(highlight.size(), 1);
    EXPECT_EQ(highlight[0].cursor.blockNumber(), 251);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    EXPECT_EQ(memo->textCursor().position(), 0);

    // Typing goes where the cursor is; the highlight moves with its line.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(w.ViewLine(0), "");
    // The break typed at the top moved every line down by one, and the highlight went from 251 to
    // 252 with its entry.
    EXPECT_EQ(memo->extraSelections().at(0).cursor.blockNumber(), 252);
    EXPECT_EQ(w.form->cbCar->currentText(), "CAR250");

    w.TypeInView(252, 0, ";"); // no entry now: no highlight
    EXPECT_TRUE(memo->extraSelections().isEmpty());
}

// Typing the first letters of a name in the closed list picks and shows it.
TEST(EditorPickView, TypingANamesFirstLettersInTheListShowsIt)
{
    Editor w;
    w.Open();
    w.form->cbCar->setFocus();
    // The keys go to the closed list, which searches by what is typed. The pick made that way must
    // do all that a pick with the mouse does: fill the fields, highlight the line and enable
    // Modify.
    QTest::keyClicks(w.form->cbCar, "BR");
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    EXPECT_EQ(w.Field("b")->text(), "b2");
    ASSERT_EQ(w.Memo()->extraSelections().size(), 1);
    EXPECT_EQ(w.Memo()->extraSelections().at(0).cursor.blockNumber(), 2);
    EXPECT_TRUE(w.form->Button1->isEnabled());
}

// Ctrl+F asks for a text and selects it; F3 finds the next, Shift+F3 the
// one before, round past the ends.
TEST(EditorFind, FindsForwardAndBackRoundTheEnds)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    QPlainTextEdit* memo = w.Memo();
    // The line and the text of the selection, which together show where a search has ended up.
    const auto selected = [&] {
        const QTextCursor cursor = memo->textCursor();
        return std::pair{cursor.blockNumber(), cursor.selectedText().toStdString()};
    };
    w.dialogs.AnswerText({"a3 "});
    // Pressed on a button, so the shortcut has to work for the whole window and not just in the
    // view. The space in "a3 " keeps the search from stopping at a30.
    QTest::keyClick(w.form->Button2, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"text", "Find in the text:"}}));
    EXPECT_EQ(selected(), (std::pair{1, std::string("a3 ")}));

    w.dialogs.AnswerText({"VO"});
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::pair{2, std::string("VO")}));
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_EQ(selected(), (std::pair{2, std::string("VO")})); // round to the only one
    // SHORT's values run from s2 to s19, so this text is first found at the start of s10, and F3
    // goes on to the one in s11.
    w.dialogs.AnswerText({"s1"});
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    // The position is the end of the selection, so it grows with each hit further down and comes
    // back to the same number when Shift+F3 returns to the first.
    const int first = memo->textCursor().position();
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_GT(memo->textCursor().position(), first); // s10, after s1
    QTest::keyClick(memo, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(memo->textCursor().position(), first);
    EXPECT_FALSE(w.form->Modified);

    w.dialogs.AnswerText({"ZULU"});
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    // The messages have piled up since the last Take: the prompts for "VO", "s1" and "ZULU", and
    // the note that the last was not found. F3 searches without a prompt and adds nothing.
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"text", "Find in the text:"}, {"text", "Find in the text:"},
                                                    {"text", "Find in the text:"}, {"inform", "\"ZULU\" is not in handling.cfg."}}));
}

// A screen reader names each field by its caption, and a tooltip gives
// the field number the tables' own comments count by.
TEST(EditorAccess, FieldsAreNamedByTheirCaptions)
{
    Editor w;
    w.Open();
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        for (size_t i = 0; i < sheet.columns.size(); ++i) {
            const QLineEdit* field = w.form->ValueFields(page)[i];
            EXPECT_EQ(field->accessibleName(), sheet.columns[i].caption);
            // Field 1 is the entry's name, which has no box in the row of values. The box with
            // index 0 is therefore field 2.
            EXPECT_EQ(field->toolTip(), QString("field %1").arg(i + 2));
            // The caption must be the field's buddy too, which ties the label to it. The labels
            // are searched, as their order need not match the columns.
            const QList<QLabel*> labels = w.form->TabSheets[static_cast<size_t>(page)]->findChildren<QLabel*>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) { return l->buddy() == field; }))
                << sheet.columns[i].control;
        }
    }
    EXPECT_EQ(w.form->Memo2->accessibleName(), "Pedestrians table text");
    EXPECT_EQ(w.form->cbFit->accessibleName(), "Fist Fight entries");
}

// ---- long work --------------------------------------------------------------------

// A table of a few megabytes: a load fills the view in several pieces.
std::string Big(const std::string& name, const std::string& header = "; big")
{
    std::string text = header + "\r\n";
    // Each record gets its own number in the name, so the list must end up with 40000 different
    // entries.
    for (int i = 0; i < 40000; ++i)
        text += Record(name + std::to_string(i), 31) + "\r\n";
    return text;
}

// Runs `during` once the event loop runs inside the work that follows.
void During(std::function<void()> during)
{
    // Queue this right before the work: the timer fires at the first turn of the event loop, and
    // that is to be the one the load or save makes while it shows its progress.
    QTimer::singleShot(0, std::move(during));
}

QProgressDialog* ProgressShown()
{
    // The progress dialog is modal while the work runs. Any other active modal widget gives a null
    // pointer through the cast, as does none at all.
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

TEST(EditorProgress, TheFirstLoadShowsItsProgressBeforeTheWindowDoes)
{
    Editor w;
    w.dir.Write("handling.cfg", Big("CAR"));
    // Has to be set before Open, which builds the window with it. At 0 the progress comes up at
    // once, so the test need not rely on the load being slow.
    w.progressDelay = 0;
    bool shown = false;
    During([&] { shown = ProgressShown() != nullptr; });
    w.Open();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ProgressShown()); // gone with the work
    EXPECT_EQ(w.ListItems().size(), 40000);
}

// Escape and clicks on Save, Modify and a tab in the middle of a load do
// nothing: the load ends whole, on the page it loads.
TEST(EditorProgress, NothingInterruptsALoad)
{
    Editor w;
    w.dir.Write("pedstats.dat", Big("STAT_P", "# big"));
    w.progressDelay = 0;
    w.Open();
    w.Pick(0);
    // A value typed and not applied gives the later click on Modify something to write, so that an
    // ignored click can be told from an empty one.
    w.Type(w.Field("b"), "5");
    bool shown = false;
    During([&] {
        QProgressDialog* dialog = ProgressShown();
        shown = dialog != nullptr;
        if (!dialog)
            return;
        // From here on come all the ways a user might interrupt: Escape, closing the dialog, Save,
        // Modify, another tab and Ctrl+S. Each is sent while the load is still filling the view.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        w.Click(w.form->Button2);
        w.Click(w.form->Button1);
        QTabBar* tabs = w.form->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
        // The dialog must have outlived the Escape and the close, as its work is still going on.
        shown = shown && dialog->isVisible();
    });
    w.ShowPage(1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Page(), 1);
    // The whole text is there and page 1 is current, so neither the clicks nor the tab stopped the
    // load or left a part of it.
    EXPECT_EQ(w.ViewText(), Big("STAT_P", "# big"));
    EXPECT_EQ(w.ListItems().size(), 40000);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.dir.Read("pedstats.dat"), Big("STAT_P", "# big"));
    EXPECT_FALSE(w.form->Modified);
    EXPECT_TRUE(w.form->isVisible());
}

TEST(EditorProgress, ASaveShowsItsProgressAndEndsWhole)
{
    Editor w;
    w.dir.Write("handling.cfg", Big("CAR"));
    w.Open();
    w.form->close(); // Nothing to ask: closes
    Editor v;
    v.dir.Write("handling.cfg", Big("CAR"));
    v.progressDelay = 0;
    v.Open();
    v.Pick(0);
    v.Type(v.Field("b"), "5");
    v.Click(v.form->Button1);
    bool shown = false;
    // Queued after the load has ended, so the first event loop turn it can meet is the one inside
    // Save.
    During([&] {
        shown = ProgressShown() != nullptr;
        v.Click(v.form->Button3); // Exit, ignored meanwhile
    });
    v.Click(v.form->Button2);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(v.form->isVisible());
    EXPECT_FALSE(v.form->Modified);
    // The header with its break is 7 characters and "CAR0 5 v3" the other 9: the new value stands
    // in front of the third field, which is unchanged.
    EXPECT_EQ(v.dir.Read("handling.cfg").substr(0, 16), "; big\r\nCAR0 5 v3");
    EXPECT_TRUE(v.dialogs.Take().empty());
}

} // namespace
