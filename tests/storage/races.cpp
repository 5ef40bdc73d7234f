// Another program acting at each step of a save: Save never makes a table,
// never writes over another program's work unseen, and never says it saved
// what is not there.

#include "core/storage/copies.h"
#include "core/storage/fileerror.h"
#include "core/storage/replacement.h"
#include "faulttables.h"
#include "tests/support/childprocess.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const std::string Loaded = "; h\r\nA 1\r\n";
const std::string Mine = "; h\r\nA 2\r\n";
const std::string Theirs = "; h\r\nB 9\r\n"; // the same size as what was loaded

// What another program does to the table.
enum class Act { Delete, RenameOver, Rewrite };

void Do(Act act, const TempFolder& dir, const std::string& name)
{
    const QString table = dir.PathOf(name);
    switch (act) {
    case Act::Delete:
        ASSERT_TRUE(QFile::remove(table));
        break;
    case Act::RenameOver:
        dir.Write("theirs.new", Theirs);
        ASSERT_TRUE(QFile::remove(table));
        ASSERT_TRUE(QFile::rename(dir.PathOf("theirs.new"), table));
        break;
    case Act::Rewrite: {
        // The same size, and the time set back: only the bytes tell.
        const QDateTime time = QFileInfo(table).lastModified();
        dir.Write(name, Theirs);
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        break;
    }
    }
}

struct Race {
    const char* what;
    SaveStep step;
    Act act;
};

void PrintTo(const Race& r, std::ostream* os)
{
    *os << r.what;
}

// Each race on each way a replacement can go: exchanging the files (and
// looking at the old one after), renaming after a last look where the
// system has no exchange, and with a named file where it has no unnamed ones.
enum class Put { Exchange, Rename, Named };

using ReplaceCase = std::tuple<Race, Put>;

class ReplacingRace : public testing::TestWithParam<ReplaceCase> {};

std::string ReplaceName(const testing::TestParamInfo<ReplaceCase>& param)
{
    const char* put[] = {"Exchange", "Rename", "Named"};
    return "Race" + std::to_string(param.index / 3) + put[static_cast<int>(std::get<1>(param.param))];
}

TEST_P(ReplacingRace, NeverMakesTheTableNorWritesOverAnotherProgramsWork)
{
    const auto& [race, put] = GetParam();
#ifdef _WIN32
    if (put != Put::Named)
        GTEST_SKIP() << "Windows replaces with ReplaceFileW, after a last look, and always names its new file";
    if (race.step == SaveStep::Exchanging)
        GTEST_SKIP() << "Windows has no exchange: a change in the moment before ReplaceFileW is not seen";
#endif
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.exchangeError = put == Put::Rename ? EINVAL : 0;
    disk.unnamed = put != Put::Named;
    disk.at = [&, &r = race](SaveStep step) { // clang 14 captures no structured binding
        if (step == r.step)
            Do(r.act, dir, "handling.cfg");
    };
    int asked = 0;
    const SaveResult result = SaveSheet(text, file, Options({}, &disk, [&] {
                                            ++asked;
                                            return false;
                                        }));

    const QStringList left = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden);
    if (race.act == Act::Delete) {
        EXPECT_EQ(result, SaveResult::Gone);
        EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString(); // nothing made, nothing left
    } else {
        EXPECT_EQ(result, SaveResult::Declined);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(dir.Read("handling.cfg"), Theirs);
        EXPECT_EQ(left, QStringList{"handling.cfg"});
    }
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Loaded))); // still what was loaded
}

// Where the exchange is not there, a deletion just before the rename is not
// seen: the rename makes the table again (what the docs say it cannot prevent).
INSTANTIATE_TEST_SUITE_P(
    Races, ReplacingRace,
    testing::Combine(testing::Values(Race{"deleted before the first check", SaveStep::Chosen, Act::Delete},
                                     Race{"deleted after the first check", SaveStep::Checked, Act::Delete},
                                     Race{"deleted after the write", SaveStep::Written, Act::Delete},
                                     Race{"renamed over after the first check", SaveStep::Checked, Act::RenameOver},
                                     Race{"renamed over after the write", SaveStep::Written, Act::RenameOver},
                                     Race{"renamed over before the exchange", SaveStep::Exchanging, Act::RenameOver},
                                     Race{"rewritten, its time set back, after the write", SaveStep::Written, Act::Rewrite},
                                     Race{"rewritten, its time set back, before the exchange", SaveStep::Exchanging,
                                          Act::Rewrite},
                                     Race{"deleted before the exchange", SaveStep::Exchanging, Act::Delete}),
                     testing::Values(Put::Exchange, Put::Rename, Put::Named)),
    ReplaceName);

TEST(Races, ATableDeletedJustBeforeTheExchangeIsNotMadeAgain)
{
    SKIP_WITHOUT(Needs::Exchange);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Exchanging)
            Do(Act::Delete, dir, "handling.cfg");
    };
    EXPECT_EQ(SaveSheet(text, file, Options({}, &disk)), SaveResult::Gone);
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Answered Yes, the save goes over the other program's bytes, and says so
// only once they are its own.
TEST(Races, YesToAnotherProgramsChangeMidwaySavesOverIt)
{
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Written)
            Do(Act::RenameOver, dir, "handling.cfg");
    };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file,
                        Options({}, &disk,
                                [&] {
                                    ++asked;
                                    return true;
                                })),
              SaveResult::Saved);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), Mine);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Mine)));
}

