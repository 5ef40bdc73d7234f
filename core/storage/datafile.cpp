#include "datafile.h"

#include "backups.h"
#include "fileerror.h"
#include "inplace.h"
#include "replacement.h"
#include "saveway.h"
#include "stamp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Against accidents, not attacks: the fastest Qt has, at twice Md5's speed.
constexpr auto Algorithm = QCryptographicHash::Md4;

bool Holds(const TableFile& file, qint64 size, const QByteArray& hash)
{
    return size == file.size && hash == file.hash;
}

// Whether the table may be written over now that it holds these bytes:
// without a question when they are the ones last read or written, and
// otherwise once for them.
class Consent {
public:
    Consent(const TableFile& file, const SaveOptions& options) : expected_(file), options_(options) {}

    // An empty hash is a change of size, told without reading it all: the
    // answer then holds for whatever bytes of that size are there.
    bool For(qint64 size, const QByteArray& hash)
    {
        if (Holds(expected_, size, hash) || (agreedBySize_ && size == expected_.size))
            return true;
        if (!Ask())
            return false;
        expected_.size = size;
        expected_.hash = hash;
        agreedBySize_ = hash.isEmpty();
        return true;
    }
    bool Ask() const { return options_.overwriteChanged && options_.overwriteChanged(); }

private:
    TableFile expected_;
    const SaveOptions& options_;
    bool agreedBySize_ = false;
};

// The table's bytes now, hashed as they are read, through a handle of its
// own. Another size than `expected` is a change at once: no hash then, but
// a first read still, so that a table that cannot be read says so. With
// none expected (-1), every change is told by its own hash.
QByteArray HashNow(const QString& path, qint64 expected, qint64& size)
{
    QFile current(path);
    if (!current.open(QIODevice::ReadOnly))
        throw CannotRead(path, current.errorString());
    size = current.size();
    if (expected >= 0 && size != expected) {
        if (current.read(64 * 1024).isNull() && current.error() != QFileDevice::NoError)
            throw CannotRead(path, current.errorString());
        return {};
    }
    QCryptographicHash hash(Algorithm);
    if (!hash.addData(&current) || current.error() != QFileDevice::NoError)
        throw CannotRead(path, current.errorString());
    return hash.result();
}

SaveResult SaveInPlace(const SheetText& text, TableFile& file, const SaveOptions& options, Disk& disk,
                       Consent& consent)
{
    // One handle reads what the table holds now and then writes over it,
    // so no other write can come between the check and the save.
    // Unbuffered: a write that fails must fail at once, and leave no bytes
    // behind in a buffer for the writing back to trip over.
    QFile table(file.path);
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw CannotOpen(file.path, table.errorString());
    const QByteArray old = table.readAll();
    if (table.error() != QFileDevice::NoError)
        throw CannotRead(file.path, table.errorString());
    if (!consent.For(old.size(), HashOf(old)))
        return SaveResult::Declined;
    QCryptographicHash written(Algorithm);
    WriteInPlace(table, old, text, options.backupFolder, disk, written, options.report);
    file.hash = written.result();
    file.size = table.size();
    file.stamp = StampOf(file.path);
    return SaveResult::Saved;
}

