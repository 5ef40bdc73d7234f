/*
 * Checks how a table is located, loaded and saved, with real files in temporary folders. The usual
 * path is to write a table, Load it into a LineList and a TableFile, change the text or the disk
 * behind its back, then call SaveSheet and compare result, bytes and leftover files. The TableFile
 * ties the steps together: it carries the path, size and hash of what was read, and a save that
 * works brings it up to date. Saves go either by replacement or in place, and a second hard link
 * is how most in-place tests force the latter. Faults come from a Disk passed in SaveOptions or
 * from a real file-size limit.
 */
#include "datafile.h"
#include "fileerror.h"
#include "fixture.h"
#include "inplace.h"
#include "linelist.h"
#include "programfolder.h"
#include "saveway.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// What LoadSheet read from the table, for a save to go back to.
TableFile Load(const TempFolder& dir, const std::string& name, LineList& text)
{
    // An absent table is a mistake in the test's own setup, so it is thrown as a runtime_error
    // rather than a FileError. ErrorOf would not catch it and mistake it for the error a test
    // expects.
    const std::optional<TableFile> file = LoadSheet(text, dir.Path(), name);
    if (!file)
        throw std::runtime_error("no " + name);
    return *file;
}

// The message of the FileError the call throws, or a failure.
std::string ErrorOf(const std::function<void()>& call)
{
    // Only FileError counts. Another exception type passes through and fails the test, so each use
    // also checks that the call reports its trouble in the type the callers handle.
    try {
        call();
    } catch (const FileError& e) {
        return e.what();
    }
    // The failure is not fatal, so the caller goes on with an empty message. Its searches for a
    // path or a phrase then fail as well.
    ADD_FAILURE() << "no error";
    return {};
}

SaveOptions Options(const QString& backupFolder, Disk* disk = nullptr, std::function<bool()> overwrite = {})
{
    SaveOptions options;
    options.backupFolder = backupFolder;
    options.disk = disk;
    options.overwriteChanged = std::move(overwrite);
    return options;
}

// Error messages show paths with the platform's separators while Qt uses forward slashes. A search
// for a full path in a message has to go through here or it would miss on Windows.
std::string Native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

// ---- finding and loading ----------------------------------------------------

TEST(Files, LocatePrefersTheProgramFolder)
{
    // The three steps go from no file, to the data copy alone, to both. The last lookup shows that
    // the copy beside the program hides the one in data.
    TempFolder dir;
    EXPECT_FALSE(Locate(dir.Path(), "weapon.dat"));
    dir.Write("data/weapon.dat", "W 1\r\n");
    EXPECT_EQ(Locate(dir.Path(), "weapon.dat"), dir.PathOf("data/weapon.dat"));
    dir.Write("weapon.dat", "W 2\r\n");
    EXPECT_EQ(Locate(dir.Path(), "weapon.dat"), dir.PathOf("weapon.dat"));
}

