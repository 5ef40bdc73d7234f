// Save writes the table it read and no other, byte for byte, and says what
// it could not do.

#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/windowfixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// The bytes put on disk before the load and the bytes Save must leave there, with no edit in
// between. The label only names the case in a failure.
struct SaveCase {
    const char* what;
    std::string file;
    std::string saved;
};

class Save : public testing::TestWithParam<SaveCase> {};

TEST_P(Save, WritesTheExactBytes)
{
    const SaveCase& c = GetParam();
    Window w;
    w.dir.Write("handling.cfg", c.file);
    w.Open();
    // Whatever the load said is dropped here, so the last check sees only what Save says.
    w.dialogs.Take();
    // Nothing was edited, yet Save must still write: a file read with LF breaks comes back with CR
    // LF.
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.saved) << c.what;
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// Each CR, LF or CR LF counts as one break and is written as CR LF, so the two CRs after "; c"
// give an empty line. In the long case the CR is the last byte of the first 1 MiB and its LF the
// first byte after it; a reader that split the pair there would add an empty line. A last line
// without a break gets none.
INSTANTIATE_TEST_SUITE_P(
    Saving, Save,
    testing::Values(SaveCase{"LF becomes CR LF", "; c\nA 1\nB\t2\n", "; c\r\nA 1\r\nB\t2\r\n"},
                    SaveCase{"no final break stays so", "; c\r\nA 1", "; c\r\nA 1"},
                    SaveCase{"lone CR and empty lines", "; c\r\rA 1\r\r", "; c\r\n\r\nA 1\r\n\r\n"},
                    SaveCase{"all comments", "; only\n", "; only\r\n"},
                    SaveCase{"breaks where the view is fed in pieces", std::string((1 << 20) - 1, 'a') + "\r\nB 1\nC\r",
                             std::string((1 << 20) - 1, 'a') + "\r\nB 1\r\nC\r\n"},
                    SaveCase{"every other byte", "; h\r\nA " + AllBytesButBreaks() + "\r\n" + AllBytesButBreaks() + "\r\n",
                             "; h\r\nA " + AllBytesButBreaks() + "\r\n" + AllBytesButBreaks() + "\r\n"}));

// Both folders hold a handling.cfg with different text, so the test can tell which one was loaded
// and which one was written.
TEST(Saving, SavesTheProgramFoldersFileNotDatas)
{
    Editor w;
    w.dir.Write("data/handling.cfg", "; other\nX 1\n");
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // Modify rewrites the picked line even though no field was typed in, so a file that still
    // equals Cars would mean the save went elsewhere.
    EXPECT_NE(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.dir.Read("data/handling.cfg"), "; other\nX 1\n");
    EXPECT_FALSE(w.form->Modified);
}

// Save keeps to the file the load read. It must not search again and settle on the copy in data,
// which holds another table.
TEST(Saving, SaveAfterTheFileReadWentLeavesTheDataCopyAlone)
{
    Editor w;
    w.dir.Write("data/handling.cfg", "; other\r\nX 1\r\n");
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    // The file goes after the change is made and before Save, so the load itself succeeded and
    // Save alone meets the missing file.
    QFile::remove(w.dir.PathOf("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_EQ(w.dir.Read("data/handling.cfg"), "; other\r\nX 1\r\n");
    EXPECT_TRUE(w.form->Modified);
}

// Here data holds the only copy. Save has to write back to where the table was found and not
// create a second file in the program's folder, which would hide the one in data at the next load.
TEST(Saving, LoadsFromTheDataFolder)
{
    Window w;
    w.dir.Write("data/handling.cfg", Cars);
    w.Open();
    EXPECT_EQ(w.ListItems().size(), 3);
    w.Pick(0);
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // The first 17 bytes are the 8 of the comment line with its CR LF and the 9 of "ALPHA a2 ",
    // enough to show that the table's start is intact.
    EXPECT_EQ(w.dir.Read("data/handling.cfg").substr(0, 17), "; cars\r\nALPHA a2 ");
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
}

// A save that fails part way must leave the old file whole and the change still marked unsaved, so
// that the user can try again.
TEST(Saving, AFailedSaveShowsTheErrorAndKeepsModified)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    {
        // The limit holds only inside this block. The file is read back, and the second Save made,
        // after it is lifted.
        FileSizeLimit limit(10);
        w.Click(w.form->Button2);
    }
    const std::string error = w.dialogs.TakeError();
    EXPECT_NE(error.find("handling.cfg"), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with('.')) << error;
    EXPECT_TRUE(w.form->Modified);
    // The old bytes are all there: the failed write neither cut the file short nor left a part of
    // the new text in it.
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);

    w.Click(w.form->Button2); // the editor goes on, and the next save works
    EXPECT_FALSE(w.form->Modified);
    EXPECT_NE(w.dir.Read("handling.cfg"), Cars);
}

