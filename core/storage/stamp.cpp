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
    stamp.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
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

FileStamp StampOfInfo(const BY_HANDLE_FILE_INFORMATION& info)
{
    FileStamp stamp;
    stamp.size = static_cast<qint64>((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.modified = static_cast<qint64>((quint64(info.ftLastWriteTime.dwHighDateTime) << 32)
                                         | info.ftLastWriteTime.dwLowDateTime);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.id = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return stamp;
}

} // namespace

std::optional<FileStamp> StampOf(const QString& path)
{
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(path);
    if (!info)
        return std::nullopt;
    return StampOfInfo(*info);
}

std::optional<FileStamp> StampOf(const QFileDevice& file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (file.handle() < 0 || !GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())), &info))
        return std::nullopt;
    return StampOfInfo(info);
}

#endif