TEST(Files, OnlyARegularFileCounts)
{
    TempFolder dir;
    // A folder with the table's name sits where the program folder is searched first. Locate has
    // to pass over it and go on to data, not stop at the first name that matches.
    ASSERT_TRUE(QDir(dir.Path()).mkpath("handling.cfg"));
    dir.Write("data/handling.cfg", "A 1\r\n");
    EXPECT_EQ(Locate(dir.Path(), "handling.cfg"), dir.PathOf("data/handling.cfg"));

    // The checks above need nothing special and run on every platform. Those below need named
    // pipes and symbolic links.
    SKIP_WITHOUT(Needs::Fifo);
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    // Opening a pipe that has no writer blocks, so the kind of file has to be known before it is
    // opened. The next two names lead to a device and to nothing at all, and neither is a table.
    ASSERT_EQ(mkfifo(dir.PathOf("pedstats.dat").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", dir.PathOf("fistfite.dat").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("missing.dat", dir.PathOf("weapon.dat").toLocal8Bit().constData()), 0);
    EXPECT_FALSE(Locate(dir.Path(), "pedstats.dat"));
    EXPECT_FALSE(Locate(dir.Path(), "fistfite.dat"));
    EXPECT_FALSE(Locate(dir.Path(), "weapon.dat"));

    // A link to a regular file does count, and the path returned is that of the link, not of its
    // target.
    dir.Write("real.dat", "A 1\r\n");
    ASSERT_EQ(symlink("real.dat", dir.PathOf("linked.dat").toLocal8Bit().constData()), 0);
    EXPECT_EQ(Locate(dir.Path(), "linked.dat"), dir.PathOf("linked.dat"));
#endif
}

TEST(Files, LoadOfAMissingFileLeavesTheTextAlone)
{
    TempFolder dir;
    // The starting text lets the test tell "left alone" from "emptied": a load that cleared the
    // list before looking for the file would fail here.
    LineList text("kept");
    EXPECT_FALSE(LoadSheet(text, dir.Path(), "handling.cfg"));
    EXPECT_EQ(text.Text(), "kept");
}

void ExpectLoadError(const TempFolder& dir, const std::string& name)
{
    LineList text("kept");
    // Only the bare file name is sought, so the check holds whatever folder and separators the
    // message shows.
    const std::string error = ErrorOf([&] { LoadSheet(text, dir.Path(), name); });
    EXPECT_NE(error.find(name), std::string::npos) << error;
}

TEST(Files, AFileThatCannotBeOpenedRaisesWithItsPath)
{
    SKIP_WITHOUT(Needs::ReadDenial);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("pedstats.dat", "STAT_A 1\r\n");
    // Mode 0 denies the open itself to an ordinary user. Root may open the file regardless, which
    // is why the test depends on ReadDenial.
    chmod(dir.PathOf("pedstats.dat").toLocal8Bit().constData(), 0);
    ExpectLoadError(dir, "pedstats.dat");
#endif
}

TEST(Files, AFileThatCannotBeReadRaisesWithItsPath)
{
    TempFolder dir;
    dir.MakeUnreadable("pedstats.dat");
    ExpectLoadError(dir, "pedstats.dat");
}

// ---- saving -------------------------------------------------------------------

struct RoundCase {
    // The label PrintTo shows for a failing case, in place of a dump of the raw bytes.
    const char* what;
    std::string file;
    std::string saved;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.what; }

class RoundTrip : public testing::TestWithParam<RoundCase> {};

// Loads and saves without an edit, so that a difference between the file and the saved bytes can
// come only from the line breaks.
TEST_P(RoundTrip, SavesWhatWasLoadedWithCrLf)
{
    const RoundCase& c = GetParam();
    TempFolder dir;
    dir.Write("handling.cfg", c.file);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);
    EXPECT_EQ(dir.Read("handling.cfg"), c.saved);
    // SaveSheet updates the TableFile it is given. Size and hash must describe the bytes with
    // their new breaks, not the ones loaded, or the next save would take its own output for
    // another program's change.
    EXPECT_EQ(file.size, static_cast<qint64>(c.saved.size()));
    EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(c.saved)));
}

// A lone LF, a lone CR and a CR LF pair each count as one break: the first case has four lines
// with three kinds of break and comes out with four CR LF pairs. A last line without a break gets
// none added, and an empty file stays at zero bytes. The last case holds the bytes other than
// breaks on both sides of one LF, so that a byte altered by a text conversion would show.
INSTANTIATE_TEST_SUITE_P(Files, RoundTrip, testing::Values(
    RoundCase{"mixed breaks", "; h\nA 1\rB 2\r\nC 3\n", "; h\r\nA 1\r\nB 2\r\nC 3\r\n"},
    RoundCase{"final break kept", "A 1\r\n", "A 1\r\n"},
    RoundCase{"no final break kept", "A 1\r\nB 2", "A 1\r\nB 2"},
    RoundCase{"empty file", "", ""},
    RoundCase{"empty lines kept", "\n\nA\n\n", "\r\n\r\nA\r\n\r\n"},
    RoundCase{"every other byte", AllBytesButBreaks() + "\n" + AllBytesButBreaks(),
              AllBytesButBreaks() + "\r\n" + AllBytesButBreaks()}));

TEST(Files, SavesWhereItLoadedAndLeavesDataAlone)
{
    TempFolder dir;
    dir.Write("weapon.dat", "A 1\n");
    dir.Write("data/weapon.dat", "B 2\n");
    LineList text;
    TableFile file = Load(dir, "weapon.dat", text);
    EXPECT_EQ(file.path, dir.PathOf("weapon.dat"));
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);
    EXPECT_EQ(dir.Read("weapon.dat"), "A 1\r\n");
    EXPECT_EQ(dir.Read("data/weapon.dat"), "B 2\n");
}

