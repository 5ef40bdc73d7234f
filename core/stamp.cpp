/*
 * Tells one state of a file from another by its metadata, without reading its bytes. Windows and
 * the other systems each have their own StampOf, which fills the same four fields from one query.
 * A file that cannot be queried gives none, not a stamp of defaults.
 */
#include "stamp.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <sys/stat.h>
#endif

#ifndef Q_OS_WIN

std::optional<FileStamp> StampOf(const QString& path)
{
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<qint64>(st.st_size);
    // Widened to 64 bits before scaling: 2 seconds and 5 nanoseconds give 2000000005.
    stamp.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.id = static_cast<quint64>(st.st_ino);
    return stamp;
}

#endif

#ifdef Q_OS_WIN

std::optional<FileStamp> StampOf(const QString& path)
{
    // Opened for no access at all, which no other program's sharing refuses.
    const HANDLE handle = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    // Closed before the result is tested, so that neither return below leaks the handle.
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    FileStamp stamp;
    // The high half is widened first, since shifting a 32-bit value by 32 is undefined: high 1 and
    // low 5 give 4294967301.
    stamp.size = static_cast<qint64>((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.modified = static_cast<qint64>((quint64(info.ftLastWriteTime.dwHighDateTime) << 32)
                                         | info.ftLastWriteTime.dwLowDateTime);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.id = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return stamp;
}

#endif
