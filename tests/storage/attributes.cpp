// A replaced table keeps what it carries besides its bytes: its full mode,
// its owner and group, its ACL and its other extended attributes; a table
// the user may not write is refused.

#include "tests/support/childprocess.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#endif

namespace {

#ifndef _WIN32

struct stat StatOf(const QString& path)
{
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    return st;
}

std::optional<std::string> Xattr(const QString& path, const char* name)
{
    char value[256];
    const ssize_t size = getxattr(QFile::encodeName(path).constData(), name, value, sizeof(value));
    if (size < 0)
        return std::nullopt;
    return std::string(value, static_cast<size_t>(size));
}

bool SetXattr(const QString& path, const char* name, const std::string& value)
{
    return setxattr(QFile::encodeName(path).constData(), name, value.data(), value.size(), 0) == 0;
}

// An access ACL as the system keeps it: the owner, one named user, the
// group, the mask and the others (rwx as 4, 2, 1).
std::string Acl(unsigned owner, unsigned user, unsigned uid, unsigned group, unsigned mask, unsigned other)
{
    std::string value;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            value += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(2, 4); // the version
    const struct {
        std::uint16_t tag, perm;
        std::uint32_t id;
    } entries[] = {
        {0x01, static_cast<std::uint16_t>(owner), 0xFFFFFFFF}, {0x02, static_cast<std::uint16_t>(user), uid},
        {0x04, static_cast<std::uint16_t>(group), 0xFFFFFFFF}, {0x10, static_cast<std::uint16_t>(mask), 0xFFFFFFFF},
        {0x20, static_cast<std::uint16_t>(other), 0xFFFFFFFF},
    };
    for (const auto& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return value;
}

constexpr const char* AccessAcl = "system.posix_acl_access";
constexpr const char* DefaultAcl = "system.posix_acl_default";

// Loads handling.cfg from the folder, changes it, saves it; as SaveChanged,
// but printing nothing on a refusal the test expects.
std::string SaveAndTell(const QString& folder, const SaveOptions& options = {})
{
    try {
        LineList text;
        std::optional<TableFile> file = LoadSheet(text, folder, "handling.cfg");
        text.Put(1, "A 2");
        return SaveSheet(text, *file, options) == SaveResult::Saved ? "saved" : "not saved";
    } catch (const std::exception& e) {
        return e.what();
    }
}

#endif

class KeptMode : public testing::TestWithParam<unsigned> {};

// As root, who may write any of them: each is replaced, and keeps its mode.
TEST_P(KeptMode, ByTheReplacementAsRoot)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "as an ordinary user, see ByTheOwnersReplacement";
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(dir.PathOf("handling.cfg")).constData(), GetParam()), 0);
    const ino_t before = StatOf(dir.PathOf("handling.cfg")).st_ino;
    EXPECT_EQ(SaveAndTell(dir.Path()), "saved");
    const struct stat st = StatOf(dir.PathOf("handling.cfg"));
    EXPECT_NE(st.st_ino, before) << "written in place, not replaced";
    EXPECT_EQ(st.st_mode & 07777, GetParam());
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
#endif
}

INSTANTIATE_TEST_SUITE_P(Attributes, KeptMode, testing::Values(0444u, 0400u, 04644u, 02755u, 01600u, 06750u));

