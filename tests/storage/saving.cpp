// Saving writes exactly the text, to the file it was read from and no other.

#include "core/storage/stamp.h"
#include "core/text/tracking/baseline.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Saves tables to real files in temporary folders and compares the bytes on disk. Most tests take
// one path: write a table, Load it into a LineList and a TableFile, perhaps change a line, then
// pass both to SaveSheet. The TableFile ties the steps together: it says which file was read, and
// a save brings its size, hash and stamp up to date. Later tests make the save fail, or run it
// with and without a second hard link to the table.
struct RoundCase {
    const char* what;
    std::string file;
    std::string saved;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.what;
}

class RoundTrip : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTrip, SavesWhatWasLoadedWithCrLf)
{
    const RoundCase& c = GetParam();
    TempFolder dir;
    dir.Write("handling.cfg", c.file);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);
    EXPECT_EQ(dir.Read("handling.cfg"), c.saved);
    // The save has to refresh `file` itself: "mixed breaks" loads 17 bytes and saves 20, so a size
    // kept from the load would fail here.
    EXPECT_EQ(file.size, static_cast<qint64>(c.saved.size()));
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(c.saved)));
}

// A save adds no final break: "A 1\r\nB 2" is 8 bytes before and after. An empty text still counts
// as Saved, with size 0.
INSTANTIATE_TEST_SUITE_P(Saving, RoundTrip,
                         testing::Values(RoundCase{"mixed breaks", "; h\nA 1\rB 2\r\nC 3\n", "; h\r\nA 1\r\nB 2\r\nC 3\r\n"},
                                         RoundCase{"final break kept", "A 1\r\n", "A 1\r\n"},
                                         RoundCase{"no final break kept", "A 1\r\nB 2", "A 1\r\nB 2"},
                                         RoundCase{"empty file", "", ""},
                                         RoundCase{"empty lines kept", "\n\nA\n\n", "\r\n\r\nA\r\n\r\n"},
                                         RoundCase{"every other byte", AllBytesButBreaks() + "\n" + AllBytesButBreaks(),
                                                   AllBytesButBreaks() + "\r\n" + AllBytesButBreaks()}));

TEST(Saving, SavesWhereItLoadedAndLeavesDataAlone)
{
    TempFolder dir;
    dir.Write("weapon.dat", "A 1\n");
    dir.Write("data/weapon.dat", "B 2\n");
    LineList text;
    TableFile file = Load(dir, "weapon.dat", text);
    EXPECT_EQ(file.path, dir.PathOf("weapon.dat"));
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);
    EXPECT_EQ(dir.Read("weapon.dat"), "A 1\r\n");
    // The lone LF shows that this copy was not rewritten, since a save would have turned it into
    // CR LF.
    EXPECT_EQ(dir.Read("data/weapon.dat"), "B 2\n");
}

