// Start-up: the window opens on the Cars page with its table loaded, and an
// error in any handler is shown and the editor goes on.

#include "tests/support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A plain start asks nothing, picks no entry (index -1) and leaves the text as the file has it.
// Paste stays off because nothing has been copied yet.
TEST(Startup, StartsOnCarsWithoutAQuestion)
{
    Editor w;
    w.Open();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "BRAVO", "SHORT"}));
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_EQ(w.form->CommentChar, ';');
    EXPECT_FALSE(w.form->Modified);
    EXPECT_FALSE(w.form->Button6->isEnabled());
    // Qt keeps the [*] placeholder in windowTitle and shows it as an asterisk only while the
    // window is marked modified, so the title on screen has neither here.
    EXPECT_EQ(w.form->windowTitle(), "Plovik v2.2[*]");
    EXPECT_EQ(w.form->windowHandle()->title(), "Plovik v2.2");
}

// Each tab's tooltip says where its table is, or where it was looked for,
// and follows a table that appears.
TEST(Startup, EachTabSaysWhereItsTableIs)
{
    Editor w;
    // One table is taken away before the window opens, so its tab has to name the folders searched
    // instead of a path.
    QFile::remove(w.dir.PathOf("weapon.dat"));
    w.Open();
    const QTabWidget& tabs = *w.form->PageControl1;
    EXPECT_EQ(tabs.tabToolTip(0).toStdString(), Native(w.dir.PathOf("handling.cfg")));
    EXPECT_EQ(tabs.tabToolTip(1).toStdString(), Native(w.dir.PathOf("pedstats.dat")));
    EXPECT_EQ(tabs.tabToolTip(2).toStdString(),
              "weapon.dat was not found in " + Native(w.dir.Path()) + " nor in its data folder");
    ASSERT_TRUE(QDir(w.dir.Path()).mkdir("data"));
    w.dir.Write("data/weapon.dat", Weps);
    // Showing the page looks for the table again, which is what brings the tooltip up to date.
    w.ShowPage(2);
    EXPECT_EQ(tabs.tabToolTip(2).toStdString(), Native(w.dir.PathOf("data/weapon.dat")));
}

// A missing table is no fatal error: the window opens empty, and another sheet can still be
// loaded.
TEST(Startup, AFolderWithoutTheFileGivesTwoMessagesAndAnEmptyPage)
{
    Window w;
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{NoCars, Incorrect}));
    EXPECT_EQ(w.ViewText(), "");
    EXPECT_TRUE(w.ListItems().isEmpty());
    // Modify and Copy with no entry to work on must do nothing, and say nothing.
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    EXPECT_TRUE(w.dialogs.Take().empty());

    w.dir.Write("weapon.dat", Weps);
    w.ShowPage(2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems(), QStringList{"Stick"});
}

// Unlike a missing file, one that is there but cannot be read makes the first load throw out of
// Open.
TEST(Startup, AFirstFileThatCannotBeReadStopsTheWindow)
{
    Window w;
    w.dir.MakeUnreadable("handling.cfg");
    EXPECT_THROW(w.Open(), std::exception);
}

// Once the window is up, the same kind of failure ends in a message, and the next switch loads as
// usual.
TEST(Startup, AnErrorInAHandlerIsShownAndTheEditorGoesOn)
{
    Editor w;
    w.Open();
    w.dir.MakeUnreadable("fistfite.dat");
    w.ShowPage(3);
    w.dialogs.TakeError();
    w.ShowPage(1);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.ListItems().size(), 2);
}

} // namespace
