// Another table read to compare with: read as the sheet's own table is
// loaded, and only read.

#include "core/storage/othertable.h"
#include "core/storage/filelock.h"
#include "core/storage/stamp.h"
#include "core/text/format/records.h"
#include "tests/support/childprocess.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Reads a second table with ReadOtherTable and checks its two outcomes: entries and no fault, or
// no entries, a fault and a reason that begins with "Cannot compare with" and the path. The
// parameterized suites each carry a function that puts something at the path, or changes the file
// midway, and run one shared check after it. FailingDisk's beforeRead hook lets a test act on the
// file while it is being read and count the reads. On systems other than Windows, inotify, /proc
// and a forked writer show that what is no regular file is refused without being opened.
std::vector<std::string> EntryLines(const OtherEntries& entries)
{
    std::vector<std::string> out;
    for (int e = 0; e < entries.Count(); ++e)
        out.emplace_back(entries.Line(e));
    return out;
}

TEST(OtherTable, HoldsTheEntriesALoadOfTheSheetFinds)
{
    TempFolder dir;
    // Mixes LF, CR and CRLF breaks after a byte order mark. The two comments and the empty line
    // made by the double CR stand before "A 1", so that is entry 0 and the B line is entry 1. A
    // second empty line falls between C and D.
    const std::string bytes = "\xEF\xBB\xBF; one\n;two\r\rA 1\rB " + AllBytesButBreaks() + "\r\nC\t3\n\nD 4\r\n";
    dir.Write("handling.cfg", bytes);
    const OtherTable other = ReadOtherTable(dir.PathOf("handling.cfg"), ';', 0);
    ASSERT_TRUE(other.entries) << other.reason.toStdString();
    EXPECT_EQ(other.fault, OtherFault::None);

    LineList text;
    Load(dir, "handling.cfg", text);
    // The expected lines come from the sheet's own path, Load and then ScanEntries, so this checks
    // that the two readers agree. The literal B line at the end catches both of them being wrong
    // in the same way.
    const EntryBlock block = ScanEntries(text, ';');
    std::vector<std::string> loaded;
    for (int line = block.HeaderCount; line < block.EntryEnd; ++line)
        loaded.push_back(text.Get(line));
    EXPECT_EQ(EntryLines(*other.entries), loaded);
    EXPECT_EQ(other.entries->Block(), block);
    EXPECT_EQ(other.entries->Line(1), "B " + AllBytesButBreaks());
}

// Everything a read could change, and a save would: the folder's names,
// the file's bytes, and its identity, size and times.
struct Scene {
    QStringList names;
    std::string bytes;
    std::optional<FileStamp> stamp;
    // Compares names, bytes and stamp member by member, so a difference in any one of them fails
    // the test.
    bool operator==(const Scene&) const = default;
};

// Lists the top folder and "mods" together, hidden and system names included, so that a temporary
// or lock file left in either of them shows up. The table's path is relative to the folder.
Scene SceneOf(const TempFolder& dir, const std::string& table)
{
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return {QDir(dir.Path()).entryList(all) + QDir(dir.PathOf("mods")).entryList(all), dir.Read(table),
            StampOf(dir.PathOf(table))};
}

