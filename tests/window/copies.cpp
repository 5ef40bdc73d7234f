// A save in place that did not finish: the next load offers the bytes the
// table held before, and only a save after that offer lets the copy go.

#include "core/storage/copies.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The Cars table, with a second name so that it is written in place, and a
// save of it that failed: `full` says how. `linked`, handling.cfg is a link
// to handling_v2.cfg, which holds it.
struct Interrupted : Editor {
    std::string damaged;
    explicit Interrupted(int failures, bool linked = false)
    {
        if (linked) {
            EXPECT_TRUE(QFile::rename(dir.PathOf("handling.cfg"), dir.PathOf("handling_v2.cfg")));
            EXPECT_TRUE(QFile::link("handling_v2.cfg", dir.PathOf("handling.cfg")));
        }
        MakeHardLink(dir.PathOf(linked ? "handling_v2.cfg" : "handling.cfg"), dir.PathOf("mods.cfg"));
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
        return {"ask, no Escape", "A save of " + Native(dir.PathOf("handling.cfg"))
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
    // Undo cannot take the text back to what the table holds: it shows the copy.
    w.TypeInView(0, 1, "x");
    Keys(w.Memo(), QString::fromStdString(Undo));
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.form->windowHandle()->title(), "Plovik v2.2*");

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

// A copy declined stays while another table is saved: only a save of its
// own table after the offer lets it go.
TEST(Copies, ACopyDeclinedStaysThroughAnotherTablesSave)
{
    Interrupted w(-1);
    const Shown offer = w.Offer();
    w.dialogs.Answer({false});
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{offer});
    w.ShowPage(2);
    w.Pick(0);
    w.Type(w.Field("wc"), "7");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_NE(w.dir.Read("weapon.dat"), Weps);
    EXPECT_EQ(w.Copies().size(), 1);
}

// The copy is of the file the link leads to, and found through the link.
TEST(Copies, ATableReachedByALinkIsOfferedItsCopy)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
    Interrupted w(-1, true);
    ASSERT_EQ(w.Copies().size(), 1);
    const Shown offer = w.Offer();
    w.dialogs.Answer({true});
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{offer});
    EXPECT_EQ(w.ViewText(), Cars);

    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.dir.Read("handling_v2.cfg"), Cars);
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isSymLink());
    EXPECT_TRUE(w.Copies().isEmpty());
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
