// The grid writes only the fields it changes: lines of tabs, of columns
// aligned by runs of spaces, with spaces at their ends or fields past the
// columns, changed cell by cell, are saved byte for byte but for those
// fields' characters.

#include "tests/support/gridfixture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WriteCase {
    const char* what;
    std::string line;                               // ALPHA's, before BRAVO's line
    std::vector<std::pair<int, std::string>> cells; // grid column, value typed, in turn
    std::string saved;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.what;
}

class FieldWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(FieldWrite, ChangesOnlyTheFieldsTyped)
{
    const WriteCase& c = GetParam();
    Grid w;
    const std::string bravo = NumberLine("BRAVO", 1);
    w.dir.Write("handling.cfg", Crlf({"; cars", c.line, bravo}));
    w.Open();
    w.OpenGrid();
    for (const auto& [column, value] : c.cells) {
        w.ClickCell(0, column);
        if (!value.empty()) {
            w.TypeInCell(QString::fromStdString(value));
            continue;
        }
        // Emptied in its box.
        QTest::keyClick(w.View(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(w.dialogs.Take(), std::vector<ScriptedDialogs::Shown>{});
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", c.saved, bravo}));
}

INSTANTIATE_TEST_SUITE_P(
    GridFieldWrites, FieldWrite,
    testing::Values(WriteCase{"tabs", "ALPHA\t1250.0\t2.5\t3.5", {{1, "900.5"}, {3, "7"}}, "ALPHA\t900.5\t2.5\t7"},
                    WriteCase{"aligned: shorter and longer values keep the columns after them",
                              "ALPHA   1250.0   2.5     3.5   ",
                              {{1, "900.5"}, {2, "12.25"}},
                              "ALPHA   900.5    12.25   3.5   "},
                    WriteCase{"aligned: a run keeps one space", "ALPHA  1.5  2.5", {{1, "1250.125"}}, "ALPHA  1250.125 2.5"},
                    WriteCase{"a single space stays one", "ALPHA 1.5 2.5", {{1, "1250.0"}}, "ALPHA 1250.0 2.5"},
                    WriteCase{"a field the line lacks, after one space", "A  1  2 ", {{3, "7"}}, "A  1  2 7 "},
                    WriteCase{"the last value emptied, with what stood before it", "ALPHA\t1\t2\t", {{2, ""}}, "ALPHA\t1\t"},
                    WriteCase{"the name as the line holds it", "ALPHA;\t1", {{1, "2"}}, "ALPHA;\t2"}));

// Past the sheet's columns the line keeps its own bytes, tabs and all, and
// a value changed back is its old line again.
TEST(GridFieldWrites, WhatLiesPastTheColumnsAndAValueChangedBackStay)
{
    Grid w;
    const std::string alpha = "ALPHA\t" + NumberLine("", 3).substr(1) + "\tEXTRA  ; x ";
    w.dir.Write("handling.cfg", Crlf({"; cars", alpha}));
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 31);
    w.TypeInCell("1");
    w.ClickCell(0, 1);
    w.TypeInCell("1500");
    w.ClickCell(0, 1);
    w.TypeInCell("6.5");
    QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
    std::string saved = alpha;
    saved.replace(saved.find(" 96.5\t"), 6, " 1\t");
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", saved}));
}

// The grid counts a name's character in the line, where the list shows
// the name without its prefix: the message names that character.
TEST(GridFieldWrites, ANameNoByteStandsForIsNamedPastItsPrefix)
{
    Grid w;
    w.Open();
    w.ShowPage(1);
    w.TypeCharsInView(1, static_cast<int>(std::string("STAT_WALKER").size()), QString::fromUtf16(u"\u03A9"));
    const QString typed = w.Memo()->toPlainText(); // no bytes stand for it
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("5");
    EXPECT_EQ(
        w.dialogs.Take(),
        (std::vector<ScriptedDialogs::Shown>{
            {"inform", "Line 2 holds a character that cannot be written as one byte (U+03A9), so nothing was changed."}}));
    EXPECT_EQ(w.Memo()->toPlainText(), typed);
    w.DropEdit();
}

} // namespace
