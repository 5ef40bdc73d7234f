// Another program's writes are never written over unseen.

#include "tests/support/failingdisk.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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

} // namespace
