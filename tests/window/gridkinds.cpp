// What each column holds, learned from the table: a value unlike the
// others of its column and a line short of values are marked in the grid,
// said in their tooltips and to screen readers, and counted in the status
// line, kept true as the table changes.

#include "editor/grid/gridmodel.h"
#include "editor/grid/gridstatus.h"
#include "tests/support/gridfixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

const std::string DimX = "Dim.x holds numbers with a decimal point, such as 1.5; 3,1 is not one";
const std::string Heavy = "Mass holds numbers with a decimal point, such as 1.5; heavy is not one";

struct Kinds : Grid {
    Kinds()
    {
        dir.Write("handling.cfg", KindCars);
        Open();
        OpenGrid();
    }
    bool Unlike(int row, int column) const { return Model()->index(row, column).data(GridModel::UnlikeRole).toBool(); }
    std::string Described(int row, int column) const
    {
        return Model()->index(row, column).data(Qt::AccessibleDescriptionRole).toString().toStdString();
    }
    std::string Problems() const
    {
        Settle();
        const auto* part = window->Status()->findChild<QLabel*>("Problems");
        return part && part->isVisible() ? part->text().toStdString() : std::string();
    }
};

TEST(GridKinds, AValueUnlikeItsColumnAndAShortLineAreMarkedAndCounted)
{
    Kinds w;
    const struct {
        int row, column;
        std::string tip;
    } marked[] = {{3, 2, DimX}, {11, 1, Heavy}, {6, 0, "2 of 31 values"}};
    for (const auto& m : marked) {
        SCOPED_TRACE(m.tip);
        EXPECT_TRUE(w.Unlike(m.row, m.column));
        EXPECT_EQ(w.TipOf(m.row, m.column), m.tip);
        EXPECT_EQ(w.Described(m.row, m.column), m.tip);
    }
    // The values around them, and the cells a short line has none for.
    for (const auto& [row, column] : {std::pair{0, 1}, {3, 1}, {3, 3}, {6, 1}, {6, 3}, {0, 0}, {0, 29}}) {
        EXPECT_FALSE(w.Unlike(row, column)) << row << ", " << column;
        EXPECT_EQ(w.TipOf(row, column), "") << row << ", " << column;
    }
    EXPECT_EQ(w.Problems(), "2 values unlike their columns, 1 line short of values (F8 goes to the next)");
}

// Each edit takes its line's old values away and adds the new ones: a mark
// comes and goes with its value, and a second word in 21 makes Mass a
// column of words, where nothing is marked.
TEST(GridKinds, TheMarksFollowEachEdit)
{
    Kinds w;
    w.ClickCell(11, 1);
    w.TypeInCell("1250.5");
    EXPECT_FALSE(w.Unlike(11, 1));
    EXPECT_EQ(w.Problems(), "1 value unlike its column, 1 line short of values (F8 goes to the next)");
    w.ClickCell(0, 1);
    w.dialogs.Answer({true});
    w.TypeInCell("light");
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_TRUE(w.Unlike(0, 1));
    EXPECT_EQ(w.Problems(), "2 values unlike their columns, 1 line short of values (F8 goes to the next)");
    w.ClickCell(1, 1);
    w.dialogs.Answer({true});
    w.TypeInCell("heavy");
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_FALSE(w.Unlike(0, 1));
    EXPECT_FALSE(w.Unlike(1, 1));
    EXPECT_EQ(w.Problems(), "1 value unlike its column, 1 line short of values (F8 goes to the next)");
    // The short line filled in the text, as a modder types it there.
    w.TypeInView(7, static_cast<int>(KindLine(7).size()), NumberLine("", 7).substr(NumberLine("", 7).find(" 28.5")));
    EXPECT_FALSE(w.Unlike(6, 0));
    EXPECT_EQ(w.Problems(), "1 value unlike its column (F8 goes to the next)");
}

// A cell unlike its column and changed says both, in that order, to the
// eye and to a screen reader.
TEST(GridKinds, EveryMarkOfACellIsInItsTooltip)
{
    Kinds w;
    w.ClickCell(0, 3);
    w.dialogs.AnswerOrCancel({Dialogs::Answer::No});
    w.TypeInCell("7,5");
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_TRUE(w.Marked(0, 3));
    EXPECT_TRUE(w.Unlike(0, 3));
    const std::string unlike = "Dim.y holds numbers with a decimal point, such as 1.5; 7,5 is not one";
    EXPECT_EQ(w.TipOf(0, 3), unlike + "\nchanged since the table was last saved; it was 4.5");
    EXPECT_EQ(w.Described(0, 3), unlike + "; changed since the table was last saved");
}

// What Take theirs and Put back write is what a table held: nothing is
// asked, and what does not fit is marked.
TEST(GridKinds, TakeTheirsAndPutBackMarkWithoutAsking)
{
    Kinds w;
    std::string theirs = KindCars;
    theirs.replace(theirs.find(NumberLine("CAR01", 1)), NumberLine("CAR01", 1).size(), Edited("CAR01", 1, {{4, "3,5"}}));
    w.dir.Write("theirs.cfg", theirs);
    w.dialogs.AnswerFile({w.dir.PathOf("theirs.cfg")});
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier);
    w.dialogs.Take();
    w.ClickCell(0, 3);
    Grid::Settle();
    QTest::keyClick(w.View(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.dialogs.Take(), std::vector<ScriptedDialogs::Shown>{});
    EXPECT_EQ(w.Cell(0, 3), "3,5");
    EXPECT_TRUE(w.Unlike(0, 3));

    w.ClickCell(3, 2);
    w.TypeInCell("3.1"); // fits: nothing asked
    EXPECT_FALSE(w.Unlike(3, 2));
    Grid::Settle();
    QTest::keyClick(w.View(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.dialogs.Take(), std::vector<ScriptedDialogs::Shown>{});
    EXPECT_EQ(w.Cell(3, 2), "3,1");
    EXPECT_TRUE(w.Unlike(3, 2));
}

} // namespace
