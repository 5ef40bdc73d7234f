#include "breaks.h"
#include "catalogue.h"
#include "linelist.h"
#include "window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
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

const Shown NoCars{"inform", "handling.cfg does not exist"};
const Shown Incorrect{"inform", "Incorrect file"};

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
    std::string out;
    for (int i = from; i <= to; ++i)
        out += stem + std::to_string(i) + ' ';
    return out;
}

const std::string Cars = Crlf({"; cars", Record("ALPHA", 31, "a"), Record("BRAVO", 31, "b"), Record("SHORT", 18, "s")});
const std::string Peds = Crlf({"# peds", Record("STAT_WALKER", 9, "p"), Record("STAT_RUNNER", 9, "r")});
const std::string Weps = Crlf({"# weps", Record("Stick", 22, "w")});
const std::string Fits = Crlf({"# fits", Record("JAB", 8, "f")});

// A folder with all four tables.
struct Editor : Window {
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
    EXPECT_EQ(w.form->windowTitle(), "Plovik v2.2");
}

TEST(Editor, AFolderWithoutTheFileGivesTwoMessagesAndAnEmptyPage)
{
    Window w;
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{NoCars, Incorrect}));
    EXPECT_EQ(w.ViewText(), "");
    EXPECT_TRUE(w.ListItems().isEmpty());
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    EXPECT_TRUE(w.dialogs.Take().empty());

    w.dir.Write("weapon.dat", Weps);
    w.ShowPage(2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems(), QStringList{"Stick"});
}

TEST(Editor, AFirstFileThatCannotBeReadStopsTheWindow)
{
    Window w;
    w.dir.MakeUnreadable("handling.cfg");
    EXPECT_THROW(w.Open(), std::exception);
}

TEST(Editor, FocusMovesInTheDesignsOrder)
{
    Editor w;
    w.Open();
    std::vector<std::string> chain;
    QWidget* widget = w.form->Button1;
    do {
        const bool tabBarPart = qobject_cast<QTabBar*>(widget) || qobject_cast<QTabBar*>(widget->parentWidget());
        if (!tabBarPart && !widget->objectName().isEmpty() && widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != w.form->Button1 && chain.size() < 40);
    const std::vector<std::string> want = {
        "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "PageControl1", "Memo1", "cbCar",
        "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "o", "p", "q", "r", "s",
        "x", "y", "l", "m", "t", "u", "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae"};
    EXPECT_EQ(chain, want);
}

// ---- switching sheets ------------------------------------------------------

TEST(Editor, EverySwitchReloadsFromDiskAndKeepsTheFields)
{
    Editor w;
    w.Open();
    w.Pick(1);
    const std::vector<std::string> shown = w.FieldTexts(0);
    EXPECT_EQ(shown.front(), "b2");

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
    w.ShowPage(3);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    w.ShowPage(0);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Editor, AFailedSaveDuringASwitchStaysOnTheSheetItCouldNotSave)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    const std::string changed = w.ViewText();
    w.dialogs.Answer({true});
    {
        FileSizeLimit limit(10);
        w.ShowPage(2);
    }
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, "error");
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewText(), changed);
    EXPECT_TRUE(w.form->Button6->isEnabled()); // still on the sheet that was copied from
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
    for (int i = 2; i <= 32; ++i)
        want.push_back("a" + std::to_string(i));
    EXPECT_EQ(w.FieldTexts(0), want);

    w.Pick(2); // 18 values: the rest are emptied
    const std::vector<std::string> shown = w.FieldTexts(0);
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