// As an ordinary user, the owner: the setuid bit that a write clears is set
// again, and a table the owner has made read-only is refused.
TEST(Attributes, ByTheOwnersReplacementTheModeIsKeptAndReadOnlyIsRefused)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs a child as another user";
    TempFolder dir;
    dir.Write("suid/handling.cfg", "; h\r\nA 1\r\n");
    dir.Write("readonly/handling.cfg", "; h\r\nA 1\r\n");
    Own(dir.Path(), 0, 0755);
    for (const char* folder : {"suid", "readonly"})
        Own(dir.PathOf(folder), Nobody, 0755);
    Own(dir.PathOf("suid/handling.cfg"), Nobody, 04644);
    Own(dir.PathOf("readonly/handling.cfg"), Nobody, 0444);
    const auto childSays = [&](const char* folder, const std::string& want) {
        return AsNobody([&] { return SaveAndTell(dir.PathOf(folder)) == want ? 0 : 1; });
    };
    EXPECT_EQ(childSays("suid", "saved"), 0);
    EXPECT_EQ(StatOf(dir.PathOf("suid/handling.cfg")).st_mode & 07777, 04644u);
    EXPECT_EQ(StatOf(dir.PathOf("suid/handling.cfg")).st_uid, Nobody);
    EXPECT_EQ(
        childSays("readonly", "Cannot write " + Native(dir.PathOf("readonly/handling.cfg")) + ": " + std::strerror(EACCES)),
        0);
    EXPECT_EQ(dir.Read("readonly/handling.cfg"), "; h\r\nA 1\r\n");
#endif
}

// Written in place by its owner: the write clears setuid, and it is set again.
TEST(Attributes, InPlaceTheOwnerKeepsTheSetuidBit)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs a child as another user";
    TempFolder dir;
    TempFolder cache;
    dir.Write("game/handling.cfg", "; h\r\nA 1\r\n");
    MakeHardLink(dir.PathOf("game/handling.cfg"), dir.PathOf("game/other.cfg"));
    Own(dir.Path(), 0, 0755);
    Own(dir.PathOf("game"), Nobody, 0755);
    Own(dir.PathOf("game/handling.cfg"), Nobody, 04644);
    Own(cache.Path(), Nobody, 0700);
    EXPECT_EQ(AsNobody([&] { return SaveChanged(dir.PathOf("game"), cache.Path()); }), 0);
    EXPECT_EQ(dir.Read("game/other.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(StatOf(dir.PathOf("game/handling.cfg")).st_mode & 07777, 04644u);
#endif
}

// An ACL that grants a user reading, and an attribute of the user's: both
// stay, as root and as the table's owner.
TEST(Attributes, AnAclAndExtendedAttributesAreKept)
{
    SKIP_WITHOUT(Needs::Xattrs);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("table/handling.cfg", "; h\r\nA 1\r\n");
    const QString table = dir.PathOf("table/handling.cfg");
    const std::string acl = Acl(6, 4, Nobody, 4, 4, 0); // rw- and nobody r--, group r--, others none
    ASSERT_TRUE(SetXattr(table, AccessAcl, acl)) << std::strerror(errno);
    ASSERT_TRUE(SetXattr(table, "user.plovik", "kept"));
    const unsigned mode = StatOf(table).st_mode & 07777;
    const auto expectKept = [&](const char* who) {
        EXPECT_EQ(Xattr(table, AccessAcl), acl) << who;
        EXPECT_EQ(Xattr(table, "user.plovik"), "kept") << who;
        EXPECT_EQ(StatOf(table).st_mode & 07777, mode) << who;
        EXPECT_EQ(dir.Read("table/handling.cfg"), "; h\r\nA 2\r\n") << who;
    };
    const ino_t before = StatOf(table).st_ino;
    EXPECT_EQ(SaveAndTell(dir.PathOf("table")), "saved");
    EXPECT_NE(StatOf(table).st_ino, before) << "written in place, not replaced";
    expectKept("as this user");

    if (geteuid() != 0)
        return;
    dir.Write("table/handling.cfg", "; h\r\nA 1\r\n");
    Own(dir.Path(), 0, 0755);
    Own(dir.PathOf("table"), Nobody, 0755);
    ASSERT_EQ(chown(QFile::encodeName(table).constData(), Nobody, Nobody), 0);
    EXPECT_EQ(AsNobody([&] { return SaveAndTell(dir.PathOf("table")) == "saved" ? 0 : 1; }), 0);
    expectKept("as its owner");
#endif
}

// The folder's default ACL would give a new file an ACL the table has not:
// it is taken off.
TEST(Attributes, AnAclTheFolderWouldGiveIsNotAdded)
{
    SKIP_WITHOUT(Needs::Xattrs);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("table/handling.cfg", "; h\r\nA 1\r\n");
    const QString table = dir.PathOf("table/handling.cfg");
    ASSERT_FALSE(Xattr(table, AccessAcl));
    ASSERT_TRUE(SetXattr(dir.PathOf("table"), DefaultAcl, Acl(7, 7, Nobody, 5, 7, 5))) << std::strerror(errno);
    const unsigned mode = StatOf(table).st_mode & 07777;
    EXPECT_EQ(SaveAndTell(dir.PathOf("table")), "saved");
    EXPECT_FALSE(Xattr(table, AccessAcl));
    EXPECT_EQ(StatOf(table).st_mode & 07777, mode);
#endif
}

// What the extended attributes tell, through the disk seam, which stands
// in for file systems and rights this machine may lack: an attribute
// that cannot be read cannot be kept by a replacement, so the table is
// written in place, which keeps it; a file system without them has nothing
// to keep; names that cannot be read stop the save.
struct XattrCase {
    const char* what;
    int listError;       // listing the names fails with it
    int valueError;      // reading one value fails with it
    const char* outcome; // "replaced", "in place", or the error's reason
};

void PrintTo(const XattrCase& c, std::ostream* os)
{
    *os << c.what;
}

class XattrsRead : public testing::TestWithParam<XattrCase> {};

TEST_P(XattrsRead, ChooseTheWayOrStopTheSave)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps these in access lists, which ReplaceFileW keeps";
#else
    const XattrCase& c = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    const ino_t before = StatOf(dir.PathOf("handling.cfg")).st_ino;
    FailingDisk disk;
    disk.listXattrError = c.listError;
    if (c.valueError != 0) {
        disk.unreadableXattr = "user.plovik.unreadable";
        disk.unreadableIn = dir.PathOf("handling.cfg");
        disk.unreadableXattrError = c.valueError;
    }
    const std::string told = SaveAndTell(dir.Path(), Options(cache.Path(), &disk));
    const std::string outcome = c.outcome;
    if (outcome == "replaced" || outcome == "in place") {
        EXPECT_EQ(told, "saved");
        EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
        EXPECT_EQ(StatOf(dir.PathOf("handling.cfg")).st_ino == before, outcome == "in place");
    } else {
        EXPECT_EQ(told, "Cannot read " + Native(dir.PathOf("handling.cfg")) + ": " + outcome);
        EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\n");
    }
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
#endif
}