TEST(Files, SaveAfterTheFileWasDeletedWritesNothing)
{
    TempFolder dir;
    dir.Write("handling.cfg", "A 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    QFile::remove(dir.PathOf("handling.cfg"));
    EXPECT_EQ(SaveSheet(text, file), SaveResult::Gone);
    // Checks the whole folder, so that neither the table nor a half-made replacement may be there.
    EXPECT_TRUE(QDir(dir.Path()).isEmpty());
}

// Save writes the file that was read: never another copy that Locate would
// find now.
TEST(Files, SaveNeverWritesACopyItDidNotRead)
{
    TempFolder dir;
    dir.Write("data/weapon.dat", "D 1\r\n");
    LineList text;
    // The TableFile now points into data. The save must go by that path, since a new lookup after
    // the next write would give the copy beside the program.
    TableFile data = Load(dir, "weapon.dat", text);
    dir.Write("weapon.dat", "NEW 1\r\n"); // appears beside the program meanwhile
    text.Put(0, "D 2");
    ASSERT_EQ(SaveSheet(text, data), SaveResult::Saved);
    EXPECT_EQ(dir.Read("weapon.dat"), "NEW 1\r\n");
    EXPECT_EQ(dir.Read("data/weapon.dat"), "D 2\r\n");

    // This load finds the new copy beside the program, so the roles are now swapped: the file that
    // was read goes and the data copy must not take its place.
    TableFile top = Load(dir, "weapon.dat", text);
    QFile::remove(top.path); // the file read goes; the data copy stays
    EXPECT_EQ(SaveSheet(text, top), SaveResult::Gone);
    EXPECT_EQ(dir.Read("data/weapon.dat"), "D 2\r\n");
    EXPECT_FALSE(dir.Exists("weapon.dat"));
}

TEST(Files, SaveFollowsALinkAndKeepsPermissions)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("real/handling.cfg", "A 1\n");
    const QByteArray target = dir.PathOf("real/handling.cfg").toLocal8Bit();
    // The mode is one a newly made file would not usually get, so a replacement that fails to
    // carry the permissions over shows up.
    ASSERT_EQ(chmod(target.constData(), 0640), 0);
    ASSERT_EQ(symlink(target.constData(), dir.PathOf("handling.cfg").toLocal8Bit().constData()), 0);

    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(0, "A 2");
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);

    EXPECT_EQ(dir.Read("real/handling.cfg"), "A 2\r\n");
    // Renaming a new file over the link would turn it into a regular file and leave the target
    // with its old text. The replacement has to be made at the target.
    EXPECT_TRUE(QFileInfo(dir.PathOf("handling.cfg")).isSymLink());
    struct stat st {};
    ASSERT_EQ(stat(target.constData(), &st), 0);
    // The mask drops the file-type bits that st_mode also carries, leaving the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

// The parameter is the number of filler characters in the new text, both far above the limit of
// 100 bytes.
class FailedWrite : public testing::TestWithParam<size_t> {};

// Short texts fail at the final flush, long ones while they are written.
INSTANTIATE_TEST_SUITE_P(Files, FailedWrite, testing::Values(600, 100000));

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
        // The limit lives only in this block. It has to end before the checks, and the message is
        // declared outside so that it outlasts it.
        FileSizeLimit limit(100);
        error = ErrorOf([&] { SaveSheet(text, file); });
    }
    EXPECT_NE(error.find("handling.cfg"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), old);
    // Hidden files are counted too, since a temporary file may have a name that starts with a dot.
    // The one file expected is the table itself.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

// ---- the way a save goes --------------------------------------------------------

struct WayCase {
    // In order, as the cases below fill them: whether the folder takes a new file, how many names
    // the table has, and whether a new file could keep the owner.
    SaveFacts facts;
    SaveWay way;
};

class Way : public testing::TestWithParam<WayCase> {};

TEST_P(Way, IsChosenFromWhatTheFileSystemSays)
{
    EXPECT_EQ(ChooseWay(GetParam().facts), GetParam().way);
}

// Replacement is chosen only when all three facts allow it. Each later case spoils exactly one of
// them, so that each is shown to be enough by itself to force writing in place.
INSTANTIATE_TEST_SUITE_P(Files, Way, testing::Values(
    WayCase{{true, 1, true}, SaveWay::Replace},
    WayCase{{false, 1, true}, SaveWay::InPlace},  // the folder takes no new file
    WayCase{{true, 2, true}, SaveWay::InPlace},   // another name would keep the old text
    WayCase{{true, 1, false}, SaveWay::InPlace}));// the owner would change

TEST(Files, ATableWithASecondNameIsWrittenInPlaceForBoth)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    // This count is what sends the save in place. A replacement would give handling.cfg a new file
    // and leave other.cfg holding the old one.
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
// Serves as user id and group id alike, in AsNobody and in Own.
constexpr uid_t Nobody = 65534;

