#include "disk.h"

#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <QFile>

#include <cstdio>
#include <fcntl.h>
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

bool Disk::Resize(QFileDevice& file, qint64 size)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_LINUX)
    if (size > file.size()) {
        // Held, not merely promised: a sparse end could still run out of room.
        const int error = posix_fallocate(file.handle(), 0, size);
        if (error == 0)
            return true;
        if (error != EOPNOTSUPP && error != EINVAL) {
            errno = error;
            return false;
        }
    }
#endif
    return file.resize(size);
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
