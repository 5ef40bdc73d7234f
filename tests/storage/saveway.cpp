// The way a save goes: replacing, or in place where replacing cannot keep the
// table as it is.

#include "core/storage/saveway.h"
#include "core/storage/fileerror.h"
#include "tests/support/childprocess.h"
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

#ifndef _WIN32
#endif

// A shared game folder the user may not add files to, with a table the user
// may write: replacing cannot work, writing in place does.
TEST(SaveWay, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("game/handling.cfg", "; h\r\nA 1\r\n");
    ASSERT_TRUE(QDir(dir.Path()).mkdir("cache"));
    int code = 0;
    if (geteuid() == 0) {
        // Root may add files anywhere: the user is nobody, the folder root's.
        Own(dir.Path(), 0, 0755);
        Own(dir.PathOf("game"), 0, 0755);
        Own(dir.PathOf("game/handling.cfg"), Nobody, 0644);
        Own(dir.PathOf("cache"), Nobody, 0755);
        code = AsNobody([&] { return SaveChanged(dir.PathOf("game"), dir.PathOf("cache")); });
    } else {
        ASSERT_EQ(chmod(dir.PathOf("game").toLocal8Bit().constData(), 0555), 0);
        code = SaveChanged(dir.PathOf("game"), dir.PathOf("cache"));
        chmod(dir.PathOf("game").toLocal8Bit().constData(), 0755);
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.Read("game/handling.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(QDir(dir.PathOf("game")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(QDir(dir.PathOf("cache")).isEmpty());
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