// Runs the body in a child process as the user nobody; its exit code.
int AsNobody(const std::function<int()>& body)
{
    // The rights are given up in a child because a process that has dropped root cannot take it
    // back, and the tests after this one still need it.
    const pid_t pid = fork();
    if (pid == 0) {
        // The order matters: once setuid has dropped root, the process may no longer change its
        // groups. Code 90 stands for a failed drop and 91 below for a child that did not exit
        // normally, both apart from the codes of SaveChanged.
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(90);
        // _exit leaves without running exit handlers or flushing the stdio buffers copied from the
        // parent, so the child neither prints the parent's output twice nor goes on with the
        // remaining tests.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 91;
}

// Loads the table from the folder, changes its one entry and saves it.
int SaveChanged(const QString& folder, const QString& cache)
{
    // The outcome has to fit in an exit code, since it may come from a child process: 0 for saved,
    // 10 for no table found, 11 for another save result, 12 for a FileError. The message goes to
    // stderr because the code cannot carry it.
    try {
        LineList text;
        std::optional<TableFile> file = LoadSheet(text, folder, "handling.cfg");
        if (!file)
            return 10;
        text.Put(1, "A 2");
        return SaveSheet(text, *file, Options(cache)) == SaveResult::Saved ? 0 : 11;
    } catch (const FileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 12;
    }
}

// Gives the group the same number as the user. Changing the owner takes root, so it is called only
// where the effective user is 0. A failed ASSERT here returns from this helper only, not from the
// test.
void Own(const QString& path, uid_t uid, mode_t mode)
{
    const QByteArray name = path.toLocal8Bit();
    ASSERT_EQ(chown(name.constData(), uid, uid), 0);
    ASSERT_EQ(chmod(name.constData(), mode), 0);
}

#endif

// A shared game folder the user may not add files to, with a table the user
// may write: replacing cannot work, writing in place does.
TEST(Files, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("game/handling.cfg", "; h\r\nA 1\r\n");
    ASSERT_TRUE(QDir(dir.Path()).mkdir("cache"));
    int code = 0;
    // As root, the outer folder is opened to 0755 too, because nobody must be able to pass through
    // it to reach the table. The cache folder goes to nobody, since writing in place first puts a
    // copy of the old bytes there.
    if (geteuid() == 0) {
        // Root may add files anywhere: the user is nobody, the folder root's.
        Own(dir.Path(), 0, 0755);
        Own(dir.PathOf("game"), 0, 0755);
        Own(dir.PathOf("game/handling.cfg"), Nobody, 0644);
        Own(dir.PathOf("cache"), Nobody, 0755);
        code = AsNobody([&] { return SaveChanged(dir.PathOf("game"), dir.PathOf("cache")); });
    } else {
        // Without write permission on the folder no file can be added to it, while the table's own
        // mode still lets its owner write it.
        ASSERT_EQ(chmod(dir.PathOf("game").toLocal8Bit().constData(), 0555), 0);
        code = SaveChanged(dir.PathOf("game"), dir.PathOf("cache"));
        // Gives the write permission back, as the files in the folder could not be removed without
        // it when the temporary folder is cleared.
        chmod(dir.PathOf("game").toLocal8Bit().constData(), 0755);
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.Read("game/handling.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(QDir(dir.PathOf("game")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(QDir(dir.PathOf("cache")).isEmpty());
#endif
}

TEST(Files, ATableOfAnotherOwnerKeepsItsOwner)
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
    // The folder takes new files and the table may be written by anyone, so ownership is the one
    // fact left that rules out a replacement.
    Own(dir.PathOf("inplace/handling.cfg"), 0, 0666);
    // Done only now, because the first save ran as root, while this one has to create its copy as
    // nobody.
    Own(cache.Path(), Nobody, 0755);
    EXPECT_EQ(AsNobody([&] { return SaveChanged(dir.PathOf("inplace"), cache.Path()); }), 0);

    // The cast gives both pairs the same type, which the braced list needs. The group is compared
    // with the same number because Own sets both alike.
    for (const auto& [folder, owner] : {std::pair{"replaced", Nobody}, std::pair{"inplace", uid_t(0)}}) {
        struct stat st {};
        ASSERT_EQ(stat(dir.PathOf(std::string(folder) + "/handling.cfg").toLocal8Bit().constData(), &st), 0);
        EXPECT_EQ(st.st_uid, owner) << folder;
        EXPECT_EQ(st.st_gid, owner) << folder;
        EXPECT_EQ(dir.Read(std::string(folder) + "/handling.cfg"), "; h\r\nA 2\r\n") << folder;
    }
#endif
}

// ---- faults while a table is written in place -------------------------------------

const std::string Old = "; old table\r\n" + std::string(200, 'o') + "\r\nA 1\r\n";

// One fault and the state it must leave behind. In failAfter, okResizes and okSyncs, -1 means that
// this kind of call does not fail.
struct FaultCase {
    const char* what;
    std::string text;       // saved over Old
    qint64 failAfter;       // see FailingDisk
    int okResizes;          // resizes that work before they fail
    int okSyncs;
    // How many calls fail before the disk works again. With 1 the new text fails and the old bytes
    // can still be written back; with -1 the write-back fails too.
    int failures;
    const char* outcome;    // "no copy", "written back" or "not written back"
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class InPlaceFault : public testing::TestWithParam<FaultCase> {};

// Through a second name, so that the table is written in place.
TEST_P(InPlaceFault, LeavesTheOldBytesOrSaysWhereTheyAre)
{
    const FaultCase& c = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const TableFile before = file;

    // The local name hides the global Disk, hence the "::" in front of the calls that should work.
    // Each counter lets that many calls through to the real disk and then hands over to
    // FailingDisk.
    struct Disk : FailingDisk {
        int okResizes = 0, okSyncs = 0;
        bool Resize(QFileDevice& f, qint64 size) override
        {
            return okResizes-- > 0 ? ::Disk::Resize(f, size) : FailingDisk::Resize(f, size);
        }
        // An in-place save syncs the copy first and the table after it. With okSyncs 0 the copy's
        // sync fails; with 1 that one passes and the table's fails.
        bool Sync(QFileDevice& f) override { return okSyncs-- > 0 ? ::Disk::Sync(f) : FailingDisk::Sync(f); }
    } disk;
    disk.failAfter = c.failAfter;
    // A count of -1 leaves the failure switched off. The counter then sends each call to
    // FailingDisk, which lets it through.
    disk.failResize = c.okResizes >= 0;
    disk.okResizes = c.okResizes;
    disk.failSync = c.okSyncs >= 0;
    disk.okSyncs = c.okSyncs;
    disk.failures = c.failures;

    const LineList changed(c.text);
    const std::string error = ErrorOf([&] { SaveSheet(changed, file, Options(cache.Path(), &disk)); });
    EXPECT_NE(error.find(Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(file.hash, before.hash); // it still holds what was loaded

    const QStringList backups = BackupsOf(cache.Path(), dir.PathOf("handling.cfg"));
    // Without a complete copy the table must not be touched, as there would be nothing to restore
    // it from. The partial copy must be gone as well.
    if (std::string(c.outcome) == "no copy") {
        EXPECT_TRUE(backups.isEmpty());
    } else {
        // The copy is kept even when the old bytes were written back, and the message has to say
        // where it is.
        ASSERT_EQ(backups.size(), 1);
        EXPECT_NE(error.find(Native(backups[0])), std::string::npos) << error;
        QFile backup(backups[0]);
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(backup.readAll().toStdString(), Old);
    }
    // When the write-back failed too, the table's content is not checked, as it may be a mix of
    // old and new. The copy checked above is then what holds the old bytes.
    if (std::string(c.outcome) != "not written back") {
        EXPECT_EQ(dir.Read("handling.cfg"), Old);
    } else {
        EXPECT_NE(error.find("could not be written back"), std::string::npos) << error;
    }
}

// Old has 220 bytes, Shorter 12 and Longer 920. Saving Shorter therefore has to cut the table to
// length, and saving Longer has to make it grow.
const std::string Shorter = "; new\r\nA 2\r\n";
const std::string Longer = "; new table\r\n" + std::string(900, 'n') + "\r\nA 2\r\n";
// Built from Old at start-up. Within one source file such values are set from top to bottom, so
// Old has to stay above it.
const qint64 Size = static_cast<qint64>(Old.size());

// The write limit spans the copy and the table. A limit of 50 ends within the 220-byte copy. Size
// + 5 is 225: the copy fits, and 5 of the 12 new bytes follow. Size + 500 is 720, which leaves 500
// of the 920 bytes of Longer. With no resize allowed, Longer fails as it grows and Shorter as it
// is cut.
INSTANTIATE_TEST_SUITE_P(Files, InPlaceFault, testing::Values(
    // failAfter, resizes and syncs that work (-1: they never fail), failures
    FaultCase{"the copy of the old bytes cannot be written", Shorter, 50, -1, -1, 1, "no copy"},
    FaultCase{"the copy cannot be synced", Shorter, -1, -1, 0, 1, "no copy"},
    FaultCase{"a shorter text fails midway", Shorter, Size + 5, -1, -1, 1, "written back"},
    FaultCase{"a longer text fails midway", Longer, Size + 500, -1, -1, 1, "written back"},
    FaultCase{"a longer text finds no room to grow", Longer, -1, 0, -1, 1, "written back"},
    FaultCase{"the cut to length fails", Shorter, -1, 0, -1, 1, "written back"},
    FaultCase{"the sync fails", Longer, -1, -1, 1, 1, "written back"},
    FaultCase{"the disk stays full", Longer, Size + 500, -1, -1, -1, "not written back"}));

TEST(Files, InPlaceUnderAFileSizeLimitKeepsTheOldBytes)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const LineList changed(Longer);
    std::string error;
    {
        SKIP_WITHOUT(Needs::FileSizeLimit);
    // The limit is 320 bytes for each file: the 220-byte copy fits under it, the 920 bytes of
    // Longer do not.
    FileSizeLimit limit(Size + 100); // room for the copy, not for the longer text
        error = ErrorOf([&] { SaveSheet(changed, file, Options(cache.Path())); });
    }
    EXPECT_NE(error.find("handling.cfg"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
    EXPECT_EQ(dir.Read("other.cfg"), Old);
}

struct ReplaceFault {
    const char* what;
    // The number of bytes written before the fault, or -1 for writes that do not fail.
    qint64 failAfter; // see FailingDisk
    bool failSync;
};

void PrintTo(const ReplaceFault& c, std::ostream* os) { *os << c.what; }

class ReplaceFaults : public testing::TestWithParam<ReplaceFault> {};

// The file-size limit of the other fault tests, through the seam, so that
// Windows runs them too.
TEST_P(ReplaceFaults, LeaveTheTableWhole)
{
    TempFolder dir;
    dir.Write("handling.cfg", Old);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.failAfter = GetParam().failAfter;
    disk.failSync = GetParam().failSync;
    // No backup folder is given: a replacement leaves the old table untouched until the new file
    // is complete, so it needs no copy of the old bytes.
    const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), file, Options({}, &disk)); });
    EXPECT_NE(error.find(Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

// Longer has 920 bytes, so 300 stops partway through it and 0 before the first byte. In the last
// case the whole text is written and only the sync fails, which must still keep the replacement
// from being put in place.
INSTANTIATE_TEST_SUITE_P(Files, ReplaceFaults, testing::Values(
    ReplaceFault{"the write fails midway", 300, false},
    ReplaceFault{"the write fails at once", 0, false},
    ReplaceFault{"the sync fails", -1, true}));

// ---- another program's writes -------------------------------------------------

class Outside : public testing::TestWithParam<bool> {};

// The parameter says whether the table gets a second name, and so which way the save goes. It
// applies to each TEST_P of Outside, including the one further down.
INSTANTIATE_TEST_SUITE_P(Files, Outside, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "InPlace" : "Replacing"; });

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
    // The lambda refers to the two locals, so changing answer later changes the reply without
    // building new options.
    options.overwriteChanged = [&] { ++asked; return answer; };
    EXPECT_EQ(SaveSheet(text, file, options), SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\nB 9\r\n");
    // A declined save must leave the TableFile as loaded. If it took over the other program's
    // hash, the next save would overwrite those bytes without asking.
    EXPECT_EQ(file.hash, loaded.hash);

    answer = true;
    EXPECT_EQ(SaveSheet(text, file, options), SaveResult::Saved);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
    // The save before this one recorded its own bytes, so the table no longer counts as changed
    // and the count stays at 2.
    EXPECT_EQ(SaveSheet(text, file, options), SaveResult::Saved);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
}

// Writing a large table takes seconds: a write meanwhile is caught before
// the replacement is renamed over it.
TEST(Files, AWriteDuringAReplacementAsksAgainBeforeItIsDone)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    FailingDisk disk;
    // Runs when the new file has been written but not yet synced, so the first check has already
    // passed on an unchanged table. The one question counted below must come from the second
    // check, just before the rename.
    disk.beforeSync = [&] { dir.Write("handling.cfg", "; h\r\nA 1\r\nLATE 1\r\n"); };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file, Options({}, &disk, [&] { ++asked; return false; })), SaveResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\nLATE 1\r\n");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

TEST(Files, ATableThatCannotBeReadAtTheCheckIsNotWritten)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    dir.MakeUnreadable("handling.cfg");
    const std::string error = ErrorOf([&] { SaveSheet(text, file); });
    // The message speaks of reading, not writing: the save stops when it cannot compare the table
    // with what was loaded, since it could not tell whether another program had changed it.
    EXPECT_NE(error.find("Cannot read " + Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_TRUE(QFileInfo::exists(dir.PathOf("handling.cfg")));
}

// The second argument says whether size and time may settle the matter. With true, a stamp equal
// to the last one seen means no change and the bytes are not compared; with false they are
// compared regardless.
TEST(Files, AChangeIsSeenByItsBytes)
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
    // The new time makes the bytes be compared, and they are the same. The call also records the
    // new stamp in file, which the check after the next write relies on.
    EXPECT_FALSE(ChangeOnDisk(file, true)); // touched only

    // A 7 for a 1 keeps the size. With the time set to the stamp just recorded, nothing but the
    // bytes can give the change away.
    dir.Write("handling.cfg", "; h\r\nA 7\r\n"); // the same size, and the time set back
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(loaded.addSecs(60), QFileDevice::FileModificationTime));
    table.close();
    EXPECT_FALSE(ChangeOnDisk(file, true)) << "trusted: the stamp is the one last seen";
    // The result describes the table as it is now, with its new hash, while an empty one means no
    // change.
    const std::optional<TableFile> now = ChangeOnDisk(file, false);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->hash, HashOf("; h\r\nA 7\r\n"));
}

} // namespace