// Written beside the table and renamed over it only when all of it is
// there; leaving early discards what was written. False when it turned out
// that the owner cannot be kept: nothing was written then.
bool Replace(const SheetText& text, TableFile& file, Disk& disk, Consent& consent, const Report& report,
             SaveResult& result)
{
    const std::optional<FileStamp> checked = StampOf(file.path);
    qint64 size = 0;
    const QByteArray now = HashNow(file.path, file.size, size);
    if (!consent.For(size, now)) {
        result = SaveResult::Declined;
        return true;
    }

    Replacement replacement(file.path);
    QString reason;
    if (!replacement.Open(reason))
        throw CannotCreate(file.path, reason);
    QFileDevice& out = replacement.File();
    if (!KeepOwner(out.handle(), file.path)) {
        replacement.Cancel();
        return false;
    }
    QCryptographicHash written(Algorithm);
    const qint64 expected = text.ByteSize();
    qint64 total = 0;
    bool ok = true;
    try {
        text.WriteText([&](std::string_view piece) {
            const auto length = static_cast<qint64>(piece.size());
            ok = ok && disk.Write(out, piece.data(), length);
            written.addData(QByteArrayView(piece.data(), length));
            total += length;
            if (report)
                report(total, expected);
        });
    } catch (const UnwritableLine& e) {
        replacement.Cancel();
        throw UnwritableTable(file.path, e.what());
    }
    // A short write at the flush is not always kept as an error for commit,
    // so every step is checked before the file is replaced.
    if (!ok || !disk.Sync(out) || out.error() != QFileDevice::NoError) {
        reason = FailureOf(out);
        replacement.Cancel();
        throw CannotWrite(file.path, reason);
    }
    // Writing takes seconds for a large table: look again before it is
    // gone. A table that went meanwhile is not made again.
    if (!QFileInfo(file.path).isFile()) {
        replacement.Cancel();
        result = SaveResult::Gone;
        return true;
    }
    if (StampOf(file.path) != checked && !consent.Ask()) {
        replacement.Cancel();
        result = SaveResult::Declined;
        return true;
    }
    if (!replacement.Commit(reason))
        throw CannotWrite(file.path, reason);
    file.hash = written.result();
    file.size = total;
    file.stamp = StampOf(file.path);
    result = SaveResult::Saved;
    return true;
}

} // namespace

QByteArray HashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, Algorithm);
}

namespace {

// The entry of the folder that the name stands for whatever its letter
// case: the exact name first, then the first other match in byte order,
// as a system that ignores case would have named it.
std::optional<QString> EntryNamed(const QString& folder, const QString& name, bool isFile)
{
    const QDir dir(folder);
    const auto fits = [&](const QString& entry) {
        const QFileInfo info(dir.filePath(entry));
        return isFile ? info.isFile() : info.isDir();
    };
    QStringList matches;
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && fits(entry))
            matches.append(entry);
    }
    if (matches.contains(name))
        return dir.filePath(name);
    if (matches.isEmpty())
        return std::nullopt;
    std::sort(matches.begin(), matches.end(),
              [](const QString& a, const QString& b) { return QFile::encodeName(a) < QFile::encodeName(b); });
    return dir.filePath(matches.front());
}

} // namespace

std::optional<QString> Locate(const QString& programDir, const std::string& fileName)
{
    const QString name = QString::fromLatin1(fileName);
    if (std::optional<QString> file = EntryNamed(programDir, name, true))
        return file;
    if (const std::optional<QString> data = EntryNamed(programDir, "data", false))
        return EntryNamed(*data, name, true);
    return std::nullopt;
}

std::optional<TableFile> LoadSheet(SheetText& text, const QString& programDir, const std::string& fileName,
                                   const Report& report)
{
    const std::optional<QString> path = Locate(programDir, fileName);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotOpen(*path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CannotRead(*path, file.errorString());
    // Filling the view is most of a load.
    text.SetText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), report);
    return TableFile{*path, bytes.size(), HashOf(bytes), StampOf(*path)};
}

std::optional<TableFile> ChangeOnDisk(TableFile& file, bool trustStamp)
{
    if (!QFileInfo(file.path).isFile())
        return std::nullopt; // gone: there is nothing to compare, and Save says so
    const std::optional<FileStamp> stamp = StampOf(file.path);
    if (trustStamp && stamp && stamp == file.stamp)
        return std::nullopt;
    TableFile now{file.path, 0, {}, stamp};
    now.hash = HashNow(file.path, -1, now.size);
    if (Holds(file, now.size, now.hash)) {
        file.stamp = stamp;
        return std::nullopt;
    }
    return now;
}

SaveResult SaveSheet(const SheetText& text, TableFile& file, const SaveOptions& options)
{
    if (!QFileInfo(file.path).isFile())
        return SaveResult::Gone;
    Disk& disk = options.disk ? *options.disk : RealDisk();
    Consent consent(file, options);
    SaveResult result = SaveResult::Saved;
    if (ChooseWay(FactsOf(file.path)) != SaveWay::Replace || !Replace(text, file, disk, consent, options.report, result))
        result = SaveInPlace(text, file, options, disk, consent);
    // The table holds what was chosen to be saved now: copies of its old
    // bytes that failed saves kept are of no more use.
    if (result == SaveResult::Saved && !options.backupFolder.isEmpty()) {
        for (const QString& backup : BackupsOf(options.backupFolder, file.path))
            QFile::remove(backup);
    }
    return result;
}
