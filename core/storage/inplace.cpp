#include "inplace.h"

#include "fileerror.h"
#include "hash.h"
#include "stamp.h"

#include <QFile>

#include <algorithm>

namespace {

// Writes the bytes from the start, cuts the file to their length and syncs.
bool WriteWhole(QFile& table, const char* data, qint64 size, Disk& disk)
{
    return table.seek(0) && disk.Write(table, data, size) && disk.Resize(table, size) && disk.Sync(table);
}

// Tells another program's write to the open table from Plovik's own: the
// size its own writes leave, and the time its last write left.
class Watch {
public:
    explicit Watch(const QFile& table) : table_(table), size_(table.size()) { Mark(); }
    // After its own write up to `end`.
    void Wrote(qint64 end)
    {
        size_ = std::max(size_, end);
        Mark();
    }
    bool Sized() const
    {
        const std::optional<FileStamp> now = StampOf(table_);
        return now && now->size == size_;
    }
    bool Untouched() const
    {
        const std::optional<FileStamp> now = StampOf(table_);
        return now && now->size == size_ && last_ && now->modified == last_->modified;
    }

private:
    void Mark() { last_ = StampOf(table_); }

    const QFile& table_;
    qint64 size_;
    std::optional<FileStamp> last_;
};

} // namespace

std::unique_ptr<KeptCopy> WriteInPlace(QFile& table, const QByteArray& old, unsigned mode, const SheetText& text,
                                       const QString& copyFolder, Disk& disk, Meant& written, Baseline* lines,
                                       const Report& report)
{
    // Measured and hashed first, which also finds a line that cannot be
    // written before anything is touched; the copy records what is meant.
    const QString path = table.fileName();
    Meant meant;
    try {
        Hasher hasher;
        WriteInPieces(text, SavePiece, [&](std::string_view piece) {
            meant.size += static_cast<qint64>(piece.size());
            hasher.Add(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
            if (lines)
                lines->Add(piece);
        });
        meant.hash = hasher.Result();
    } catch (const UnwritableLine& e) {
        throw UnwritableTable(path, e.what());
    }
    written = meant;
    const qint64 size = meant.size;
    auto copy = std::make_unique<KeptCopy>(copyFolder, path, old, mode, meant, disk);
    // Grown first: a full disk fails here, before any old byte is lost.
    if (size > old.size() && !disk.Resize(table, size)) {
        const QString reason = FailureOf(table);
        // Left longer than it was, the table needs its copy.
        if (table.size() != old.size() && !table.resize(old.size()))
            throw NotWrittenBack(path, reason, copy->Path());
        copy->Remove();
        throw CannotWrite(path, reason + "; nothing was written");
    }
    // The text was read through whole just above: it writes out again.
    bool ok = table.seek(0);
    Watch watch(table);
    bool mixed = false;
    if (ok) {
        qint64 done = 0;
        WriteInPieces(text, SavePiece, [&](std::string_view piece) {
            const auto length = static_cast<qint64>(piece.size());
            if (ok && !mixed) {
                mixed = !watch.Untouched();
                ok = mixed || disk.Write(table, piece.data(), length);
                // Another program's write in the same moment shows in the size.
                watch.Wrote(done + length);
                mixed = mixed || (ok && !watch.Sized());
            }
            done += length;
            if (report)
                report(done, size);
        });
    }
    // What another program wrote meanwhile is not cut off, nor written over.
    mixed = mixed || (ok && !watch.Untouched());
    if (mixed)
        throw MixedDuringSave(path, copy->Path());
    ok = ok && disk.Resize(table, size) && disk.Sync(table);
    if (ok)
        return copy;
    const QString reason = FailureOf(table);
    table.unsetError();
    if (WriteWhole(table, old.constData(), old.size(), disk))
        throw WrittenBack(path, reason, copy->Path());
    throw NotWrittenBack(path, reason, copy->Path());
}
