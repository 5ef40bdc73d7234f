// A value unlike its column is asked about once, before anything changes,
// whether typed into a cell, filled into many or pasted as a block: a
// number with a decimal comma where the column holds numbers with a point
// offers its point form; Cancel writes nothing and keeps what was typed.
// A pasted value that reads as the same number as its cell's changes
// nothing.

#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

namespace {

using Answer = Dialogs::Answer;
using Shown = ScriptedDialogs::Shown;

// KindCars with CAR01's and CAR02's values changed, as the grid writes them.
std::string CarsWith(const std::map<int, std::string>& one, const std::map<int, std::string>& two = {})
{
    std::string cars = KindCars;
    for (const auto& [n, values] : {std::pair{1, one}, std::pair{2, two}}) {
        const std::string name = n == 1 ? "CAR01" : "CAR02";
        cars.replace(cars.find(NumberLine(name, n)), NumberLine(name, n).size(), Edited(name, n, values));
    }
    return cars;
}

struct QuestionCase {
    const char* what;
    std::function<void(Grid&)> enter; // with the grid's first cell current
    Shown asked;
    std::optional<Answer> orCancel; // the answer; none: a question of two answers
    bool yes = false;               // the answer to one of two
    std::string written;            // the table after Save; KindCars: nothing
    QString typed = {};             // left in the cell's box; empty: none
};

void PrintTo(const QuestionCase& c, std::ostream* os)
{
    *os << c.what;
}

class Question : public testing::TestWithParam<QuestionCase> {};

TEST_P(Question, IsAskedOnceAndItsAnswerWrites)
{
    const QuestionCase& c = GetParam();
    Grid w;
    w.dir.Write("handling.cfg", KindCars);
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    if (c.orCancel)
        w.dialogs.AnswerOrCancel({*c.orCancel});
    else
        w.dialogs.Answer({c.yes});
    c.enter(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{c.asked});
    const QWidget* focus = QApplication::focusWidget();
    const auto* box = qobject_cast<const QLineEdit*>(focus);
    if (c.typed.isEmpty()) {
        EXPECT_EQ(focus, w.View());
    } else {
        ASSERT_TRUE(box && w.View()->isAncestorOf(box)) << "no cell's box is open";
        EXPECT_EQ(box->text(), c.typed);
        w.DropEdit();
    }
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.written);
}

void TypeInDimX(Grid& w, const QString& value)
{
    w.ClickCell(0, 2);
    w.TypeInCell(value);
}

// Dim.x and Dim.y of CAR01 and CAR02, filled by Ctrl+Return.
void FillDims(Grid& w, const QString& value)
{
    w.ClickCell(0, 2);
    w.ClickCell(1, 3, Qt::ShiftModifier);
    w.TypeInCell(value, Qt::Key_Return, Qt::ControlModifier);
}

// At CAR01's Dim.x: two rows of two cells, one of each kind of question.
void PasteBlock(Grid& w)
{
    QGuiApplication::clipboard()->setText("3,1\theavy\r\n8,8\t1.5\r\n");
    w.ClickCell(0, 2);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
}

const Shown CommaCell{"ask or cancel",
                      "3,1 in Dim.x of CAR01: the other values there are numbers with a point. Write 3.1 ?"};
const Shown HeavyCell{"ask, No by Return",
                      "heavy in Mass of CAR01: Mass holds numbers with a decimal point, such as 1.5; heavy is not one."
                      " Write it as typed ?"};
const Shown FilledDims{"ask or cancel",
                       "4 values are unlike the other values of their columns: 2,5 in Dim.x of CAR01, 2,5 in Dim.y of"
                       " CAR01, 2,5 in Dim.x of CAR02 and 1 more. Write the numbers with a decimal comma with a point"
                       " instead, and the others as typed ? No writes every one as typed."};
const Shown PastedBlock{"ask or cancel",
                        "3 values are unlike the other values of their columns: 3,1 in Dim.x of CAR01, heavy in Dim.y of"
                        " CAR01, 8,8 in Dim.x of CAR02. Write the numbers with a decimal comma with a point instead, and"
                        " the others as pasted ? No writes every one as pasted."};

