/*
 * Tests the text core without any window, from splitting a text into lines to saving it back to
 * disk. Text goes into a LineList, ScanEntries finds the header and the block of records in it,
 * and ReadField and ListNames read by those positions. ComposeLine and PutEntry go the other way,
 * and CheckValues tells beforehand whether composed values would read back. The file tests use a
 * fresh temporary folder each and follow Locate, LoadSheet and SaveSheet, where the path that a
 * load returns is the one to save to.
 */
#include "breaks.h"
#include "datafile.h"
#include "fileerror.h"
#include "fixture.h"
#include "linelist.h"
#include "records.h"

#include <QFile>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Lines joined by CR LF with a final break, as a loaded file holds them.
std::string Lines(std::initializer_list<const char*> lines)
{
    // The last line gets a break too: {"A", "B"} gives "A\r\nB\r\n", and an empty list gives an
    // empty text.
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// ---- line breaks and the in-memory text --------------------------------

struct BreakCase {
    std::string in;
    std::vector<std::string> lines;
    // Whether the text ends in a break. The list of lines alone cannot tell "a" from "a\r\n", as
    // both hold one line.
    bool finalBreak;
};

class Breaks : public testing::TestWithParam<BreakCase> {};

TEST_P(Breaks, SplitsAndNormalises)
{
    const BreakCase& c = GetParam();
    const LineList text(c.in);
    // Fatal on a mismatch, because the loop below indexes the expected lines by the actual count.
    ASSERT_EQ(text.Count(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < text.Count(); ++i)
        EXPECT_EQ(text.Get(i), c.lines[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_EQ(text.Text(), NormaliseBreaks(c.in));
    // Normalising a second time must change nothing, or repeated loads and saves would make the
    // breaks grow.
    EXPECT_EQ(NormaliseBreaks(text.Text()), text.Text());
    EXPECT_EQ(SplitLines(c.in).finalBreak, c.finalBreak);
}

// CR LF is taken as one break before a lone CR or LF is. So "a\r\r\n\n" has three breaks, CR, CR
// LF and LF, which end the lines "a", "" and "". A final break ends the last line and does not
// start another, empty one.
INSTANTIATE_TEST_SUITE_P(Core, Breaks, testing::Values(
    BreakCase{"", {}, false},
    BreakCase{"a", {"a"}, false},
    BreakCase{"a\r\n", {"a"}, true},
    BreakCase{"\r\n", {""}, true},
    BreakCase{"a\nb\rc\r\nd", {"a", "b", "c", "d"}, false},
    BreakCase{"a\n\rb", {"a", "", "b"}, false},   // LF then CR is two breaks
    BreakCase{"a\r\r\n\n", {"a", "", ""}, true},
    BreakCase{"a\r", {"a"}, true}));

TEST(Core, NormalisesAMixedText)
{
    EXPECT_EQ(NormaliseBreaks("x\ny\rz\r\n\n"), "x\r\ny\r\nz\r\n\r\n");
    EXPECT_EQ(NormaliseBreaks("no break"), "no break");
}

TEST(Core, PutChangesOneLineOnly)
{
    LineList text("a\tb\r\nc d\r\ne");
    // The last line has no break before or after the change: Put replaces a line's text and leaves
    // the breaks as they are.
    text.Put(1, "new");
    EXPECT_EQ(text.Text(), "a\tb\r\nnew\r\ne");
}

// ---- the scan -----------------------------------------------------------

struct ScanCase {
    const char* what;
    std::string text;
    char comment;
    // Number of lines before the first record, which is also the index of that record.
    int header;
    // Index one past the last record of the block, so the block holds end minus header entries.
    int end;
    bool incorrect;
};

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, FindsHeaderAndEntryBlock)
{
    const ScanCase& c = GetParam();
    const EntryBlock block = ScanEntries(LineList(c.text), c.comment);
    EXPECT_EQ(block.HeaderCount, c.header) << c.what;
    EXPECT_EQ(block.EntryEnd, c.end) << c.what;
    EXPECT_EQ(block.Incorrect, c.incorrect) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Core, Scan, testing::Values(
    ScanCase{"three comments, five records, a gap, two more",
             Lines({";1", ";2", ";3", "A 1", "B 2", "C 3", "D 4", "E 5", "", "F 6", "G 7"}), ';', 3, 8, false},
    ScanCase{"a comment between records ends the block",
             Lines({"# h", "A 1", "B 2", "# mid", "C 3"}), '#', 1, 3, false},
    ScanCase{"empty lines among the comments belong to the header",
             Lines({"# h", "", "# h2", "", "A 1", "B 2"}), '#', 4, 6, false},
    ScanCase{"an empty first line belongs to the header", Lines({"", "A 1"}), ';', 1, 2, false},
    ScanCase{"only the first character marks a comment", Lines({"; h", "A ;1", " ;x"}), ';', 1, 3, false},
    ScanCase{"another sheet's comment character is a record", Lines({"; h", "# x"}), '#', 0, 1, false},
    ScanCase{"records right to the end without a final break", "A 1\r\nB 2", ';', 0, 2, false},
    ScanCase{"all comments", Lines({"; a", "; b"}), ';', 2, 2, true},
    ScanCase{"comments and empty lines only", Lines({"; a", "", ""}), ';', 3, 3, true},
    ScanCase{"empty text", "", ';', 0, 0, true}));

// ---- fields -------------------------------------------------------------

struct FieldCase {
    std::string line;
    int field;
    int skip;
    std::string want;
};

class Field : public testing::TestWithParam<FieldCase> {};

TEST_P(Field, ReadsOneField)
{
    const FieldCase& c = GetParam();
    // The header line puts the tested line at index 1, so the call below asks for entry 0 after a
    // header of 1 and covers the offset too.
    const LineList text("; header\r\n" + c.line + "\r\n");
    EXPECT_EQ(ReadField(text, 1, 0, c.field, c.skip), c.want)
        << "field " << c.field << " of [" << c.line << "]";
}

// A run of spaces and tabs separates once, but a run at the start of a line still ends an empty
// name: " A 1" has "" as field 1 and "A" as field 2. A field past the end reads as empty. The skip
// stops at the end of the name, so "STA 1" with a skip of 5 gives "" and does not run on into the
// value.
INSTANTIATE_TEST_SUITE_P(Core, Field, testing::Values(
    FieldCase{"NAME  1.5\t-2", 1, 0, "NAME"},
    FieldCase{"NAME  1.5\t-2", 2, 0, "1.5"},
    FieldCase{"NAME  1.5\t-2", 3, 0, "-2"},
    FieldCase{"NAME  1.5\t-2", 4, 0, ""},
    FieldCase{"A \t \t B", 2, 0, "B"},          // a mixed run is one separator
    FieldCase{"A 1 2   ", 3, 0, "2"},
    FieldCase{"A 1 2   ", 4, 0, ""},            // trailing spaces add no field
    FieldCase{"A 1 2   ", 9, 0, ""},
    FieldCase{" A 1", 1, 0, ""},                 // a leading space empties the name
    FieldCase{" A 1", 2, 0, "A"},
    FieldCase{"\tA 1", 3, 0, "1"},
    FieldCase{"STAT_COP 1", 1, 5, "COP"},
    FieldCase{"STAT_ 1", 1, 5, ""},
    FieldCase{"STA 1", 1, 5, ""},                // skip longer than the name
    FieldCase{"NAME", 1, 2, "ME"},
    FieldCase{"", 1, 0, ""},
    FieldCase{"A;b #c 1", 2, 0, "#c"}));         // no end-of-line comments

TEST(Core, ListsNamesInFileOrderWithTheSkip)
{
    const LineList text(Lines({"# h", "STAT_ONE 1", "STAT_TWO 2", "STAT_ONE 3", "STAT_ 4", "", "STAT_GONE 5"}));
    const EntryBlock block = ScanEntries(text, '#');
    // A repeated name is listed twice and a name that is all prefix is listed as "", so a place in
    // the list stays the entry's index in the block. STAT_GONE stands after the empty line and is
    // outside the block.
    EXPECT_EQ(ListNames(text, block, 5), (std::vector<std::string>{"ONE", "TWO", "ONE", ""}));
    EXPECT_EQ(ListNames(text, block, 0).front(), "STAT_ONE");
}

TEST(Core, ComposesWithSingleSpacesAndAFinalSpace)
{
    EXPECT_EQ(FieldText("7"), "7 ");
    // The empty middle value leaves two spaces side by side. They would be read as one separator,
    // with "3" moving up a field, which is the gap CheckValues reports.
    EXPECT_EQ(ComposeLine("", "CAR", {"1", "", "3"}), "CAR 1  3 ");
    EXPECT_EQ(ComposeLine("STAT_", "COP", {"1", "2"}), "STAT_COP 1 2 ");
    EXPECT_EQ(ComposeLine("", "CAR", {}), "CAR ");
}

TEST(Core, PutEntryWritesTheEntrysLine)
{
    LineList text(Lines({"; h", "; h", "A 1", "B\t2", "C 3"}));
    const EntryBlock block = ScanEntries(text, ';');
    PutEntry(text, block.HeaderCount, 1, ComposeLine("", "B", {"9"}));
    EXPECT_EQ(text.Text(), Lines({"; h", "; h", "A 1", "B 9 ", "C 3"}));
}

// ---- data files ---------------------------------------------------------

TEST(Core, LocatePrefersTheProgramFolder)
{
    TempFolder dir;
    EXPECT_FALSE(Locate(dir.Path(), "weapon.dat"));
    // The data folder is searched only when the program folder has no such file, as the second
    // write below shows.
    dir.Write("data/weapon.dat", "W 1\r\n");
    EXPECT_EQ(Locate(dir.Path(), "weapon.dat"), dir.PathOf("data/weapon.dat"));
    dir.Write("weapon.dat", "W 2\r\n");
    EXPECT_EQ(Locate(dir.Path(), "weapon.dat"), dir.PathOf("weapon.dat"));
}

TEST(Core, OnlyARegularFileCounts)
{
    TempFolder dir;
    // A folder bearing the file's name is passed over, and the search goes on to the data copy.
    ASSERT_TRUE(QDir(dir.Path()).mkpath("handling.cfg"));
    dir.Write("data/handling.cfg", "A 1\r\n");
    EXPECT_EQ(Locate(dir.Path(), "handling.cfg"), dir.PathOf("data/handling.cfg"));

    SKIP_WITHOUT(Needs::Fifo);
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    // Opening a FIFO to read can block until something writes to it, so it must not be taken for a
    // table.
    ASSERT_EQ(mkfifo(dir.PathOf("pedstats.dat").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", dir.PathOf("fistfite.dat").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("missing.dat", dir.PathOf("weapon.dat").toLocal8Bit().constData()), 0);
    EXPECT_FALSE(Locate(dir.Path(), "pedstats.dat"));
    EXPECT_FALSE(Locate(dir.Path(), "fistfite.dat"));
    EXPECT_FALSE(Locate(dir.Path(), "weapon.dat"));

    dir.Write("real.dat", "A 1\r\n");
    ASSERT_EQ(symlink("real.dat", dir.PathOf("linked.dat").toLocal8Bit().constData()), 0);
    // A link counts by what it points to, but the path returned is the link's own and not the
    // target's.
    EXPECT_EQ(Locate(dir.Path(), "linked.dat"), dir.PathOf("linked.dat"));
#endif
}

TEST(Core, LoadOfAMissingFileLeavesTheTextAlone)
{
    TempFolder dir;
    LineList text("kept");
    // A missing file is an ordinary result, an empty optional, not a FileError. The text must
    // still hold what it held before.
    EXPECT_FALSE(LoadSheet(text, dir.Path(), "handling.cfg"));
    EXPECT_EQ(text.Text(), "kept");
}

struct RoundCase {
    const char* what;
    std::string file;
    std::string saved;
};

class RoundTrip : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTrip, SavesWhatWasLoadedWithCrLf)
{
    const RoundCase& c = GetParam();
    TempFolder dir;
    dir.Write("handling.cfg", c.file);
    LineList text;
    ASSERT_TRUE(LoadSheet(text, dir.Path(), "handling.cfg"));
    ASSERT_TRUE(SaveSheet(text, dir.PathOf("handling.cfg")));
    EXPECT_EQ(dir.Read("handling.cfg"), c.saved) << c.what;
}

// Only breaks may change between load and save. No break is added at the end of a file that lacked
// one, and other bytes pass through without being decoded as characters.
INSTANTIATE_TEST_SUITE_P(Core, RoundTrip, testing::Values(
    RoundCase{"mixed breaks", "; h\nA 1\rB 2\r\nC 3\n", "; h\r\nA 1\r\nB 2\r\nC 3\r\n"},
    RoundCase{"final break kept", "A 1\r\n", "A 1\r\n"},
    RoundCase{"no final break kept", "A 1\r\nB 2", "A 1\r\nB 2"},
    RoundCase{"empty file", "", ""},
    RoundCase{"empty lines kept", "\n\nA\n\n", "\r\n\r\nA\r\n\r\n"},
    RoundCase{"every other byte", AllBytesButBreaks() + "\n" + AllBytesButBreaks(),
              AllBytesButBreaks() + "\r\n" + AllBytesButBreaks()}));

TEST(Core, SavesWhereItLoadedAndLeavesDataAlone)
{
    TempFolder dir;
    dir.Write("weapon.dat", "A 1\n");
    dir.Write("data/weapon.dat", "B 2\n");
    LineList text;
    EXPECT_EQ(LoadSheet(text, dir.Path(), "weapon.dat"), dir.PathOf("weapon.dat"));
    EXPECT_EQ(text.Get(0), "A 1");
    ASSERT_TRUE(SaveSheet(text, dir.PathOf("weapon.dat")));
    EXPECT_EQ(dir.Read("weapon.dat"), "A 1\r\n");
    // Still a bare LF: a save that had touched this copy would have written CR LF.
    EXPECT_EQ(dir.Read("data/weapon.dat"), "B 2\n");
}

TEST(Core, SaveAfterTheFileWasDeletedWritesNothing)
{
    TempFolder dir;
    dir.Write("handling.cfg", "A 1\r\n");
    LineList text;
    ASSERT_TRUE(LoadSheet(text, dir.Path(), "handling.cfg"));
    QFile::remove(dir.PathOf("handling.cfg"));
    // SaveSheet returns false here and does not throw. It must not create the file anew, and the
    // empty folder below shows that no temporary file stays behind either.
    EXPECT_FALSE(SaveSheet(text, dir.PathOf("handling.cfg")));
    EXPECT_FALSE(dir.Exists("handling.cfg"));
    EXPECT_FALSE(dir.Exists("data"));
    EXPECT_TRUE(QDir(dir.Path()).isEmpty());
}

// Save writes the file that was read: never another copy that Locate would
// find now.
TEST(Core, SaveNeverWritesACopyItDidNotRead)
{
    TempFolder dir;
    dir.Write("data/weapon.dat", "D 1\r\n");
    LineList text;
    const std::optional<QString> path = LoadSheet(text, dir.Path(), "weapon.dat");
    ASSERT_EQ(path, dir.PathOf("data/weapon.dat"));
    dir.Write("weapon.dat", "NEW 1\r\n"); // appears beside the program meanwhile
    text.Put(0, "D 2");
    // Takes the path the load gave back. Locating the file again by name would now find the newer
    // copy beside the program and write over it.
    ASSERT_TRUE(SaveSheet(text, *path));
    EXPECT_EQ(dir.Read("weapon.dat"), "NEW 1\r\n");
    EXPECT_EQ(dir.Read("data/weapon.dat"), "D 2\r\n");

    const std::optional<QString> top = LoadSheet(text, dir.Path(), "weapon.dat");
    ASSERT_EQ(top, dir.PathOf("weapon.dat"));
    QFile::remove(*top); // the file read goes; the data copy stays
    // The data copy exists and Locate would find it, yet the save must fail, since it was not the
    // file read.
    EXPECT_FALSE(SaveSheet(text, *top));
    EXPECT_EQ(dir.Read("data/weapon.dat"), "D 2\r\n");
    EXPECT_FALSE(dir.Exists("weapon.dat"));
}

// The parameter is the number of x characters in the new text; both sizes are well over the limit
// of 100 set below.
class FailedWrite : public testing::TestWithParam<size_t> {};

// Short texts fail at the final flush, long ones while they are written.
INSTANTIATE_TEST_SUITE_P(Core, FailedWrite, testing::Values(600, 100000));

TEST_P(FailedWrite, LeavesTheOldFileWhole)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    TempFolder dir;
    const std::string old = "; old\r\nA 1\r\n";
    dir.Write("handling.cfg", old);
    const LineList text("; new\r\n" + std::string(GetParam(), 'x') + "\r\n");
    {
        // The limit lives in its own block so that it has ended before the old file is read back
        // and the folder listed.
        FileSizeLimit limit(100);
        try {
            SaveSheet(text, dir.PathOf("handling.cfg"));
            ADD_FAILURE() << "the save reported success";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("handling.cfg"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(dir.Read("handling.cfg"), old);
    // Hidden files are counted too, as a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

void ExpectLoadError(const TempFolder& dir, const std::string& name)
{
    // Expects LoadSheet to throw a FileError whose message holds the file's name. An exception of
    // another type is not caught here and fails the calling test.
    LineList text("kept");
    try {
        LoadSheet(text, dir.Path(), name);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

TEST(Core, AFileThatCannotBeOpenedRaisesWithItsPath)
{
    SKIP_WITHOUT(Needs::ReadDenial);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("pedstats.dat", "STAT_A 1\r\n");
    // Mode 0 denies reading to an ordinary user but not to root, so the outcome depends on who
    // runs the test.
    chmod(dir.PathOf("pedstats.dat").toLocal8Bit().constData(), 0);
    ExpectLoadError(dir, "pedstats.dat");
#endif
}

TEST(Core, AFileThatCannotBeReadRaisesWithItsPath)
{
    TempFolder dir;
    dir.MakeUnreadable("pedstats.dat");
    ExpectLoadError(dir, "pedstats.dat");
}

TEST(Core, SaveFollowsALinkAndKeepsPermissions)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("real/handling.cfg", "A 1\n");
    const QByteArray target = dir.PathOf("real/handling.cfg").toLocal8Bit();
    // Differs from the 0644 that a new file commonly gets, so a save that replaced the file
    // without copying its mode would show.
    ASSERT_EQ(chmod(target.constData(), 0640), 0);
    ASSERT_EQ(symlink(target.constData(), dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);

    LineList text;
    ASSERT_TRUE(LoadSheet(text, dir.Path(), "handling.cfg"));
    text.Put(0, "A 2");
    ASSERT_TRUE(SaveSheet(text, dir.PathOf("handling.cfg")));

    EXPECT_EQ(dir.Read("real/handling.cfg"), "A 2\r\n");
    // Renaming a finished file over the link's own path would have turned the link into a plain
    // file and left the target with the old text.
    EXPECT_TRUE(QFileInfo(dir.PathOf("handling.cfg")).isSymLink());
    struct stat st {};
    ASSERT_EQ(stat(target.constData(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

} // namespace

namespace {

struct CheckCase {
    std::vector<std::string> values;
    ValueFault fault;
    // Place of the faulty value, counted from 0, or -1 when there is none. Value 0 is field 2 of
    // the line, as field 1 is the name.
    int index;
};

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, FindsTheFirstValueThatWouldNotReadBack)
{
    const CheckCase& c = GetParam();
    const ValueCheck check = CheckValues(c.values);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.index, c.index);
}

// An empty value is a gap only when a filled one follows it. {"1", "", "3"} would be written as "N
// 1  3 ", where "3" reads back as field 3 instead of 4, so index 1 is reported. In {"a b", ""} the
// empty value is last and does no harm, which leaves the space in value 0 as the fault.
INSTANTIATE_TEST_SUITE_P(Core, Check, testing::Values(
    CheckCase{{"1", "2", "3"}, ValueFault::None, -1},
    CheckCase{{"1", "", ""}, ValueFault::None, -1},     // trailing empties read back the same
    CheckCase{{"", "", ""}, ValueFault::None, -1},
    CheckCase{{}, ValueFault::None, -1},
    CheckCase{{"1", "", "3"}, ValueFault::Gap, 1},
    CheckCase{{"", "", "3"}, ValueFault::Gap, 0},
    CheckCase{{"1", "2 5", "3"}, ValueFault::Separator, 1},
    CheckCase{{"1\t", "2"}, ValueFault::Separator, 0},
    CheckCase{{"1", "2\r\n"}, ValueFault::Separator, 1},   // a break would split the line
    CheckCase{{"\r"}, ValueFault::Separator, 0},
    CheckCase{{"", "a b"}, ValueFault::Gap, 0},         // the earlier column is named
    CheckCase{{"a b", ""}, ValueFault::Separator, 0}));

// What the check lets through reads back as written.
TEST(Core, AcceptedValuesReadBackUnchanged)
{
    const std::vector<std::string> values = {"1.5", "-x", "", ""};
    ASSERT_EQ(CheckValues(values).fault, ValueFault::None);
    // The line becomes "N 1.5 -x" and trailing spaces. Fields 4 and 5 lie past its last value and
    // so read as empty, matching the two empty values written.
    const LineList text(ComposeLine("", "N", values));
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(ReadField(text, 0, 0, static_cast<int>(i) + 2, 0), values[i]);
}

} // namespace
