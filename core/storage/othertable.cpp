#include "othertable.h"

#include "disk.h"
#include "fileerror.h"
#include "stamp.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

QString Reason(const QString& path, const QString& why)
{
    return "Cannot compare with " + QDir::toNativeSeparators(path) + ": " + why;
}

OtherTable Fault(OtherFault fault, const QString& path, const QString& why)
{
    OtherTable out;
    out.fault = fault;
    out.reason = Reason(path, why);
    return out;
}

OtherTable NotThere(const QString& path)
{
    // exists() follows links, so a link whose target is gone counts as missing, not as something
    // other than a file.
    return QFileInfo::exists(path) ? Fault(OtherFault::NotAFile, path, "it is not a file")
                                   : Fault(OtherFault::Missing, path, "it does not exist");
}

// Opens the file for reading alone, once it is known to be a file: a FIFO
// is not opened for reading (which would wake a writer waiting for a
// reader, and leave it to die of SIGPIPE once closed), nor a device or a
// socket. Linux looks at what the name leads to through a handle that
// opens nothing (O_PATH) and then opens that very file through it, so that
// nothing can come between the look and the open; elsewhere, and where
// /proc is missing, the file opened must be the one looked at.
std::optional<OtherTable> Open(QFile& file, const QString& path)
{
#ifdef Q_OS_WIN
    const std::optional<FileStamp> looked = StampOf(path);
    if (!looked || !QFileInfo(path).isFile())
        return NotThere(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Fault(OtherFault::Unreadable, path, file.errorString());
    const std::optional<FileStamp> opened = StampOf(file);
    if (!opened || !opened->SameFile(*looked))
        return Fault(OtherFault::Changed, path, ChangedWhileRead());
#else
    const QByteArray name = QFile::encodeName(path);
    const int look = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (look < 0)
        return errno == ENOENT ? NotThere(path) : Fault(OtherFault::Unreadable, path, ReasonOf(errno));
    struct stat looked {};
    if (fstat(look, &looked) != 0 || !S_ISREG(looked.st_mode)) {
        ::close(look);
        return NotThere(path);
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(look);
    int fd = ::open(self.constData(), O_RDONLY | O_CLOEXEC);
    bool same = true;
    if (fd < 0 && errno == ENOENT) {
        // No /proc: by the name again, not waited for should it be a FIFO now.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat opened {};
        same = fd < 0 || (fstat(fd, &opened) == 0 && opened.st_dev == looked.st_dev && opened.st_ino == looked.st_ino);
    }
    const int error = errno;
    ::close(look);
    if (fd < 0)
        return Fault(OtherFault::Unreadable, path, ReasonOf(error));
    if (!same) {
        ::close(fd);
        return Fault(OtherFault::Changed, path, ChangedWhileRead());
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fault(OtherFault::Unreadable, path, file.errorString());
    }
#endif
    return std::nullopt;
}

// What the file held when it was opened, read straight into the bytes that
// are kept (a large table is never held twice), and no more: a file that
// another program keeps appending to does not run away with the memory.
// The file must be as it was (its size and modification time, as the
// system tells them before and after, and nothing past that size), or it
// changed while it was read, and none of it is taken. One larger than a
// table may be is told before anything is read.
std::optional<OtherTable> ReadHeld(QFile& file, const QString& path, Disk& disk, std::string& bytes,
                                   std::optional<FileStamp>& stamp)
{
    const std::optional<FileStamp> before = StampOf(file);
    if (!before)
        return Fault(OtherFault::Unreadable, path, ReasonOf(errno));
    if (before->size > LargestTable)
        return Fault(OtherFault::TooLarge, path, LargerThan(LargestTable));
    constexpr qint64 Piece = 1 << 20;
    const auto unreadable = [&] { return Fault(OtherFault::Unreadable, path, FailureOf(file)); };
    bytes.clear();
    bytes.reserve(static_cast<size_t>(before->size));
    qint64 got = 0;
    while (got < before->size) {
        const qint64 length = std::min(Piece, before->size - got);
        bytes.resize(static_cast<size_t>(got + length));
        const qint64 n = disk.Read(file, bytes.data() + got, length);
        if (n < 0)
            return unreadable();
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(static_cast<size_t>(got));
    // A byte more is none, unless it grew; a file that cannot be read at all
    // says so here, even one that tells no size.
    char more = 0;
    const qint64 past = disk.Read(file, &more, 1);
    if (past < 0)
        return unreadable();
    const std::optional<FileStamp> after = StampOf(file);
    if (got != before->size || past > 0 || !after || !after->SameSizeAndTime(*before))
        return Fault(OtherFault::Changed, path, ChangedWhileRead());
    stamp = after;
    return std::nullopt;
}

} // namespace

OtherTable ReadOtherTable(const QString& path, char commentChar, int nameSkip, Disk& disk)
{
    QFile file(path);
    if (std::optional<OtherTable> refused = Open(file, path))
        return std::move(*refused);
    std::string bytes;
    std::optional<FileStamp> stamp;
    if (std::optional<OtherTable> refused = ReadHeld(file, path, disk, bytes, stamp))
        return std::move(*refused);
    file.close();
    OtherTable out;
    out.stamp = stamp;
    out.entries.emplace(std::move(bytes), commentChar, nameSkip);
    if (out.entries->Count() == 0)
        return Fault(OtherFault::NoEntries, path, "it holds no entries");
    return out;
}

QString SharesNoName(const QString& path, const std::string& file)
{
    return Reason(path,
                  "it shares no entry name with " + QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())));
}