// Another program's file, found in the table's place by the exchange, and
// that cannot be put back: it is kept under a name no clean-up takes, and
// the error names it.
TEST(Races, AnotherProgramsFileThatCannotBePutBackIsKeptAndNamed)
{
    SKIP_WITHOUT(Needs::Exchange);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.exchangeError = EACCES;
    disk.exchangesThatWork = 1;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Exchanging)
            Do(Act::RenameOver, dir, "handling.cfg");
    };
    const std::string error = ErrorOf([&] { SaveSheet(text, file, Options({}, &disk, [] { return true; })); });
    const QStringList kept = QDir(dir.Path()).entryList({"handling.cfg.kept-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << error;
    EXPECT_EQ(error, "Cannot save " + Native(dir.PathOf("handling.cfg"))
                         + ": another program changed it during the"
                           " save, and its file could not be put back: "
                         + std::strerror(EACCES) + ". That file is in " + Native(dir.PathOf(kept[0].toStdString())));
    EXPECT_EQ(dir.Read(kept[0].toStdString()), Theirs);

    // The next save that works leaves it be.
    TableFile now = Load(dir, "handling.cfg", text);
    ASSERT_EQ(SaveSheet(text, now), SaveResult::Saved);
    EXPECT_EQ(dir.Read(kept[0].toStdString()), Theirs);
}

// Where even the rename to a kept name fails, the other program's file
// stays under the name the exchange gave it, and the error names it.
TEST(Races, AnotherProgramsFileThatCannotBeRenamedEitherStaysWhereItIsNamed)
{
    SKIP_WITHOUT(Needs::Exchange);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.exchangeError = EACCES;
    disk.exchangesThatWork = 1;
    disk.renameError = EIO;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Exchanging)
            Do(Act::RenameOver, dir, "handling.cfg");
    };
    const std::string error = ErrorOf([&] { SaveSheet(text, file, Options({}, &disk, [] { return true; })); });
    const QStringList left = QDir(dir.Path()).entryList({".handling.cfg.plovik-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << error;
    EXPECT_EQ(error, "Cannot save " + Native(dir.PathOf("handling.cfg"))
                         + ": another program changed it during the"
                           " save, and its file could not be put back: "
                         + std::strerror(EACCES) + ". That file is in " + Native(dir.PathOf(left[0].toStdString())));
    EXPECT_EQ(dir.Read(left[0].toStdString()), Theirs);
}

// The new file of a save that runs, found by another window's clean-up,
// is not taken for a leftover.
TEST(Races, ARunningSavesFileIsNoLeftover)
{
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.unnamed = false;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Written || step == SaveStep::Exchanging)
            RemoveLeftovers(dir.PathOf("handling.cfg"));
    };
    ASSERT_EQ(SaveSheet(text, file, Options({}, &disk)), SaveResult::Saved);
    EXPECT_EQ(dir.Read("handling.cfg"), Mine);
}

// The system refuses to put the new file in place: the save fails with the
// system's reason, the table is whole, and nothing is left beside it.
TEST(Races, ARefusedRenameFailsTheSaveWithItsReason)
{
    SKIP_WITHOUT(Needs::Exchange);
    for (const int exchangeError : {0, EINVAL}) {
        TempFolder dir;
        dir.Write("handling.cfg", Loaded);
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        text.Put(1, "A 2");
        FailingDisk disk;
        disk.exchangeError = exchangeError;
        disk.renameError = EACCES;
        const std::string error = ErrorOf([&] { SaveSheet(text, file, Options({}, &disk)); });
        EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("handling.cfg")) + ": " + std::strerror(EACCES));
        EXPECT_EQ(dir.Read("handling.cfg"), Loaded);
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
        EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Loaded)));
    }
}

// ---- two windows replacing one table --------------------------------------------

const std::string Yours = "; h\r\nA 3\r\n"; // another window's text

// What a window is told of its save.
enum class Told { Saved, Declined, BeingSaved };

std::string Shown(Told told, const TempFolder& dir)
{
    switch (told) {
    case Told::Saved:
        return "saved";
    case Told::Declined:
        return "declined";
    case Told::BeingSaved:
        break;
    }
    return "Cannot write " + Native(dir.PathOf("handling.cfg"))
           + ": another window of Plovik is saving it; nothing was written";
}

std::string Outcome(const std::function<SaveResult()>& save)
{
    try {
        switch (save()) {
        case SaveResult::Saved:
            return "saved";
        case SaveResult::Declined:
            return "declined";
        case SaveResult::Gone:
            return "gone";
        case SaveResult::OtherTable:
            return "other table";
        }
    } catch (const FileError& e) {
        return e.what();
    }
    return {};
}

