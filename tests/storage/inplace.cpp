// Faults while a table is written in place: the old bytes stay, or are
// written back, or the copy of them is named.

#include "core/storage/copies.h"
#include "faulttables.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

struct FaultCase {
    const char* what;
    std::string text; // saved over Old
    qint64 failAfter; // see FailingDisk
    int okResizes;    // resizes (grows and cuts) that work before they fail
    int okSyncs;
    int failures;
    const char* outcome; // "no copy", "untouched", "written back" or "not written back"
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.what;
}

class InPlaceFault : public testing::TestWithParam<FaultCase> {};

// Through a second name, so that the table is written in place.
TEST_P(InPlaceFault, LeavesTheOldBytesOrSaysWhereTheyAre)
{
    const FaultCase& c = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const TableFile before = file;

    struct Disk : FailingDisk {
        int okResizes = 0, okSyncs = 0;
        bool Resize(QFileDevice& f, qint64 size) override
        {
            return okResizes-- > 0 ? ::Disk::Resize(f, size) : FailingDisk::Resize(f, size);
        }
        bool Grow(QFileDevice& f, qint64 size) override
        {
            return okResizes-- > 0 ? ::Disk::Grow(f, size) : FailingDisk::Grow(f, size);
        }
        bool Sync(QFileDevice& f) override { return okSyncs-- > 0 ? ::Disk::Sync(f) : FailingDisk::Sync(f); }
    } disk;
    disk.failAfter = c.failAfter;
    disk.failResize = c.okResizes >= 0;
    disk.okResizes = c.okResizes;
    disk.failSync = c.okSyncs >= 0;
    disk.okSyncs = c.okSyncs;
    disk.failures = c.failures;

    const LineList changed(c.text);
    const std::string error = ErrorOf([&] { SaveSheet(changed, file, Options(cache.Path(), &disk)); });
    EXPECT_NE(error.find(Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(file.hash, before.hash); // it still holds what was loaded

    const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    if (std::string(c.outcome) == "no copy" || std::string(c.outcome) == "untouched") {
        EXPECT_TRUE(copies.isEmpty());
    } else {
        ASSERT_EQ(copies.size(), 1);
        EXPECT_NE(error.find(Native(copies[0])), std::string::npos) << error;
        QFile copy(copies[0]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll().toStdString(), Old);
    }
    if (std::string(c.outcome) == "untouched") {
        EXPECT_NE(error.find("nothing was written"), std::string::npos) << error;
    }
    if (std::string(c.outcome) == "not written back") {
        EXPECT_NE(error.find("could not be written back"), std::string::npos) << error;
    } else {
        EXPECT_EQ(dir.Read("handling.cfg"), Old);
    }
}

INSTANTIATE_TEST_SUITE_P(InPlace, InPlaceFault,
                         testing::Values(
                             // failAfter, resizes and syncs that work (-1: they never fail), failures
                             FaultCase{"the copy of the old bytes cannot be written", Shorter, 50, -1, -1, 1, "no copy"},
                             FaultCase{"the copy cannot be synced", Shorter, -1, -1, 0, 1, "no copy"},
                             FaultCase{"a shorter text fails midway", Shorter, Size + 5, -1, -1, 1, "written back"},
                             FaultCase{"a longer text fails midway", Longer, Size + 500, -1, -1, 1, "written back"},
                             FaultCase{"a longer text finds no room to grow", Longer, -1, 0, -1, 1, "untouched"},
                             // Whatever it writes fails too: growing first is what keeps the old bytes.
                             FaultCase{"a longer text finds no room to grow on a disk that stays full", Longer, Size + 50, 0,
                                       -1, -1, "untouched"},
                             FaultCase{"the cut to length fails", Shorter, -1, 0, -1, 1, "written back"},
                             FaultCase{"the sync fails", Longer, -1, -1, 1, 1, "written back"},
                             FaultCase{"the sync fails, and so does the writing back's", Longer, -1, -1, 1, 2,
                                       "not written back"},
                             FaultCase{"the disk stays full", Longer, Size + 500, -1, -1, -1, "not written back"}));

// A grow that fails midway (a disk that fills meanwhile) and leaves the
// table longer: it is cut back, nothing was written, and no copy stays;
// where the cut fails too, the error names the copy.
TEST(InPlace, AGrowThatFailsMidwayIsCutBack)
{
    for (const bool cutFails : {false, true}) {
        SCOPED_TRACE(cutFails ? "the cut fails too" : "the cut works");
        TempFolder dir;
        TempFolder cache;
        dir.Write("handling.cfg", Old);
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        struct HalfGrown : Disk {
            bool cutFails = false;
            bool Grow(QFileDevice& f, qint64 size) override
            {
                Disk::Grow(f, f.size() + (size - f.size()) / 2);
                errno = ENOSPC;
                return false;
            }
            bool Resize(QFileDevice& f, qint64 size) override
            {
                if (cutFails) {
                    errno = EIO;
                    return false;
                }
                return Disk::Resize(f, size);
            }
        } disk;
        disk.cutFails = cutFails;
        const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &disk)); });
        const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
        if (!cutFails) {
            EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("handling.cfg")) + ": " + std::strerror(ENOSPC)
                                 + "; nothing was written");
            EXPECT_EQ(dir.Read("handling.cfg"), Old);
            EXPECT_TRUE(QDir(cache.Path()).isEmpty());
        } else {
            ASSERT_EQ(copies.size(), 1);
            EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("handling.cfg")) + ": " + std::strerror(ENOSPC)
                                 + ". Its old bytes could not be written back either: they are in " + Native(copies[0]));
            EXPECT_EQ(BytesOf(copies[0]).toStdString(), Old);
        }
    }
}

