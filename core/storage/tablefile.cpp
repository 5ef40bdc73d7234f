#include "tablefile.h"

#include "attributes.h"
#include "copies.h"
#include "fileerror.h"
#include "filelock.h"
#include "hash.h"
#include "inplace.h"
#include "replacement.h"
#include "saveway.h"
#include "stamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

bool Holds(const TableFile& file, qint64 size, const QByteArray& hash)
{
    return size == file.size && hash == file.hash;
}

// The one of `tables` that is this file, whatever name or link leads to
// either; none when it is none of them, or nothing can be told of it.
std::optional<QString> TableOf(const std::optional<FileStamp>& file, const QStringList& tables)
{
    if (!file)
        return std::nullopt;
    for (const QString& table : tables) {
        const std::optional<FileStamp> stamp = StampOf(table);
        if (stamp && stamp->SameFile(*file))
            return table;
    }
    return std::nullopt;
}

// Whether the table may be written over now that it holds these bytes:
// without a question when they are the ones last read or written, and
// otherwise once for them. Another sheet's table never may.
class Consent {
public:
    Consent(const TableFile& file, const SaveOptions& options) : expected_(file), options_(options) {}

    bool For(qint64 size, const QByteArray& hash)
    {
        if (Holds(expected_, size, hash))
            return true;
        if (!Ask())
            return false;
        Accept(size, hash);
        return true;
    }
    bool Ask() const { return options_.overwriteChanged && options_.overwriteChanged(); }
    void Accept(qint64 size, const QByteArray& hash)
    {
        expected_.size = size;
        expected_.hash = hash;
    }
    // Asked anew at each check: a link can be made at any moment.
    bool OtherTable(const std::optional<FileStamp>& file) const
    {
        const std::optional<QString> table = TableOf(file, options_.otherTables);
        if (table && options_.otherTable)
            *options_.otherTable = *table;
        return table.has_value();
    }

private:
    TableFile expected_;
    const SaveOptions& options_;
};

// What a file holds now, read whole through a handle of its own, and which
// file that is.
struct Look {
    qint64 size = 0;
    QByteArray hash;
    std::optional<FileStamp> stamp;
    std::optional<Attributes> attributes; // when asked for

    bool SameAs(const Look& other) const
    {
        return stamp && other.stamp && stamp->SameFile(*other.stamp) && size == other.size && hash == other.hash;
    }
};

// None when the file is not there; throws FileError, naming `shown`, when
// it is there but cannot be read. With a disk, its attributes too, read
// through it.
std::optional<Look> LookAt(const QString& path, const QString& shown, Disk* attributes = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            return std::nullopt;
        throw CannotRead(shown, file.errorString());
    }
    Look look;
    look.stamp = StampOf(file);
    look.size = file.size();
    if (attributes) {
        QString reason;
        look.attributes = Attributes::Of(file, reason, *attributes);
        if (!look.attributes)
            throw CannotRead(shown, reason);
    }
    Hasher hasher;
    if (!hasher.AddAll(file) || file.error() != QFileDevice::NoError)
        throw CannotRead(shown, file.errorString());
    look.hash = hasher.Result();
    return look;
}

// The file the name leads to, its links followed.
QString Resolved(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? path : target;
}

// 0, or why the table may not be written (a read-only mount is not a
// question of rights).
int WriteDenial(const QString& path)
{
#ifdef Q_OS_WIN
    return QFileInfo(path).isWritable() ? 0 : EACCES;
#else
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
#endif
}

// After a save: the name leads to the file that was written, and that file
// holds exactly the bytes written. `ours` is that file, where it can be
// told (a Windows replacement takes on the replaced file's identity). The
// stamp of what was read back goes to `stamp`.
SaveResult Verify(const QString& path, const std::optional<FileStamp>& ours, qint64 size, const QByteArray& hash,
                  const QString& copy, std::optional<FileStamp>& stamp)
{
    const std::optional<FileStamp> now = StampOf(path);
    if (!now || !QFileInfo(path).isFile())
        return SaveResult::Gone;
    if (ours && !now->SameFile(*ours))
        throw ReplacedDuringSave(path, copy);
    const std::optional<Look> back = LookAt(path, path);
    if (!back)
        return SaveResult::Gone;
    if (back->size != size || back->hash != hash || (ours && back->stamp && !back->stamp->SameFile(*ours)))
        throw WrittenDuringSave(path, copy);
    stamp = back->stamp;
    return SaveResult::Saved;
}