TEST(Saving, SaveAfterTheFileWentWritesNothingAndSaysSo)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    QFile::remove(w.dir.PathOf("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
    EXPECT_TRUE(w.form->Modified);

    // Yes on a switch saves nothing either, and the change stays with its
    // sheet; No lets it go.
    w.dialogs.Answer({true});
    w.ShowPage(1);
    // The question comes first, then the message of the Save that the Yes started. The failed Save
    // also calls off the switch, so the page stays at 0.
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, no Escape", "Save changes ?"}, NoCars}));
    EXPECT_EQ(w.Page(), 0);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_NE(w.ViewLine(1), Record("ALPHA", 31, "a"));
    // The change is still unsaved, so the second switch asks again and needs an answer of its own.
    w.dialogs.Answer({false});
    w.ShowPage(1);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_FALSE(w.dir.Exists("handling.cfg"));
}

// No handling.cfg exists at the start, so the text typed belongs to no file. Saying Yes cannot
// save it, and a switch that went on would lose it.
TEST(Saving, YesOnASwitchFromASheetNeverReadKeepsItsText)
{
    Window w;
    w.dir.Write("weapon.dat", Weps);
    w.Open();
    w.dialogs.Take();
    w.TypeInView(0, 0, "MYCAR 1 2 3");
    w.dialogs.Answer({true});
    w.ShowPage(2);
    const std::vector<Shown> shown = w.dialogs.Take();
    // The count is asserted, not just expected, because the next line indexes the second message.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "handling.cfg was not loaded, so Save wrote nothing");
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewLine(0), "MYCAR 1 2 3");
    EXPECT_TRUE(w.form->Modified);
}

// Having the right name is not enough for Save to write: the sheet must have been loaded from the
// file. Otherwise a few typed words would replace a whole table that the user has never seen.
TEST(Saving, ASheetThatWasNeverReadIsNeverWritten)
{
    Window w;
    w.Open();
    w.dialogs.Take();
    w.TypeInView(0, 0, "TYPED 1");
    EXPECT_TRUE(w.form->Modified);
    w.dir.Write("handling.cfg", Cars); // appears meanwhile
    w.Click(w.form->Button2);
    const std::vector<Shown> shown = w.dialogs.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "inform");
    EXPECT_NE(shown[0].text.find("handling.cfg"), std::string::npos);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
}

// After a failed load the sheet's name and its text must change together. If the name stayed at
// handling.cfg, the next Save would put this sheet's text into the Cars table.
TEST(Saving, ASheetThatCouldNotBeReadIsCurrentAndEmpty)
{
    Editor w;
    w.Open();
    w.dir.MakeUnreadable("weapon.dat");
    w.ShowPage(2);
    w.dialogs.TakeError();
    EXPECT_EQ(w.form->FileName, "weapon.dat");
    EXPECT_EQ(w.ViewText(), "");

    w.TypeInView(0, 0, "X");
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars); // never another sheet's file
}

