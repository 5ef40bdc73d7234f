#pragma once

#include "core/storage/disk.h"

#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

// What makes a save's writes fail.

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

// A file system of its own, a tmpfs of `bytes`, mounted on a folder while
// it lives (POSIX, root: see Needs::SmallTmpfs), so that the system itself
// finds it full.
class SmallTmpfs {
public:
    explicit SmallTmpfs(std::int64_t bytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    QString Path() const;
    QString PathOf(const std::string& relative) const;

private:
    QTemporaryDir dir_;
};

// A disk that fails as a full one does: a write past `failAfter` bytes in
// all (writing what fits), or any resize (a grow or a cut) or sync, as asked; `failures`
// times, and then it works again (-1: it never does).
class FailingDisk : public Disk {
public:
    qint64 failAfter = -1;
    bool failResize = false;
    bool failSync = false;
    bool failFolderSync = false; // every sync of a folder fails (EIO)
    int failures = -1;
    // Act as another program: before each write or sync, and at the
    // steps of a save.
    std::function<void()> beforeWrite;
    std::function<void()> beforeSync;
    std::function<void()> beforeRead; // of another table, to compare with
    int readError = 0;                // such a read fails with it
    std::function<void(SaveStep)> at;
    int exchangeError = 0;         // an exchange fails with it (EINVAL: there is none)
    int exchangesThatWork = -1;    // ... after that many work (-1: all fail)
    int renameError = 0;           // any rename fails with it
    bool unnamed = true;           // false: unnamed files are refused, as exFAT refuses them ...
    int unnamedError = EOPNOTSUPP; // ... with this
    int linkError = 0;             // giving a copy its name fails with it (EPERM: the file system links no file) ...
    QString linkErrorIn;           // ... in that folder only, where one is named
    int lockError = 0;             // every lock fails with it (EWOULDBLOCK: it is held; others: there are no locks)
    int listXattrError = 0;        // listing extended attributes fails with it (ENOTSUP: the file system has none)
    // An attribute that the file at `unreadableIn` lists, and whose value
    // cannot be read, failing with `unreadableXattrError`.
    std::string unreadableXattr;
    QString unreadableIn;
    int unreadableXattrError = EIO;

    bool Write(QFileDevice& file, const char* data, qint64 size) override;
    qint64 Read(QFileDevice& file, char* data, qint64 size) override;
    bool Resize(QFileDevice& file, qint64 size) override;
    bool Grow(QFileDevice& file, qint64 size) override;
    bool Sync(QFileDevice& file) override;
    bool SyncFolder(int folder) override;
    bool Rename(const QString& from, const QString& to, bool exchange) override;
    bool Link(int folder, int fd, const char* temporary, const char* name) override;
    int OpenUnnamed(int folder, unsigned mode) override;
    bool TryLock(const QFileDevice& file, bool exclusive) override;
    qint64 ListXattrs(int fd, char* names, qint64 size) override;
    qint64 GetXattr(int fd, const char* name, char* value, qint64 size) override;
    void At(SaveStep step) override
    {
        if (at)
            at(step);
    }

    qint64 Written() const { return written_; }
    // Whether the open file is the one at the path.
    static bool SameFile(int fd, const QString& path);

private:
    bool Fails();
    bool ListsUnreadable(int fd) const;

    qint64 written_ = 0;
};