// How often a save in place reads the table again, after another program
// changed it before the first write, before it gives up.
constexpr int ReadsInPlace = 4;

SaveResult SaveInPlace(const SheetText& text, TableFile& file, const QString& target, const SaveOptions& options, Disk& disk,
                       Consent& consent)
{
    // One handle reads what the table holds now and then writes over it,
    // so no other write can come between the check and the save. It never
    // makes the table. Unbuffered: a write that fails must fail at once,
    // and leave no bytes behind in a buffer for the writing back to trip over.
    QFile table(target);
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
        if (!QFileInfo(target).isFile())
            return SaveResult::Gone;
        throw CannotOpen(file.path, table.errorString());
    }
#ifndef Q_OS_WIN
    // Two windows writing one table in place, through two of its names,
    // would mix their texts. Where the system has no locks, it goes on
    // unlocked. (Windows' locks would refuse even the reading back of this
    // save.)
    if (Lock(table, true, disk) == LockState::Held)
        throw BeingSaved(file.path);
#endif
    QString reason;
    const std::optional<Attributes> attributes = Attributes::Of(table, reason, disk);
    if (!attributes)
        throw CannotRead(file.path, reason);
    // Read with the state it is in, through the handle that writes it: the
    // save writes over these bytes only while the table is in that state.
    // Another program's change found before the first write is asked about
    // as one before the save, and the table read again.
    std::optional<FileStamp> ours;
    std::unique_ptr<KeptCopy> copy;
    // The open file, or the file the name leads to now, is another sheet's.
    const auto otherTable = [&] { return consent.OtherTable(ours) || consent.OtherTable(StampOf(file.path)); };
    Meant written;
    Baseline saved;
    bool checked = false;
    for (int round = 0; !copy; ++round) {
        if (round == ReadsInPlace)
            throw KeptChanging(file.path);
        ours = StampOf(table);
        if (!ours)
            throw CannotRead(file.path, ReasonOf(errno));
        if (otherTable())
            return SaveResult::OtherTable;
        const QByteArray old = table.seek(0) ? table.readAll() : QByteArray();
        if (table.error() != QFileDevice::NoError)
            throw CannotRead(file.path, table.errorString());
        if (old.size() != ours->size)
            continue; // changed while it was read
        if (!consent.For(old.size(), HashOf(old)))
            return SaveResult::Declined;
        if (!checked) {
            checked = true;
            disk.At(SaveStep::Checked);
        }
        // The question above may have been open for minutes.
        if (otherTable())
            return SaveResult::OtherTable;
        saved = Baseline();
        copy = WriteInPlace(table, old, *ours, attributes->Mode(), text, options.copyFolder, disk, written,
                            options.lines ? &saved : nullptr, options.report);
    }
    attributes->RestoreMode(table);
    const qint64 size = table.size();
    disk.At(SaveStep::Written);
    std::optional<FileStamp> stamp;
    const SaveResult result = Verify(file.path, ours, size, written.hash, copy->Path(), stamp);
    if (result != SaveResult::Saved)
        return result;
    copy->Remove();
    file.hash = written.hash;
    file.size = size;
    file.stamp = stamp;
    if (options.lines) {
        saved.Finish();
        *options.lines = std::move(saved);
    }
    return SaveResult::Saved;
}

enum class Put { Done, Gone, Declined, OtherTable };

// The other program's file that could not be put back stays, under a name
// no clean-up takes, and is named.
[[noreturn]] void KeepTheirs(Replacement& replacement, const TableFile& file, const QString& reason)
{
    throw NotPutBack(file.path, reason, replacement.Keep());
}

