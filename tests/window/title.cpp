// The title marks unsaved changes, and Ctrl+S saves wherever the focus is.

#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/windowfixture.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

std::string ShownTitle(const Window& w)
{
    return w.form->windowHandle()->title().toStdString();
}

// Every path that sets or clears the unsaved state keeps the title in step.
TEST(Title, MarksUnsavedChangesAsTheyComeAndGo)
{
    Editor w;
    w.Open();
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");
    ChangeAlpha(w); // Modify
    EXPECT_TRUE(w.form->isWindowModified());
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.Click(w.form->Button2);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");

    w.TypeInView(0, 1, "x");
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Answer({false});
    w.Click(w.form->Button3); // the close query, answered No
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Answer({false});
    w.ShowPage(1); // a sheet change without saving
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");

    w.Pick(0);
    w.Click(w.form->Button5);
    w.Pick(1);
    w.Click(w.form->Button6); // Paste
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Take();
}

TEST(Title, AFailedSaveKeepsTheMark)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    Editor w;
    w.Open();
    ChangeAlpha(w);
    {
        FileSizeLimit limit(10);
        w.Click(w.form->Button2);
    }
    w.dialogs.TakeError();
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
}

class CtrlS : public testing::TestWithParam<const char*> {};

// Ctrl+S saves as the Save button does, wherever the focus is.
TEST_P(CtrlS, SavesWhereverTheFocusIs)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    QWidget* focus = w.form->findChild<QWidget*>(GetParam());
    ASSERT_TRUE(focus) << GetParam();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.form->Modified) << GetParam();
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(8, 8), "ALPHA 5 ") << GetParam();
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha); // no S typed anywhere
}

INSTANTIATE_TEST_SUITE_P(Title, CtrlS, testing::Values("Memo1", "cbCar", "b", "Button3"));

} // namespace
