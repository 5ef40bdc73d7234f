// Taking over from the table compared with: their values, their line, an
// entry only there; each one undo step, nothing on disk before Save, and
// after it only the lines taken differ.

#include "editor/grid/gridmodel.h"
#include "tests/support/gridfixture.h"

#include <gtest/gtest.h>

namespace {

// Theirs: ALPHA's Mass differs, and a field past the columns; BRAVO's line
// holds two values only; ECHO and FOX are only there.
const std::string TheirAlpha = Composed("ALPHA", 3, {{2, "1500.0"}}) + "extra";
const std::string Theirs = Crlf({"; theirs", NumberLine("ECHO", 7), TheirAlpha, "BRAVO 2 3", NumberLine("CHARLIE", 2),
                                 NumberLine("DELTA", 5), NumberLine("FOX", 6)});

struct TakingOver : Grid {
    TakingOver() { dir.Write("theirs.cfg", Theirs); }

    void Compare()
    {
        Open();
        CompareInGrid();
    }
    // The window open already.
    void CompareInGrid()
    {
        OpenGrid();
        dialogs.AnswerFile({dir.PathOf("theirs.cfg")});
        QTest::keyClick(View(), Qt::Key_K, Qt::ControlModifier);
        dialogs.Take();
    }
    void Press(Qt::Key key)
    {
        Settle();
        QTest::keyClick(View(), key, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // One Ctrl+Z gives back what was, Ctrl+Shift+Z the take-over again.
    void ExpectOneUndoStep(const std::string& before)
    {
        const std::string after = ViewText();
        QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ViewText(), before);
        QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ViewText(), after);
    }
    void Save() { QTest::keyClick(View(), Qt::Key_S, Qt::ControlModifier); }
};

// Every entry deleted from the text while compared: the block is empty and
// the entry goes after the header, the table's final line break kept where
// it had one.
struct EmptiedBlock {
    int line;
    int column;
    int downs; // Shift+Down from there, then Delete
    std::string saved;
    friend void PrintTo(const EmptiedBlock& c, std::ostream* out) { *out << testing::PrintToString(c.saved); }
};

class AddEntryToAnEmptyBlock : public testing::TestWithParam<EmptiedBlock> {};

TEST_P(AddEntryToAnEmptyBlock, PutsItAfterTheHeader)
{
    const EmptiedBlock& c = GetParam();
    TakingOver w;
    w.Compare();
    w.TypeInView(c.line, c.column, Times(c.downs, ShiftDown) + Delete);
    ASSERT_EQ(w.ListItems().size(), 0);
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"ECHO", "ALPHA", "BRAVO", "CHARLIE", "DELTA", "FOX"}));
    w.Activate(w.window);
    w.ClickCell(5, 1);
    const std::string before = w.ViewText();
    w.Press(Qt::Key_E);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems(), QStringList{"FOX"});
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"FOX", "ECHO", "ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(0, 1));
    w.ExpectOneUndoStep(before);
    w.Save();
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(GridTakeOver, AddEntryToAnEmptyBlock,
                         testing::Values(EmptiedBlock{1, 0, 4, Crlf({"; cars", NumberLine("FOX", 6)})},
                                         EmptiedBlock{0, 6, 5, "; cars\r\n" + NumberLine("FOX", 6)}));

// The context menu holds the take-overs with their keys, enabled as the
// buttons are for the cell the right button pressed on, and an item chosen
// there acts as its button does.
TEST(GridTakeOver, TheContextMenuOffersTheTakeOversThatApply)
{
    TakingOver w;
    w.Compare();
    w.ClickCell(2, 1); // CHARLIE, the same there: no take-over applies
    // Pressed and let go on ALPHA's Mass, the menu asked for at once.
    const QPoint at = w.View()->visualRect(w.Model()->index(0, 1)).center();
    QTest::mouseClick(w.View()->viewport(), Qt::RightButton, {}, at);
    MenuItems shown = w.ChooseInMenu(0, 1, "Take theirs");
    const auto key = [](Qt::Key k) { return QKeySequence(Qt::CTRL | Qt::SHIFT | k).toString(QKeySequence::NativeText); };
    EXPECT_EQ(shown["Take theirs"].key, key(Qt::Key_T));
    EXPECT_EQ(shown["Take their line"].key, key(Qt::Key_L));
    EXPECT_EQ(shown["Add entry"].key, key(Qt::Key_E));
    EXPECT_TRUE(shown["Take theirs"].enabled);
    EXPECT_TRUE(shown["Take their line"].enabled);
    EXPECT_FALSE(shown["Add entry"].enabled);
    EXPECT_EQ(w.Cell(0, 1), "1500.0");
    EXPECT_EQ(w.Cell(0, 2), "9.5");
}

