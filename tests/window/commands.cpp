// The entry commands: Modify, Copy, Paste, Exit, About and the close query.

#include "tests/support/windowfixture.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// One edit in one table. The whole file is given before and after, so a case also pins down every
// byte outside the edited line.
struct ModifyCase {
    const char* what;
    int page;
    std::string file; // written as the page's table
    // Place in the page's list, from 0. Comment lines are not counted: entry 1 of "; c, ONE, TWO,
    // THREE" is TWO.
    int entry;
    const char* control; // the value field changed
    std::string value;
    std::string saved; // the table on disk afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModifyCase. A failure then names the case instead of dumping the struct's bytes.
void PrintTo(const ModifyCase& c, std::ostream* os)
{
    *os << c.what;
}

class Modify : public testing::TestWithParam<ModifyCase> {};

// Goes the whole way from disk to disk. Button1 composes the picked entry's line anew from the
// fields and marks the form modified; only Button2 writes the table out. Comparing the file rather
// than the view also covers the line breaks and the bytes the other lines came with.
TEST_P(Modify, RewritesTheEntrysLineAndNothingElse)
{
    const ModifyCase& c = GetParam();
    Editor w;
    w.dir.Write(SheetSettings(c.page).file, c.file);
    w.Open();
    w.ShowPage(c.page);
    // Drops whatever opening and changing the page may have shown, so that the last check counts
    // only dialogs from the edit and the save.
    w.dialogs.Take();
    w.Pick(c.entry);
    w.Type(w.Field(c.control), c.value);
    w.Click(w.form->Button1);
    EXPECT_TRUE(w.form->Modified);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read(SheetSettings(c.page).file), c.saved);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// A car line holds 31 values, and each is written with one space after it, an empty one as that
// space alone. A line with two values filled therefore ends in 29 more spaces.
const std::string Spaces29(29, ' ');

// The expected lines follow from the number of columns. JAB has 8 values, so "2" and its space are
// followed by 7 spaces for the empty ones. A pedestrian's name is written with STAT_ in place of
// its first five characters, so PED01COP becomes STAT_COP. Tabs and runs of spaces turn into
// single spaces only in the edited line, and a last line without a break stays without one.
INSTANTIATE_TEST_SUITE_P(
    Commands, Modify,
    testing::Values(
        ModifyCase{"a car with tabs, tabs elsewhere kept", 0,
                   "; c\tx\r\nONE\ta2\ta3\r\n" + Record("TWO", 31, "t") + "\r\nTHREE\t1\t2\r\n", 1, "b", "1500",
                   "; c\tx\r\nONE\ta2\ta3\r\nTWO 1500 " + Values("t", 3, 32) + "\r\nTHREE\t1\t2\r\n"},
        ModifyCase{"a car line with tabs becomes single spaces", 0, "; c\r\nONE\t\ta2  a3\t \r\nTWO x\r\n", 0, "c", "9",
                   "; c\r\nONE a2 9 " + Spaces29 + "\r\nTWO x\r\n"},
        ModifyCase{"LF breaks become CR LF", 0, "; c\nA 1\nB 2\n", 1, "b", "5", "; c\r\nA 1\r\nB 5 " + Spaces29 + " \r\n"},
        ModifyCase{"a pedestrian gets STAT_ in front", 1, "# p\r\n" + Record("STAT_COP", 9, "p") + "\r\n", 0, "pj", "7",
                   "# p\r\nSTAT_COP " + Values("p", 2, 9) + "7 \r\n"},
        ModifyCase{"a pedestrian name without STAT_ gets it", 1, "# p\r\n" + Record("PED01COP", 9, "p") + "\r\n", 0, "pb",
                   "1", "# p\r\nSTAT_COP 1 " + Values("p", 3, 10) + "\r\n"},
        ModifyCase{"a weapon's fields past its last column are kept", 2, "# w\r\n" + Record("Stick", 22, "w") + " extra\r\n",
                   0, "ww", "0", "# w\r\nStick " + Values("w", 2, 21) + "0 w23 extra\r\n"},
        ModifyCase{"a fist-fight move", 3, "# f\r\nA 1\r\n" + Record("KICK", 8, "f") + "\r\n", 1, "fg", "KICK_B",
                   "# f\r\nA 1\r\nKICK f2 f3 f4 f5 f6 KICK_B f8 f9 \r\n"},
        ModifyCase{"a short car line keeps trailing empties", 0, "; c\r\nSMALL 1 2\r\n", 0, "b", "5",
                   "; c\r\nSMALL 5 2 " + Spaces29 + "\r\n"},
        ModifyCase{"every byte of another line survives", 0,
                   "; " + AllBytesButBreaks() + "\r\nONE 1\r\nTWO " + AllBytesButBreaks() + "\r\n", 0, "b", "2",
                   "; " + AllBytesButBreaks() + "\r\nONE 2 " + Spaces29 + " \r\nTWO " + AllBytesButBreaks() + "\r\n"},
        ModifyCase{"a file without a final break", 3, "# f\r\nJAB 1", 0, "fb", "2", "# f\r\nJAB 2        "}));

// The three flags are Modify, Copy and Paste, in that order. Paste needs both a picked entry and a
// copied line, so it goes off when either is gone.
TEST(Commands, ModifyCopyAndPasteAreDisabledWhileNothingIsPicked)
{
    Editor w;
    w.Open();
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.dialogs.Take().empty());