namespace {

// ---- where a table is found --------------------------------------------------

struct CaseCase {
    const char* what;
    std::vector<std::string> files; // written, each with its own name as its text
    std::string found;              // the one loaded, or empty
    // Such cases need a folder that can hold both spellings side by side. Elsewhere the second
    // write would land in the first file.
    bool variants = false;          // names differing only in letter case
};

void PrintTo(const CaseCase& c, std::ostream* os) { *os << c.what; }

class LetterCase : public testing::TestWithParam<CaseCase> {};

TEST_P(LetterCase, FindsTheTableWhateverItsLetterCase)
{
    const CaseCase& c = GetParam();
    if (c.variants) {
        SKIP_WITHOUT(Needs::CaseNames);
    }
    TempFolder dir;
    for (const std::string& file : c.files) {
        // A trailing slash marks a folder to create instead of a file.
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
    // The path must have the spelling found on disk, not the one asked for.
    EXPECT_EQ(*found, dir.PathOf(c.found));
}

// Capitals come before small letters in byte order, so HANDLING.CFG precedes Handling.cfg, which
// precedes handling.CFG. The same rule puts DATA before Data. An exact data folder ends the search
// for folders even when it lacks the table, so in that case the one in Data is not found.
INSTANTIATE_TEST_SUITE_P(Files, LetterCase, testing::Values(
    CaseCase{"upper case", {"HANDLING.CFG"}, "HANDLING.CFG"},
    CaseCase{"the exact name wins", {"HANDLING.CFG", "handling.cfg", "Handling.cfg"}, "handling.cfg", true},
    CaseCase{"then the first in byte order", {"Handling.cfg", "HANDLING.CFG", "handling.CFG"}, "HANDLING.CFG", true},
    CaseCase{"a Data folder", {"Data/HANDLING.CFG"}, "Data/HANDLING.CFG"},
    CaseCase{"the program folder first", {"Data/handling.cfg", "Handling.Cfg"}, "Handling.Cfg"},
    CaseCase{"data is the exact folder", {"Data/handling.cfg", "data/other.cfg"}, "", true},
    CaseCase{"DATA before Data", {"Data/handling.cfg", "DATA/Handling.cfg"}, "DATA/Handling.cfg", true},
    CaseCase{"a folder of the name is no table", {"HANDLING.CFG/", "data/Handling.CFG"}, "data/Handling.CFG"}));

// ---- where the program is ----------------------------------------------------

TEST(Files, TheProgramFolderIsWhereItWasStartedFrom)
{
    SKIP_WITHOUT(Needs::SymbolicLink); // and on Windows the exe's own folder is taken
#ifndef _WIN32
    TempFolder dir;
    dir.Write("install/plovik", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(dir.PathOf("install/plovik"), QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir(dir.Path()).mkpath("game"));
    // The same program can now be reached in two folders, install with the file itself and game
    // with a link to it, so the answers below show which of them was taken.
    ASSERT_EQ(symlink(dir.PathOf("install/plovik").toLocal8Bit().constData(),
                      dir.PathOf("game/plovik").toLocal8Bit().constData()), 0);
    const QString fallback = "/fallback";

    // A link stands for the program in its own folder.
    EXPECT_EQ(ProgramFolder(dir.PathOf("game/plovik"), {}, ':', fallback), dir.PathOf("game"));
    // Found on the PATH: the first entry that holds it.
    const QString path = dir.PathOf("nowhere") + ":" + dir.PathOf("game") + ":" + dir.PathOf("install");
    EXPECT_EQ(ProgramFolder("plovik", path, ':', fallback), dir.PathOf("game"));
    // A PATH without the program gives the fallback, and so does an empty program name, even with
    // a PATH that would find it.
    EXPECT_EQ(ProgramFolder("plovik", dir.PathOf("nowhere"), ':', fallback), fallback);
    EXPECT_EQ(ProgramFolder("", path, ':', fallback), fallback);
#endif
}

} // namespace

namespace {

// ---- a table another program holds open --------------------------------------------

#ifdef _WIN32

// Runs tests/holdopen.exe, which holds the file open as a game or a virus
// scanner may, for `ms` milliseconds; back once it holds it.
HANDLE HoldOpen(const QString& file, int ms)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The helper program has to lie in the same folder as the test program.
    const QString program = QFileInfo(QString::fromWCharArray(self)).absoluteDir().filePath("holdopen.exe");
    // Both paths are quoted because they may hold spaces. The command is a wstring of its own
    // because CreateProcessW wants a buffer it may write to.
    std::wstring command = (QDir::toNativeSeparators("\"" + program + "\" \"" + file + "\" ") + QString::number(ms))
                               .toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + program.toStdString());
    // The thread handle is not needed. The process handle goes to the caller, who has to pass it
    // to Wait to have it closed.
    CloseHandle(process.hThread);
    const QString held = file + ".held";
    // The ".held" file is the sign that the table is now held. Up to 500 rounds of 10 ms give the
    // helper about five seconds to start.
    for (int i = 0; i < 500 && !QFileInfo::exists(held); ++i)
        Sleep(10);
    // The sign is removed here, or the tests that count the files in the folder would find two
    // instead of one.
    if (!QFileInfo::exists(held) || !QFile::remove(held))
        throw std::runtime_error("holdopen.exe did not hold " + file.toStdString());
    return process.hProcess;
}

// Returns once the helper has ended and so let go of the file. The handle is closed here and must
// not be used again.
void Wait(HANDLE process)
{
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
}

#endif

// The game holds the table open for a moment: Save tries the replacement
// again, not the whole write, until it is free.
TEST(Files, ATableHeldOpenForAMomentIsReplacedOnceFree)
{
    SKIP_WITHOUT(Needs::SharingLocks);
#ifdef _WIN32
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    // The hold of 300 ms is short enough for the save to outlast it by trying again. It starts
    // after Load, so only the save meets the held file.
    const HANDLE holder = HoldOpen(dir.PathOf("handling.cfg"), 300);
    EXPECT_EQ(SaveSheet(text, file), SaveResult::Saved);
    Wait(holder);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "left: " << QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
#endif
}

TEST(Files, ATableHeldOpenTooLongIsLeftWhole)
{
    SKIP_WITHOUT(Needs::SharingLocks);
#ifdef _WIN32
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    // Four seconds is longer than the save goes on trying, so it has to give up, remove its new
    // file and name the table.
    const HANDLE holder = HoldOpen(dir.PathOf("handling.cfg"), 4000);
    const std::string error = ErrorOf([&] { SaveSheet(text, file); });
    EXPECT_NE(error.find(Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "the new file was left";
    // The helper has to be gone before the table is read and before the temporary folder is
    // cleared, as an open file can block both.
    Wait(holder);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\n");
#endif
}

} // namespace

namespace {

// ---- what else a save must not do -----------------------------------------------------

// A text whose line 2 holds a character no byte stands for.
class Unwritable : public LineList {
public:
    using LineList::LineList;
    void WriteText(const std::function<void(std::string_view)>& out) const override
    {
        // The first line is handed out before the throw, so the save has already received part of
        // the text when the error comes.
        out("; h\r\n");
        throw UnwritableLine("Line 2 holds a character that cannot be written as one byte (U+03A9)");
    }
};

// Either way, nothing is written, and the error names the table.
TEST_P(Outside, ALineThatCannotBeWrittenNamesTheTable)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    if (GetParam()) {
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    }
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    // SaveSheet has to call WriteText through the object it is given, as the override is what
    // throws. The text "x" does not matter.
    const std::string error = ErrorOf([&] { SaveSheet(Unwritable("x"), file, Options(cache.Path())); });
    // The whole message is compared: the save adds the table's path in front of the line's own
    // error and the assurance behind it.
    EXPECT_EQ(error, "Cannot write " + Native(dir.PathOf("handling.cfg")) + ": Line 2 holds a character that"
                     " cannot be written as one byte (U+03A9); nothing was saved");
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\n");
    EXPECT_TRUE(QDir(cache.Path()).isEmpty());
}

// A table that goes while its replacement is written is not made again.
TEST(Files, ATableThatGoesDuringAReplacementIsNotMadeAgain)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    // Removes the table once its replacement is written but before it is renamed, which the first
    // check cannot notice.
    disk.beforeSync = [&] { QFile::remove(dir.PathOf("handling.cfg")); };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file, Options({}, &disk, [&] { ++asked; return true; })), SaveResult::Gone);
    // There is nothing left to overwrite, so the user is not asked, even though the answer would
    // have been yes.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A write that fails inside the file's own buffers, where the room could not