// Where there is no exchange, another program writes to the table in the
// moment between the last look and the rename: the old file, still held,
// tells. The save is not reported as saved, the table holds the new text,
// and what the other program wrote is kept as a copy of old bytes is, and
// offered as one; without a copy folder, beside the table.
TEST(Races, AWriteJustBeforeTheRenameIsKeptAndNeverSaved)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows holds nothing while it replaces: a change in the moment before ReplaceFileW is not seen";
#else
    for (const bool copyFolder : {true, false}) {
        for (const bool appended : {true, false}) {
            SCOPED_TRACE(std::string(appended ? "a line appended" : "written over, as long")
                         + (copyFolder ? "" : ", no copy folder"));
            TempFolder dir;
            TempFolder cache;
            dir.Write("handling.cfg", Loaded);
            LineList text;
            TableFile file = Load(dir, "handling.cfg", text);
            text.Put(1, "A 2");
            FailingDisk disk;
            disk.exchangeError = EINVAL;
            std::string theirs;
            disk.at = [&](SaveStep step) {
                if (step != SaveStep::Renaming)
                    return;
                QFile table(dir.PathOf("handling.cfg"));
                ASSERT_TRUE(table.open(QIODevice::ReadWrite));
                ASSERT_TRUE(table.seek(appended ? table.size() : 0));
                table.write(appended ? "LATE 1\r\n" : "; H");
                table.close();
                theirs = dir.Read("handling.cfg");
            };
            const std::string error = ErrorOf(
                [&] { SaveSheet(text, file, Options(copyFolder ? cache.Path() : QString(), &disk)); });
            ASSERT_FALSE(theirs.empty()) << "never came to the rename";
            EXPECT_EQ(dir.Read("handling.cfg"), Mine);
            EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Loaded))); // not saved
            const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
            const QStringList beside = QDir(dir.Path()).entryList({"handling.cfg.kept-*"}, QDir::Files);
            const QString kept = copyFolder ? copies.value(0) : dir.PathOf(beside.value(0).toStdString());
            ASSERT_EQ(copies.size() + beside.size(), 1);
            EXPECT_EQ(error, "Cannot save " + Native(dir.PathOf("handling.cfg"))
                                 + " cleanly: another program wrote to it just as the save put this text in its place,"
                                   " so it holds this text without what the other program wrote, which is in "
                                 + Native(kept));
            EXPECT_EQ(BytesOf(kept).toStdString(), theirs);
            if (copyFolder) {
                // Offered at the next load, as the copy of a save that did not finish.
                const TableFile now = Load(dir, "handling.cfg", text);
                EXPECT_EQ(CopyToOffer(cache.Path(), now.path, now.size, now.hash), kept);
            }
        }
    }
#endif
}

// Renamed over just as the save holds the table for its last look, where
// there is no exchange: the file held is not the one looked at, so it is
// held and looked at again, and saved over once the user agrees.
TEST(Races, ATableRenamedOverJustAsItIsHeldIsHeldAgain)
{
    SKIP_WITHOUT(Needs::Exchange);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    struct Disk : FailingDisk {
        std::function<void()> held; // the next time the table is locked
        bool TryLock(const QFileDevice& f, bool exclusive) override
        {
            const bool locked = FailingDisk::TryLock(f, exclusive);
            if (held && SameFile(f.handle(), path))
                std::exchange(held, {})();
            return locked;
        }
        QString path;
    } disk;
    disk.path = dir.PathOf("handling.cfg");
    disk.exchangeError = EINVAL;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Exchanging)
            disk.held = [&] { Do(Act::RenameOver, dir, "handling.cfg"); };
    };
    int asked = 0;
    EXPECT_EQ(Outcome([&] {
                  return SaveSheet(text, file, Options({}, &disk, [&] {
                                       ++asked;
                                       return true;
                                   }));
              }),
              "saved");
    EXPECT_FALSE(disk.held) << "never held again";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), Mine);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
}

struct TwoWindows {
    const char* what;
    SaveStep step; // of the first window's save, where the second's runs whole
    Put put;
    bool secondAgrees; // asked whether to save over the first's text
    Told first;
    Told second;
};

void PrintTo(const TwoWindows& r, std::ostream* os)
{
    *os << r.what;
}

class TwoWindowsRace : public testing::TestWithParam<TwoWindows> {};

// Either order: the window told saved is the one whose text the table holds,
// the other's text stays unsaved in its window, and nothing is left beside
// the table.
TEST_P(TwoWindowsRace, OneIsSavedAndTheTableHoldsItsText)
{
    SKIP_WITHOUT(Needs::FileLocks);
    const TwoWindows& race = GetParam();
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList mine;
    TableFile first = Load(dir, "handling.cfg", mine);
    mine.Put(1, "A 2");
    LineList yours;
    TableFile second = Load(dir, "handling.cfg", yours);
    yours.Put(1, "A 3");
    FailingDisk firstDisk;
    FailingDisk secondDisk;
    for (FailingDisk* disk : {&firstDisk, &secondDisk}) {
        disk->exchangeError = race.put == Put::Rename ? EINVAL : 0;
        disk->unnamed = race.put != Put::Named;
    }
    std::string secondTold = "not run";
    firstDisk.at = [&](SaveStep step) {
        if (step != race.step || secondTold != "not run")
            return;
        secondTold = Outcome(
            [&] { return SaveSheet(yours, second, Options({}, &secondDisk, [&] { return race.secondAgrees; })); });
    };
    int asked = 0;
    const std::string firstTold = Outcome([&] {
        return SaveSheet(mine, first, Options({}, &firstDisk, [&] {
                             ++asked;
                             return false;
                         }));
    });

    EXPECT_EQ(firstTold, Shown(race.first, dir));
    EXPECT_EQ(secondTold, Shown(race.second, dir));
    EXPECT_EQ(asked, race.first == Told::Declined ? 1 : 0);
    const bool firstSaved = race.first == Told::Saved;
    EXPECT_EQ(dir.Read("handling.cfg"), firstSaved ? Mine : Yours);
    EXPECT_EQ(first.hash, HashOf(QByteArray::fromStdString(firstSaved ? Mine : Loaded)));
    EXPECT_EQ(second.hash, HashOf(QByteArray::fromStdString(firstSaved ? Loaded : Yours)));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
}

