// Another program's changes to the table are never written over unseen,
// and are offered to be loaded again.

#include "tests/support/windowfixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const std::string Other = Crlf({"; cars", Record("ALPHA", 31, "a"), Record("OTHER", 31, "o")});
const Shown SaveOver{"ask, No by Return", "handling.cfg was changed by another program since it was loaded."
                                          " Save over it ?"};
const Shown LoadAgain{"ask, or Compare", "handling.cfg was changed by another program. Load it again ?"};
const Shown LoadAgainLosing{"ask, or Compare, No by Return", "handling.cfg was changed by another program. Load it again ?\r\n"
                                                 "The changes made here since it was last saved will be lost."};

TEST(Outside, AnotherWriteIsSavedOverOnlyWhenTheUserSaysSo)
{
    Editor w;
    w.Open();
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"), Other);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);

    w.dialogs.Answer({true});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; cars", ChangedAlpha, Record("BRAVO", 31, "b"), Record("SHORT", 18, "s")}));
    EXPECT_FALSE(w.form->Modified);

    // What was written is what the next save compares with.
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// Only the bytes count: a touch is no change, a change that keeps the size
// and the time is one.
TEST(Outside, OnlyAChangeOfTheBytesAsks)
{
    Editor w;
    w.Open();
    ChangeAlpha(w);
    QFile table(w.dir.PathOf("handling.cfg"));
    const QDateTime loaded = QFileInfo(table).lastModified();
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(loaded.addSecs(60), QFileDevice::FileModificationTime));
    table.close();
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());

    std::string same = w.dir.Read("handling.cfg");
    const QDateTime saved = QFileInfo(table).lastModified();
    same[same.find("ALPHA 5")] = 'Z'; // ZLPHA 5: the same size
    w.dir.Write("handling.cfg", same);
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(saved, QFileDevice::FileModificationTime));
    table.close();
    ASSERT_EQ(QFileInfo(table).lastModified(), saved);
    w.TypeInView(1, 7, "6");
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"), same);
}

TEST(Outside, NoOnASheetChangeStaysOnTheSheet)
{
    Editor w;
    w.Open();
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({true, false});
    w.ShowPage(2);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, no Escape", "Save changes ?"}, SaveOver}));
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Other);
    EXPECT_EQ(w.dir.Read("weapon.dat"), Weps);
}

// Another window takes the focus, and then the editor's is active again.
void ComeBack(Window& w)
{
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
}

TEST(Outside, BackInTheWindowItOffersToLoadTheChangedTable)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({true});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgain});
    EXPECT_EQ(w.ViewText(), Other);
    EXPECT_EQ(w.ListItems(), (QStringList{"ALPHA", "OTHER"}));
    EXPECT_FALSE(w.form->Modified);

    ComeBack(w); // asked once for each change
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Outside, NoKeepsTheViewAndSaveStillAsks)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({false});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgainLosing});
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    EXPECT_EQ(w.form->cbCar->currentIndex(), 0);
    EXPECT_TRUE(w.form->Modified);

    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    EXPECT_EQ(w.dir.Read("handling.cfg"), Other);
}

// Another program that writes the table anew and renames it over the old
// one is seen without the window being left, and after a No the next such
// write is seen too.
TEST(Outside, TheSystemTellsOfAWriteWhileTheWindowIsActive)
{
    Editor w;
    w.Open();
    const auto replaceFromOutside = [&](const std::string& bytes) {
        w.dir.Write("handling.new", bytes);
        ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
        ASSERT_TRUE(QFile::rename(w.dir.PathOf("handling.new"), w.dir.PathOf("handling.cfg")));
    };
    const auto asked = [&] {
        for (int i = 0; i < 200; ++i) {
            std::vector<Shown> shown = w.dialogs.Take();
            if (!shown.empty())
                return shown;
            QTest::qWait(10); // until the watcher's report comes
        }
        return std::vector<Shown>{};
    };
    w.dialogs.Answer({false});
    replaceFromOutside(Other);
    EXPECT_EQ(asked(), std::vector<Shown>{LoadAgain});
    w.dialogs.Answer({true});
    replaceFromOutside(Other + "; more\r\n");
    EXPECT_EQ(asked(), std::vector<Shown>{LoadAgain});
    EXPECT_EQ(w.ViewText(), Other + "; more\r\n");
}

// Loaded again, the table is what was read: nothing is unsaved.
TEST(Outside, YesLoadsTheirTableAndLeavesNothingUnsaved)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({true});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgainLosing});
    EXPECT_EQ(w.ViewText(), Other);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.form->windowHandle()->title(), "Plovik v2.2");
}

// Each load watches the table it read: a write after a switch of tables
// is seen without the window being left.
TEST(Outside, AWriteAfterASwitchIsToldWhileTheWindowIsActive)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.ShowPage(2);
    w.ShowPage(0);
    w.dialogs.Answer({false});
    w.dir.Write("handling.cfg", Other);
    std::vector<Shown> shown;
    for (int i = 0; i < 200 && shown.empty(); ++i) {
        shown = w.dialogs.Take();
        if (shown.empty())
            QTest::qWait(10); // until the watcher's report comes
    }
    EXPECT_EQ(shown, std::vector<Shown>{LoadAgain});
}

// A change told of and declined is told of again once a save has written
// over it: the same bytes written again are another change.
TEST(Outside, ASaveForgetsWhatWasToldBefore)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({false});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgain});
    w.dialogs.Answer({true});
    ChangeAlpha(w);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{SaveOver});
    QTest::qWait(100); // the watcher's report of that save, which asks nothing
    ASSERT_TRUE(w.dialogs.Take().empty());

    w.dir.Write("handling.cfg", Other);
    w.dialogs.Answer({false});
    ComeBack(w);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{LoadAgain});
}

TEST(Outside, ItsOwnSaveBringsNoQuestion)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    w.Click(w.form->Button2);
    QTest::qWait(100); // the file watcher's report of that save
    ComeBack(w);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(8, 8), "ALPHA 5 ");
}

} // namespace
