// A save in place that did not finish: the next load offers the bytes the
// table held before, and only a save after that offer lets the copy go.

#include "core/storage/copies.h"
#include "tests/support/failingdisk.h"
#include "tests/support/windowfixture.h"

#include <QDir>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The Cars table, with a second name so that it is written in place, and a
// save of it that failed: `full` says how.
struct Interrupted : Editor {
    std::string damaged;
    explicit Interrupted(int failures)
    {
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("mods.cfg"));
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        FailingDisk full; // the copy fits, and a little of the new text
        full.failAfter = file.size + 40;
        full.failures = failures;
        ErrorOf([&] { SaveSheet(LineList(Crlf({"; new cars", Record("NEW", 31)})), file, Options(CacheFolder(), &full)); });
        damaged = dir.Read("handling.cfg");
    }
    QStringList Copies() const { return CopiesOf(CacheFolder(), dir.PathOf("handling.cfg")); }
    Shown Offer() const
    {
        return {"ask", "A save of " + Native(dir.PathOf("handling.cfg"))
                           + " did not finish. Load the bytes it held"
                             " before, kept in "
                           + Native(Copies().value(0)) + " ?"};
    }
};

TEST(Copies, YesShowsTheOldBytesUnsavedAndSaveWritesThemBack)
{
    Interrupted w(-1);
    ASSERT_NE(w.damaged, Cars);
    ASSERT_EQ(w.Copies().size(), 1);
    const Shown offer = w.Offer();
    w.dialogs.Answer({true});
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{offer});
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "BRAVO", "SHORT"}));
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.form->windowHandle()->title(), "Plovik v2.2*");
    EXPECT_EQ(w.dir.Read("handling.cfg"), w.damaged); // nothing is written until Save

    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.dir.Read("mods.cfg"), Cars);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_TRUE(w.Copies().isEmpty());
}

TEST(Copies, NoLoadsTheTableAsItIsAndKeepsTheCopyUntilASave)
{
    Interrupted w(-1);
    const Shown offer = w.Offer();
    w.dialogs.Answer({false});
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{offer});
    EXPECT_EQ(w.ViewText(), w.damaged);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.Copies().size(), 1);

    // Loaded again, it is offered again; a save after the offer lets it go.
    w.dialogs.Answer({false});
    w.ShowPage(2);
    w.ShowPage(0);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{offer});
    w.TypeInView(0, 0, ";");
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_TRUE(w.Copies().isEmpty());
    EXPECT_EQ(w.dir.Read("handling.cfg"), ";" + w.damaged);
}

// The old bytes went back after the failure: nothing to offer, and the
// copy of them goes.
TEST(Copies, NothingIsAskedWhenTheTableHoldsWhatTheCopyHolds)
{
    Interrupted w(1);
    ASSERT_EQ(w.damaged, Cars);
    ASSERT_EQ(w.Copies().size(), 1);
    w.Open();
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_TRUE(w.Copies().isEmpty());
    EXPECT_FALSE(w.form->Modified);
}

} // namespace
