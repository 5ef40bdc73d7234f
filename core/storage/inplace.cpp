#include "inplace.h"

#include "fileerror.h"
#include "stamp.h"

#include <QFile>

namespace {

// Writes the bytes from the start, cuts the file to their length and syncs.
bool WriteWhole(QFile& table, const char* data, qint64 size, Disk& disk)
{
    return table.seek(0) && disk.Write(table, data, size) && disk.Resize(table, size) && disk.Sync(table);
}

// Tells another program's write to the open table from Plovik's own: the
// size and time as its own last write left them.
class Watch {
public:
    explicit Watch(const QFile& table) : table_(table) { Mark(); }
    void Mark() { last_ = StampOf(table_); }
    bool Untouched() const { return last_ && StampOf(table_) == last_; }

private:
    const QFile& table_;
    std::optional<FileStamp> last_;
};

} // namespace

std::unique_ptr<Backup> WriteInPlace(QFile& table, const QByteArray& old, unsigned mode, const SheetText& text,
                                     const QString& backupFolder, Disk& disk, Hasher& written, const Report& report)
{
    // Measured and hashed first, which also finds a line that cannot be
    // written before anything is touched; the copy records what is meant.
    const QString path = table.fileName();
    Meant meant;
    try {
        Hasher hasher;
        text.WriteText([&](std::string_view piece) {
            meant.size += static_cast<qint64>(piece.size());
            hasher.Add(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        });
        meant.hash = hasher.Result();
    } catch (const UnwritableLine& e) {
        throw UnwritableTable(path, e.what());
    }
    const qint64 size = meant.size;
    auto backup = std::make_unique<Backup>(backupFolder, path, old, mode, meant, disk);
    // The text was read through whole just above: it writes out again.
    bool ok = size <= old.size() || disk.Resize(table, size);
    ok = ok && table.seek(0);
    Watch watch(table);
    bool mixed = false;
    if (ok) {
        qint64 done = 0;
        text.WriteText([&](std::string_view piece) {
            const auto length = static_cast<qint64>(piece.size());
            mixed = mixed || !watch.Untouched();
            if (ok && !mixed && !disk.Write(table, piece.data(), length))
                ok = false;
            watch.Mark();
            written.Add(QByteArrayView(piece.data(), length));
            done += length;
            if (report)
                report(done, size);
        });
    }
    // What another program wrote meanwhile is not cut off, nor written over.
    mixed = mixed || (ok && !watch.Untouched());
    if (mixed)
        throw MixedDuringSave(path, backup->Path());
    ok = ok && disk.Resize(table, size) && disk.Sync(table);
    if (ok)
        return backup;
    const QString reason = FailureOf(table);
    table.unsetError();
    if (WriteWhole(table, old.constData(), old.size(), disk))
        throw WrittenBack(path, reason, backup->Path());
    throw NotWrittenBack(path, reason, backup->Path());
}