// handling.cfg made to be pedstats.dat's file, which the Peds sheet loads:
// `ln -f pedstats.dat handling.cfg`, or its link led to peds2.dat, a second
// name of that file; between the load and Save, or while Save asks about
// another program's change.
struct OtherTableCase {
    const char* what;
    bool linked; // handling.cfg is a link to mods/handling.cfg
    // False swaps the file before the click on Save; true swaps it from inside Save's question,
    // when Save has already looked at the file once.
    bool whileAsked;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const OtherTableCase& c, std::ostream* os)
{
    *os << c.what;
}

class AnotherSheetsTable : public testing::TestWithParam<OtherTableCase> {};

// The file is swapped for one that the Peds sheet loads, under a hard link or a symbolic one. Save
// must notice that it is the same file, whatever its name, refuse, and keep the change in the
// view.
TEST_P(AnotherSheetsTable, IsNeverWrittenAndNamed)
{
    const OtherTableCase& c = GetParam();
    if (c.linked) {
        SKIP_WITHOUT(Needs::SymbolicLink);
    }
    Editor w;
    // The second name exists before the load, so both names lead to one file throughout the test.
    MakeHardLink(w.dir.PathOf("pedstats.dat"), w.dir.PathOf("peds2.dat"));
    if (c.linked) {
        ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
        w.dir.Write("mods/handling.cfg", Cars);
#ifndef _WIN32
        // A relative target is resolved from the link's own folder, so the working directory of
        // the test does not matter.
        ASSERT_EQ(symlink("mods/handling.cfg", QFile::encodeName(w.dir.PathOf("handling.cfg")).constData()), 0);
#endif
    }
    w.Open();
    ChangeAlpha(w);
    // ASSERT macros return from the function they stand in, which must return void; here a failure
    // leaves only this lambda, not the test.
    const auto link = [&] {
        ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
#ifndef _WIN32
        if (c.linked) {
            // The link leads to peds2.dat and not to pedstats.dat, so comparing paths alone would
            // not reveal the other sheet's table.
            ASSERT_EQ(symlink("peds2.dat", QFile::encodeName(w.dir.PathOf("handling.cfg")).constData()), 0);
            return;
        }
#endif
        MakeHardLink(w.dir.PathOf("pedstats.dat"), w.dir.PathOf("handling.cfg"));
    };
    std::vector<Shown> shown;
    if (c.whileAsked) {
        // Another program's line, so that Save asks; the link is made while it does.
        QFile table(w.dir.PathOf("handling.cfg"));
        ASSERT_TRUE(table.open(QIODevice::Append));
        table.write("LATE 1\r\n");
        table.close();
        w.dialogs.whileAsking = link;
        // The answer is Yes, so Save goes on after the swap. A check made only before the question
        // would let it write over the Peds table.
        w.dialogs.Answer({true});
        shown.push_back(
            {"ask, No by Return", "handling.cfg was changed by another program since it was loaded. Save over it ?"});
    } else {
        link();
    }
    w.Click(w.form->Button2);
    // The message names the path the Peds sheet loads, even when the link leads to peds2.dat.
    const std::string peds = Native(QFileInfo(w.dir.PathOf("pedstats.dat")).canonicalFilePath());
    shown.push_back({"inform", "handling.cfg now leads to " + peds + ", which another sheet loads, so Save wrote nothing"});
    EXPECT_EQ(w.dialogs.Take(), shown);
    EXPECT_EQ(w.dir.Read("pedstats.dat"), Peds);
    EXPECT_EQ(w.dir.Read("peds2.dat"), Peds);
    // The name now leads to the Peds file, so reading Peds through it shows that Save neither
    // wrote there nor put a new file in its place.
    EXPECT_EQ(w.dir.Read("handling.cfg"), Peds);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha); // the change stays, unsaved
}

INSTANTIATE_TEST_SUITE_P(Saving, AnotherSheetsTable,
                         testing::Values(OtherTableCase{"a hard link", false, false},
                                         OtherTableCase{"a link to a second name", true, false},
                                         OtherTableCase{"a hard link while Save asks", false, true},
                                         OtherTableCase{"a link to a second name while Save asks", true, true}));

} // namespace
