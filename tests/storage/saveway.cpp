// The way a save goes: replacing, or in place where replacing cannot keep the
// table as it is.

#include "core/storage/saveway.h"
#include "core/storage/fileerror.h"
#include "tests/support/childprocess.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

struct WayCase {
    SaveFacts facts;
    SaveWay way;
};

class Way : public testing::TestWithParam<WayCase> {};

TEST_P(Way, IsChosenFromWhatTheFileSystemSays)
{
    EXPECT_EQ(ChooseWay(GetParam().facts), GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(SaveWay, Way,
                         testing::Values(WayCase{{true, 1, true}, SaveWay::Replace},
                                         WayCase{{false, 1, true}, SaveWay::InPlace}, // the folder takes no new file
                                         WayCase{{true, 2, true}, SaveWay::InPlace},  // another name would keep the old text
                                         WayCase{{true, 1, false}, SaveWay::InPlace})); // the owner would change

TEST(SaveWay, ATableWithASecondNameIsWrittenInPlaceForBoth)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    EXPECT_EQ(FactsOf(dir.PathOf("handling.cfg")).links, 2);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    ASSERT_EQ(SaveSheet(text, file, Options(cache.Path())), SaveResult::Saved);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(dir.Read("other.cfg"), "; h\r\nA 2\r\n");
    EXPECT_TRUE(QDir(cache.Path()).isEmpty()) << "the copy of the old bytes was left";
}

// A shared game folder the user may not add files to, with a table the user
// may write: replacing cannot work, writing in place does. So too through a
// link to it from a folder the user may add files to: it is the table's own
// folder that counts.
TEST(SaveWay, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "directly");
        TempFolder dir;
        dir.Write("game/handling.cfg", "; h\r\nA 1\r\n");
        ASSERT_TRUE(QDir(dir.Path()).mkdir("cache"));
        ASSERT_TRUE(QDir(dir.Path()).mkdir("mods"));
        ASSERT_TRUE(QFile::link("../game/handling.cfg", dir.PathOf("mods/handling.cfg")));
        const QString folder = dir.PathOf(linked ? "mods" : "game");
        // What the file system says of the table, whichever name leads to it.
        const auto save = [&] {
            if (FactsOf(QDir(folder).filePath("handling.cfg")).folderTakesFile)
                return 20;
            return SaveChanged(folder, dir.PathOf("cache"));
        };
        int code = 0;
        if (geteuid() == 0) {
            // Root may add files anywhere: the user is nobody, the folder root's.
            Own(dir.Path(), 0, 0755);
            Own(dir.PathOf("game"), 0, 0755);
            Own(dir.PathOf("game/handling.cfg"), Nobody, 0644);
            Own(dir.PathOf("cache"), Nobody, 0755);
            Own(dir.PathOf("mods"), Nobody, 0755);
            code = AsNobody(save);
        } else {
            ASSERT_EQ(chmod(dir.PathOf("game").toLocal8Bit().constData(), 0555), 0);
            code = save();
            chmod(dir.PathOf("game").toLocal8Bit().constData(), 0755);
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(dir.Read("game/handling.cfg"), "; h\r\nA 2\r\n");
        EXPECT_EQ(QDir(dir.PathOf("game")).entryList(QDir::Files | QDir::Hidden).size(), 1);
        EXPECT_EQ(QDir(dir.PathOf("mods")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"handling.cfg"});
        EXPECT_TRUE(QFileInfo(dir.PathOf("mods/handling.cfg")).isSymLink());
        EXPECT_TRUE(QDir(dir.PathOf("cache")).isEmpty());
    }
#endif
}

// A replacement that cannot give its new file the table's attributes gives
// way to a save in place, before anything is written (here an attribute
// that cannot be read). Another program's change is asked about once,
// whichever way the save ends up going.
TEST(SaveWay, AChangeIsAskedAboutOnceWhenTheWayChanges)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps these in access lists, which ReplaceFileW keeps";
#else
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    dir.Write("handling.cfg", "; h\r\nA 1\r\nB 9\r\n"); // by another program
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(dir.PathOf("handling.cfg")).constData(), &st), 0);
    FailingDisk disk;
    disk.unreadableXattr = "user.plovik.unreadable";
    disk.unreadableIn = dir.PathOf("handling.cfg");
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file,
                        Options(cache.Path(), &disk,
                                [&] {
                                    ++asked;
                                    return true;
                                })),
              SaveResult::Saved);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
    struct stat now {};
    ASSERT_EQ(stat(QFile::encodeName(dir.PathOf("handling.cfg")).constData(), &now), 0);
    EXPECT_EQ(now.st_ino, st.st_ino) << "replaced, not written in place";
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
#endif
}

TEST(SaveWay, ATableOfAnotherOwnerKeepsItsOwner)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root makes files of other owners";
    TempFolder dir;
    dir.Write("replaced/handling.cfg", "; h\r\nA 1\r\n");
    dir.Write("inplace/handling.cfg", "; h\r\nA 1\r\n");
    TempFolder cache;
    Own(dir.Path(), 0, 0755);

    // Root can give a replacement the table's owner.
    Own(dir.PathOf("replaced/handling.cfg"), Nobody, 0644);
    EXPECT_EQ(SaveChanged(dir.PathOf("replaced"), cache.Path()), 0);

    // Nobody cannot give a new file root's ownership, so it writes in place.
    Own(dir.PathOf("inplace"), Nobody, 0777);
    Own(dir.PathOf("inplace/handling.cfg"), 0, 0666);
    Own(cache.Path(), Nobody, 0755);
    EXPECT_EQ(AsNobody([&] { return SaveChanged(dir.PathOf("inplace"), cache.Path()); }), 0);

    for (const auto& [folder, owner] : {std::pair{"replaced", Nobody}, std::pair{"inplace", uid_t(0)}}) {
        struct stat st {};
        ASSERT_EQ(stat(dir.PathOf(std::string(folder) + "/handling.cfg").toLocal8Bit().constData(), &st), 0);
        EXPECT_EQ(st.st_uid, owner) << folder;
        EXPECT_EQ(st.st_gid, owner) << folder;
        EXPECT_EQ(dir.Read(std::string(folder) + "/handling.cfg"), "; h\r\nA 2\r\n") << folder;
    }
#endif
}

} // namespace
