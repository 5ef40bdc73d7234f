/*
 * Turns the file system's metadata into a FileStamp, so that callers can tell whether a file was
 * swapped or altered without reading its bytes. Each platform has one helper that fills the stamp,
 * and both StampOf overloads end in it, so a stamp taken by path compares equal to one taken from
 * an open file in the same state. A failed query gives none rather than a half-filled stamp.
 */
#include "stamp.h"

#include <QFile>

#ifdef Q_OS_WIN
#include "winfile.h"

#include <io.h>
#else
#include <sys/stat.h>
#endif

#ifndef Q_OS_WIN

namespace {

FileStamp StampOfStat(const struct stat& st)
{
    FileStamp stamp;
    stamp.size = static_cast<qint64>(st.st_size);
    // Widened before multiplying, so the nanosecond count is reckoned in 64 bits: 2 s and 5 ns
    // give 2,000,000,005.
    stamp.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changed = static_cast<qint64>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.id = static_cast<quint64>(st.st_ino);
    return stamp;
}

} // namespace

std::optional<FileStamp> StampOf(const QString& path)
{
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return StampOfStat(st);
}

// Asks the open descriptor, not the name, so the answer stays about this file even after another
// is renamed over its path.
std::optional<FileStamp> StampOf(const QFileDevice& file)
{
    struct stat st {};
    if (file.handle() < 0 || fstat(file.handle(), &st) != 0)
        return std::nullopt;
    return StampOfStat(st);
}

#endif

#ifdef Q_OS_WIN

namespace {

// The change time comes from FILE_BASIC_INFO (GetFileInformationByHandleEx),
// which moves even when another program puts the write time back; where a
// file system does not tell it, it stays 0.
std::optional<FileStamp> StampOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    FileStamp stamp;
    // The halves join into one 64-bit number: high 1 and low 5 give 4,294,967,301.
    stamp.size = static_cast<qint64>((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    // Counted in 100-nanosecond ticks, unlike the nanoseconds of the other branch.
    stamp.modified = static_cast<qint64>((quint64(info.ftLastWriteTime.dwHighDateTime) << 32)
                                         | info.ftLastWriteTime.dwLowDateTime);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.id = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        stamp.changed = static_cast<qint64>(basic.ChangeTime.QuadPart);
    return stamp;
}

} // namespace

std::optional<FileStamp> StampOf(const QString& path)
{
    // Opened only to read its attributes, which no other program's sharing
    // refuses.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileStamp> stamp = StampOfHandle(handle);
    CloseHandle(handle);
    return stamp;
}

std::optional<FileStamp> StampOf(const QFileDevice& file)
{
    if (file.handle() < 0)
        return std::nullopt;
    // The handle still belongs to the file, so it is not closed here.
    return StampOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
}

#endif
