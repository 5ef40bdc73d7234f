// Whatever the table is or holds, the file on disk is always its old bytes or
// its new ones, and the editor goes on.

#include "tests/support/needs.h"
#include "tests/support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TEST(OddTables, AFileReplacedByAFolderIsNotWritten)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button1);
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
    // The file has to go first, since a folder cannot be made under a name already taken.
    ASSERT_TRUE(QDir(w.dir.Path()).mkdir("handling.cfg"));
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{NoCars});
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isDir());
    // An empty folder shows that Save left nothing inside it either, not even a file meant to be
    // renamed later.
    EXPECT_TRUE(QDir(w.dir.PathOf("handling.cfg")).isEmpty());
    // The edited text was not saved, so a No is queued in case ExpectUsable brings up the question
    // about unsaved changes. Tests that end in a good save queue nothing.
    w.dialogs.Answer({false});
    ExpectUsable(w);
}

struct OddFileCase {
    const char* what;
    Needs need;
    // A plain function pointer: only functions and lambdas without captures fit, so the link cases
    // name their target inside the lambda.
    void (*make)(const TempFolder& dir);
};

class OddFile : public testing::TestWithParam<OddFileCase> {};

// A FIFO or a device would block or never end a read: neither counts as the file.
TEST_P(OddFile, IsTakenAsMissingAndLeftAlone)
{
    // This comes before anything is made, because the make functions have empty bodies on Windows
    // and would leave no file at all.
    SKIP_WITHOUT(GetParam().need);
    Editor w;
    // The fixture's own table is removed before Open, so the load already meets the odd file;
    // mkfifo and symlink also fail on a name that exists.
    QFile::remove(w.dir.PathOf("handling.cfg"));
    GetParam().make(w.dir);
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{NoCars, Incorrect}));
    w.TypeInView(0, 0, "X 1");
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take().size(), 1u); // not read, so not saved
    // isFile follows links, so this catches a regular file put in place of the FIFO or link, and
    // also one created through the dangling link as gone.cfg.
    EXPECT_FALSE(QFileInfo(w.dir.PathOf("handling.cfg")).isFile());
    w.dialogs.Answer({false});
    ExpectUsable(w);
}

// Made only where the system has them; elsewhere the test is skipped first.
void MakeFifo([[maybe_unused]] const TempFolder& dir)
{
#ifndef _WIN32
    // A failed ASSERT leaves only this function, not the test that called it; the failure is still
    // recorded.
    ASSERT_EQ(mkfifo(dir.PathOf("handling.cfg").toLocal8Bit().constData(), 0600), 0);
#endif
}