// A move and a command's key pressed together: the key meets the command
// as the move left it, though the window has not caught up between them.
struct KeysTogether {
    const char* command;
    bool editFirst; // ALPHA's Mass typed in first, for Put back
    int from;       // the row the keys start on, in Mass
    Qt::Key move;
    int moves;
    Qt::Key key; // with Ctrl+Shift
    std::string text;
    friend void PrintTo(const KeysTogether& c, std::ostream* out) { *out << c.command; }
};

class CommandKeyAfterAMove : public testing::TestWithParam<KeysTogether> {};

TEST_P(CommandKeyAfterAMove, MeetsTheCommandAsTheMoveLeftIt)
{
    const KeysTogether& c = GetParam();
    TakingOver w;
    w.Compare();
    if (c.editFirst) {
        w.ClickCell(0, 1);
        w.TypeInCell("1");
    }
    w.ClickCell(c.from, 1);
    for (int i = 0; i < c.moves; ++i)
        QTest::keyClick(w.View(), c.move);
    QTest::keyClick(w.View(), c.key, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.ViewText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    GridTakeOver, CommandKeyAfterAMove,
    testing::Values(KeysTogether{"Take theirs", false, 2, Qt::Key_Up, 2, Qt::Key_T,
                                 Crlf({"; cars", Edited("ALPHA", 3, {{2, "1500.0"}}), NumberLine("BRAVO", 1),
                                       NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)})},
                    KeysTogether{"Take their line", false, 2, Qt::Key_Up, 2, Qt::Key_L,
                                 Crlf({"; cars", TheirAlpha, NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2),
                                       NumberLine("DELTA", 5)})},
                    KeysTogether{"Add entry", false, 3, Qt::Key_Down, 1, Qt::Key_E, Numbers + Crlf({NumberLine("ECHO", 7)})},
                    KeysTogether{"Put back", true, 2, Qt::Key_Up, 2, Qt::Key_R, Numbers}));

// Values typed in the main window and not applied are not thrown away by
// the entry added becoming current: the grid's row moves, the pick stays.
TEST(GridTakeOver, AddEntryLeavesValuesTypedInTheMainWindow)
{
    TakingOver w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "777");
    w.CompareInGrid();
    w.ClickCell(5, 1); // FOX
    EXPECT_EQ(w.Field("b")->text(), "777");
    w.Press(Qt::Key_E);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems().size(), 5);
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(4, 1));
    EXPECT_EQ(w.Combo()->currentText(), "ALPHA");
    EXPECT_EQ(w.Field("b")->text(), "777");
}

// The entry added is the same as theirs, yet it stays in sight under
// "Only differences", as a row made the same does, and is current.
TEST(GridTakeOver, AddEntryKeepsTheEntryInSightUnderOnlyDifferences)
{
    TakingOver w;
    w.Compare();
    QTest::keyClick(w.View(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "ECHO", "FOX"}));
    w.ClickCell(3, 1);
    w.Press(Qt::Key_E);
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "FOX", "ECHO"}));
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(2, 1));
    EXPECT_EQ(w.Combo()->currentText(), "FOX");
}

} // namespace

TEST(GridTakeOver, TakeTheirsWritesEachDifferingCellAsACellEdit)
{
    TakingOver w;
    w.Compare();
    ASSERT_TRUE(w.Button("Take theirs"));
    EXPECT_FALSE(w.Button("Take theirs")->isEnabled()); // no differing cell selected
    w.ClickCell(0, 1);
    w.ClickCell(0, 4, Qt::ShiftModifier); // Mass and the same cells beside it
    EXPECT_TRUE(w.Button("Take theirs")->isEnabled());
    const std::string before = w.ViewText();
    w.Press(Qt::Key_T);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Cell(0, 1), "1500.0");
    EXPECT_FALSE(w.Differs(0, 1));
    EXPECT_FALSE(w.Button("Take theirs")->isEnabled());
    w.ExpectOneUndoStep(before);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
    w.Save();
    // Past the columns is no cell: "extra" is not taken.
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", Edited("ALPHA", 3, {{2, "1500.0"}}), NumberLine("BRAVO", 1),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
}