    w.Pick(0);
    EXPECT_EQ(Commands(w), (std::vector<bool>{true, true, false}));
    w.Click(w.form->Button5);
    EXPECT_EQ(Commands(w), (std::vector<bool>{true, true, true}));
    // The X lands after the first letter, so ALPHA becomes AXLPHA and the picked name is no longer
    // in the table.
    w.TypeInView(1, 1, "X"); // renamed: the pick goes, and with it the commands
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{false, false, false}));
    w.Pick(1);
    EXPECT_EQ(Commands(w), (std::vector<bool>{true, true, true})); // the copy is still there
}

// The buffer holds the copied line with its own name, and Paste puts the target's name in front of
// the values. The copied line and the lines around the target must stay as they were.
TEST(Commands, CopyAndPasteCarryValuesUnderTheTargetsName)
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
    // Values ends with a space and Record does not. The pasted line has that last space because it
    // is composed from its values, not taken over as text.
    EXPECT_EQ(w.ViewLine(2), "BRAVO " + Values("a", 2, 32));
    EXPECT_EQ(w.ViewLine(3), Record("SHORT", 18, "s"));
    EXPECT_EQ(w.Field("b")->text(), "a2");
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    EXPECT_EQ(w.form->cbCar->currentIndex(), 1);
    EXPECT_TRUE(w.form->Modified);

    // The paste left a change unsaved, so closing asks; the answer No keeps the window open and
    // close() returns false.
    w.dialogs.Answer({false});
    EXPECT_FALSE(w.form->close());
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, No by Return", "Exit without saving ?"}}));
}

// Even where source and target are the same entry, Paste writes the line anew: tabs and double
// spaces become single ones, and the 6 values missing of 9 are added as empty ones. That alters
// the text, so the form counts as modified.
TEST(Commands, PasteOntoTheCopiedEntryComposesItsLine)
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

// Coming back to the first page does not enable Paste again.
TEST(Commands, PasteIsDisabledAgainBySheetChange)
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
    // One answer for each question expected; an empty list means that none may be asked.
    std::vector<bool> answers;
    bool closes;
};

class Close : public testing::TestWithParam<CloseCase> {};

TEST_P(Close, AsksOnlyWithChanges)
{
    const CloseCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    if (c.changed)
        w.Click(w.form->Button1);
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    for (bool answer : c.answers)
        w.dialogs.Answer({answer});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.form->isVisible(), !c.closes);
    // A question too many or too few fails here.
    EXPECT_EQ(w.dialogs.Take().size(), c.answers.size());
    if (!c.closes) {
        EXPECT_TRUE(w.form->Modified);
        EXPECT_NE(w.ViewLine(1), Record("ALPHA", 31, "a")); // the change is still there
    }
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars); // nothing is saved on the way out
}

INSTANTIATE_TEST_SUITE_P(Commands, Close,
                         testing::Values(CloseCase{false, {}, true}, CloseCase{true, {true}, true},
                                         CloseCase{true, {false}, false}));

// Saving clears the modified state, so the close query has nothing to ask about.
TEST(Commands, AfterSaveClosingAsksNothing)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.form->close());
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Commands, AboutNamesTheAuthor)
{
    Editor w;
    w.Open();
    w.Click(w.form->Button4);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Plovik by the Plovik authors\r\nplovik@example.org"}}));
}