TEST(Saving, SaveAfterTheFileWasDeletedWritesNothing)
{
    TempFolder dir;
    dir.Write("handling.cfg", "A 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    QFile::remove(dir.PathOf("handling.cfg"));
    // A missing table is a result, not an exception, and the text in memory is not used to make it
    // anew.
    EXPECT_EQ(SaveSheet(text, file), SaveResult::Gone);
    EXPECT_TRUE(QDir(dir.Path()).isEmpty());
}

// Save writes the file that was read: never another copy that Locate would
// find now.
TEST(Saving, SaveNeverWritesACopyItDidNotRead)
{
    TempFolder dir;
    dir.Write("data/weapon.dat", "D 1\r\n");
    LineList text;
    // Only the copy under data exists at this point, so that is the path `data` keeps for the save
    // below.
    TableFile data = Load(dir, "weapon.dat", text);
    dir.Write("weapon.dat", "NEW 1\r\n"); // appears beside the program meanwhile
    text.Put(0, "D 2");
    ASSERT_EQ(SaveSheet(text, data), SaveResult::Saved);
    EXPECT_EQ(dir.Read("weapon.dat"), "NEW 1\r\n");
    EXPECT_EQ(dir.Read("data/weapon.dat"), "D 2\r\n");

    // With both copies there, the load now takes the one directly in the folder.
    TableFile top = Load(dir, "weapon.dat", text);
    QFile::remove(top.path); // the file read goes; the data copy stays
    EXPECT_EQ(SaveSheet(text, top), SaveResult::Gone);
    EXPECT_EQ(dir.Read("data/weapon.dat"), "D 2\r\n");
    EXPECT_FALSE(dir.Exists("weapon.dat"));
}

TEST(Saving, SaveFollowsALinkAndKeepsPermissions)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("real/handling.cfg", "A 1\n");
    const QByteArray target = dir.PathOf("real/handling.cfg").toLocal8Bit();
    // 0640 differs from the 0644 a new file commonly gets under umask 022, so permissions lost in
    // a replacement would show.
    ASSERT_EQ(chmod(target.constData(), 0640), 0);
    ASSERT_EQ(symlink(target.constData(), dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);

    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(0, "A 2");
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);

    EXPECT_EQ(dir.Read("real/handling.cfg"), "A 2\r\n");
    // Replacing the link's own name instead of its target would leave a plain file here and the
    // old text in real.
    EXPECT_TRUE(QFileInfo(dir.PathOf("handling.cfg")).isSymLink());
    struct stat st {};
    ASSERT_EQ(stat(target.constData(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permission, set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

// The parameter is the number of x's in the new text; both values are well above the limit of 100
// set in the test.
class FailedWrite : public testing::TestWithParam<size_t> {};

// Short texts fail at the final flush, long ones while they are written.
INSTANTIATE_TEST_SUITE_P(Saving, FailedWrite, testing::Values(600, 100000));

TEST_P(FailedWrite, LeavesTheOldFileWhole)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    TempFolder dir;
    const std::string old = "; old\r\nA 1\r\n";
    dir.Write("handling.cfg", old);
    LineList loaded;
    TableFile file = Load(dir, "handling.cfg", loaded);
    const LineList text("; new\r\n" + std::string(GetParam(), 'x') + "\r\n");
    std::string error;
    {
        // Only the save runs while the limit object lives; the block destroys it before the folder
        // is read back. `error` is declared outside so that it outlasts the block.
        FileSizeLimit limit(100);
        error = ErrorOf([&] { SaveSheet(text, file); });
    }
    EXPECT_NE(error.find("handling.cfg"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), old);
    // QDir::Hidden matters because a new file made under a name starts with a dot and would
    // otherwise go uncounted on Unix.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

// A text whose line 2 holds a character no byte stands for.
class Unwritable : public LineList {
public:
    using LineList::LineList;
    // One line goes out before the throw, so the failure comes when writing may already have
    // begun. The object's own text is never used.
    void WriteText(const std::function<void(std::string_view)>& out) const override
    {
        out("; h\r\n");
        throw UnwritableLine("Line 2 holds a character that cannot be written as one byte (U+03A9)");
    }
};

// Either way, nothing is written, and the error names the table.
class EitherWay : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Saving, EitherWay, testing::Bool(), WayName);

TEST_P(EitherWay, ALineThatCannotBeWrittenNamesTheTable)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    // A second hard link makes the save go in place, as replacing would leave the other name with
    // the old text. Without it the table has one name and can be replaced.
    if (GetParam()) {
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    }
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const std::string error = ErrorOf([&] { SaveSheet(Unwritable("x"), file, Options(cache.Path())); });
    // The exception knows only the line; the save has to put the table's path before it and
    // "nothing was saved" after it.
    EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("handling.cfg"))
                         + ": Line 2 holds a character that"
                           " cannot be written as one byte (U+03A9); nothing was saved");
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\n");
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
}

// Either way, what a save leaves in `file` and `lines` is the table as it
// is now: the stamp a later look compares with, and where each line it
// wrote starts, which the grid's marks read back.
TEST_P(EitherWay, ASaveTellsTheStampAndTheLinesOfWhatItWrote)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    if (GetParam()) {
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    }
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const std::string saved = "; h\r\nALPHA 22\r\nB 3";
    Baseline lines;
    SaveOptions options = Options(cache.Path());
    // The options hold only a pointer, so `lines` must outlive the save that fills it.
    options.lines = &lines;
    ASSERT_EQ(SaveSheet(LineList(saved), file, options), SaveResult::Saved);
    // The stamp is read afresh from the disk, so one taken before the save finished changing the
    // file would not match.
    EXPECT_EQ(file.stamp, StampOf(dir.PathOf("handling.cfg")));
    EXPECT_EQ(file.size, static_cast<qint64>(saved.size()));
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(saved)));
    ASSERT_EQ(lines.Lines(), 3);
    const std::vector<std::string> each = {"; h", "ALPHA 22", "B 3"};
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(lines.HashOf(line), Baseline::Hash(each[static_cast<size_t>(line)])) << line;
        // Starts are byte offsets in the saved file, with two bytes for each CR LF: 0, 5 and 15
        // here, in a file of 18 bytes.
        EXPECT_EQ(lines.Start(line), static_cast<std::int64_t>(saved.find(each[static_cast<size_t>(line)]))) << line;
    }
}

} // namespace