TEST(OtherTable, ChangesNothingInItsFolderNorOfTheFile)
{
    TempFolder dir;
    dir.Write("mods/handling.cfg", "; pack\r\nA 1\r\nB 2\r\n");
    dir.Write("handling.cfg", "; mine\r\nA 1\r\n");
    {
        // Times of the past, which any write would move.
        QFile file(dir.PathOf("mods/handling.cfg"));
        // ReadWrite does not truncate, so the file is open for its time to be set while its bytes
        // stay as written.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
#ifndef _WIN32
    // Read-only, in a read-only folder: reading needs neither.
    ASSERT_EQ(chmod(dir.PathOf("mods/handling.cfg").toLocal8Bit().constData(), 0444), 0);
    // Without write permission on the folder, a process other than root can neither add nor remove
    // a name in it.
    ASSERT_EQ(chmod(dir.PathOf("mods").toLocal8Bit().constData(), 0555), 0);
#endif
    // Taken after the time and the modes are set, so that nothing but the read stands between the
    // two scenes.
    const Scene before = SceneOf(dir, "mods/handling.cfg");
    const OtherTable other = ReadOtherTable(dir.PathOf("mods/handling.cfg"), ';', 0);
    ASSERT_TRUE(other.entries) << other.reason.toStdString();
    EXPECT_EQ(other.entries->Count(), 2);
    EXPECT_EQ(SceneOf(dir, "mods/handling.cfg"), before);
    EXPECT_EQ(dir.Read("handling.cfg"), "; mine\r\nA 1\r\n");
#ifndef _WIN32
    // Names cannot be removed from a folder without write permission, so it is given back before
    // the temporary folder goes.
    chmod(dir.PathOf("mods").toLocal8Bit().constData(), 0755);
#endif
}

// As a game or another editor may hold it open to write it, and another
// window of Plovik locks it while it saves it.
TEST(OtherTable, IsReadWhileAnotherWritesItAndHoldsNothingAfter)
{
    TempFolder dir;
    dir.Write("handling.cfg", "A 1\r\n");
    // Without file locks the test still runs, checking the open writer alone and leaving out both
    // lock steps.
    const bool locks = !Missing(Needs::FileLocks);
    {
        QFile writing(dir.PathOf("handling.cfg"));
        ASSERT_TRUE(writing.open(QIODevice::ReadWrite));
        if (locks) {
            ASSERT_EQ(Lock(writing, true), LockState::Taken);
        }
        const OtherTable other = ReadOtherTable(dir.PathOf("handling.cfg"), ';', 0);
        ASSERT_TRUE(other.entries) << other.reason.toStdString();
        EXPECT_EQ(other.entries->Line(0), "A 1");
        // The handle still stands at offset 0, where a write would go over "A 1". Moving to the
        // end, offset 5, makes the write an append and shows that the handle still works after the
        // read.
        ASSERT_TRUE(writing.seek(writing.size()));
        EXPECT_EQ(writing.write("B 2\r\n"), 5);
    }
    EXPECT_EQ(dir.Read("handling.cfg"), "A 1\r\nB 2\r\n");
    // The result is dropped: this read runs so that the lock below is tried after a read with no
    // writer about, the earlier handle and its lock having gone with the block above.
    ReadOtherTable(dir.PathOf("handling.cfg"), ';', 0);
    if (locks) {
        QFile after(dir.PathOf("handling.cfg"));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(Lock(after, true), LockState::Taken);
    }
}

struct FaultCase {
    const char* what;
    // Runs before the read, on a fresh folder. A case that makes nothing, as "missing" does, is a
    // valid one.
    std::function<void(const TempFolder&)> make; // puts "other.cfg" there, or not
    OtherFault fault;
    std::string why; // after the path; empty for the system's own reason
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.what;
}

class OtherFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(OtherFaults, NameTheFileAndTheReason)
{
    const FaultCase& c = GetParam();
    TempFolder dir;
    c.make(dir);
    const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0);
    EXPECT_EQ(other.fault, c.fault);
    EXPECT_FALSE(other.entries);
    const std::string start = "Cannot compare with " + Native(dir.PathOf("other.cfg")) + ": ";
    const std::string reason = other.reason.toStdString();
    // Has to be fatal: the substr calls below start at start.size(), and would throw on a reason
    // shorter than that.
    ASSERT_EQ(reason.substr(0, start.size()), start) << reason;
    // The system's wording differs between platforms, so with no expected text it is enough that
    // something follows the path.
    if (c.why.empty())
        EXPECT_GT(reason.size(), start.size()) << reason;
    else
        EXPECT_EQ(reason.substr(start.size()), c.why);
}

// A file that reads well but holds no entries is a fault too, so a caller never gets an empty set
// of entries in these cases.
INSTANTIATE_TEST_SUITE_P(
    OtherTable, OtherFaults,
    testing::Values(FaultCase{"missing", [](const TempFolder&) {}, OtherFault::Missing, "it does not exist"},
                    FaultCase{"a folder", [](const TempFolder& dir) { QDir(dir.Path()).mkdir("other.cfg"); },
                              OtherFault::NotAFile, "it is not a file"},
                    FaultCase{"unreadable", [](const TempFolder& dir) { dir.MakeUnreadable("other.cfg"); },
                              OtherFault::Unreadable, ""},
                    FaultCase{"empty", [](const TempFolder& dir) { dir.Write("other.cfg", ""); }, OtherFault::NoEntries,
                              "it holds no entries"},
                    FaultCase{"comments and empty lines only",
                              [](const TempFolder& dir) { dir.Write("other.cfg", "; one\r\n\r\n;two\n"); },
                              OtherFault::NoEntries, "it holds no entries"}));

TEST(OtherTable, AFifoIsNoFileAndIsNotWaitedFor)
{
    SKIP_WITHOUT(Needs::Fifo);
#ifndef _WIN32
    TempFolder dir;
    // A plain open of a FIFO for reading waits until a writer comes. None ever does here, so a
    // reader that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(dir.PathOf("other.cfg").toLocal8Bit().constData(), 0600), 0);
    const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0);
    EXPECT_EQ(other.fault, OtherFault::NotAFile);