// Holds the table against other windows' saves until the replacement
// ends; false when it went.
bool Hold(Replacement& replacement, const TableFile& file)
{
    QString reason;
    switch (replacement.Hold(reason)) {
    case Replacement::Placed::Done:
        return true;
    case Replacement::Placed::Gone:
        return false;
    case Replacement::Placed::Busy:
        throw BeingSaved(file.path);
    default:
        throw CannotWrite(file.path, reason);
    }
}

// Another program wrote to the table's old file in the moment before the
// rename put the new one in its place, as the old file, still held, tells:
// what it wrote is kept as a copy of old bytes is, and offered as one, or
// else beside the table, and the save is not reported as saved.
[[noreturn]] void KeepWrittenBeforeRename(Replacement& replacement, const QByteArray& theirs, const TableFile& file,
                                          const Look& checked, const QString& copyFolder, Disk& disk)
{
    QString kept;
    try {
        kept = KeptCopy(copyFolder, file.path, theirs, checked.attributes ? checked.attributes->Mode() : 0600,
                        Meant{theirs.size(), HashOf(theirs)}, disk)
                   .Path();
    } catch (const FileError&) {
        // Beside the table then, where a file was just made.
    }
    QString reason;
    if (kept.isEmpty())
        kept = replacement.KeepBeside(theirs, reason);
    if (kept.isEmpty())
        throw WrittenAsReplacedNotKept(file.path, reason);
    throw WrittenAsReplaced(file.path, kept);
}

// Puts the written replacement in the table's place, and only over the
// table as it was checked: another program's file found there instead is
// put back before the user is asked. Throws FileError when the system
// refuses, or another window's save holds the table.
Put PutInPlace(Replacement& replacement, const TableFile& file, Look& checked, Consent& consent, const QString& copyFolder,
               Disk& disk)
{
    QString reason;
    for (;;) {
        if (!Hold(replacement, file))
            return Put::Gone;
        const Replacement::Placed placed = replacement.Exchange(reason);
        if (placed == Replacement::Placed::Unsupported)
            break;
        if (placed == Replacement::Placed::Gone)
            return Put::Gone;
        if (placed == Replacement::Placed::Refused)
            throw CannotWrite(file.path, reason);
        std::optional<Look> old;
        try {
            old = LookAt(replacement.OldPath(), file.path);
        } catch (...) {
            if (replacement.Exchange(reason) != Replacement::Placed::Done)
                KeepTheirs(replacement, file, reason);
            throw;
        }
        // Only the file held can be the table as checked: any other came
        // out unheld, and is another program's. Nor may what came out, or
        // what the name leads to now, be another sheet's table.
        const bool other = consent.OtherTable(old ? old->stamp : std::nullopt) || consent.OtherTable(StampOf(file.path));
        if (old && old->stamp && replacement.Holds(*old->stamp) && old->SameAs(checked) && !other)
            return Put::Done;
        if (replacement.Exchange(reason) != Replacement::Placed::Done)
            KeepTheirs(replacement, file, reason);
        if (!old)
            return Put::Gone;
        if (other)
            return Put::OtherTable;
        if (!consent.Ask())
            return Put::Declined;
        old->attributes = checked.attributes;
        checked = *old;
    }
    // No exchange here: a last look, then a rename (on Windows looked at
    // again before each try). A table deleted in the moment between the
    // look and the rename is made again by the rename.
    for (int looks = 1;; ++looks) {
        if (!Hold(replacement, file))
            return Put::Gone;
        const std::optional<Look> now = LookAt(file.path, file.path);
        if (!now || !QFileInfo(file.path).isFile())
            return Put::Gone;
        if (consent.OtherTable(now->stamp))
            return Put::OtherTable;
#ifndef Q_OS_WIN
        // The file looked at must be the one held, which is looked at
        // again through its handle once it is renamed over.
        if (!now->stamp || !replacement.Holds(*now->stamp)) {
            if (looks == ReadsInPlace)
                throw KeptChanging(file.path);
            continue;
        }
#endif
        if (!now->SameAs(checked)) {
            if (!consent.Ask())
                return Put::Declined;
            Look agreed = *now;
            agreed.attributes = checked.attributes;
            checked = agreed;
        }
        const auto unchanged = [&] {
            const std::optional<Look> again = LookAt(file.path, file.path);
            return again && again->SameAs(checked);
        };
        switch (replacement.Put(reason, unchanged)) {
        case Replacement::Placed::Done: {
            // The old file is still held (Linux): a write to it in the
            // moment between the look and the rename shows there.
            std::optional<QByteArray> held;
            if (!replacement.ReadHeld(held, reason))
                throw CannotRead(file.path, reason);
            if (held && (held->size() != checked.size || HashOf(*held) != checked.hash))
                KeepWrittenBeforeRename(replacement, *held, file, checked, copyFolder, disk);
            return Put::Done;
        }
        case Replacement::Placed::Gone:
            return Put::Gone;
        case Replacement::Placed::Changed:
            continue;
        default:
            throw CannotWrite(file.path, reason);
        }
    }
}