INSTANTIATE_TEST_SUITE_P(Attributes, XattrsRead,
                         testing::Values(XattrCase{"a file system without them", ENOTSUP, 0, "replaced"},
                                         XattrCase{"names that cannot be listed", EIO, 0,
                                                   "its extended attributes cannot be read: Input/output error"},
                                         XattrCase{"a value that cannot be read", 0, EIO, "in place"},
                                         XattrCase{"a value this user may not read", 0, EACCES, "in place"},
                                         XattrCase{"a value gone since its name was listed", 0, ENODATA, "replaced"}));

#ifndef _WIN32

// Owned by nobody, in a folder of nobody's, in a folder of root's.
void OfNobody(const TempFolder& dir, const std::string& folder)
{
    Own(dir.Path(), 0, 0755);
    Own(dir.PathOf(folder), Nobody, 0755);
    Own(dir.PathOf(folder + "/handling.cfg"), Nobody, 0644);
}

#endif

// An attribute of the trusted namespace (overlayfs and Gluster keep theirs
// there) is listed to root alone. Root's replacement keeps it. Another
// user cannot tell that it is there, and so replaces the table without it,
// as any program that replaces a file does.
TEST(Attributes, ATrustedAttributeIsKeptByRootsReplacementAlone)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root sets trusted attributes";
    TempFolder dir;
    for (const char* folder : {"root", "user"}) {
        dir.Write(std::string(folder) + "/handling.cfg", "; h\r\nA 1\r\n");
        if (!SetXattr(dir.PathOf(std::string(folder) + "/handling.cfg"), "trusted.plovik", "kept"))
            GTEST_SKIP() << "the temporary folder's file system takes no trusted attributes: " << std::strerror(errno);
    }
    OfNobody(dir, "user");
    const ino_t root = StatOf(dir.PathOf("root/handling.cfg")).st_ino;
    const ino_t user = StatOf(dir.PathOf("user/handling.cfg")).st_ino;
    EXPECT_EQ(SaveAndTell(dir.PathOf("root")), "saved");
    EXPECT_EQ(AsNobody([&] { return SaveAndTell(dir.PathOf("user")) == "saved" ? 0 : 1; }), 0);
    EXPECT_NE(StatOf(dir.PathOf("root/handling.cfg")).st_ino, root);
    EXPECT_NE(StatOf(dir.PathOf("user/handling.cfg")).st_ino, user);
    EXPECT_EQ(Xattr(dir.PathOf("root/handling.cfg"), "trusted.plovik"), "kept");
    EXPECT_EQ(Xattr(dir.PathOf("user/handling.cfg"), "trusted.plovik"), std::nullopt);
    EXPECT_EQ(dir.Read("user/handling.cfg"), "; h\r\nA 2\r\n");