struct RefuseCase {
    const char* control;
    std::string value;
    std::vector<std::pair<const char*, std::string>> more; // further fields typed
    const char* caption;                                   // named in the message
};

class Refuse : public testing::TestWithParam<RefuseCase> {};

// A space, tab or line break inside a value would split it in two when the table is read again. An
// empty value before a filled one would vanish, since a run of spaces separates just once: without
// Dim.x, the value of Dim.y would be read in its place. Modify refuses the whole line with one
// message and leaves the view as it was.
TEST_P(Refuse, ModifyRefusesValuesThatWouldNotReadBack)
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

INSTANTIATE_TEST_SUITE_P(Commands, Refuse,
                         testing::Values(RefuseCase{"b", "12 5", {}, "Mass"}, RefuseCase{"af", "1\t2", {}, "RearLights"},
                                         RefuseCase{"ab", "1\n2", {}, "S.LowerLimit"}, RefuseCase{"c", "", {}, "Dim.x"},
                                         RefuseCase{"d", "", {{"f", "1 2"}}, "Dim.y"})); // the earlier column is named

// The paste and Modify are judged apart: the field may show a value that Modify then refuses.
struct BreakCase {
    const char* what;
    std::string clipboard;
    std::string shown; // in the field after the paste
    bool refused;      // by Modify
};

void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.what;
}

class PastedBreak : public testing::TestWithParam<BreakCase> {};

// A spreadsheet puts a line break after the cell it copies: pasted into a
// field, the value loses it. A break inside is still refused.
TEST_P(PastedBreak, OneLineBreakAtTheEndOfAPastedValueGoes)
{
    const BreakCase& c = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    QLineEdit* field = w.Field("n"); // MaxVelocity
    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(c.clipboard.data(), static_cast<qsizetype>(c.clipboard.size())));
    w.Type(field, "");
    // Paste is the key character for Ctrl+V, so the text takes the same way as a user's paste.
    Keys(field, QString::fromStdString(Paste));
    EXPECT_EQ(field->text().toStdString(), c.shown);
    EXPECT_TRUE(field->font().bold()); // not applied yet
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take().size(), c.refused ? 1u : 0u);
    // The field is column 14, so the values 2 to 13 before it and 15 to 32 after it must come
    // through unchanged.
    EXPECT_EQ(w.ViewLine(1),
              c.refused ? Record("ALPHA", 31, "a") : "ALPHA " + Values("a", 2, 13) + "205.0 " + Values("a", 15, 32));
}

INSTANTIATE_TEST_SUITE_P(Commands, PastedBreak,
                         testing::Values(BreakCase{"CR LF", "205.0\r\n", "205.0", false},
                                         BreakCase{"LF", "205.0\n", "205.0", false},
                                         BreakCase{"CR", "205.0\r", "205.0", false},
                                         BreakCase{"only one goes", "205.0\n\n", "205.0\n", true},
                                         BreakCase{"a break inside stays", "20\n5.0", "20\n5.0", true}));

// Every way text arrives in a field: the keys, a drop, the middle button.
TEST(Commands, ALineBreakAtTheEndGoesHoweverTheValueArrives)
{
    Editor w;
    w.Open();
    w.Pick(0);
    QLineEdit* field = w.Field("n");
    QGuiApplication::clipboard()->setText("205.0\n");
    w.Type(field, "");
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field->text().toStdString(), "205.0");

    // Each way brings a number of its own, so text left from the step before cannot pass for the
    // new value.
    w.Type(field, "");
    QMimeData dropped;
    dropped.setText("206.0\r\n");
    const QPointF at = field->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    // The events go straight to the field, the enter before the drop, in the order a real drag
    // delivers them.
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QCoreApplication::sendEvent(field, &drop);
    EXPECT_EQ(field->text().toStdString(), "206.0");

    if (!QGuiApplication::clipboard()->supportsSelection())
        return; // no selection to paste from on this platform
    QGuiApplication::clipboard()->setText("207.0\n", QClipboard::Selection);
    w.Type(field, "");
    QTest::mouseClick(field, Qt::MiddleButton);
    EXPECT_EQ(field->text().toStdString(), "207.0");
}

// Empty values are allowed here, unlike between filled ones, because no value follows that could
// move into their place. Columns 31 and 32 are each written as a single space, which gives the two
// spaces after the one that ends column 30.
TEST(Commands, EmptyValuesAtTheEndAreWritten)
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

} // namespace
