// Long loads and saves show their progress, and nothing interrupts them.

#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A table of a few megabytes: a load fills the view in several pieces.
std::string Big(const std::string& name, const std::string& header = "; big")
{
    std::string text = header + "\r\n";
    for (int i = 0; i < 40000; ++i)
        text += Record(name + std::to_string(i), 31) + "\r\n";
    return text;
}

// Runs `during` once the event loop runs inside the work that follows.
void During(std::function<void()> during)
{
    QTimer::singleShot(0, std::move(during));
}

QProgressDialog* ProgressShown()
{
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

TEST(Progress, TheFirstLoadShowsItsProgressBeforeTheWindowDoes)
{
    Editor w;
    w.dir.Write("handling.cfg", Big("CAR"));
    w.progressDelay = 0;
    bool shown = false;
    During([&] { shown = ProgressShown() != nullptr; });
    w.Open();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ProgressShown()); // gone with the work
    EXPECT_EQ(w.ListItems().size(), 40000);
}

// Escape and clicks on Save, Modify and a tab in the middle of a load do
// nothing: the load ends whole, on the page it loads.
TEST(Progress, NothingInterruptsALoad)
{
    Editor w;
    w.dir.Write("pedstats.dat", Big("STAT_P", "# big"));
    w.progressDelay = 0;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    bool shown = false;
    During([&] {
        QProgressDialog* dialog = ProgressShown();
        shown = dialog != nullptr;
        if (!dialog)
            return;
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        w.Click(w.form->Button2);
        w.Click(w.form->Button1);
        QTabBar* tabs = w.form->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
        shown = shown && dialog->isVisible();
    });
    w.ShowPage(1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Page(), 1);
    EXPECT_EQ(w.ViewText(), Big("STAT_P", "# big"));
    EXPECT_EQ(w.ListItems().size(), 40000);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.dir.Read("pedstats.dat"), Big("STAT_P", "# big"));
    EXPECT_FALSE(w.form->Modified);
    EXPECT_TRUE(w.form->isVisible());
}

TEST(Progress, ASaveShowsItsProgressAndEndsWhole)
{
    Editor w;
    w.dir.Write("handling.cfg", Big("CAR"));
    w.Open();
    w.form->close(); // Nothing to ask: closes
    Editor v;
    v.dir.Write("handling.cfg", Big("CAR"));
    v.progressDelay = 0;
    v.Open();
    v.Pick(0);
    v.Type(v.Field("b"), "5");
    v.Click(v.form->Button1);
    bool shown = false;
    During([&] {
        shown = ProgressShown() != nullptr;
        v.Click(v.form->Button3); // Exit, ignored meanwhile
    });
    v.Click(v.form->Button2);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(v.form->isVisible());
    EXPECT_FALSE(v.form->Modified);
    EXPECT_EQ(v.dir.Read("handling.cfg").substr(0, 16), "; big\r\nCAR0 5 v3");
    EXPECT_TRUE(v.dialogs.Take().empty());
}

} // namespace