// Sorted by Mass, the rows are BRAVO, CHARLIE, ALPHA, DELTA. Of the cells
// selected, BRAVO's field 3 and ALPHA's field 4 differ; ALPHA's fields 2
// and 6 and DELTA's field 4 differ outside the selection and stay.
TEST(GridTakeOver, TakeTheirsTakesTheSelectedDifferencesEachFromItsOwnColumn)
{
    TakingOver w;
    w.dir.Write("theirs.cfg",
                Crlf({"; theirs", Composed("ALPHA", 3, {{2, "1500.0"}, {4, "7.5"}, {6, "0.25"}}),
                      Composed("BRAVO", 1, {{3, "9.0"}}), NumberLine("CHARLIE", 2), Composed("DELTA", 5, {{4, "4.4"}})}));
    w.Compare();
    w.ClickHeader(1);
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "DELTA"}));
    w.ClickCell(0, 2);
    w.ClickCell(2, 4, Qt::ShiftModifier);
    const std::string before = w.ViewText();
    w.Press(Qt::Key_T);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Cell(0, 2), "9.0");
    EXPECT_EQ(w.Cell(2, 3), "7.5");
    EXPECT_EQ(w.Cell(2, 1), "6.5");
    EXPECT_EQ(w.Cell(2, 5), "18.5");
    EXPECT_EQ(w.Cell(3, 3), "20.5");
    EXPECT_TRUE(w.Differs(2, 1));
    EXPECT_TRUE(w.Differs(3, 3));
    w.ExpectOneUndoStep(before);
    w.Save();
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", Edited("ALPHA", 3, {{4, "7.5"}}), Edited("BRAVO", 1, {{3, "9.0"}}),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
}

// Their BRAVO has no third value: taking it alone would leave a gap. The
// whole selection is refused, the cell named, and nothing changes.
TEST(GridTakeOver, ASelectionHoldingARefusedCellChangesNothingAndNamesIt)
{
    TakingOver w;
    w.Compare();
    w.ClickCell(0, 1);
    w.ClickCell(1, 3, Qt::ShiftModifier);
    const std::string before = w.ViewText();
    w.Press(Qt::Key_T);
    const auto shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "inform");
    EXPECT_EQ(shown[0].text, "\"Dim.y\" of BRAVO is empty while a later value is not. Fill it in, or empty the"
                             " values after it; nothing was changed.");
    EXPECT_EQ(w.ViewText(), before);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.Cell(0, 1), "6.5");
}

TEST(GridTakeOver, TakeTheirLineWritesTheirBytesPastTheColumnsToo)
{
    TakingOver w;
    w.Compare();
    w.ClickHeader(1);
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "DELTA", "FOX", "ECHO"}));
    w.ClickCell(1, 1); // CHARLIE: the same line there
    EXPECT_FALSE(w.Button("Take their line")->isEnabled());
    w.ClickCell(4, 1); // FOX: only there
    EXPECT_FALSE(w.Button("Take their line")->isEnabled());
    w.ClickCell(2, 2);
    EXPECT_TRUE(w.Button("Take their line")->isEnabled());
    const std::string before = w.ViewText();
    w.Press(Qt::Key_L);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewLine(1), TheirAlpha);
    EXPECT_EQ(w.Cell(2, 1), "1500.0");
    EXPECT_FALSE(w.Button("Take their line")->isEnabled());
    w.ExpectOneUndoStep(before);
    w.Save();
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", TheirAlpha, NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
}

TEST(GridTakeOver, AddEntryPutsTheLineAfterTheLastEntry)
{
    TakingOver w;
    w.dir.Write("handling.cfg", Numbers + Crlf({"", "; the end"}));
    w.Compare();
    ASSERT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOX"}));
    w.ClickCell(3, 1);
    EXPECT_FALSE(w.Button("Add entry")->isEnabled());
    w.ClickCell(5, 1); // FOX
    EXPECT_TRUE(w.Button("Add entry")->isEnabled());
    const std::string before = w.ViewText();
    QTest::mouseClick(w.Button("Add entry"), Qt::LeftButton);
    EXPECT_TRUE(w.dialogs.Take().empty());
    // A row of the table now, before ECHO, which is still only there.
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "FOX", "ECHO"}));
    EXPECT_EQ(w.Model()->EntryOf(4), 4);
    EXPECT_EQ(w.Model()->ThereOf(5), 0); // ECHO, their first entry
    // The entry added is the current one, here and in the main window.
    EXPECT_EQ(w.View()->currentIndex(), w.Model()->index(4, 1));
    EXPECT_EQ(w.Combo()->currentText(), "FOX");
    w.ExpectOneUndoStep(before);
    w.Save();
    EXPECT_EQ(w.dir.Read("handling.cfg"), Numbers + Crlf({NumberLine("FOX", 6)}) + Crlf({"", "; the end"}));
}
