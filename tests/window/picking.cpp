// Picking an entry: its fields show its values, and its line is shown in the text.

#include "tests/support/windowfixture.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

TEST(Picking, PickingAnEntryFillsItsFields)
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

TEST(Picking, EachSheetShowsItsOwnColumns)
{
    Editor w;
    w.Open();
    const struct {
        int page;
        const char* first;
        const char* last;
    } cases[] = {{1, "p2", "p10"}, {2, "w2", "w22"}, {3, "f2", "f9"}};
    for (const auto& c : cases) {
        w.ShowPage(c.page);
        w.Pick(0);
        const std::vector<std::string> shown = w.FieldTexts(c.page);
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.last); // field 23 of the weapon is shown nowhere
    }
}

TEST(Picking, AValueTypedInTheViewShowsOnPicking)
{
    Editor w;
    w.Open();
    w.TypeInView(1, 6, "77");
    w.Pick(0);
    EXPECT_EQ(w.Field("b")->text(), "77a2");
}

// A table of many lines, an entry far down it.
struct Long : Window {
    Long()
    {
        std::vector<std::string> lines{"; cars"};
        for (int i = 0; i < 300; ++i)
            lines.push_back(Record("CAR" + std::to_string(i), 31));
        dir.Write("handling.cfg", Crlf(lines));
    }
};

// The line the fields show is in view and highlighted; the text cursor
// stays where it was, with nothing selected.
TEST(Picking, ThePickedEntrysLineIsShownInTheText)
{
    Long w;
    w.Open();
    w.Pick(250);
    QPlainTextEdit* memo = w.Memo();
    const int first = memo->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int rows = memo->viewport()->height() / memo->fontMetrics().height();
    EXPECT_LE(first, 251);
    EXPECT_GT(first + rows, 251);
    const QList<QTextEdit::ExtraSelection> highlight = memo->extraSelections();
    ASSERT_EQ(highlight.size(), 1);
    EXPECT_EQ(highlight[0].cursor.blockNumber(), 251);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    EXPECT_EQ(memo->textCursor().position(), 0);

    // Typing goes where the cursor is; the highlight moves with its line.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(w.ViewLine(0), "");
    EXPECT_EQ(memo->extraSelections().at(0).cursor.blockNumber(), 252);
    EXPECT_EQ(w.form->cbCar->currentText(), "CAR250");

    w.TypeInView(252, 0, ";"); // no entry now: no highlight
    EXPECT_TRUE(memo->extraSelections().isEmpty());
}

// Typing the first letters of a name in the closed list picks and shows it.
TEST(Picking, TypingANamesFirstLettersInTheListShowsIt)
{
    Editor w;
    w.Open();
    w.form->cbCar->setFocus();
    QTest::keyClicks(w.form->cbCar, "BR");
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO");
    EXPECT_EQ(w.Field("b")->text(), "b2");
    ASSERT_EQ(w.Memo()->extraSelections().size(), 1);
    EXPECT_EQ(w.Memo()->extraSelections().at(0).cursor.blockNumber(), 2);
    EXPECT_TRUE(w.form->Button1->isEnabled());
}

} // namespace
