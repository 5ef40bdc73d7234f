#pragma once

#include "core/storage/tablefile.h"
#include "core/storage/disk.h"
#include "core/text/format/linelist.h"
#include "lines.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Tables on disk: a program folder of their own for each test, what the
// system may lack, and disks that fail.

// A fresh program folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    QString Path() const { return dir_.path(); }
    QString PathOf(const std::string& relative) const;

    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // Puts a file there that exists but cannot be read, for root too: on
    // POSIX a link to this process's memory, whose offset 0 is never mapped;
    // on Windows a file held open without sharing while the folder lives, as
    // a game or a virus scanner may hold a table.
    void MakeUnreadable(const std::string& relative) const;

private:
    QTemporaryDir dir_;
    mutable std::vector<void*> held_; // Windows handles of the files kept open
};

// Every byte value but CR and LF, in one line.
std::string AllBytesButBreaks();

// What a test may need that only some systems give. Missing(need) is why this
// one cannot, for the skip message, or null where it can.
enum class Needs {
    Fifo,          // mkfifo
    SymbolicLink,  // symlink() for any user
    FileSizeLimit, // setrlimit(RLIMIT_FSIZE), see FileSizeLimit
    ReadDenial,    // permission bits that keep this user from reading a file
    Owners,        // files of other owners, and a child process as another user
    CaseNames,     // names in one folder that differ only in letter case
    SharingLocks,  // a file another program holds open cannot be replaced
    Exchange,      // renameat2's exchange of two files, and the renames a save makes through the seam
    FileLocks,     // advisory locks that tell two windows' saves in place of each other
    Xattrs,        // extended attributes and ACLs on the test's files
    Fork,          // a child process that a test ends midway, as a kill would
};
const char* Missing(Needs need);

// Skips the rest of the test, saying why, where the system lacks the need.
// Calls that only POSIX has stay behind #ifndef _WIN32 after it.
#define SKIP_WITHOUT(need) \
    if (const char* missing = Missing(need)) \
    GTEST_SKIP() << missing

// A second name for a file, as mod managers deploy them.
void MakeHardLink(const QString& existing, const QString& link);

// Lets this process write files up to `bytes` long while it lives; a write
// past that fails with EFBIG instead of raising SIGXFSZ. Holds for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long oldSoft_;
    void (*oldHandler_)(int);
};

// A disk that fails as a full one does: a write past `failAfter` bytes in
// all (writing what fits), or any resize or sync, as asked; `failures`
// times, and then it works again (-1: it never does).
class FailingDisk : public Disk {
public:
    qint64 failAfter = -1;
    bool failResize = false;
    bool failSync = false;
    int failures = -1;
    // Act as another program: before each write or sync, and at the
    // steps of a save.
    std::function<void()> beforeWrite;
    std::function<void()> beforeSync;
    std::function<void(SaveStep)> at;
    int exchangeError = 0; // an exchange fails with it (EINVAL: there is none)
    int exchangesThatWork = -1; // ... after that many work (-1: all fail)
    int renameError = 0;   // any rename fails with it
    bool unnamed = true;  // false: a file system without unnamed files, as exFAT is

    bool Write(QFileDevice& file, const char* data, qint64 size) override;
    bool Resize(QFileDevice& file, qint64 size) override;
    bool Sync(QFileDevice& file) override;
    bool Rename(const QString& from, const QString& to, bool exchange) override;
    bool Unnamed() override { return unnamed; }
    void At(SaveStep step) override
    {
        if (at)
            at(step);
    }

    qint64 Written() const { return written_; }

private:
    bool Fails();

    qint64 written_ = 0;
};

// What LoadSheet read from the table in the folder, for a save to go back
// to; throws when there is none.
TableFile Load(const TempFolder& dir, const std::string& name, LineList& text);

// The message of the FileError the call throws, or a test failure.
std::string ErrorOf(const std::function<void()>& call);

SaveOptions Options(const QString& copyFolder, Disk* disk = nullptr, std::function<bool()> overwrite = {});

// A path as the messages show it.
std::string Native(const QString& path);

// Names the cases of a test run both ways of saving: true is in place.
std::string WayName(const testing::TestParamInfo<bool>& param);

#ifndef _WIN32
constexpr unsigned Nobody = 65534;

// Runs the body in a child process, as the user nobody when asked; its exit
// code. The child may end itself midway, as a kill would.
int InChild(const std::function<int()>& body, bool asNobody = false);
inline int AsNobody(const std::function<int()>& body)
{
    return InChild(body, true);
}

// Loads handling.cfg from the folder, changes its one entry and saves it:
// 0 when it saved, and otherwise prints why.
int SaveChanged(const QString& folder, const QString& cache);

// Gives the file (or folder) an owner, its group the same number, and a mode.
void Own(const QString& path, unsigned uid, unsigned mode);
#endif
