// Loading a table, and a table that cannot be read.

#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Runs LoadSheet on tables that are absent, closed to reading, unreadable or too large, with
// ErrorOf giving the raised error as text. An absent table is told by a false return, while the
// other three raise an error that names the file. The first and last tests also fill the list with
// "kept" beforehand, so that a failed load that had touched it would show.
TEST(Loading, LoadOfAMissingFileLeavesTheTextAlone)
{
    TempFolder dir;
    LineList text("kept");
    EXPECT_FALSE(LoadSheet(text, dir.Path(), "handling.cfg"));
    EXPECT_EQ(text.Text(), "kept");
}

void ExpectLoadError(const TempFolder& dir, const std::string& name)
{
    LineList text("kept");
    const std::string error = ErrorOf([&] { LoadSheet(text, dir.Path(), name); });
    EXPECT_NE(error.find(name), std::string::npos) << error;
}

TEST(Loading, AFileThatCannotBeOpenedRaisesWithItsPath)
{
    SKIP_WITHOUT(Needs::ReadDenial);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("pedstats.dat", "STAT_A 1\r\n");
    // Mode 0 takes away every right to read, so the open itself is refused and the bytes written
    // above never matter.
    chmod(dir.PathOf("pedstats.dat").toLocal8Bit().constData(), 0);
    ExpectLoadError(dir, "pedstats.dat");
#endif
}

TEST(Loading, AFileThatCannotBeReadRaisesWithItsPath)
{
    TempFolder dir;
    dir.MakeUnreadable("pedstats.dat");
    ExpectLoadError(dir, "pedstats.dat");
}

// A table larger than a table may be is not read: the load says so.
TEST(Loading, ATableLargerThanATableMayBeIsNotRead)
{
    TempFolder dir;
    dir.Write("handling.cfg", "A 1\r\n");
    ASSERT_TRUE(QFile::resize(dir.PathOf("handling.cfg"), LargestTable + 1)); // sparse: nothing written
    LineList text("kept");
    EXPECT_EQ(ErrorOf([&] { LoadSheet(text, dir.Path(), "handling.cfg"); }),
              "Cannot read " + Native(dir.PathOf("handling.cfg"))
                  + ": it is larger than 1 GiB, the most Plovik reads of a table");
    EXPECT_EQ(text.Text(), "kept");
}

} // namespace