// The second window's save runs whole at a step of the first one's: before
// the first holds the table, the second is saved and the first asked, as
// for any other program's change; once it holds it, the second is told.
INSTANTIATE_TEST_SUITE_P(Races, TwoWindowsRace,
                         testing::Values(TwoWindows{"the second saves before the first holds the table", SaveStep::Written,
                                                    Put::Exchange, false, Told::Declined, Told::Saved},
                                         TwoWindows{"the second saves before the first holds it, by renames",
                                                    SaveStep::Written, Put::Rename, false, Told::Declined, Told::Saved},
                                         TwoWindows{"the second saves before the first holds it, named files",
                                                    SaveStep::Written, Put::Named, false, Told::Declined, Told::Saved},
                                         TwoWindows{"the second saves while the first holds the table", SaveStep::Exchanging,
                                                    Put::Exchange, false, Told::Saved, Told::BeingSaved},
                                         TwoWindows{"the second saves while the first holds it, by renames",
                                                    SaveStep::Exchanging, Put::Rename, false, Told::Saved, Told::BeingSaved},
                                         TwoWindows{"the second saves over the first's text just after the exchange",
                                                    SaveStep::Exchanged, Put::Exchange, true, Told::Saved, Told::BeingSaved},
                                         TwoWindows{"the second saves over it just after the exchange, named files",
                                                    SaveStep::Exchanged, Put::Named, true, Told::Saved, Told::BeingSaved}));

// By renames, the table found changed is held while the user is asked
// whether to save over it: another window's save meanwhile is told.
TEST(Races, AnotherWindowsSaveWhileTheQuestionIsOpenIsTold)
{
    SKIP_WITHOUT(Needs::FileLocks);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList mine;
    TableFile first = Load(dir, "handling.cfg", mine);
    mine.Put(1, "A 2");
    LineList yours;
    TableFile second = Load(dir, "handling.cfg", yours);
    yours.Put(1, "A 3");
    FailingDisk firstDisk;
    FailingDisk secondDisk;
    firstDisk.exchangeError = EINVAL;
    secondDisk.exchangeError = EINVAL;
    firstDisk.at = [&](SaveStep step) {
        if (step == SaveStep::Exchanging)
            Do(Act::RenameOver, dir, "handling.cfg");
    };
    std::string secondTold = "not run";
    const auto ask = [&] {
        secondTold = Outcome([&] { return SaveSheet(yours, second, Options({}, &secondDisk, [] { return true; })); });
        return true;
    };
    EXPECT_EQ(Outcome([&] { return SaveSheet(mine, first, Options({}, &firstDisk, ask)); }), "saved");
    EXPECT_EQ(secondTold, Shown(Told::BeingSaved, dir));
    EXPECT_EQ(dir.Read("handling.cfg"), Mine);
    EXPECT_EQ(second.hash, HashOf(QByteArray::fromStdString(Loaded)));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
}

// A table its owner may no longer read when it is to be held: the save
// stops with the reason, and writes nothing.
TEST(Races, ATableThatCannotBeHeldStopsTheSave)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs a child as another user";
    TempFolder dir;
    dir.Write("game/handling.cfg", Loaded);
    Own(dir.Path(), 0, 0755);
    Own(dir.PathOf("game"), Nobody, 0755);
    Own(dir.PathOf("game/handling.cfg"), Nobody, 0600);
    const QString table = dir.PathOf("game/handling.cfg");
    const std::string want = "Cannot write " + Native(table) + ": " + std::strerror(EACCES);
    EXPECT_EQ(AsNobody([&] {
                  LineList text;
                  std::optional<TableFile> file = LoadSheet(text, dir.PathOf("game"), "handling.cfg");
                  if (!file)
                      return 2;
                  text.Put(1, "A 2");
                  FailingDisk disk;
                  disk.at = [&](SaveStep step) {
                      if (step == SaveStep::Written)
                          chmod(QFile::encodeName(table).constData(), 0200);
                  };
                  const std::string told = Outcome([&] { return SaveSheet(text, *file, Options({}, &disk)); });
                  if (told == want)
                      return 0;
                  std::fprintf(stderr, "%s\n", told.c_str());
                  return 1;
              }),
              0);
    EXPECT_EQ(dir.Read("game/handling.cfg"), Loaded);
    EXPECT_EQ(QDir(dir.PathOf("game")).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
#endif
}

// Another window's clean-up just after the exchange, or once the new table
// is read back: the file that came out is held from before it, so it is
// there to be looked at, and this save removes it.
TEST(Races, ACleanUpJustAfterTheExchangeLeavesTheOldFileBe)
{
    SKIP_WITHOUT(Needs::FileLocks);
    for (const auto& [unnamed, at] : {std::pair{true, SaveStep::Exchanged}, std::pair{false, SaveStep::Exchanged},
                                      std::pair{true, SaveStep::Replaced}}) {
        TempFolder dir;
        dir.Write("handling.cfg", Loaded);
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        text.Put(1, "A 2");
        FailingDisk disk;
        disk.unnamed = unnamed;
        QStringList during;
        disk.at = [&, at = at](SaveStep step) {
            if (step != at)
                return;
            RemoveLeftovers(dir.PathOf("handling.cfg"));
            during = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden);
        };
        EXPECT_EQ(Outcome([&] { return SaveSheet(text, file, Options({}, &disk)); }), "saved");
        EXPECT_EQ(during.size(), 2) << during.join(", ").toStdString();
        EXPECT_EQ(dir.Read("handling.cfg"), Mine);
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
    }
}

// Moved away and back between the hold and the exchange: what comes out is
// not the file held, and is put back and asked for, as another program's.
TEST(Races, ATableMovedAwayAndBackBeforeTheExchangeIsAskedFor)
{
    SKIP_WITHOUT(Needs::FileLocks);
    SKIP_WITHOUT(Needs::Exchange);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Written) {
            ASSERT_TRUE(QFile::rename(dir.PathOf("handling.cfg"), dir.PathOf("aside")));
            dir.Write("handling.cfg", Theirs);
        } else if (step == SaveStep::Exchanging && dir.Exists("aside")) {
            ASSERT_TRUE(QFile::remove(dir.PathOf("handling.cfg")));
            ASSERT_TRUE(QFile::rename(dir.PathOf("aside"), dir.PathOf("handling.cfg")));
        }
    };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file,
                        Options({}, &disk,
                                [&] {
                                    ++asked;
                                    return false;
                                })),
              SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), Loaded);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
}

