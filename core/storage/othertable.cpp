/*
 * Reads a second table into memory and hands back either its entries or a fault with a sentence
 * for the user. Opening settles whether the path is a regular file, the bytes are then read whole,
 * and the handle is closed before they are parsed. Each step that fails ends the read with its own
 * fault, so a result without entries carries a reason.
 */
#include "othertable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Opens the file for reading alone. A FIFO would wait for a writer to
// open it: it is opened without waiting, and refused as no file.
std::optional<OtherTable> Open(QFile& file, const QString& path)
{
#ifdef Q_OS_WIN
    if (!QFileInfo(path).isFile())
        return NotThere(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fault(OtherFault::Unreadable, path, file.errorString());
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? NotThere(path)
                               : Fault(OtherFault::Unreadable, path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    // Asked of the open handle, not the path, so what is checked is what gets read. A folder opens
    // for reading without error and is refused here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotThere(path);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fault(OtherFault::Unreadable, path, file.errorString());
    }
#endif
    return std::nullopt;
}

// Read straight into the bytes that are kept, which are made one byte
// longer than the file, to tell whether it grew meanwhile: a large table is
// never held twice.
std::optional<std::string> ReadAll(QFile& file)
{
    constexpr size_t Piece = 1 << 20;
    // A 10-byte file gets 11 bytes: the first read can fill 10, and the next finds the end in the
    // one left.
    std::string bytes(static_cast<size_t>(file.size()) + 1, '\0');
    size_t got = 0;
    for (;;) {
        // A full buffer would ask for zero bytes, and the 0 that gives would pass for the end of
        // the file.
        if (got == bytes.size())
            bytes.resize(bytes.size() + Piece);
        const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace

OtherTable ReadOtherTable(const QString& path, char commentChar, int nameSkip)
{
    QFile file(path);
    if (std::optional<OtherTable> refused = Open(file, path))
        return std::move(*refused);
    std::optional<std::string> bytes = ReadAll(file);
    if (!bytes || file.error() != QFileDevice::NoError)
        return Fault(OtherFault::Unreadable, path, file.errorString());
    file.close();
    OtherTable out;
    // Moved, not copied, so the bytes are still held once.
    out.entries.emplace(std::move(*bytes), commentChar, nameSkip);
    if (out.entries->Count() == 0)
        return Fault(OtherFault::NoEntries, path, "it holds no entries");
    return out;
}

QString SharesNoName(const QString& path, const std::string& file)
{
    return Reason(path,
                  "it shares no entry name with " + QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())));
}