TEST(Editor, AValueTypedInTheViewShowsOnPicking)
{
    Editor w;
    w.Open();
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
    w.dialogs.Take();
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.saved) << c.what;
    EXPECT_TRUE(w.dialogs.Take().empty());
}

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
    QFile::remove(w.dir.PathOf("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_EQ(w.dir.Read("data/handling.cfg"), "; other\r\nX 1\r\n");
    EXPECT_TRUE(w.form->Modified);
}

TEST(Editor, LoadsFromTheDataFolder)
{
    Window w;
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

    // Told once by Save; the switch still lets the change go.
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask", "Save changes ?"}, NoCars}));
    EXPECT_FALSE(w.form->Modified);
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
}

TEST(Editor, ASheetThatWasNeverReadIsNeverWritten)
{
    Window w;
    w.Open();
    w.dialogs.Take();
    w.TypeInView(0, 0, "TYPED 1");
    EXPECT_TRUE(w.form->Modified);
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
    w.dir.MakeUnreadable("weapon.dat");
    w.ShowPage(2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_EQ(w.form->FileName, "weapon.dat");
    EXPECT_EQ(w.ViewText(), "");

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
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(0, 9), ";x cars\r\n");
}

TEST(Editor, LinesTypedInOrOutMoveTheEntries)
{
    Editor w;
    w.Open();
    w.Pick(1);
    w.TypeInView(1, 0, "NEW 1\n"); // a line before ALPHA
    EXPECT_EQ(w.ListItems(), (QStringList{"NEW", "ALPHA", "BRAVO", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(w.Field("b")->text(), "b2");

    w.Pick(2);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(3).substr(0, 11), "BRAVO 5 b3 ");
    EXPECT_EQ(w.ViewLine(0), "; cars");

    w.TypeInView(1, 0, "\n"); // an empty line now ends the header... and the block
    EXPECT_EQ(w.form->HeaderCount, 2);
    EXPECT_EQ(w.ListItems().size(), 4);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

struct RetypeCase {
    const char* what;
    int line, column;
    std::string keys;           // typed there; the line count stays
    QStringList list;           // the entry list afterwards
};

class EditorRetype : public testing::TestWithParam<RetypeCase> {};

// The list keeps naming the line each entry index writes to.
TEST_P(EditorRetype, TheListFollowsTheText)
{
    const RetypeCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    w.TypeInView(c.line, c.column, c.keys);
    EXPECT_EQ(w.ListItems(), c.list) << c.what;
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1) << c.what;
    EXPECT_EQ(w.Field("b")->text(), "a2") << c.what;
    EXPECT_TRUE(w.form->Modified);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorRetype, testing::Values(
    RetypeCase{"a name typed over", 1, 5, "X", {"ALPHAX", "BRAVO", "SHORT"}},
    RetypeCase{"an entry commented out ends the block", 2, 0, ";", {"ALPHA"}},
    // Its name is empty: the line now starts with a space.
    RetypeCase{"the header typed into a record", 0, 1, "\b", {"", "ALPHA", "BRAVO", "SHORT"}}));

TEST(Editor, ARenameTypedInTheViewIsWhatModifyWrites)
{
    Editor w;
    w.Open();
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
    cursor.insertText(QString::fromStdString(Record("BRAVO", 31, "b") + "\n" + Record("ALPHA", 31, "a")));
    EXPECT_EQ(w.ListItems(), (QStringList{"BRAVO", "ALPHA", "SHORT"}));
    w.Pick(1);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", Record("BRAVO", 31, "b"), "ALPHA " + Values("a", 2, 32), Record("SHORT", 18, "s")}));
}

TEST(Editor, TheListFollowsTypingAfterTheSheetIsReloaded)
{
    Editor w;
    w.Open();
    w.ShowPage(1);
    w.ShowPage(0);
    w.TypeInView(1, 0, "Z");
    EXPECT_EQ(w.ListItems().front(), "ZALPHA");
}

TEST(Editor, ACharacterNoByteStandsForIsRefusedNotSavedAsAQuestionMark)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("c"), "1");
    w.Field("c")->insert(QString(QChar(0x20AC)));
    w.Click(w.form->Button1);
    std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("\"Dim.x\""), std::string::npos) << shown[0].text;
    EXPECT_EQ(w.ViewText(), Cars);

    // Shift+Return in the view gives a line separator, which no byte stands for.
    w.form->Memo1->setFocus();
    QTextCursor cursor(w.form->Memo1->document()->findBlockByNumber(2));
    w.form->Memo1->setTextCursor(cursor);
    QTest::keyClick(w.form->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    w.Click(w.form->Button2);
    shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_NE(shown[0].text.find("Line 3"), std::string::npos) << shown[0].text;
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
}

// ---- errors inside handlers ------------------------------------------------------

TEST(Editor, AnErrorInAHandlerIsShownAndTheEditorGoesOn)
{
    Editor w;
    w.Open();
    w.dir.MakeUnreadable("fistfite.dat");
    w.ShowPage(3);
    EXPECT_EQ(w.dialogs.Take().at(0).kind, "error");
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
    int line;              // the line that must change
    std::string want;      // ... into this
};

class EditorModify : public testing::TestWithParam<ModifyCase> {};

TEST_P(EditorModify, RewritesTheEntrysLineAndNothingElse)
{
    const ModifyCase& c = GetParam();
    Editor w;
    w.dir.Write(SheetSettings(c.page).file, c.file);
    w.Open();
    w.ShowPage(c.page);
    w.dialogs.Take();
    w.Pick(c.entry);
    w.Type(w.Field(c.control), c.value);
    w.Click(w.form->Button1);
    EXPECT_TRUE(w.form->Modified);
    w.Click(w.form->Button2);

    LineList want(c.file);
    want.Put(c.line, c.want);
    EXPECT_EQ(w.dir.Read(SheetSettings(c.page).file), NormaliseBreaks(want.Text())) << c.what;
    EXPECT_TRUE(w.dialogs.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorModify, testing::Values(
    ModifyCase{"a car with tabs, tabs elsewhere kept", 0,
               "; c\tx\r\nONE\ta2\ta3\r\n" + Record("TWO", 31, "t") + "\r\nTHREE\t1\t2\r\n", 1, "b", "1500", 2,
               "TWO 1500 " + Values("t", 3, 32)},
    ModifyCase{"a car line with tabs becomes single spaces", 0,
               "; c\r\nONE\t\ta2  a3\t \r\nTWO x\r\n", 0, "c", "9", 1, "ONE a2 9 " + std::string(29, ' ')},
    ModifyCase{"a pedestrian gets STAT_ in front", 1,
               "# p\r\n" + Record("STAT_COP", 9, "p") + "\r\n", 0, "pj", "7", 1, "STAT_COP " + Values("p", 2, 9) + "7 "},
    ModifyCase{"a pedestrian name without STAT_ gets it", 1,
               "# p\r\n" + Record("PED01COP", 9, "p") + "\r\n", 0, "pb", "1", 1, "STAT_COP 1 " + Values("p", 3, 10)},
    ModifyCase{"a weapon's 23rd field is dropped", 2,
               "# w\r\n" + Record("Stick", 22, "w") + " extra\r\n", 0, "ww", "0", 1, "Stick " + Values("w", 2, 21) + "0 "},
    ModifyCase{"a fist-fight move", 3,
               "# f\r\nA 1\r\n" + Record("KICK", 8, "f") + "\r\n", 1, "fg", "KICK_B", 2,
               "KICK f2 f3 f4 f5 f6 KICK_B f8 f9 "},
    ModifyCase{"a short car line keeps trailing empties", 0,
               "; c\r\nSMALL 1 2\r\n", 0, "b", "5", 1, "SMALL 5 2 " + std::string(29, ' ')},
    ModifyCase{"every byte of another line survives", 0,
               "; " + AllBytesButBreaks() + "\r\nONE 1\r\nTWO " + AllBytesButBreaks() + "\r\n", 0, "b", "2", 1,
               "ONE 2 " + std::string(30, ' ')},
    ModifyCase{"a file without a final break", 3, "# f\r\nJAB 1", 0, "fb", "2", 1, "JAB 2 " + std::string(7, ' ')}));

TEST(Editor, ModifyCopyAndPasteWithNothingSelectedDoNothing)
{
    Editor w;
    w.Open();
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    EXPECT_FALSE(w.form->Button6->isEnabled());
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Editor, CopyAndPasteCarryValuesUnderTheTargetsName)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button5);
    EXPECT_TRUE(w.form->Button6->isEnabled());
    EXPECT_EQ(w.form->CopyBuffer, Record("ALPHA", 31, "a"));
    EXPECT_FALSE(w.form->Modified);

    w.Pick(1);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.ViewLine(1), Record("ALPHA", 31, "a"));
    EXPECT_EQ(w.ViewLine(2), "BRAVO " + Values("a", 2, 32));
    EXPECT_EQ(w.ViewLine(3), Record("SHORT", 18, "s"));
    EXPECT_EQ(w.Field("b")->text(), "a2");
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    EXPECT_EQ(w.form->cbCar->currentIndex(), 1);
    EXPECT_TRUE(w.form->Modified);

    w.dialogs.Answer({false});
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
    EXPECT_FALSE(w.form->Button6->isEnabled());
    EXPECT_FALSE(w.form->Modified);
}