// A save exchanges its own file back under its name while a clean-up holds
// what was there: the clean-up removes nothing then.
TEST(Races, ACleanUpRemovesOnlyTheFileItHolds)
{
    SKIP_WITHOUT(Needs::Exchange);
    TempFolder dir;
    dir.Write("handling.cfg", Loaded);
    dir.Write(".handling.cfg.plovik-Ab12Cd", "another program's table");
    dir.Write("new", "a save's new text");
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Clearing) {
            ASSERT_TRUE(RealDisk().Rename(dir.PathOf("new"), dir.PathOf(".handling.cfg.plovik-Ab12Cd"), true));
        }
    };
    RemoveLeftovers(dir.PathOf("handling.cfg"), disk);
    ASSERT_TRUE(dir.Exists(".handling.cfg.plovik-Ab12Cd"));
    EXPECT_EQ(dir.Read(".handling.cfg.plovik-Ab12Cd"), "a save's new text");
}

// ---- in place ------------------------------------------------------------------

struct InPlaceRace {
    const char* what;
    SaveStep step; // or, with `writes`, before that write of the disk (the first is the copy's)
    int writes;
    std::function<void(const TempFolder&)> act;
    const char* outcome;    // "gone" or the start of the error's reason
    bool whileOpen = false; // the act takes the table's name from under the open file
};

void PrintTo(const InPlaceRace& r, std::ostream* os)
{
    *os << r.what;
}

class InPlaceRaces : public testing::TestWithParam<InPlaceRace> {};

// Through a second name, so that the table is written in place.
TEST_P(InPlaceRaces, AreNeverReportedAsSaved)
{
    const InPlaceRace& race = GetParam();
#ifdef _WIN32
    if (race.whileOpen)
        GTEST_SKIP() << "Windows lets no other program delete or rename over a table this save holds open";
#endif
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    int writes = 0;
    disk.beforeWrite = [&] {
        if (race.writes > 0 && ++writes == race.writes)
            race.act(dir);
    };
    disk.at = [&](SaveStep step) {
        if (race.writes == 0 && step == race.step)
            race.act(dir);
    };
    const LineList changed(Longer);
    if (std::string(race.outcome) == "gone") {
        EXPECT_EQ(SaveSheet(changed, file, Options(cache.Path(), &disk)), SaveResult::Gone);
    } else {
        const std::string error = ErrorOf([&] { SaveSheet(changed, file, Options(cache.Path(), &disk)); });
        EXPECT_NE(error.find("Cannot save " + Native(dir.PathOf("handling.cfg")) + ": " + race.outcome), std::string::npos)
            << error;
        // The bytes it held before are kept, and named.
        const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
        ASSERT_EQ(copies.size(), 1);
        EXPECT_NE(error.find(Native(copies[0])), std::string::npos) << error;
        QFile copy(copies[0]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll().toStdString(), Old);
    }
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Old))); // unsaved: what was loaded
}

void Append(const TempFolder& dir)
{
    QFile table(dir.PathOf("handling.cfg"));
    ASSERT_TRUE(table.open(QIODevice::Append));
    table.write("LATE 1\r\n");
}

void RenameOver(const TempFolder& dir)
{
    Do(Act::RenameOver, dir, "handling.cfg");
}

void Rewrite(const TempFolder& dir)
{
    // Over what this save wrote: the same size, other bytes.
    QFile table(dir.PathOf("handling.cfg"));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    table.write(QByteArray(table.size(), 'z'));
}

INSTANTIATE_TEST_SUITE_P(
    Races, InPlaceRaces,
    testing::Values(
        InPlaceRace{"deleted before it is opened", SaveStep::Chosen, 0,
                    [](const TempFolder& dir) { Do(Act::Delete, dir, "handling.cfg"); }, "gone"},
        InPlaceRace{"deleted after the write", SaveStep::Written, 0,
                    [](const TempFolder& dir) { Do(Act::Delete, dir, "handling.cfg"); }, "gone", true},
        InPlaceRace{"renamed over after the first check", SaveStep::Checked, 0, RenameOver, "another program replaced it",
                    true},
        InPlaceRace{"renamed over after the write", SaveStep::Written, 0, RenameOver, "another program replaced it", true},
        InPlaceRace{"a line appended during the write", SaveStep::Written, 2, Append, "another program wrote to it"},
        InPlaceRace{"rewritten after the write", SaveStep::Written, 0, Rewrite, "another program wrote to it"}));

// A line appended once the last piece of a shorter text is written, just
// before the cut to length: the last look finds it, and the cut, which
// would take it, is not made.
TEST(Races, ALineAppendedAfterTheLastWriteIsNotCutOff)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::LastWritten)
            Append(dir);
    };
    const std::string error = ErrorOf([&] { SaveSheet(LineList(Shorter), file, Options(cache.Path(), &disk)); });
    const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(error, "Cannot save " + Native(dir.PathOf("handling.cfg"))
                         + ": another program wrote to it during the save, so it holds part of each text, and the change"
                           " is not saved. Its old bytes are in "
                         + Native(copies[0]));
    EXPECT_EQ(dir.Read("handling.cfg"), Shorter + Old.substr(Shorter.size()) + "LATE 1\r\n");
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Old)));
}

