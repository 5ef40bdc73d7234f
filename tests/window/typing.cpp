// Typing in the text: it counts as a change, and the entry list and the pick
// follow every key.

#include "core/text/format/linelist.h"
#include "core/text/format/records.h"
#include "tests/support/windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(Typing, TypingInTheViewCountsAsAChange)
{
    Editor w;
    w.Open();
    EXPECT_FALSE(w.form->Modified);
    w.TypeInView(0, 1, "x");
    EXPECT_TRUE(w.form->Modified);
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, no Escape", "Save changes ?"}}));
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(0, 9), ";x cars\r\n");
}

TEST(Typing, LinesTypedInOrOutMoveTheEntries)
{
    Editor w;
    w.Open();
    w.Pick(1);
    w.TypeInView(1, 0, "NEW 1" + Return); // a line before ALPHA
    EXPECT_EQ(w.ListItems(), (QStringList{"NEW", "ALPHA", "BRAVO", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO"); // still picked, one row down
    EXPECT_EQ(w.Field("b")->text(), "b2");

    w.Pick(2);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(3).substr(0, 11), "BRAVO 5 b3 ");
    EXPECT_EQ(w.ViewLine(0), "; cars");

    w.TypeInView(1, 0, Return); // an empty line now ends the header... and the block
    EXPECT_EQ(w.form->HeaderCount, 2);
    EXPECT_EQ(w.ListItems().size(), 4);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

struct RetypeCase {
    const char* what;
    int line, column;
    std::string keys; // typed there; the line count stays
    QStringList list; // the entry list afterwards
    int picked;       // ALPHA's row afterwards, or -1
};

void PrintTo(const RetypeCase& c, std::ostream* os)
{
    *os << c.what;
}

class Retype : public testing::TestWithParam<RetypeCase> {};

// The list keeps naming the line each entry index writes to.
TEST_P(Retype, TheListFollowsTheText)
{
    const RetypeCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    w.TypeInView(c.line, c.column, c.keys);
    EXPECT_EQ(w.ListItems(), c.list);
    EXPECT_EQ(w.form->cbCar->currentIndex(), c.picked);
    EXPECT_EQ(w.Field("b")->text(), "a2");
    EXPECT_TRUE(w.form->Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, Retype,
    testing::Values(RetypeCase{"a name typed over", 1, 5, "X", {"ALPHAX", "BRAVO", "SHORT"}, -1},
                    RetypeCase{"a value typed over", 1, 7, "X", {"ALPHA", "BRAVO", "SHORT"}, 0},
                    RetypeCase{"an entry commented out ends the block", 2, 0, ";", {"ALPHA"}, 0},
                    RetypeCase{"the picked entry commented out", 1, 0, ";", {"BRAVO", "SHORT"}, -1},
                    // Its name is empty: the line now starts with a space.
                    RetypeCase{"the header typed into a record", 0, 1, Backspace, {"", "ALPHA", "BRAVO", "SHORT"}, 1}));

// ---- following typing ----------------------------------------------------------

// The header, the block and the list are what a full scan of the view finds,
// and a pick, while it lasts, is still on BRAVO's line.
void ExpectAsScanned(const Window& w, const std::string& what)
{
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
    int line, column; // where the cursor is put
    std::string keys; // then pressed; see Keys
};

struct TypingCase {
    const char* what;
    std::vector<Step> steps;
    bool keepsPick; // BRAVO is still picked after the steps
};

void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.what;
}

class Edits : public testing::TestWithParam<TypingCase> {};

const std::string Gapped = Crlf({"; cars", "", Record("ALPHA", 31, "a"), Record("BRAVO", 31, "b"),
                                 Record("CHARLIE", 31, "c"), "", Record("DELTA", 31, "d"), "; end"});
const int BravoEnd = static_cast<int>(Record("BRAVO", 31, "b").size());

// Typed into a real text view, every step of it undone and then redone.
TEST_P(Edits, TheListIsWhatAFullScanFindsAfterEveryKey)
{
    const TypingCase& c = GetParam();
    Editor w;
    w.dir.Write("handling.cfg", Gapped);
    w.Open();
    QGuiApplication::clipboard()->setText("P 1\nQ 2\nR 3\n");
    w.Pick(1);
    for (const Step& step : c.steps) {
        w.TypeInView(step.line, step.column, step.keys);
        ExpectAsScanned(w, std::string(c.what) + ", after " + step.keys);
    }
    EXPECT_EQ(w.form->cbCar->currentIndex() >= 0, c.keepsPick) << c.what;

    QTextDocument* doc = w.Memo()->document();
    int undos = 0;
    for (; doc->isUndoAvailable() && undos < 50; ++undos) {
        Keys(w.Memo(), QString::fromStdString(Undo));
        ExpectAsScanned(w, std::string(c.what) + ", undone");
    }
    EXPECT_EQ(w.ViewText(), Gapped) << c.what;
    for (int redos = 0; doc->isRedoAvailable() && redos < 50; ++redos) {
        Keys(w.Memo(), QString::fromStdString(Redo));
        ExpectAsScanned(w, std::string(c.what) + ", redone");
    }
    EXPECT_GT(undos, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Typing, Edits,
    testing::Values(
        TypingCase{"a line added and removed in the header", {{0, 6, Return + "; x"}, {1, 3, Times(4, Backspace)}}, true},
        TypingCase{"lines added and removed inside the block",
                   {{3, BravoEnd, Return + "NEW 1" + Return + "NEW 2"}, {4, 0, ShiftDown + ShiftDown + Backspace}},
                   true},
        TypingCase{"an empty line typed into the block, and removed", {{3, 0, Return}, {4, 0, Backspace}}, false},
        TypingCase{"an empty line typed after the pick ends the block there", {{3, BravoEnd, Return}}, true},
        TypingCase{"a comment character typed at an entry's start, and removed", {{4, 0, ";"}, {4, 1, Backspace}}, true},
        TypingCase{"the picked entry commented out", {{3, 0, ";"}}, false},
        TypingCase{"the line after the block made an entry, joining the next run", {{5, 0, "ECHO 1"}}, true},
        TypingCase{"the empty line after the block removed", {{5, 0, Delete}}, true},
        TypingCase{"a record line typed into the header", {{1, 0, "HEAD 1"}}, true},
        TypingCase{"a record line typed at the top ends the block there", {{0, 0, "TOP 1" + Return}}, false},
        TypingCase{"a header comment's character deleted", {{0, 0, Delete}}, false},
        TypingCase{"a paste over a selection of several lines", {{2, 0, ShiftDown + ShiftDown + ShiftEnd + Paste}}, false},
        TypingCase{"whole lines pasted between entries", {{3, 0, Paste}}, true},
        TypingCase{"two entries joined by Backspace", {{4, 0, Backspace}}, false},
        TypingCase{"the picked entry joined to the one above", {{3, 0, Backspace}}, false},
        TypingCase{"the picked entry split", {{3, 3, Return}}, false},
        TypingCase{
            "edits at the last line", {{8, 0, "LAST 1"}, {8, 6, Return + "MORE 2"}, {7, 5, Times(5, Backspace)}}, true},
        TypingCase{"the text emptied and typed again", {{0, 0, Times(8, ShiftDown) + Backspace + "A 1"}}, false}));

TEST(Typing, ARenameTypedInTheViewIsWhatModifyWrites)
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

TEST(Typing, LinesSwappedByPastingAreListedAsTheyStand)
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

TEST(Typing, TheListFollowsTypingAfterTheSheetIsReloaded)
{
    Editor w;
    w.Open();
    w.ShowPage(1);
    w.ShowPage(0);
    w.TypeInView(1, 0, "Z");
    EXPECT_EQ(w.ListItems().front(), "ZALPHA");
}

// Picked, a line added in the header, a new Mass typed, Modify: the entry
// that was picked is the one written.
TEST(Typing, ThePickStaysOnItsEntryWhileLinesAboveItComeAndGo)
{
    Editor w;
    w.Open();
    w.Pick(1);
    w.TypeInView(0, 6, Return + "; new comment");
    EXPECT_EQ(w.form->HeaderCount, 2);
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    w.Type(w.Field("b"), "1500");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(3), "BRAVO 1500 " + Values("b", 3, 32));

    w.TypeInView(1, 13, Times(14, Backspace)); // the comment line goes again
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
TEST(Typing, ThePickedLineDeletedLeavesNothingPicked)
{
    Editor w;
    w.Open();
    w.Pick(1);
    w.TypeInView(2, 0, ShiftDown + Backspace); // BRAVO's line selected and deleted
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(2), Record("SHORT", 18, "s"));
}

TEST(Typing, AFirstRecordTypedIntoAnEmptySheetIsNotPicked)
{
    Window w;
    w.Open();
    w.dialogs.Take();
    w.TypeInView(0, 0, "NEW 1");
    EXPECT_EQ(w.ListItems(), QStringList{"NEW"});
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
}

} // namespace