INSTANTIATE_TEST_SUITE_P(
    GridQuestions, Question,
    testing::Values(QuestionCase{"a cell, Yes: the point form", [](Grid& w) { TypeInDimX(w, "3,1"); }, CommaCell,
                                 Answer::Yes, false, CarsWith({{3, "3.1"}})},
                    QuestionCase{"a cell, No: as typed", [](Grid& w) { TypeInDimX(w, "3,1"); }, CommaCell, Answer::No, false,
                                 CarsWith({{3, "3,1"}})},
                    QuestionCase{"a cell, Cancel: nothing, and the box keeps it", [](Grid& w) { TypeInDimX(w, "3,1"); },
                                 CommaCell, Answer::Cancel, false, KindCars, "3,1"},
                    QuestionCase{"a word, Yes: as typed", [](Grid& w) { w.TypeInCell("heavy"); }, HeavyCell, std::nullopt,
                                 true, CarsWith({{2, "heavy"}})},
                    QuestionCase{"a word, No: nothing, and the box keeps it", [](Grid& w) { w.TypeInCell("heavy"); },
                                 HeavyCell, std::nullopt, false, KindCars, "heavy"},
                    QuestionCase{"a fill, Yes: the point forms", [](Grid& w) { FillDims(w, "2,5"); }, FilledDims,
                                 Answer::Yes, false, CarsWith({{3, "2.5"}, {4, "2.5"}}, {{3, "2.5"}, {4, "2.5"}})},
                    QuestionCase{"a fill, No: as typed", [](Grid& w) { FillDims(w, "2,5"); }, FilledDims, Answer::No, false,
                                 CarsWith({{3, "2,5"}, {4, "2,5"}}, {{3, "2,5"}, {4, "2,5"}})},
                    QuestionCase{"a fill, Cancel: nothing", [](Grid& w) { FillDims(w, "2,5"); }, FilledDims, Answer::Cancel,
                                 false, KindCars, "2,5"},
                    QuestionCase{"a block, Yes: the commas' point forms, the rest as pasted", PasteBlock, PastedBlock,
                                 Answer::Yes, false, CarsWith({{3, "3.1"}, {4, "heavy"}}, {{3, "8.8"}, {4, "1.5"}})},
                    QuestionCase{"a block, No: as pasted", PasteBlock, PastedBlock, Answer::No, false,
                                 CarsWith({{3, "3,1"}, {4, "heavy"}}, {{3, "8,8"}, {4, "1.5"}})},
                    QuestionCase{"a block, Cancel: nothing", PasteBlock, PastedBlock, Answer::Cancel, false, KindCars}));

// A value that fits, a cell left as it was and a column of words ask
// nothing.
TEST(GridQuestions, NothingIsAskedOfWhatFits)
{
    Grid w;
    w.dir.Write("handling.cfg", KindCars);
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("1500"); // a whole number, in a column of numbers with a point
    w.ClickCell(3, 2);
    QTest::keyClick(w.View(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // 3,1 left as it was
    QCoreApplication::processEvents();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{});
    EXPECT_EQ(w.Cell(0, 1), "1500");
    EXPECT_EQ(w.Cell(3, 2), "3,1");

    // Four cars are too few for a column to hold a kind.
    Grid few;
    few.Open();
    few.OpenGrid();
    few.ClickCell(0, 1);
    few.TypeInCell("heavy");
    EXPECT_EQ(few.dialogs.Take(), std::vector<Shown>{});
    EXPECT_EQ(few.Cell(0, 1), "heavy");
}

struct RoundTripCase {
    const char* what;
    int column;      // of CAR01's, whose value is set first
    std::string now; // in the table
    QString pasted;
    bool kept; // the cell's text stays, and the table is unchanged
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.what;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// As a spreadsheet gives a copied cell back: the same number written
// otherwise keeps the cell's text, and is no change.
TEST_P(RoundTrip, KeepsTheCellsTextForTheSameNumber)
{
    const RoundTripCase& c = GetParam();
    const std::string table = CarsWith({{c.column + 1, c.now}});
    Grid w;
    w.dir.Write("handling.cfg", table);
    w.Open();
    w.OpenGrid();
    QGuiApplication::clipboard()->setText(c.pasted + "\r\n");
    w.ClickCell(0, c.column);
    QTest::keyClick(w.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{});
    EXPECT_EQ(w.Cell(0, c.column), (c.kept ? QString::fromStdString(c.now) : c.pasted).toStdString());
    EXPECT_EQ(w.form->Modified, !c.kept);
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.kept ? table : CarsWith({{c.column + 1, c.pasted.toStdString()}}));
}

INSTANTIATE_TEST_SUITE_P(GridQuestions, RoundTrip,
                         testing::Values(RoundTripCase{"3452 onto 3452.0", 1, "3452.0", "3452", true},
                                         RoundTripCase{"8 onto 8.0", 2, "8.0", "8", true},
                                         RoundTripCase{"1.50 onto 1.5", 2, "1.5", "1.50", true},
                                         RoundTripCase{"3452,0 onto 3452.0, asking nothing", 1, "3452.0", "3452,0", true},
                                         RoundTripCase{"another number", 1, "3452.0", "3452.5", false},
                                         // ABS (field 20) holds codes, here numbers with a point.
                                         RoundTripCase{"never in a column of codes", 19, "20.5", "20.50", false}));

} // namespace