// be held beforehand, still gets the old bytes back.
TEST(Files, InPlaceAWriteFailingPastTheLimitGetsTheOldBytesBack)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    struct NoRoomHeld : Disk {
        // Growing is reported as done without being done, so the shortage is not noticed before
        // writing starts. Cutting to a length is passed on to the real disk, as the table may have
        // to be cut back to its old size.
        bool Resize(QFileDevice& f, qint64 size) override { return size > f.size() || Disk::Resize(f, size); }
    } disk;
    std::string error;
    {
        // At 320 bytes the 220-byte copy fits, the 920-byte text runs into the limit partway, and
        // the old 220 bytes fit again when they are written back.
        FileSizeLimit limit(Size + 100);
        error = ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &disk)); });
    }
    EXPECT_NE(error.find("Its old bytes were written back"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
}

// The copy a failed save kept is dropped by the next save that works.
TEST(Files, ASaveThatWorksDropsTheCopiesFailedOnesKept)
{
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Old);
    MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk full;
    // At 230 bytes the copy of 220 is complete and the table fails 10 bytes in. The single failure
    // is then used up, so the old bytes can be written back.
    full.failAfter = Size + 10;
    full.failures = 1;
    // The message is not needed, but ErrorOf still fails the test if the save raises no error.
    ErrorOf([&] { SaveSheet(LineList(Longer), file, Options(cache.Path(), &full)); });
    ASSERT_EQ(BackupsOf(cache.Path(), dir.PathOf("handling.cfg")).size(), 1);
    // The failed save restored the table and left file as loaded, so this one sees no change and
    // has nothing to ask. It makes a copy of its own, and the list must be empty afterwards, so
    // that copy and the older one both have to go.
    EXPECT_EQ(SaveSheet(LineList(Longer), file, Options(cache.Path())), SaveResult::Saved);
    EXPECT_TRUE(BackupsOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
}

} // namespace