#endif
}

#ifndef _WIN32

// Whether the file (what a link leads to) was opened since this began to
// look: inotify hears of each open as it is made.
class Opens {
public:
    // IN_NONBLOCK lets Seen return at once when nothing has happened; without it the read there
    // would wait for an event.
    explicit Opens(const QString& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    ~Opens() { close(fd_); }
    // Takes the waiting events out of the queue, so a second call tells of later opens. With none
    // waiting, read gives -1 and the answer is false.
    bool Seen() const
    {
        char events[4096];
        return read(fd_, events, sizeof events) > 0;
    }

private:
    // Owned, and closed by the destructor, which also ends the watch.
    int fd_;
};

// What the process waits in, as the system says: the number of the call.
long WaitsIn(pid_t pid)
{
    // The line begins with the number of the call. For a process that is running it holds a word
    // instead, which toLong turns into 0; a file that cannot be opened gives -1, which ends the
    // caller's wait.
    QFile syscall("/proc/" + QString::number(pid) + "/syscall");
    return syscall.open(QIODevice::ReadOnly) ? syscall.readLine().split(' ').value(0).toLong() : -1;
}

struct TypeCase {
    const char* what;
    // Puts "other.cfg" there; the file whose opens are heard of, if any.
    std::function<QString(const TempFolder&)> make;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.what;
}

// EXPECT rather than ASSERT, since googletest's ASSERT macros work only in functions that return
// void.
QString MakeFifo(const TempFolder& dir, const std::string& name)
{
    EXPECT_EQ(mkfifo(QFile::encodeName(dir.PathOf(name)).constData(), 0600), 0);
    return dir.PathOf(name);
}

// Gives back the target and not the link, so that the watch is set on what would really be opened.
QString LinkTo(const TempFolder& dir, const QString& target)
{
    EXPECT_TRUE(QFile::link(target, dir.PathOf("other.cfg")));
    return target;
}

class NoFile : public testing::TestWithParam<TypeCase> {};

// Refused by its type, before anything opens it for reading.
TEST_P(NoFile, IsRefusedUnopened)
{
    TempFolder dir;
    const QString heard = GetParam().make(dir);
    if (HasFatalFailure())
        return;
    // Stays empty when the case names no path to listen to. It is built after make has run, so the
    // opens made while setting the scene are not counted.
    std::optional<Opens> opens;
    if (!heard.isEmpty())
        opens.emplace(heard);
    const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0);
    EXPECT_EQ(other.fault, OtherFault::NotAFile);
    EXPECT_EQ(other.reason.toStdString(), "Cannot compare with " + Native(dir.PathOf("other.cfg")) + ": it is not a file");
    if (opens) {
        EXPECT_FALSE(opens->Seen()) << "opened";
    }
}

