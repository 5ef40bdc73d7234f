#include "stamp.h"

#include <QFile>

#ifdef Q_OS_WIN
#include "winfile.h"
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
    stamp.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.id = static_cast<quint64>(st.st_ino);
    return stamp;
}

#endif

#ifdef Q_OS_WIN

std::optional<FileStamp> StampOf(const QString& path)
{
    const std::optional<BY_HANDLE_FILE_INFORMATION> known = InfoOf(path);
    if (!known)
        return std::nullopt;
    const BY_HANDLE_FILE_INFORMATION& info = *known;
    FileStamp stamp;
    stamp.size = static_cast<qint64>((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.modified = static_cast<qint64>((quint64(info.ftLastWriteTime.dwHighDateTime) << 32)
                                         | info.ftLastWriteTime.dwLowDateTime);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.id = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return stamp;
}

#endif
