/*
 * Makes storage faults on demand for the save tests, some real and some simulated. Two scoped
 * objects change the system itself: one lowers the process's file-size limit, the other mounts a
 * tmpfs of a given size, and their destructors undo it. The disk subclass sits between a save and
 * the real Disk: an override runs the test's hook if it has one, then either sets errno and
 * reports failure or passes the call on. Write, Resize, Grow and Sync draw on one shared count of
 * failures, while the other faults depend on fields of their own.
 */
#include "failingdisk.h"

#include "needs.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <QFile>

#include <QDir>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#ifdef _WIN32

FileSizeLimit::FileSizeLimit(std::int64_t)
{
    throw std::runtime_error(Missing(Needs::FileSizeLimit));
}

FileSizeLimit::~FileSizeLimit() = default;

#else

FileSizeLimit::FileSizeLimit(std::int64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = limit.rlim_cur;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit moves, so the destructor can raise it again without privileges; a value
    // above the hard limit makes setrlimit fail.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot set a file-size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldSoft_);
    // The limit goes back before the signal handler, so no write can meet the low limit with
    // SIGXFSZ no longer ignored.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

#endif

#ifdef _WIN32

SmallTmpfs::SmallTmpfs(std::int64_t)
{
    throw std::runtime_error(Missing(Needs::SmallTmpfs));
}

SmallTmpfs::~SmallTmpfs() = default;

#else

SmallTmpfs::SmallTmpfs(std::int64_t bytes)
{
    const std::string size = "size=" + std::to_string(bytes);
    if (mount("plovik-test", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
              size.c_str())
        != 0)
        throw std::runtime_error("cannot mount a tmpfs on " + dir_.path().toStdString());
}

SmallTmpfs::~SmallTmpfs()
{
    // A lazy unmount succeeds even while files on it are still open. It runs before dir_ is
    // destroyed, as members go after the destructor's body.
    umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

#endif

QString SmallTmpfs::Path() const
{
    return dir_.path();
}

QString SmallTmpfs::PathOf(const std::string& relative) const
{
    return QDir(dir_.path()).filePath(QString::fromStdString(relative));
}

bool FailingDisk::Fails()
{
    if (failures == 0)
        return false;
    // A negative count is never used up, so -1 fails for good; 2 fails twice and then lets calls
    // through.
    if (failures > 0)
        --failures;
    errno = ENOSPC;
    return true;
}

bool FailingDisk::Write(QFileDevice& file, const char* data, qint64 size)
{
    if (beforeWrite)
        beforeWrite();
    if (failAfter >= 0 && failures != 0 && written_ + size > failAfter) {
        // With failAfter 300 and a first write of 1000, 300 bytes reach the file and the call
        // fails; the next write then fits 0. The max covers a failAfter set below what is already
        // written.
        const qint64 fits = std::max<qint64>(0, failAfter - written_);
        Disk::Write(file, data, fits);
        written_ += fits;
        if (Fails())
            return false;
        return Disk::Write(file, data + fits, size - fits);
    }
    written_ += size;
    return Disk::Write(file, data, size);
}

qint64 FailingDisk::Read(QFileDevice& file, char* data, qint64 size)
{
    if (beforeRead)
        beforeRead();
    if (readError != 0) {
        errno = readError;
        return -1;
    }
    return Disk::Read(file, data, size);
}

bool FailingDisk::Resize(QFileDevice& file, qint64 size)
{
    // Fails() is asked last, so a resize that is not meant to fail uses up none of the count.
    if (failResize && Fails())
        return false;
    return Disk::Resize(file, size);
}

bool FailingDisk::Grow(QFileDevice& file, qint64 size)
{
    if (failResize && Fails())
        return false;
    return Disk::Grow(file, size);
}

bool FailingDisk::Rename(const QString& from, const QString& to, bool exchange)
{
    // With exchangesThatWork 1 and exchangeError set, the first exchange goes through and the
    // second fails. A working exchange also skips renameError; plain renames leave the count
    // alone.
    const bool works = exchange && exchangesThatWork > 0 && exchangesThatWork--;
    const int error = exchange && exchangeError != 0 && !works ? exchangeError : works ? 0 : renameError;
    if (error != 0) {
        errno = error;
        return false;
    }
    return Disk::Rename(from, to, exchange);
}

bool FailingDisk::Sync(QFileDevice& file)
{
    if (beforeSync)
        beforeSync();
    if (failSync && Fails())
        return false;
    return Disk::Sync(file);
}

bool FailingDisk::Link(int folder, int fd, const char* temporary, const char* name)
{
    // An empty linkErrorIn fails links in every folder.
    if (linkError != 0 && (linkErrorIn.isEmpty() || SameFile(folder, linkErrorIn))) {
        errno = linkError;
        return false;
    }
    return Disk::Link(folder, fd, temporary, name);
}

bool FailingDisk::SyncFolder(int folder)
{
    if (failFolderSync) {
        errno = EIO;
        return false;
    }
    return Disk::SyncFolder(folder);
}

int FailingDisk::OpenUnnamed(int folder, unsigned mode)
{
    if (!unnamed) {
        errno = unnamedError;
        return -1;
    }
    return Disk::OpenUnnamed(folder, mode);
}

bool FailingDisk::TryLock(const QFileDevice& file, bool exclusive)
{
    if (lockError != 0) {
        errno = lockError;
        return false;
    }
    return Disk::TryLock(file, exclusive);
}

qint64 FailingDisk::ListXattrs(int fd, char* names, qint64 size)
{
    if (listXattrError != 0) {
        errno = listXattrError;
        return -1;
    }
    // The extra byte is the NUL that ends each name in the list, so a name of 22 characters adds
    // 23.
    const auto extra = static_cast<qint64>(ListsUnreadable(fd) ? unreadableXattr.size() + 1 : 0);
    if (extra == 0)
        return Disk::ListXattrs(fd, names, size);
    // Size 0 only asks for the length, which must include the added name or the caller's buffer
    // would be too small.
    if (size == 0) {
        const qint64 real = Disk::ListXattrs(fd, nullptr, 0);
        return real < 0 ? real : real + extra;
    }
    if (size < extra) {
        errno = ERANGE;
        return -1;
    }
    const qint64 real = Disk::ListXattrs(fd, names, size - extra);
    if (real >= 0)
        std::memcpy(names + real, unreadableXattr.c_str(), static_cast<size_t>(extra));
    return real < 0 ? real : real + extra;
}

qint64 FailingDisk::GetXattr(int fd, const char* name, char* value, qint64 size)
{
    // Fails for the very name ListXattrs added, and only on that file; other attributes are read
    // as usual.
    if (ListsUnreadable(fd) && unreadableXattr == name) {
        errno = unreadableXattrError;
        return -1;
    }
    return Disk::GetXattr(fd, name, value, size);
}

bool FailingDisk::ListsUnreadable(int fd) const
{
    return !unreadableXattr.empty() && SameFile(fd, unreadableIn);
}

bool FailingDisk::SameFile([[maybe_unused]] int fd, [[maybe_unused]] const QString& path)
{
#ifdef _WIN32
    return false;
#else
    // Compares device and inode, not paths, so a symbolic link or second name for the file matches
    // too. If either stat fails, the answer is false and the fault stays off.
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && stat(QFile::encodeName(path).constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
#endif
}