INSTANTIATE_TEST_SUITE_P(
    OtherTable, NoFile,
    testing::Values(TypeCase{"a FIFO", [](const TempFolder& dir) { return MakeFifo(dir, "other.cfg"); }},
                    TypeCase{"a link to a FIFO", [](const TempFolder& dir) { return LinkTo(dir, MakeFifo(dir, "pipe")); }},
                    TypeCase{"a socket",
                             [](const TempFolder& dir) {
                                 // Binding is what creates the name in the folder. The name
                                 // outlives the close, so a socket file is left there with nothing
                                 // listening on it.
                                 const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                                 sockaddr_un address{};
                                 address.sun_family = AF_UNIX;
                                 const QByteArray path = QFile::encodeName(dir.PathOf("other.cfg"));
                                 // Copies at most one byte less than the array holds; as the
                                 // address was zeroed, the path always ends in a zero.
                                 std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
                                 EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                                 close(fd);
                                 return dir.PathOf("other.cfg");
                             }},
                    TypeCase{"a link to /dev/zero",
                             [](const TempFolder& dir) { return LinkTo(dir, "/dev/zero"), QString(); }},
                    // Only root makes one; its opens are this test's alone.
                    TypeCase{"a device of its own, as /dev/zero is", [](const TempFolder& dir) {
                                 const QByteArray path = QFile::encodeName(dir.PathOf("other.cfg"));
                                 // Fails for an ordinary user, and the case then falls back to a
                                 // link to the system's own device.
                                 if (mknod(path.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
                                     return dir.PathOf("other.cfg");
                                 // The comma runs LinkTo and then returns an empty path: other
                                 // programs open /dev/zero as well, so an open heard there would
                                 // prove nothing.
                                 return LinkTo(dir, "/dev/zero"), QString();
                             }}));

// A writer waiting in open for a reader of the FIFO, whose name or a link
// to it is read: it is left waiting, and writes once a reader comes.
TEST(OtherTable, AWriterWaitingOnAFifoIsLeftWaiting)
{
    for (const bool throughALink : {false, true}) {
        SCOPED_TRACE(throughALink ? "a link to the FIFO" : "the FIFO");
        TempFolder dir;
        const QString fifo = MakeFifo(dir, throughALink ? "pipe" : "other.cfg");
        if (throughALink)
            LinkTo(dir, fifo);
        // Encoded before the fork, so that the child has only system calls left to make.
        const QByteArray name = QFile::encodeName(fifo);
        const pid_t writer = fork();
        if (writer == 0) {
            // Blocks until someone opens the FIFO for reading, which is the state the test needs
            // the writer to be in.
            const int fd = open(name.constData(), O_WRONLY);
            // _exit skips the destructors and exit handlers copied from the parent, so the child
            // does not remove the folder the parent still uses. Status 0 means all 7 bytes were
            // written, 3 that the open or the write failed.
            _exit(fd >= 0 && write(fd, "written", 7) == 7 ? 0 : 3);
        }
        ASSERT_GT(writer, 0);
        // Waiting in open, where the system tells it.
        for (int tries = 0; tries < 500 && WaitsIn(writer) != SYS_openat && WaitsIn(writer) != -1; ++tries)
            usleep(10'000);
        // The watch begins after the wait above, which sleeps for 500 times 10 ms, or about 5
        // seconds, at most.
        const Opens opens(fifo);
        const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0);
        EXPECT_EQ(other.fault, OtherFault::NotAFile);
        EXPECT_FALSE(opens.Seen()) << "the FIFO was opened";
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs. A reader that had opened the
        // FIFO, even briefly, would have let the writer out of its open, and it could have ended.
        EXPECT_EQ(waitpid(writer, &status, WNOHANG), 0) << "the writer was woken";

        // This open is what releases the writer. O_NONBLOCK makes it return at once even if no
        // writer is there.
        const int reader = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        std::string got;
        pollfd ready{reader, POLLIN, 0};
        char bytes[16];
        // Ends once the 7 bytes of "written" are in, or after 10 seconds without news. If the
        // writer has closed its end, poll still reports it and read gives 0, which leaves the
        // loop.
        while (got.size() < 7 && poll(&ready, 1, 10'000) > 0) {
            const ssize_t n = read(reader, bytes, sizeof bytes);
            if (n <= 0)
                break;
            got.append(bytes, static_cast<size_t>(n));
        }
        close(reader);
        EXPECT_EQ(got, "written");
        if (got != "written") // still waiting: ended, the test having failed
            kill(writer, SIGKILL);
        // Collects the child, and must follow the kill: a writer still stuck in open would keep
        // this waiting for ever.
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer died";
    }
}

#endif

struct ChangeCase {
    const char* what;
    std::function<void(const QString& path)> change; // at the first read
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChangedWhileRead : public testing::TestWithParam<ChangeCase> {};

// Another program's change while the table is read: it is named, and
// nothing of it is taken.
TEST_P(ChangedWhileRead, IsNamedAndNothingIsTaken)
{
    TempFolder dir;
    // Twenty bytes, the first 10 being the comment line. Cutting the file to 10 therefore leaves a
    // well-formed table without entries, which must be named as changed and not as empty.
    dir.Write("other.cfg", "; theirs\r\nA 1\r\nB 2\r\n");
    FailingDisk disk;
    int reads = 0;
    // Called before each read, but the count is 0 only the first time, so the change is made once
    // and not repeated by later reads.
    disk.beforeRead = [&] {
        if (reads++ == 0)
            GetParam().change(dir.PathOf("other.cfg"));
    };
    const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0, disk);
    EXPECT_EQ(other.fault, OtherFault::Changed);
    EXPECT_FALSE(other.entries);
    EXPECT_EQ(other.reason.toStdString(),
              "Cannot compare with " + Native(dir.PathOf("other.cfg")) + ": it changed while it was read: compare again");
}

INSTANTIATE_TEST_SUITE_P(
    OtherTable, ChangedWhileRead,
    testing::Values(ChangeCase{"a line appended",
                               [](const QString& path) {
                                   QFile file(path);
                                   ASSERT_TRUE(file.open(QIODevice::Append));
                                   file.write("C 3\r\n");
                               }},
                    ChangeCase{"cut short", [](const QString& path) { ASSERT_TRUE(QFile::resize(path, 10)); }},
                    ChangeCase{"written over, as long as it was", [](const QString& path) {
                                   QFile file(path);
                                   ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                                   // Eight bytes go over the eight of "; theirs", so the size
                                   // stays 20 and the entries stay the same: neither can give the
                                   // change away.
                                   file.write("; THEIRS");
                                   // Past any tick of a coarse clock.
                                   ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                                                QFileDevice::FileModificationTime));
                               }}));

// A table another program keeps appending to is read as far as it reached
// when it was opened, and no further.
TEST(OtherTable, AFileThatKeepsGrowingIsReadNoFurther)
{
    TempFolder dir;
    dir.Write("other.cfg", "; theirs\r\nA 1\r\n");
    FailingDisk disk;
    int reads = 0;
    const std::string more(1 << 20, 'x');
    disk.beforeRead = [&] {
        // Bounds a reader that chases the end of the file: after 100 additions of 1 MiB the file
        // stops growing, so the test fails on the count instead of filling the disk.
        if (++reads > 100)
            return;
        QFile file(dir.PathOf("other.cfg"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(more.data(), static_cast<qint64>(more.size()));
    };
    const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0, disk);
    EXPECT_EQ(other.fault, OtherFault::Changed);
    EXPECT_LE(reads, 2); // what it held, and a byte to tell there is more
}

// A file larger than a table may be is named before anything of it is
// read; one of the largest size is read.
TEST(OtherTable, AFileLargerThanATableIsNamedUnread)
{
    // The two sizes on either side of the limit: one byte over is refused, and the limit itself is
    // still accepted.
    for (const qint64 size : {LargestTable + 1, LargestTable}) {
        SCOPED_TRACE(size);
        TempFolder dir;
        dir.Write("other.cfg", "A 1\r\n");
        ASSERT_TRUE(QFile::resize(dir.PathOf("other.cfg"), size)); // sparse: nothing written
        FailingDisk disk;
        int reads = 0;
        disk.beforeRead = [&] { ++reads; };
        disk.readError = EIO; // so that the largest is not read through
        const OtherTable other = ReadOtherTable(dir.PathOf("other.cfg"), ';', 0, disk);
        // The fault tells how far the read got. One byte over stops at the size, with no read
        // made; the limit itself passes that check and meets the forced EIO at its first read,
        // which is not tried again.
        if (size > LargestTable) {
            EXPECT_EQ(other.fault, OtherFault::TooLarge);
            EXPECT_EQ(other.reason.toStdString(), "Cannot compare with " + Native(dir.PathOf("other.cfg"))
                                                      + ": it is larger than 1 GiB, the most Plovik reads of a table");
            EXPECT_EQ(reads, 0);
        } else {
            EXPECT_EQ(other.fault, OtherFault::Unreadable);
            EXPECT_EQ(reads, 1);
        }
    }
}

TEST(OtherTable, IsReadWithTheRightsOfTheUser)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs a child as another user";
    TempFolder dir;
    dir.Write("mods/shared.cfg", "A 1\r\n");
    dir.Write("mods/private.cfg", "A 1\r\n");
    // Others need the right to pass through both folders to reach the files. With that given, the
    // files' own modes decide: 0444 lets everyone read, 0600 the owner alone.
    Own(dir.Path(), 0, 0755);
    Own(dir.PathOf("mods"), 0, 0555);
    Own(dir.PathOf("mods/shared.cfg"), 0, 0444);
    Own(dir.PathOf("mods/private.cfg"), 0, 0600);
    // The lambda answers 0 or 1 rather than using EXPECT, since a failure noted in a child process
    // would not reach this one.
    EXPECT_EQ(AsNobody([&] { return ReadOtherTable(dir.PathOf("mods/shared.cfg"), ';', 0).entries ? 0 : 1; }), 0);
    EXPECT_EQ(AsNobody([&] {
                  // Both the fault and the ending are checked, so that a refusal for some other
                  // cause than missing rights does not pass.
                  const OtherTable other = ReadOtherTable(dir.PathOf("mods/private.cfg"), ';', 0);
                  return other.fault == OtherFault::Unreadable
                                 && other.reason.endsWith(QString::fromLocal8Bit(std::strerror(EACCES)))
                             ? 0
                             : 1;
              }),
              0);
    Own(dir.PathOf("mods"), 0, 0755);
#endif
}

TEST(OtherTable, SaysWhenItSharesNoName)
{
    // The other table's path is shown in the system's own form, the sheet's name just as it is
    // given.
    EXPECT_EQ(SharesNoName("mods/handling.cfg", "handling.cfg").toStdString(),
              "Cannot compare with " + Native("mods/handling.cfg") + ": it shares no entry name with handling.cfg");
}

} // namespace
