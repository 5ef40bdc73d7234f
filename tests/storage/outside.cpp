// Another program's writes are never written over unseen.

#include "tests/support/failingdisk.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

class Outside : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Outside, Outside, testing::Bool(), WayName);

// Either way, another program's bytes are written over only when the user
// says so, and the bytes written are what the next save compares with.
TEST_P(Outside, AChangedTableIsWrittenOverOnlyWhenAsked)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    if (GetParam()) {
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    }
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const TableFile loaded = file;
    text.Put(1, "A 2");
    dir.Write("handling.cfg", "; h\r\nA 1\r\nB 9\r\n"); // in place, as a second name needs

    int asked = 0;
    bool answer = false;
    SaveOptions options = Options(cache.Path());
    options.overwriteChanged = [&] {
        ++asked;
        return answer;
    };
    EXPECT_EQ(SaveSheet(text, file, options), SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\nB 9\r\n");
    EXPECT_EQ(file.hash, loaded.hash);

    answer = true;
    EXPECT_EQ(SaveSheet(text, file, options), SaveResult::Saved);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(SaveSheet(text, file, options), SaveResult::Saved);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
}

// Writing a large table takes seconds: a write meanwhile is caught before
// the replacement is renamed over it.
TEST(Outside, AWriteDuringAReplacementAsksAgainBeforeItIsDone)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    disk.beforeSync = [&] { dir.Write("handling.cfg", "; h\r\nA 1\r\nLATE 1\r\n"); };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file,
                        Options({}, &disk,
                                [&] {
                                    ++asked;
                                    return false;
                                })),
              SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\nLATE 1\r\n");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

TEST(Outside, ATableThatCannotBeReadAtTheCheckIsNotWritten)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    dir.MakeUnreadable("handling.cfg"); // through a link, which the user agrees to follow
    SaveOptions options;
    options.writeWhereItLeads = [](const QString&) { return true; };
    const std::string error = ErrorOf([&] { SaveSheet(text, file, options); });
    EXPECT_NE(error.find("Cannot read " + Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_TRUE(QFileInfo::exists(dir.PathOf("handling.cfg")));
}

TEST(Outside, AChangeIsSeenByItsBytes)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    EXPECT_FALSE(ChangeOnDisk(file, false));

    QFile table(dir.PathOf("handling.cfg"));
    const QDateTime loaded = QFileInfo(table).lastModified();
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(loaded.addSecs(60), QFileDevice::FileModificationTime));
    table.close();
    EXPECT_FALSE(ChangeOnDisk(file, true)); // touched only

    dir.Write("handling.cfg", "; h\r\nA 7\r\n"); // the same size, and the time set back
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(loaded.addSecs(60), QFileDevice::FileModificationTime));
    table.close();
    EXPECT_FALSE(ChangeOnDisk(file, true)) << "trusted: the stamp is the one last seen";
    const std::optional<TableFile> now = ChangeOnDisk(file, false);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->hash, HashOf("; h\r\nA 7\r\n"));
}

// Sets the file's modification time to a second and a number of the
// smallest steps its clock keeps (nanoseconds; on Windows tenths of a
// microsecond).
void SetTime(const QString& path, long long steps)
{
#ifdef _WIN32
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                    FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const unsigned long long time = 133'000'000'000'000'000ULL + static_cast<unsigned long long>(steps);
    const FILETIME written{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
#else
    const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, static_cast<long>(steps)}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
#endif
}

// The same size, other bytes, and a modification time that differs from
// the one loaded by one step of the clock: a change.
TEST(Outside, AChangeOfOneStepOfTheClockIsSeen)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    SetTime(dir.PathOf("handling.cfg"), 500);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    dir.Write("handling.cfg", "; h\r\nA 7\r\n");
    SetTime(dir.PathOf("handling.cfg"), 500);
    EXPECT_FALSE(ChangeOnDisk(file, true)) << "trusted: the stamp is the one last seen";
    SetTime(dir.PathOf("handling.cfg"), 501);
    const std::optional<TableFile> now = ChangeOnDisk(file, true);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->hash, HashOf("; h\r\nA 7\r\n"));
}

} // namespace