// A relative target is resolved from the link's own folder, so "gone.cfg" means a name inside the
// temporary folder. symlink does not ask that the target exist.
void MakeLink([[maybe_unused]] const TempFolder& dir, [[maybe_unused]] const char* target)
{
#ifndef _WIN32
    ASSERT_EQ(symlink(target, dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(OddTables, OddFile,
                         testing::Values(OddFileCase{"fifo", Needs::Fifo, MakeFifo},
                                         OddFileCase{"link to a device", Needs::SymbolicLink,
                                                     [](const TempFolder& dir) { MakeLink(dir, "/dev/zero"); }},
                                         OddFileCase{"dangling link", Needs::SymbolicLink,
                                                     [](const TempFolder& dir) { MakeLink(dir, "gone.cfg"); }}));

struct ContentCase {
    const char* what;
    std::string file;
    // True where the table has no entry to list: the load then shows the Incorrect box and the
    // test picks nothing.
    bool incorrect;
    // Differs from file in one case only: "\r\n\n\r" holds three line ends, CRLF, LF and CR, and
    // each is saved as CRLF.
    std::string saved;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of a
// dump of the struct's bytes.
void PrintTo(const ContentCase& c, std::ostream* os)
{
    *os << c.what;
}

class Content : public testing::TestWithParam<ContentCase> {};

// Whatever the table holds, it loads, saves back as it was, and the editor goes on.
TEST_P(Content, LoadsAndSavesBackUnchanged)
{
    const ContentCase& c = GetParam();
    Editor w;
    w.dir.Write("handling.cfg", c.file);
    w.Open();
    EXPECT_EQ(w.dialogs.Take(), c.incorrect ? std::vector<Shown>{Incorrect} : std::vector<Shown>{}) << c.what;
    if (!c.incorrect) {
        w.Pick(0);
        // With a single entry this picks the same one again; with BIG and SMALL it goes from index
        // 0 to index 1, away from the huge line.
        w.Pick(w.form->cbCar->count() - 1);
    }
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("handling.cfg"), c.saved);
    ExpectUsable(w);
}

// The strings with NUL bytes are built with an explicit length, as a bare literal would end at its
// first NUL.
INSTANTIATE_TEST_SUITE_P(OddTables, Content,
                         testing::Values(ContentCase{"empty", "", true, ""},
                                         ContentCase{"comments only", "; a\r\n; b\r\n", true, "; a\r\n; b\r\n"},
                                         ContentCase{"empty lines only", "\r\n\n\r", true, "\r\n\r\n\r\n"},
                                         ContentCase{"NUL bytes", std::string("; h\0x\r\nA\0B 1\0 2\r\n\0\0\0\r\n", 23),
                                                     false, std::string("; h\0x\r\nA\0B 1\0 2\r\n\0\0\0\r\n", 23)},
                                         ContentCase{"a line of several megabytes",
                                                     "; h\r\nBIG " + std::string(6 << 20, '7') + " 1\r\nSMALL 2\r\n", false,
                                                     "; h\r\nBIG " + std::string(6 << 20, '7') + " 1\r\nSMALL 2\r\n"}));

TEST(OddTables, ModifyNextToAHugeLineAndALineWithNulBytes)
{
    Editor w;
    const std::string huge = "BIG " + std::string(4 << 20, 'x') + " 2";
    // Nine bytes: the name N\0L, then the values 1, a lone NUL and 3. A NUL is an ordinary
    // character here and does not part fields.
    const std::string nul("N\0L 1 \0 3", 9);
    w.dir.Write("handling.cfg", Crlf({"; h", huge, nul, "LAST 1"}));
    w.Open();
    EXPECT_EQ(w.ListItems().size(), 3);
    w.Pick(1);
    EXPECT_EQ(w.Field("c")->text().toLatin1(), QByteArray("\0", 1));
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    w.Pick(2);
    w.Type(w.Field("b"), "9");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // Modify writes 31 values, each followed by a space even when empty. The NUL line has 3 filled
    // and 28 empty, LAST has 1 filled and 30 empty. The huge line was never modified, so it gets
    // no such spaces.
    EXPECT_EQ(w.dir.Read("handling.cfg"),
              Crlf({"; h", huge, std::string("N\0L 5 \0 3 ", 10) + std::string(28, ' '), "LAST 9 " + std::string(30, ' ')}));
}

TEST(OddTables, ALinkedTableIsSavedThroughItsLink)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
    Editor w;
    ASSERT_TRUE(QFile::remove(w.dir.PathOf("handling.cfg")));
    w.dir.Write("mods/handling.cfg", Cars);
#ifndef _WIN32
    ASSERT_EQ(symlink("mods/handling.cfg", w.dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);
#endif
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "1");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    // Replacing the name itself, as a rename over it does, would turn the link into a regular file
    // and leave the table in mods as it was.
    EXPECT_TRUE(QFileInfo(w.dir.PathOf("handling.cfg")).isSymLink());
    // 18 bytes are the 8 of "; cars\r\n" and the 10 of "ALPHA 1 a3": the new value, then the next
    // one untouched.
    EXPECT_EQ(w.dir.Read("mods/handling.cfg").substr(0, 18), "; cars\r\nALPHA 1 a3");
    ExpectUsable(w);
}

} // namespace

namespace {

// The table's link is made to lead elsewhere after the load: never into
// another sheet's table, elsewhere only when the user says so.
TEST(OddTables, ALinkThatNowLeadsElsewhereIsAskedAboutOrRefused)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    Editor w;
    w.dir.Write("mods/handling.cfg", Cars);
    // Both files hold the same bytes, so only where the link leads can tell them apart, not a
    // comparison of contents.
    w.dir.Write("other/handling.cfg", Cars);
    const auto link = [&](const char* target) {
        // Removing a link leaves its target alone, so the tables it led to earlier can still be
        // checked below.
        QFile::remove(w.dir.PathOf("handling.cfg"));
        ASSERT_EQ(symlink(target, QFile::encodeName(w.dir.PathOf("handling.cfg")).constData()), 0);
    };
    link("mods/handling.cfg");
    w.Open();
    ChangeAlpha(w);

    link("pedstats.dat");
    w.Click(w.form->Button2);
    // Resolved only after the link was moved, since the message names the real file and not the
    // link.
    const std::string peds = Native(QFileInfo(w.dir.PathOf("pedstats.dat")).canonicalFilePath());
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{
                  {"inform", "handling.cfg now leads to " + peds + ", which another sheet loads, so Save wrote nothing"}}));
    EXPECT_EQ(w.dir.Read("pedstats.dat"), Peds);
    EXPECT_EQ(w.dir.Read("mods/handling.cfg"), Cars);
    // The refusal keeps the edit as unsaved, so the next Save still has something to write.
    EXPECT_TRUE(w.form->Modified);

    link("other/handling.cfg");
    // The same box is expected twice: a No is not remembered, and the next Save asks again.
    const Shown question{"ask, No by Return", "handling.cfg now leads to "
                                                  + Native(QFileInfo(w.dir.PathOf("other/handling.cfg")).canonicalFilePath())
                                                  + ", not to the file it was loaded from. Save the text there ?"};
    w.dialogs.Answer({false});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{question});
    EXPECT_EQ(w.dir.Read("other/handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
    w.dialogs.Answer({true});
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{question});
    // Skips the 8 bytes of "; cars\r\n" and reads the first 8 of ALPHA's line, where ChangeAlpha
    // put the 5.
    EXPECT_EQ(w.dir.Read("other/handling.cfg").substr(8, 8), "ALPHA 5 ");
    EXPECT_EQ(w.dir.Read("mods/handling.cfg"), Cars);
    EXPECT_FALSE(w.form->Modified);
#endif
}

} // namespace
