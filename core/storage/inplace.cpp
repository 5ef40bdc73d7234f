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

// Tells another program's change to the open table from Plovik's own: the
// table is expected in the state it was read in, which only this save's own
// changes move on, by what the system says right after each of them.
class Watch {
public:
    Watch(const QFile& table, const FileStamp& read) : table_(table), expected_(read) {}
    // The same file, of the same size and times.
    bool Untouched() const
    {
        const std::optional<FileStamp> now = StampOf(table_);
        return now && *now == expected_;
    }
    // After its own change, which leaves the table `size` bytes long: false
    // when another program's write in the same moment shows in the size.
    bool Moved(qint64 size)
    {
        const std::optional<FileStamp> now = StampOf(table_);
        if (!now || !now->SameFile(expected_) || now->size != size)
            return false;
        expected_ = *now;
        return true;
    }
    qint64 Size() const { return expected_.size; }

private:
    const QFile& table_;
    FileStamp expected_;
};

// The zero bytes a grow adds.
void AddZeros(Hasher& hasher, qint64 count)
{
    const QByteArray zeros(static_cast<qsizetype>(std::clamp<qint64>(count, 0, SavePiece)), '\0');
    for (qint64 left = count; left > 0; left -= zeros.size())
        hasher.Add(QByteArrayView(zeros.constData(), std::min<qint64>(left, zeros.size())));
}

// Whether the table holds the bytes read, followed by the zero bytes of the
// room it was grown by (to `size`), as read once more through its handle,
// and was not touched meanwhile.
bool HoldsStill(QFile& table, const QByteArray& old, qint64 size, const Watch& watch)
{
    if (!watch.Untouched())
        return false;
    Hasher expected;
    expected.Add(old);
    AddZeros(expected, size - old.size());
    Hasher now;
    const bool read = table.seek(0) && now.AddAll(table) && table.error() == QFileDevice::NoError;
    table.unsetError();
    return read && watch.Untouched() && now.Result() == expected.Result();
}

// Gives back the room the table was grown by (from `old` bytes to `grown`),
// once another program's change was found before anything of the text was
// written, and keeps all the other program wrote, in its order. The zero
// bytes between `old` and `grown` are taken as the room, and go (the other
// program's own zero bytes there cannot be told from it); its other bytes
// there, and all past `grown`, close up behind the old bytes. A table
// with no zero byte there is not touched. False when the table could not
// be read, written or cut.
bool GiveBackRoom(QFile& table, qint64 old, qint64 grown, Disk& disk)
{
    const qint64 now = table.size();
    const qint64 end = std::min(now, grown); // of the room
    const auto read = [&](qint64 from, qint64 length, QByteArray& piece) {
        piece = table.seek(from) ? table.read(length) : QByteArray();
        return piece.size() == length;
    };
    QByteArray piece;
    bool zeros = false;
    for (qint64 from = old; from < end && !zeros; from += piece.size()) {
        if (!read(from, std::min<qint64>(SavePiece, end - from), piece))
            return false;
        zeros = piece.contains('\0');
    }
    if (!zeros)
        return true; // cut back by the other program, or its bytes throughout
    qint64 to = old; // where the next byte kept goes: never past where it is read
    for (qint64 from = old; from < now; from += piece.size()) {
        const qint64 stop = from < end ? end : now;
        if (!read(from, std::min<qint64>(SavePiece, stop - from), piece))
            return false;
        QByteArray kept = piece;
        if (from < end)
            kept.removeIf([](char c) { return c == '\0'; });
        if (!kept.isEmpty() && (!table.seek(to) || !disk.Write(table, kept.constData(), kept.size())))
            return false;
        to += kept.size();
    }
    return disk.Resize(table, to);
}

} // namespace

std::unique_ptr<KeptCopy> WriteInPlace(QFile& table, const QByteArray& old, const FileStamp& read, unsigned mode,
                                       const SheetText& text, const QString& copyFolder, Disk& disk, Meant& written,
                                       Baseline* lines, const Report& report)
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
    disk.At(SaveStep::Copied);
    // Nothing is touched once another program changed the table since it
    // was read: the caller reads it again.
    Watch watch(table, read);
    if (!watch.Untouched()) {
        copy->Remove();
        return nullptr;
    }
    // Grown first: a full disk fails here, before any old byte is lost.
    const bool grows = size > old.size();
    if (grows && !disk.Grow(table, size)) {
        const QString reason = FailureOf(table);
        table.unsetError();
        // A grow that failed midway can leave it longer than it was: its
        // room goes, or it needs its copy.
        if (!GiveBackRoom(table, old.size(), size, disk))
            throw NotWrittenBack(path, reason, copy->Path());
        copy->Remove();
        throw CannotWrite(path, reason + "; nothing was written");
    }
    // A change found before the first write leaves the table as the other
    // program made it, without the room.
    const auto changed = [&] {
        table.unsetError();
        if (grows && !GiveBackRoom(table, old.size(), size, disk))
            throw NotWrittenBack(path, FailureOf(table), copy->Path());
        copy->Remove();
        return nullptr;
    };
    // Grown, it is expected as the system tells it right after, with the
    // room (or as it was, on a disk that holds no room).
    if (grows && !watch.Moved(size) && !watch.Untouched())
        return changed();
    // Right before the first write, the table is read once more: it must
    // still hold what was read, and the room.
    bool first = true;
    bool unchanged = true;
    bool ok = true;
    const auto check = [&] {
        first = false;
        disk.At(SaveStep::Grown);
        unchanged = HoldsStill(table, old, watch.Size(), watch);
        ok = unchanged && table.seek(0);
    };
    // The text was read through whole just above: it writes out again.
    bool mixed = false;
    qint64 done = 0;
    WriteInPieces(text, SavePiece, [&](std::string_view piece) {
        const auto length = static_cast<qint64>(piece.size());
        if (first) {
            check();
        } else if (ok && !mixed) {
            disk.At(SaveStep::Piece);
            mixed = !watch.Untouched();
        }
        if (ok && !mixed) {
            ok = disk.Write(table, piece.data(), length);
            // Another program's write in the same moment shows in the size.
            mixed = ok && !watch.Moved(std::max(watch.Size(), done + length));
        }
        done += length;
        if (report && unchanged)
            report(done, size);
    });
    if (first)
        check(); // no text: the cut to length is the first write
    if (!unchanged)
        return changed();
    if (ok && !mixed)
        disk.At(SaveStep::LastWritten);
    // What another program wrote meanwhile is not cut off, nor written over.
    mixed = mixed || (ok && !watch.Untouched());
    if (mixed)
        throw MixedDuringSave(path, copy->Path());
    // A table grown to the text's length needs no cut, which would take a
    // line appended in the last moment with it.
    ok = ok && (watch.Size() == size || disk.Resize(table, size)) && disk.Sync(table);
    if (ok)
        return copy;
    const QString reason = FailureOf(table);
    table.unsetError();
    if (WriteWhole(table, old.constData(), old.size(), disk))
        throw WrittenBack(path, reason, copy->Path());
    throw NotWrittenBack(path, reason, copy->Path());
}
