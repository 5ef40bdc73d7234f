// Finding text: Ctrl+F, F3 and Shift+F3.

#include "tests/support/windowfixture.h"

#include <gtest/gtest.h>

namespace {

// Ctrl+F asks for a text and selects it; F3 finds the next, Shift+F3 the
// one before, round past the ends.
TEST(Find, FindsForwardAndBackRoundTheEnds)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    QPlainTextEdit* memo = w.Memo();
    const auto selected = [&] {
        const QTextCursor cursor = memo->textCursor();
        return std::pair{cursor.blockNumber(), cursor.selectedText().toStdString()};
    };
    w.dialogs.AnswerText({"a3 "});
    QTest::keyClick(w.form->Button2, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"text", "Find in the text:"}}));
    EXPECT_EQ(selected(), (std::pair{1, std::string("a3 ")}));

    w.dialogs.AnswerText({"VO"});
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::pair{2, std::string("VO")}));
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_EQ(selected(), (std::pair{2, std::string("VO")})); // round to the only one
    w.dialogs.AnswerText({"s1"});
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    const int first = memo->textCursor().position();
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_GT(memo->textCursor().position(), first); // s10, after s1
    QTest::keyClick(memo, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(memo->textCursor().position(), first);
    EXPECT_FALSE(w.form->Modified);

    w.dialogs.AnswerText({"ZULU"});
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"text", "Find in the text:"},
                                                    {"text", "Find in the text:"},
                                                    {"text", "Find in the text:"},
                                                    {"inform", "\"ZULU\" is not in handling.cfg."}}));
}

} // namespace
