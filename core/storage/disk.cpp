#include "disk.h"

#include <QFile>
#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

bool Disk::Write(QFileDevice& file, const char* data, qint64 size)
{
    if (file.write(data, size) != size)
        return false;
#ifdef Q_OS_LINUX
    // The disk starts on these bytes now, while the rest is written, so the
    // sync at the end waits for little more than the last of them. Only a
    // hint: a failure to write them shows in that sync.
    if (!file.isSequential() && file.pos() >= size)
        sync_file_range(file.handle(), file.pos() - size, size, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

qint64 Disk::Read(QFileDevice& file, char* data, qint64 size)
{
    return file.read(data, size);
}

bool Disk::Resize(QFileDevice& file, qint64 size)
{
    return file.flush() && file.resize(size);
}

bool Disk::Grow(QFileDevice& file, qint64 size)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_LINUX
    // Held, not merely promised: a sparse end could still run out of room.
    // fallocate itself, which never shortens, rather than posix_fallocate,
    // whose stand-in where the file system holds no room writes zero bytes
    // into the file, over any another program writes there meanwhile.
    if (fallocate(file.handle(), 0, 0, size) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A plain length change: a line appended between this look and the
    // change can still be cut off.
    return file.size() >= size || file.resize(size);
}

bool Disk::Sync(QFileDevice& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
#else
    return fsync(file.handle()) == 0;
#endif
}

bool Disk::SyncFolder([[maybe_unused]] int folder)
{
#ifdef Q_OS_WIN
    return true;
#else
    return fsync(folder) == 0;
#endif
}

bool Disk::Rename([[maybe_unused]] const QString& from, [[maybe_unused]] const QString& to, [[maybe_unused]] bool exchange)
{
#ifdef Q_OS_WIN
    errno = ENOSYS;
    return false;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    return renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), exchange ? RENAME_EXCHANGE : 0) == 0;
#endif
}

#ifdef Q_OS_WIN

bool Disk::Remove(const QString& path, int)
{
    if (QFile::remove(path))
        return true;
    errno = QFile::exists(path) ? EACCES : ENOENT;
    return false;
}

bool Disk::Link(int, int, const char*, const char*)
{
    errno = ENOSYS;
    return false;
}

int Disk::OpenUnnamed(int, unsigned)
{
    errno = EOPNOTSUPP;
    return -1;
}

bool Disk::TryLock(const QFileDevice& file, bool exclusive)
{
    // A byte-range lock over everything; other programs' reads of a locked
    // range fail, which only Plovik's own copies ever get.
    OVERLAPPED from{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())), flags, 0, MAXDWORD, MAXDWORD, &from))
        return true;
    errno = GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : ENOLCK;
    return false;
}

qint64 Disk::ListXattrs(int, char*, qint64)
{
    errno = ENOTSUP;
    return -1;
}

qint64 Disk::GetXattr(int, const char*, char*, qint64)
{
    errno = ENOTSUP;
    return -1;
}

#else

bool Disk::Remove(const QString& path, int folder)
{
    const QByteArray name = QFile::encodeName(folder < 0 ? path : QFileInfo(path).fileName());
    return unlinkat(folder < 0 ? AT_FDCWD : folder, name.constData(), 0) == 0;
}

int Disk::OpenUnnamed(int folder, unsigned mode)
{
    return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
}

bool Disk::Link(int folder, int fd, const char* temporary, const char* name)
{
    if (!temporary)
        return LinkUnnamed(fd, folder, name);
    if (renameat2(folder, temporary, folder, name, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No such rename here: a link, which refuses an existing name too.
    if (linkat(folder, temporary, folder, name, 0) != 0)
        return false;
    unlinkat(folder, temporary, 0);
    return true;
}

bool Disk::TryLock(const QFileDevice& file, bool exclusive)
{
    return flock(file.handle(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

qint64 Disk::ListXattrs(int fd, char* names, qint64 size)
{
    return flistxattr(fd, names, static_cast<size_t>(size));
}

qint64 Disk::GetXattr(int fd, const char* name, char* value, qint64 size)
{
    return fgetxattr(fd, name, value, static_cast<size_t>(size));
}

bool LinkUnnamed(int fd, int folder, const char* name)
{
    // Through /proc, which needs no privilege; where it is not mounted, by
    // the descriptor itself, which needs CAP_DAC_READ_SEARCH.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (linkat(AT_FDCWD, self.constData(), folder, name, AT_SYMLINK_FOLLOW) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST)
        return false;
    if (linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0)
        return true;
    // Why the link failed, not why the privileged way did too.
    if (errno == ENOENT || errno == EPERM)
        errno = error;
    return false;
}

bool Leads(int folder, const char* name, int fd)
{
    struct stat named {};
    struct stat opened {};
    return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &opened) == 0
           && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

#endif

Disk& RealDisk()
{
    static Disk disk;
    return disk;
}

QString FailureOf(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return ReasonOf(errno);
}

QString ReasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