// Two windows saving one table through two of its names at once: the
// second is told, and writes nothing.
TEST(Races, AnotherWindowSavingTheSameTableInPlaceIsTold)
{
    SKIP_WITHOUT(Needs::FileLocks);
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList first;
    TableFile file = Load(dir, "handling.cfg", first);
    LineList second;
    TableFile other = Load(dir, "other.cfg", second);
    std::string error;
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Checked)
            error = ErrorOf([&] { SaveSheet(LineList(Shorter), other, Options(cache.Path())); });
    };
    EXPECT_EQ(SaveSheet(LineList(Longer), file, Options(cache.Path(), &disk)), SaveResult::Saved);
    EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("other.cfg"))
                         + ": another window of Plovik is saving it; nothing was written");
    EXPECT_EQ(dir.Read("other.cfg"), Longer);
}

// ---- in place: another program's change before the first write, or between pieces

// Tables of more than one piece (SavePiece), so that a save in place has a
// moment between two pieces: the old one, and texts longer (the table is
// grown first) and shorter than it; made when first asked for, so that
// each test program starts without them.
const std::string& BigOld()
{
    static const std::string text = Entries(120'000, "1.0");
    return text;
}
const std::string& BigLonger()
{
    static const std::string text = Entries(180'000, "2.0");
    return text;
}
const std::string& BigShorter()
{
    static const std::string text = Entries(95'000, "3.0");
    return text;
}
const std::string Late = "LATE 1\r\n";
constexpr qint64 TruncatedTo = 100;

// The header rewritten in place, as long as before.
std::string Rewritten(std::string text)
{
    text.replace(0, 7, "; BIG\r\n");
    return text;
}

// A file's modification time, to its last digit, and put back.
class WriteTime {
public:
    explicit WriteTime(const QString& path) : path_(path)
    {
#ifdef _WIN32
        const HANDLE file = Open();
        EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, &time_));
        CloseHandle(file);
#else
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(path_).constData(), &st), 0);
        time_ = st.st_mtim;
#endif
    }
    void PutBack() const
    {
#ifdef _WIN32
        const HANDLE file = Open();
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time_));
        CloseHandle(file);
#else
        const timespec times[2] = {{0, UTIME_OMIT}, time_};
        EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path_).constData(), times, 0), 0);
#endif
    }

private:
#ifdef _WIN32
    HANDLE Open() const
    {
        const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path_).utf16()),
                                        FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        return file;
    }
    FILETIME time_{};
#else
    timespec time_{};
#endif
    QString path_;
};

// What another program does to the table, while the save holds it open.
enum class Change { Append, Rewrite, Truncate };

void Make(Change change, const TempFolder& dir)
{
    const QString path = dir.PathOf("handling.cfg");
    switch (change) {
    case Change::Append: {
        QFile table(path);
        ASSERT_TRUE(table.open(QIODevice::Append));
        ASSERT_EQ(table.write(Late.data(), static_cast<qint64>(Late.size())), static_cast<qint64>(Late.size()));
        break;
    }
    case Change::Rewrite: {
        // The same size, and the time put back: only the change time and
        // the bytes tell. Past a tick of a clock that ticks coarsely, so
        // that the change time moves there too.
        const WriteTime time(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        {
            QFile table(path);
            ASSERT_TRUE(table.open(QIODevice::ReadWrite));
            ASSERT_EQ(table.write("; BIG\r\n"), 7);
        }
        time.PutBack();
        break;
    }
    case Change::Truncate:
        ASSERT_TRUE(QFile::resize(path, TruncatedTo));
        break;
    }
}

// What the table holds when the save left it as the other program made it
// of the old bytes.
std::string TheirsOfOld(Change change)
{
    switch (change) {
    case Change::Append:
        return BigOld() + Late;
    case Change::Rewrite:
        return Rewritten(BigOld());
    case Change::Truncate:
        break;
    }
    return BigOld().substr(0, TruncatedTo);
}

// At which step, which change, a longer or a shorter text, and the answer
// to the question.
using ChangeCase = std::tuple<SaveStep, Change, bool, bool>;

class InPlaceChanges : public testing::TestWithParam<ChangeCase> {};

std::string ChangeName(const testing::TestParamInfo<ChangeCase>& param)
{
    const auto& [step, change, longer, yes] = param.param;
    const std::string at = step == SaveStep::Copied  ? "AfterTheCopy"
                           : step == SaveStep::Grown ? "AfterTheGrow"
                                                     : "BetweenPieces";
    const char* what[] = {"Append", "Rewrite", "Truncate"};
    return at + what[static_cast<int>(change)] + (longer ? "Longer" : "Shorter") + (yes ? "Yes" : "No");
}

// Through a second name, so that the table is written in place. Before the
// first write the save stops with nothing written and asks, as for a change
// between load and save; after it the save stops, and the copy holds the
// only old bytes. Never "Saved" over the other program's bytes unasked.
TEST_P(InPlaceChanges, AreAskedAboutOrStopTheSave)
{
    const auto& [step, change, longer, yes] = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", BigOld());
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const std::string& mine = longer ? BigLonger() : BigShorter();
    FailingDisk disk;
    bool done = false;
    std::string made; // what the table held right after the change
    disk.at = [&, step = step, change = change](SaveStep now) {
        if (now == step && !done) {
            done = true;
            Make(change, dir);
            made = dir.Read("handling.cfg");
        }
    };
    int asked = 0;
    SaveOptions options = Options(cache.Path(), &disk, [&, yes = yes] {
        ++asked;
        return yes;
    });
    SaveResult result = SaveResult::Gone;
    const std::string error = step == SaveStep::Piece ? ErrorOf([&] { SaveSheet(LineList(mine), file, options); }) : "";
    if (step != SaveStep::Piece)
        result = SaveSheet(LineList(mine), file, options);
    ASSERT_TRUE(done) << "the save never came to that step";

    const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    const QStringList left = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{"handling.cfg", "other.cfg"}));
    if (step == SaveStep::Piece) {
        EXPECT_NE(error.find("Cannot save " + Native(dir.PathOf("handling.cfg"))
                             + ": another program wrote to it during the save"),
                  std::string::npos)
            << error;
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(dir.Read("handling.cfg") == made) << "the other program's change was written over";
        ASSERT_EQ(copies.size(), 1);
        EXPECT_NE(error.find(Native(copies[0])), std::string::npos) << error;
        QFile copy(copies[0]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll().toStdString() == BigOld());
        EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(BigOld())));
        return;
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(copies.isEmpty()) << copies.join(", ").toStdString();
    if (yes) {
        EXPECT_EQ(result, SaveResult::Saved);
        EXPECT_TRUE(dir.Read("handling.cfg") == mine);
        EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(mine)));
    } else {
        EXPECT_EQ(result, SaveResult::Declined);
        const std::string now = dir.Read("handling.cfg");
        EXPECT_EQ(now.size(), TheirsOfOld(change).size());
        EXPECT_TRUE(now == TheirsOfOld(change)) << "the table does not hold what the other program made of it";
        EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(BigOld())));
    }
    EXPECT_TRUE(dir.Read("other.cfg") == dir.Read("handling.cfg"));
}