struct CloseCase {
    bool changed;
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
    EXPECT_NE(shown[0].text.find(std::string("\"") + c.caption + "\""), std::string::npos) << shown[0].text;
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_FALSE(w.form->Modified);
}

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
    w.dialogs.Take();
    w.ShowPage(2);
    w.Pick(0);
    w.Type(w.Field("wb"), "CHANGED");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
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
    ASSERT_TRUE(QDir(w.dir.Path()).mkdir("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isDir());
    EXPECT_TRUE(QDir(w.dir.PathOf("handling.cfg")).isEmpty());
    w.dialogs.Answer({false});
    ExpectUsable(w);
}

struct OddFileCase {
    const char* what;
    Needs need;
    void (*make)(const TempFolder& dir);
};

class EditorOddFile : public testing::TestWithParam<OddFileCase> {};

// A FIFO or a device would block or never end a read: neither counts as the file.
TEST_P(EditorOddFile, IsTakenAsMissingAndLeftAlone)
{
    SKIP_WITHOUT(GetParam().need);
    Editor w;
    QFile::remove(w.dir.PathOf("handling.cfg"));
    GetParam().make(w.dir);
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{NoCars, Incorrect}));
    w.TypeInView(0, 0, "X 1");
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take().size(), 1u); // not read, so not saved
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
        ASSERT_EQ(symlink("gone.cfg", dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);
#endif
    }}));

struct ContentCase {
    const char* what;
    std::string file;
    bool incorrect;
};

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
        w.Pick(0);
        w.Pick(w.form->cbCar->count() - 1);
    }
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), NormaliseBreaks(c.file)) << c.what;
    ExpectUsable(w);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorContent, testing::Values(
    ContentCase{"empty", "", true},
    ContentCase{"comments only", "; a\r\n; b\r\n", true},
    ContentCase{"empty lines only", "\r\n\n\r", true},
    ContentCase{"NUL bytes", std::string("; h\0x\r\nA\0B 1\0 2\r\n\0\0\0\r\n", 23), false},
    ContentCase{"a line of several megabytes", "; h\r\nBIG " + std::string(6 << 20, '7') + " 1\r\nSMALL 2\r\n", false}));

TEST(EditorFault, ModifyNextToAHugeLineAndALineWithNulBytes)
{
    Editor w;
    const std::string huge = "BIG " + std::string(4 << 20, 'x') + " 2";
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
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isSymLink());
    EXPECT_EQ(w.dir.Read("mods/handling.cfg").substr(0, 18), "; cars\r\nALPHA 1 a3");
    ExpectUsable(w);
}

} // namespace