// Written beside the table and put in its place only when all of it is
// there; leaving early discards what was written. False when it turned out
// that an attribute of the table cannot be kept: nothing was written then.
bool Replace(const SheetText& text, TableFile& file, const QString& target, const QString& copyFolder, Disk& disk,
             Consent& consent, const Report& report, Baseline* lines, SaveResult& result)
{
    const std::optional<Look> first = LookAt(file.path, file.path, &disk);
    if (!first) {
        result = SaveResult::Gone;
        return true;
    }
    Look checked = *first;
    if (consent.OtherTable(checked.stamp)) {
        result = SaveResult::OtherTable;
        return true;
    }
    if (!consent.For(checked.size, checked.hash)) {
        result = SaveResult::Declined;
        return true;
    }
    disk.At(SaveStep::Checked);

    Replacement replacement(target, disk);
    QString reason;
    if (!replacement.Open(reason))
        throw CannotCreate(file.path, reason);
    QFileDevice& out = replacement.File();
    // Tried on the empty file first: where the table's owner, mode, ACL or
    // other attributes cannot be kept, it is written in place instead.
    if (!checked.attributes->GiveTo(out, reason, disk))
        return false;
    Hasher written;
    Baseline saved;
    const qint64 expected = text.ByteSize();
    qint64 total = 0;
    bool ok = true;
    try {
        WriteInPieces(text, SavePiece, [&](std::string_view piece) {
            const auto length = static_cast<qint64>(piece.size());
            ok = ok && disk.Write(out, piece.data(), length);
            written.Add(QByteArrayView(piece.data(), length));
            if (lines)
                saved.Add(piece);
            total += length;
            if (report)
                report(total, expected);
        });
    } catch (const UnwritableLine& e) {
        throw UnwritableTable(file.path, e.what());
    }
    if (!ok)
        throw CannotWrite(file.path, FailureOf(out));
    // Set again after the writes, which clear setuid, setgid and a file
    // capability.
    if (!checked.attributes->GiveTo(out, reason, disk))
        throw CannotWrite(file.path, reason);
    if (!disk.Sync(out) || out.error() != QFileDevice::NoError)
        throw CannotWrite(file.path, FailureOf(out));
#ifdef Q_OS_WIN
    const std::optional<FileStamp> ours; // ReplaceFileW gives it the table's identity
#else
    const std::optional<FileStamp> ours = StampOf(out);
#endif
    disk.At(SaveStep::Written);
    // Writing takes seconds for a large table: a table that went meanwhile
    // is not made again.
    if (!QFileInfo(file.path).isFile()) {
        result = SaveResult::Gone;
        return true;
    }
    switch (PutInPlace(replacement, file, checked, consent, copyFolder, disk)) {
    case Put::Done:
        break;
    case Put::Gone:
        result = SaveResult::Gone;
        return true;
    case Put::Declined:
        result = SaveResult::Declined;
        return true;
    case Put::OtherTable:
        result = SaveResult::OtherTable;
        return true;
    }
    std::optional<FileStamp> stamp;
    result = Verify(file.path, ours, total, written.Result(), {}, stamp);
    if (result == SaveResult::Saved) {
        disk.At(SaveStep::Replaced);
        file.hash = written.Result();
        file.size = total;
        file.stamp = stamp;
        if (lines) {
            saved.Finish();
            *lines = std::move(saved);
        }
    }
    return true;
}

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
                                   const Report& report, Baseline* lines)
{
    const std::optional<QString> path = Locate(programDir, fileName);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotOpen(*path, file.errorString());
    // What it holds when it is read, told before it is read: readAll reads
    // a file as far as its size then, so one another program keeps
    // appending to does not run away with the memory.
    if (file.size() > LargestTable)
        throw CannotRead(*path, LargerThan(LargestTable));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CannotRead(*path, file.errorString());
    if (bytes.size() > LargestTable)
        throw CannotRead(*path, LargerThan(LargestTable));
    // Filling the view is most of a load.
    const std::string_view all(bytes.constData(), static_cast<size_t>(bytes.size()));
    text.SetText(all, report);
    if (lines) {
        *lines = Baseline();
        lines->Add(all);
        lines->Finish();
    }
    return TableFile{*path, Resolved(*path), bytes.size(), HashOf(bytes), StampOf(file)};
}