INSTANTIATE_TEST_SUITE_P(Races, InPlaceChanges,
                         testing::Combine(testing::Values(SaveStep::Copied, SaveStep::Grown, SaveStep::Piece),
                                          testing::Values(Change::Append, Change::Rewrite, Change::Truncate),
                                          testing::Bool(), testing::Bool()),
                         ChangeName);

// Another program's change in the very moment of the grow, which the state
// taken right after the grow takes in: the bytes read once more tell, and
// the room goes again.
TEST(Races, AChangeInTheMomentOfTheGrowIsFoundByTheBytes)
{
    struct GrowDisk : FailingDisk {
        std::function<void()> before, after; // the grow
        bool Grow(QFileDevice& f, qint64 size) override
        {
            if (before)
                std::exchange(before, {})();
            const bool ok = FailingDisk::Grow(f, size);
            if (after)
                std::exchange(after, {})();
            return ok;
        }
    };
    for (const bool appendedBefore : {true, false}) {
        SCOPED_TRACE(appendedBefore ? "a line appended just before the grow" : "rewritten just after the grow");
        TempFolder dir;
        TempFolder cache;
        dir.Write("handling.cfg", BigOld());
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        GrowDisk disk;
        (appendedBefore ? disk.before : disk.after) = [&] { Make(appendedBefore ? Change::Append : Change::Rewrite, dir); };
        int asked = 0;
        EXPECT_EQ(SaveSheet(LineList(BigLonger()), file,
                            Options(cache.Path(), &disk,
                                    [&] {
                                        ++asked;
                                        return false;
                                    })),
                  SaveResult::Declined);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(dir.Read("handling.cfg") == TheirsOfOld(appendedBefore ? Change::Append : Change::Rewrite));
        EXPECT_TRUE(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
        EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(BigOld())));
    }
}

// ---- in place: another program's bytes about the grow --------------------------

// What another program does just before the grow, or just after it.
struct AboutTheGrow {
    const char* what;
    qint64 longer; // the text is longer than Old by this
    std::function<void(const TempFolder&)> before, after;
    std::string theirs; // what the table then holds, after Old
    bool untouched;     // none of the room is left in it: nothing is written
};

void PrintTo(const AboutTheGrow& c, std::ostream* os)
{
    *os << c.what;
}

