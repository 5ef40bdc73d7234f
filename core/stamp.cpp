#include "stamp.h"

#include <QFile>

#ifndef Q_OS_WIN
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