#endif
}

// The kernel clears a file capability at any write to the file. Root's
// replacement gives it to the new file once its bytes are written; a save
// in place writes the table itself, and so leaves it cleared; a user who
// may not set one saves in place.
TEST(Attributes, AFileCapabilityOutlivesOnlyRootsReplacement)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root sets file capabilities";
    // Revision 2, effective, permitting CAP_NET_BIND_SERVICE.
    const std::string capability = std::string("\x01\x00\x00\x02\x00\x04\x00\x00", 8) + std::string(12, '\0');
    TempFolder dir;
    TempFolder cache;
    TempFolder nobodys;
    for (const char* folder : {"replaced", "inplace", "user"})
        dir.Write(std::string(folder) + "/handling.cfg", "; h\r\nA 1\r\n");
    MakeHardLink(dir.PathOf("inplace/handling.cfg"), dir.PathOf("inplace/other.cfg"));
    OfNobody(dir, "user");
    Own(nobodys.Path(), Nobody, 0700);
    // Set last: a change of owner clears it too.
    for (const char* folder : {"replaced", "inplace", "user"}) {
        if (!SetXattr(dir.PathOf(std::string(folder) + "/handling.cfg"), "security.capability", capability))
            GTEST_SKIP() << "no file capability can be set here: " << std::strerror(errno);
    }
    const ino_t user = StatOf(dir.PathOf("user/handling.cfg")).st_ino;
    EXPECT_EQ(SaveAndTell(dir.PathOf("replaced")), "saved");
    EXPECT_EQ(SaveAndTell(dir.PathOf("inplace"), Options(cache.Path())), "saved");
    EXPECT_EQ(AsNobody([&] { return SaveAndTell(dir.PathOf("user"), Options(nobodys.Path())) == "saved" ? 0 : 1; }), 0);
    EXPECT_EQ(Xattr(dir.PathOf("replaced/handling.cfg"), "security.capability"), capability);
    EXPECT_EQ(Xattr(dir.PathOf("inplace/handling.cfg"), "security.capability"), std::nullopt);
    EXPECT_EQ(Xattr(dir.PathOf("user/handling.cfg"), "security.capability"), std::nullopt);
    EXPECT_EQ(StatOf(dir.PathOf("user/handling.cfg")).st_ino, user) << "replaced, not written in place";
    for (const char* folder : {"replaced", "inplace", "user"})
        EXPECT_EQ(dir.Read(std::string(folder) + "/handling.cfg"), "; h\r\nA 2\r\n") << folder;
#endif
}

} // namespace