// Writes the bytes at `offset` of the table, over what is there.
void WriteAt(const TempFolder& dir, qint64 offset, const std::string& bytes)
{
    QFile table(dir.PathOf("handling.cfg"));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.seek(offset));
    ASSERT_EQ(table.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

void AppendLine(const TempFolder& dir, const std::string& line)
{
    WriteAt(dir, QFileInfo(dir.PathOf("handling.cfg")).size(), line);
}

const std::string LongLine = std::string(20'000, 'L') + "\r\n";

class GrowRace : public testing::TestWithParam<AboutTheGrow> {};

// Through a second name, so that the table is written in place, and
// answered No: nothing of the text is written, nothing of the other
// program's is cut, and none of the room is left.
TEST_P(GrowRace, LeavesTheTableAsTheOtherProgramMadeIt)
{
    const AboutTheGrow& c = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    struct AboutGrow : FailingDisk {
        std::function<void()> before, after;
        bool grown = false;
        bool Grow(QFileDevice& f, qint64 size) override
        {
            if (before)
                std::exchange(before, {})();
            const bool ok = FailingDisk::Grow(f, size);
            if (after)
                std::exchange(after, {})();
            grown = true;
            return ok;
        }
    } disk;
    int written = 0; // after the grow
    disk.beforeWrite = [&] { written += disk.grown ? 1 : 0; };
    if (c.before)
        disk.before = [&] { c.before(dir); };
    if (c.after)
        disk.after = [&] { c.after(dir); };
    const std::string mine = "; new\r\n" + std::string(static_cast<size_t>(Size + c.longer - 14), 'n') + "\r\nA 2\r\n";
    ASSERT_EQ(static_cast<qint64>(mine.size()), Size + c.longer);
    int asked = 0;
    EXPECT_EQ(SaveSheet(LineList(mine), file,
                        Options(cache.Path(), &disk,
                                [&] {
                                    ++asked;
                                    return false;
                                })),
              SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    const std::string now = dir.Read("handling.cfg");
    EXPECT_EQ(now.size(), Old.size() + c.theirs.size());
    EXPECT_TRUE(now == Old + c.theirs) << "the table does not hold what the other program made of it";
    if (c.untouched) {
        EXPECT_EQ(written, 0) << "written over the other program's bytes";
    }
    EXPECT_TRUE(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Old)));
}

INSTANTIATE_TEST_SUITE_P(
    Races, GrowRace,
    testing::Values(AboutTheGrow{"a line longer than the room appended just before the grow",
                                 12,
                                 [](const TempFolder& dir) { AppendLine(dir, LongLine); },
                                 {},
                                 LongLine,
                                 true},
                    AboutTheGrow{"a line appended just before the grow, another just after", 500,
                                 [](const TempFolder& dir) { AppendLine(dir, "LATE 1\r\n"); },
                                 [](const TempFolder& dir) { AppendLine(dir, "LATE 2\r\n"); }, "LATE 1\r\nLATE 2\r\n",
                                 false},
                    AboutTheGrow{"a line appended just after the grow",
                                 500,
                                 {},
                                 [](const TempFolder& dir) { AppendLine(dir, "LATE 2\r\n"); },
                                 "LATE 2\r\n",
                                 false},
                    AboutTheGrow{"a text longer than the room written into it",
                                 500,
                                 {},
                                 [](const TempFolder& dir) { WriteAt(dir, Size, std::string(600, 't')); },
                                 std::string(600, 't'),
                                 true},
                    AboutTheGrow{"a text shorter than the room written at its start",
                                 500,
                                 {},
                                 [](const TempFolder& dir) { WriteAt(dir, Size, std::string(100, 't')); },
                                 std::string(100, 't'),
                                 false},
                    // Zero bytes inside the room are the room's.
                    AboutTheGrow{"a text written in the middle of the room",
                                 500,
                                 {},
                                 [](const TempFolder& dir) { WriteAt(dir, Size + 200, "MID"); },
                                 "MID",
                                 false}));

// An empty text has no first write but the cut to length: the table is
// read once more right before it, and another program's line found then is
// asked about and kept on No.
TEST(Races, AnEmptyTextLooksOnceMoreBeforeTheCut)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    bool appended = false;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Grown && !std::exchange(appended, true))
            Make(Change::Append, dir);
    };
    int asked = 0;
    EXPECT_EQ(SaveSheet(LineList(""), file,
                        Options(cache.Path(), &disk,
                                [&] {
                                    ++asked;
                                    return false;
                                })),
              SaveResult::Declined);
    EXPECT_TRUE(appended) << "not read once more";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), Old + Late);
    EXPECT_TRUE(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
}

// A table that another program changes each time the save has read it
// and copied it: after a few reads the save gives up, with nothing of its
// text written and no copy left.
TEST(Races, AnInPlaceSaveGivesUpOnATableThatKeepsChanging)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    int appended = 0;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Copied) {
            Make(Change::Append, dir);
            ++appended;
        }
    };
    const std::string error = ErrorOf(
        [&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &disk, [] { return true; })); });
    EXPECT_EQ(error, "Cannot save " + Native(dir.PathOf("handling.cfg"))
                         + ": another program kept writing to it during the save, so it does not hold this text, and the"
                           " change is not saved");
    std::string theirs = Old;
    for (int i = 0; i < appended; ++i)
        theirs += Late;
    EXPECT_GT(appended, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), theirs);
    EXPECT_TRUE(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Old)));
}

// Appends at the end in one step, as a program that logs does.
void AppendAtTheEnd(const QString& path, const std::string& bytes)
{
#ifdef _WIN32
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                    FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
#else
    const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    EXPECT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(file);
#endif
}

// Another program appends a line at a random moment of an in-place save of
// a large table, trial after trial: whatever the save says, the line is in
// the table afterwards, and "Saved" only when the table holds the text
// saved and the line after it.
TEST(Races, ALineAppendedAtAnyMomentOfAnInPlaceSaveIsNeverLost)
{
    const std::string old = Entries(200'000, "1");
    const std::string mine = Entries(200'000, "22");
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    const LineList text(mine);
    const auto options = Options(cache.Path(), nullptr, [] { return false; });

    // How long a save takes here, to spread the moments over it and a little past.
    LineList loaded;
    TableFile file = Load(dir, "handling.cfg", loaded);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveSheet(text, file, options), SaveResult::Saved);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    // Qt's generator, not <random>'s: with Qt linked statically (Windows),
    // a std::mt19937 of this program's broke Qt's own, and every test of
    // the program crashed at its first temporary folder.
    const quint32 seed = QRandomGenerator::system()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const auto moment = [&] { return random.bounded(static_cast<qint64>(span.count() * 5 / 4) + 1); };
    int saved = 0;
    constexpr int Trials = 24;
    for (int trial = 0; trial < Trials; ++trial) {
        dir.Write("handling.cfg", old); // the same file, under both names
        file = Load(dir, "handling.cfg", loaded);
        const std::string line = "LATE " + std::to_string(trial) + "\r\n";
        const std::chrono::microseconds delay(moment());
        std::thread other([&] {
            std::this_thread::sleep_for(delay);
            AppendAtTheEnd(dir.PathOf("handling.cfg"), line);
        });
        SaveResult result = SaveResult::Gone;
        std::string error;
        try {
            result = SaveSheet(text, file, options);
        } catch (const FileError& e) {
            error = e.what();
        }
        other.join();
        const std::string now = dir.Read("handling.cfg");
        const std::string said = result == SaveResult::Saved ? "Saved" : error.empty() ? "not saved" : error;
        EXPECT_NE(now.find(line), std::string::npos)
            << "trial " << trial << ", after " << delay.count() << " µs: the line is gone; the save said " << said;
        if (result == SaveResult::Saved) {
            ++saved;
            EXPECT_TRUE(now == mine + line) << "trial " << trial << ": saved, but the table holds something else";
        }
    }
    RecordProperty("saved", saved);
}

} // namespace
