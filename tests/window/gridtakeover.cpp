// Taking over from the table compared with: their values, their line, an
// entry only there; each one undo step, nothing on disk before Save, and
// after it only the lines taken differ.

#include "editor/grid/gridmodel.h"
#include "tests/support/gridfixture.h"

#include <QPushButton>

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
    QPushButton* Button(const QString& text) const
    {
        Settle();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text().startsWith(text + "  ("))
                return button;
        }
        return nullptr;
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
    EXPECT_FALSE(w.Model()->index(0, 1).data(GridModel::DiffersRole).toBool());
    EXPECT_FALSE(w.Button("Take theirs")->isEnabled());
    w.ExpectOneUndoStep(before);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1),
                                                NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)}));
    w.Save();
    // Past the columns is no cell: "extra" is not taken.
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", Composed("ALPHA", 3, {{2, "1500.0"}}), NumberLine("BRAVO", 1),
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
    EXPECT_NE(shown[0].text.find("BRAVO"), std::string::npos) << shown[0].text;
    EXPECT_EQ(w.ViewText(), before);
    EXPECT_EQ(w.Cell(0, 1), "6.5");
}

TEST(GridTakeOver, TakeTheirLineWritesTheirBytesPastTheColumnsToo)
{
    TakingOver w;
    w.Compare();
    w.ClickCell(2, 1); // CHARLIE: the same line there
    EXPECT_FALSE(w.Button("Take their line")->isEnabled());
    w.ClickCell(0, 2);
    EXPECT_TRUE(w.Button("Take their line")->isEnabled());
    const std::string before = w.ViewText();
    w.Press(Qt::Key_L);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ViewLine(1), TheirAlpha);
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
    w.Button("Add entry")->click();
    EXPECT_TRUE(w.dialogs.Take().empty());
    // A row of the table now, before ECHO, which is still only there.
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "FOX", "ECHO"}));
    EXPECT_EQ(w.Model()->EntryOf(4), 4);
    EXPECT_EQ(w.Model()->ThereOf(5), 0); // ECHO, their first entry
    w.ExpectOneUndoStep(before);
    w.Save();
    EXPECT_EQ(w.dir.Read("handling.cfg"), Numbers + Crlf({NumberLine("FOX", 6)}) + Crlf({"", "; the end"}));
}
