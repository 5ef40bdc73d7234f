// The keyboard: the focus order of the page and the window, and where the
// focus starts.

#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// The focus widget's object name; the tab bar stands for its
// tab control.
std::string FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "(none)";
    if (qobject_cast<QTabBar*>(focus))
        return "PageControl1";
    return focus->objectName().toStdString();
}

// Presses the key in the focus widget until the focus comes back to where
// it started, and gives the names it went through.
std::vector<std::string> Walk(Qt::KeyboardModifiers modifiers)
{
    const std::string start = FocusName();
    std::vector<std::string> walk{start};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        if (FocusName() == start)
            return walk;
        walk.push_back(FocusName());
    }
    ADD_FAILURE() << "the focus never came back to " << start;
    return walk;
}

struct FocusCase {
    int page;
    bool picked;                    // an entry is picked: Modify and Copy are enabled
    std::vector<std::string> page_; // the page's own order, from its text view on
};

void PrintTo(const FocusCase& c, std::ostream* os)
{
    *os << "page " << c.page << (c.picked ? ", picked" : "");
}

class Page : public testing::TestWithParam<FocusCase> {};

// Tab goes from the text view through the list and every value field, then
// the window's buttons that can act and the tab bar; Shift+Tab goes back.
TEST_P(Page, TabWalksThePageAndTheWindowInTheirFixedOrder)
{
    const FocusCase& c = GetParam();
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.ShowPage(c.page);
    if (c.picked)
        w.Pick(0);
    QTest::mouseClick(w.Memo()->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.Memo());

    std::vector<std::string> want = c.page_;
    if (c.picked)
        want.insert(want.end(), {"Button1", "Button2", "Button3", "Button4", "Button5"});
    else
        want.insert(want.end(), {"Button2", "Button3", "Button4"});
    want.push_back("PageControl1");
    EXPECT_EQ(Walk({}), want);

    std::vector<std::string> back{want.front()};
    back.insert(back.end(), want.rbegin(), want.rend() - 1);
    EXPECT_EQ(Walk(Qt::ShiftModifier), back);
    EXPECT_EQ(w.Page(), c.page);
    EXPECT_FALSE(w.form->Modified); // no tab was typed anywhere
}

INSTANTIATE_TEST_SUITE_P(
    Focus, Page,
    testing::Values(FocusCase{0, false, {"Memo1", "cbCar", "b", "c", "d",  "e", "f",  "g",  "h",  "i",  "j",
                                         "k",     "n",     "o", "p", "q",  "r", "s",  "x",  "y",  "l",  "m",
                                         "t",     "u",     "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae"}},
                    FocusCase{0, true, {"Memo1", "cbCar", "b", "c", "d",  "e", "f",  "g",  "h",  "i",  "j",
                                        "k",     "n",     "o", "p", "q",  "r", "s",  "x",  "y",  "l",  "m",
                                        "t",     "u",     "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae"}},
                    FocusCase{1, false, {"Memo2", "cbPed", "pb", "pc", "pd", "pe", "pf", "pg", "ph", "pi", "pj"}},
                    FocusCase{2, false, {"Memo3", "cbWep", "wb", "wc", "wd", "we", "wf", "wg", "wh", "wk", "wj", "wi",
                                         "wl",    "wm",    "wn", "wq", "wr", "ws", "wt", "wu", "wv", "ww", "wp"}},
                    FocusCase{3, true, {"Memo4", "cbFit", "fb", "fc", "fd", "fe", "ff", "fg", "fh", "fi"}}));

TEST(Focus, TheFocusStartsOnTheFirstButtonThatCanAct)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    EXPECT_FALSE(w.form->Button1->isEnabled()); // nothing is picked yet
    EXPECT_EQ(FocusName(), "Button2");
}

TEST(Focus, TabInTheTextViewTypesNothingAndCtrlTabSwitchesPages)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.Pick(0);
    w.TypeInView(1, 0, "");
    QTest::keyClick(w.Memo(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "cbCar");
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_EQ(w.form->cbCar->currentText(), "ALPHA");
    EXPECT_FALSE(w.form->Modified);

    w.TypeInView(1, 0, "");
    QTest::keyClick(w.Memo(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

} // namespace
