// The locks that tell two windows' saves of each other: a lock held stops a
// save before it writes; where a file system has no locks, or a lock fails
// for another reason, saves go on, and nothing is removed as a leftover,
// since none can be told free.

#include "core/storage/copies.h"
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

struct LockCase {
    int error; // every lock fails with it
    bool inPlace;
};

void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << std::strerror(c.error) << (c.inPlace ? ", in place" : ", replacing");
}

class FailedLock : public testing::TestWithParam<LockCase> {};

// A lock held is another window's save: told, and nothing written. Any other
// failure is a file system without locks: saved.
TEST_P(FailedLock, StopsTheSaveOnlyWhenHeld)
{
    SKIP_WITHOUT(Needs::FileLocks);
    const LockCase& c = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    if (c.inPlace)
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.lockError = c.error;
    if (c.error == EWOULDBLOCK) {
        EXPECT_EQ(ErrorOf([&] { SaveSheet(LineList(Shorter), file, Options(cache.Path(), &disk)); }),
                  "Cannot write " + Native(dir.PathOf("handling.cfg"))
                      + ": another window of Plovik is saving it; nothing was written");
        EXPECT_EQ(dir.Read("handling.cfg"), Old);
    } else {
        EXPECT_EQ(SaveSheet(LineList(Shorter), file, Options(cache.Path(), &disk)), SaveResult::Saved);
        EXPECT_EQ(dir.Read("handling.cfg"), Shorter);
    }
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), c.inPlace ? 2 : 1);
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locks, FailedLock,
                         testing::Values(LockCase{EWOULDBLOCK, false}, LockCase{EWOULDBLOCK, true}, LockCase{ENOLCK, false},
                                         LockCase{ENOLCK, true}, LockCase{EOPNOTSUPP, false}, LockCase{EINVAL, true}));

// Without locks no running save can be told from one cut short: what saves
// cut short left beside the table and in the cache stays, and a copy is
// offered, as one no running save holds.
TEST(Locks, WithoutLocksNothingIsTakenForALeftover)
{
    SKIP_WITHOUT(Needs::FileLocks);
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk full; // the copy fits, and part of the new text
    full.failAfter = Size + 500;
    full.lockError = ENOLCK;
    ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &full)); });
    const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    ASSERT_EQ(copies.size(), 1);
    const QString part = copies[0].chopped(QString("1.bak").size()) + "2.bak.part";
    dir.Write(".handling.cfg.plovik-Ab12Cd", "left by a save cut short");
    for (const QString& left : {part, dir.PathOf(".handling.cfg.plovik-Ab12Cd")}) {
        QFile aged(left);
        ASSERT_TRUE(aged.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }

    FailingDisk noLocks;
    noLocks.lockError = ENOLCK;
    file = Load(dir, "handling.cfg", text);
    EXPECT_EQ(CopyToOffer(cache.Path(), file.path, file.size, file.hash, noLocks), copies[0]);
    SaveOptions options = Options(cache.Path(), &noLocks);
    options.offeredCopies = copies;
    ASSERT_EQ(SaveSheet(LineList(Old), file, options), SaveResult::Saved);
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
    EXPECT_TRUE(dir.Exists(".handling.cfg.plovik-Ab12Cd"));
    EXPECT_EQ(QDir(cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(part).fileName()});
}

} // namespace