// A grow that fails once another program appended a line: the line stays,
// and only the room the grow made goes.
TEST(InPlace, AGrowThatFailsCutsNothingOfAnotherProgramsLine)
{
    for (const bool halfGrown : {false, true}) {
        SCOPED_TRACE(halfGrown ? "grown half way" : "not grown at all");
        TempFolder dir;
        TempFolder cache;
        dir.Write("handling.cfg", Old);
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        struct AppendedThenFull : Disk {
            QString path;
            bool halfGrown = false;
            bool Grow(QFileDevice& f, qint64 size) override
            {
                QFile other(path);
                if (other.open(QIODevice::Append))
                    other.write("LATE 1\r\n");
                if (halfGrown)
                    Disk::Grow(f, f.size() + (size - f.size()) / 2);
                errno = ENOSPC;
                return false;
            }
        } disk;
        disk.path = dir.PathOf("handling.cfg");
        disk.halfGrown = halfGrown;
        const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &disk)); });
        EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("handling.cfg")) + ": " + std::strerror(ENOSPC)
                             + "; nothing was written");
        EXPECT_EQ(dir.Read("handling.cfg"), Old + "LATE 1\r\n");
        EXPECT_TRUE(QDir(cache.Path()).isEmpty());
    }
}

// A file system that cannot hold the longer text: the grow is what fails,
// as the system itself finds no room, before any byte of the table is
// written. Nothing was written, and no copy stays.
TEST(InPlace, ALongerTextThanAFileSystemHoldsFailsAtTheGrow)
{
    SKIP_WITHOUT(Needs::SmallTmpfs);
    const SmallTmpfs small(256 * 1024);
    TempFolder cache;
    {
        QFile table(small.PathOf("handling.cfg"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        ASSERT_EQ(table.write(Old.data(), Size), Size);
    }
    MakeHardLink(small.PathOf("handling.cfg"), small.PathOf("other.cfg"));
    LineList text;
    std::optional<TableFile> file = LoadSheet(text, small.Path(), "handling.cfg");
    ASSERT_TRUE(file);
    FailingDisk disk;
    bool copied = false;
    int written = 0; // to the table
    disk.at = [&](SaveStep step) { copied = copied || step == SaveStep::Copied; };
    disk.beforeWrite = [&] { written += copied ? 1 : 0; };
    const std::string longer = Entries(80'000, "2.0"); // some 1.2 MB
    const std::string error = ErrorOf([&] { SaveSheet(LineList(longer), *file, Options(cache.Path(), &disk)); });
    EXPECT_EQ(error, "Cannot write " + Native(small.PathOf("handling.cfg")) + ": " + std::strerror(ENOSPC)
                         + "; nothing was written");
    EXPECT_TRUE(copied);
    EXPECT_EQ(written, 0) << "written before the room was held";
    QFile table(small.PathOf("handling.cfg"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll().toStdString(), Old);
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
}

TEST(InPlace, InPlaceUnderAFileSizeLimitKeepsTheOldBytes)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const LineList changed(Longer);
    SKIP_WITHOUT(Needs::FileSizeLimit);
    std::string error;
    {
        FileSizeLimit limit(Size + 100); // room for the copy, not for the longer text
        error = ErrorOf([&] { SaveSheet(changed, file, Options(cache.Path())); });
    }
    EXPECT_NE(error.find("handling.cfg"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
    EXPECT_EQ(dir.Read("other.cfg"), Old);
}

// A write that fails inside the file's own buffers, where the room could not
// be held beforehand, still gets the old bytes back.
TEST(InPlace, InPlaceAWriteFailingPastTheLimitGetsTheOldBytesBack)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    struct NoRoomHeld : Disk {
        bool Grow(QFileDevice&, qint64) override { return true; }
    } disk;
    std::string error;
    {
        FileSizeLimit limit(Size + 100);
        error = ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &disk)); });
    }
    EXPECT_NE(error.find("Its old bytes were written back"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
}

// The copy a failed save kept is dropped by the next save that works.
TEST(InPlace, ASaveRemovesOnlyTheCopiesTheUserWasOffered)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk full;
    full.failAfter = Size + 10;
    full.failures = 1;
    ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &full)); });
    const QStringList kept = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    ASSERT_EQ(kept.size(), 1);

    // The only good bytes may be in it: an ordinary save leaves it.
    EXPECT_EQ(SaveSheet(LineList(Longer), file, Options(cache.Path())), SaveResult::Saved);
    EXPECT_EQ(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")), kept);

    SaveOptions offered = Options(cache.Path());
    offered.offeredCopies = kept;
    EXPECT_EQ(SaveSheet(LineList(Shorter), file, offered), SaveResult::Saved);
    EXPECT_TRUE(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
    EXPECT_TRUE(QDir(cache.Path()).isEmpty()) << "its record was left";
}

} // namespace
