// Another program acting at each step of a save: Save never makes a table,
// never writes over another program's work unseen, and never says it saved
// what is not there.

#include "core/storage/copies.h"
#include "core/storage/fileerror.h"
#include "core/storage/replacement.h"
#include "faulttables.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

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
                                          Act::Rewrite}),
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

} // namespace