std::optional<TableFile> ChangeOnDisk(TableFile& file, bool trustStamp)
{
    if (!QFileInfo(file.path).isFile())
        return std::nullopt; // gone: there is nothing to compare, and Save says so
    const std::optional<FileStamp> stamp = StampOf(file.path);
    if (trustStamp && stamp && file.stamp && stamp->SameSizeAndTime(*file.stamp))
        return std::nullopt;
    const std::optional<Look> now = LookAt(file.path, file.path);
    if (!now)
        return std::nullopt;
    if (Holds(file, now->size, now->hash)) {
        file.stamp = stamp;
        return std::nullopt;
    }
    return TableFile{file.path, file.resolved, now->size, now->hash, stamp};
}

SaveResult SaveSheet(const SheetText& text, TableFile& file, const SaveOptions& options)
{
    if (!QFileInfo(file.path).isFile())
        return SaveResult::Gone;
    Disk& disk = options.disk ? *options.disk : RealDisk();
    Consent consent(file, options);
    // Never another sheet's table, whatever name or link leads to it now.
    if (consent.OtherTable(StampOf(file.path)))
        return SaveResult::OtherTable;
    const QString target = Resolved(file.path);
    if (!file.resolved.isEmpty() && target != file.resolved) {
        // A link changed since the load: written elsewhere only when the
        // user says so, over what is there now.
        if (!options.writeWhereItLeads || !options.writeWhereItLeads(target))
            return SaveResult::Declined;
        const std::optional<Look> there = LookAt(file.path, file.path);
        if (!there)
            return SaveResult::Gone;
        consent.Accept(there->size, there->hash);
    }
    // The copies the user was offered are of this file, if it still is.
    const bool sameFile = file.resolved.isEmpty() || target == file.resolved;
    if (const int denial = WriteDenial(target)) {
        if (!QFileInfo(target).isFile())
            return SaveResult::Gone;
        throw CannotWrite(file.path, ReasonOf(denial));
    }
    SaveResult result = SaveResult::Saved;
    const SaveWay way = ChooseWay(FactsOf(target));
    disk.At(SaveStep::Chosen);
    if (way != SaveWay::Replace
        || !Replace(text, file, target, options.copyFolder, disk, consent, options.report, options.lines, result))
        result = SaveInPlace(text, file, target, options, disk, consent);
    if (result == SaveResult::Saved) {
        file.resolved = target;
        // The table holds what the user chose to save now: copies of its
        // old bytes the user was offered are of no more use, nor files that
        // saves cut short left beside it.
        if (sameFile) {
            for (const QString& copy : options.offeredCopies)
                RemoveCopy(copy, disk);
        }
        RemoveLeftovers(target, disk);
        RemoveCopiesCutShort(options.copyFolder, target, disk);
    }
    return result;
}
