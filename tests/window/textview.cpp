// The text view as the sheet's text: its line rules and its scroll range.

#include "editor/sheet/documenttext.h"
#include "editor/sheet/tablelayout.h"
#include "tests/support/breakcases.h"
#include "tests/support/windowfixture.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class Breaks : public testing::TestWithParam<BreakCase> {};

// The view's own line rules: an empty last block is the final break's. As
// the window has it, with its own layout, which puts a line in and takes it
// out again around a load.
TEST_P(Breaks, SplitAndWriteAsTheInMemoryTextDoes)
{
    const BreakCase& c = GetParam();
    QPlainTextEdit view;
    auto* doc = new QTextDocument(&view);
    doc->setDocumentLayout(new TableLayout(doc));
    view.setDocument(doc);
    DocumentText text(doc);
    text.SetText(c.in);
    ASSERT_EQ(text.Count(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < text.Count(); ++i)
        EXPECT_EQ(text.Get(i), c.lines[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_EQ(text.Text(), c.out);
    if (text.Count() > 0) {
        text.Put(0, "new");
        EXPECT_EQ(text.Text(), "new" + c.out.substr(c.lines[0].size()));
    }
}

INSTANTIATE_TEST_SUITE_P(TextView, Breaks, testing::ValuesIn(BreakCases));

// The view's scroll range reaches the end of its longest line, and grows
// with a line typed longer.
TEST(TextView, TheViewScrollsToTheEndOfItsLongestLine)
{
    Editor w;
    w.dir.Write("handling.cfg", Crlf({"; cars", "LONG " + std::string(300, '1'), Record("SHORT", 3)}));
    w.Open();
    QCoreApplication::processEvents();
    QScrollBar* across = w.Memo()->horizontalScrollBar();
    const int longest = across->maximum();
    EXPECT_GT(longest, 1000);
    w.TypeInView(2, 0, std::string(100, 'x') + std::string(300, 'y'));
    QCoreApplication::processEvents();
    EXPECT_GT(across->maximum(), longest);
}

} // namespace
