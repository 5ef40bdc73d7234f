// Where a table is found: beside the program or in its data folder, whatever
// the letter case, and where the program is.

#include "core/storage/programfolder.h"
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

TEST(Locate, LocatePrefersTheProgramFolder)
{
    TempFolder dir;
    EXPECT_FALSE(Locate(dir.Path(), "weapon.dat"));
    dir.Write("data/weapon.dat", "W 1\r\n");
    EXPECT_EQ(Locate(dir.Path(), "weapon.dat"), dir.PathOf("data/weapon.dat"));
    dir.Write("weapon.dat", "W 2\r\n");
    EXPECT_EQ(Locate(dir.Path(), "weapon.dat"), dir.PathOf("weapon.dat"));
}

TEST(Locate, OnlyARegularFileCounts)
{
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.Path()).mkpath("handling.cfg"));
    dir.Write("data/handling.cfg", "A 1\r\n");
    EXPECT_EQ(Locate(dir.Path(), "handling.cfg"), dir.PathOf("data/handling.cfg"));

    SKIP_WITHOUT(Needs::Fifo);
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    ASSERT_EQ(mkfifo(dir.PathOf("pedstats.dat").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", dir.PathOf("fistfite.dat").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("missing.dat", dir.PathOf("weapon.dat").toLocal8Bit().constData()), 0);
    EXPECT_FALSE(Locate(dir.Path(), "pedstats.dat"));
    EXPECT_FALSE(Locate(dir.Path(), "fistfite.dat"));
    EXPECT_FALSE(Locate(dir.Path(), "weapon.dat"));

    dir.Write("real.dat", "A 1\r\n");
    ASSERT_EQ(symlink("real.dat", dir.PathOf("linked.dat").toLocal8Bit().constData()), 0);
    EXPECT_EQ(Locate(dir.Path(), "linked.dat"), dir.PathOf("linked.dat"));
#endif
}

struct CaseCase {
    const char* what;
    std::vector<std::string> files; // written, each with its own name as its text
    std::string found;              // the one loaded, or empty
    bool variants = false;          // names differing only in letter case
};

void PrintTo(const CaseCase& c, std::ostream* os)
{
    *os << c.what;
}

class LetterCase : public testing::TestWithParam<CaseCase> {};

TEST_P(LetterCase, FindsTheTableWhateverItsLetterCase)
{
    const CaseCase& c = GetParam();
    if (c.variants) {
        SKIP_WITHOUT(Needs::CaseNames);
    }
    TempFolder dir;
    for (const std::string& file : c.files) {
        if (file.back() == '/')
            ASSERT_TRUE(QDir(dir.Path()).mkpath(QString::fromStdString(file)));
        else
            dir.Write(file, file);
    }
    const std::optional<QString> found = Locate(dir.Path(), "handling.cfg");
    if (c.found.empty()) {
        EXPECT_FALSE(found) << found->toStdString();
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir.PathOf(c.found));
}

INSTANTIATE_TEST_SUITE_P(
    Locate, LetterCase,
    testing::Values(
        CaseCase{"upper case", {"HANDLING.CFG"}, "HANDLING.CFG"},
        CaseCase{"the exact name wins", {"HANDLING.CFG", "handling.cfg", "Handling.cfg"}, "handling.cfg", true},
        CaseCase{"then the first in byte order", {"Handling.cfg", "HANDLING.CFG", "handling.CFG"}, "HANDLING.CFG", true},
        CaseCase{"a Data folder", {"Data/HANDLING.CFG"}, "Data/HANDLING.CFG"},
        CaseCase{"the program folder first", {"Data/handling.cfg", "Handling.Cfg"}, "Handling.Cfg"},
        CaseCase{"data is the exact folder", {"Data/handling.cfg", "data/other.cfg"}, "", true},
        CaseCase{"DATA before Data", {"Data/handling.cfg", "DATA/Handling.cfg"}, "DATA/Handling.cfg", true},
        CaseCase{"a folder of the name is no table", {"HANDLING.CFG/", "data/Handling.CFG"}, "data/Handling.CFG"}));

// ---- where the program is ----------------------------------------------------

// A folder whose name is not UTF-8 is told apart from one without tables.
TEST(Locate, AProgramFolderWithBytesQtCannotNameIsUnreadable)
{
    SKIP_WITHOUT(Needs::SymbolicLink); // and Windows names every folder in UTF-16
#ifndef _WIN32
    TempFolder dir;
    const QByteArray odd = QFile::encodeName(dir.Path()) + "/game\xFF";
    ASSERT_EQ(mkdir(odd.constData(), 0700), 0);
    const QString folder = ProgramFolder(QFile::decodeName(odd + "/plovik"), {}, ':', "/fallback");
    EXPECT_TRUE(folder.contains(QChar::ReplacementCharacter)) << folder.toStdString();
    EXPECT_TRUE(Unreadable(folder));
    EXPECT_FALSE(Unreadable(dir.Path()));
    ASSERT_TRUE(QDir(dir.Path()).mkdir(QString("plain") + QChar::ReplacementCharacter)); // U+FFFD itself, in UTF-8
    EXPECT_FALSE(Unreadable(dir.PathOf("plain") + QChar::ReplacementCharacter));
#endif
}

TEST(Locate, TheProgramFolderIsWhereItWasStartedFrom)
{
    SKIP_WITHOUT(Needs::SymbolicLink); // and on Windows the exe's own folder is taken
#ifndef _WIN32
    TempFolder dir;
    dir.Write("install/plovik", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(dir.PathOf("install/plovik"), QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir(dir.Path()).mkpath("game"));
    ASSERT_EQ(
        symlink(dir.PathOf("install/plovik").toLocal8Bit().constData(), dir.PathOf("game/plovik").toLocal8Bit().constData()),
        0);
    const QString fallback = "/fallback";

    // A link stands for the program in its own folder.
    EXPECT_EQ(ProgramFolder(dir.PathOf("game/plovik"), {}, ':', fallback), dir.PathOf("game"));
    // Found on the PATH: the first entry that holds it.
    const QString path = dir.PathOf("nowhere") + ":" + dir.PathOf("game") + ":" + dir.PathOf("install");
    EXPECT_EQ(ProgramFolder("plovik", path, ':', fallback), dir.PathOf("game"));
    EXPECT_EQ(ProgramFolder("plovik", dir.PathOf("nowhere"), ':', fallback), fallback);
    EXPECT_EQ(ProgramFolder("", path, ':', fallback), fallback);
#endif
}

} // namespace
