#include "inplace.h"

#include "backups.h"
#include "fileerror.h"

#include <QFile>

namespace {

// Writes the bytes from the start, cuts the file to their length and syncs.
bool WriteWhole(QFile& table, const char* data, qint64 size, Disk& disk)
{
    return table.seek(0) && disk.Write(table, data, size) && disk.Resize(table, size) && disk.Sync(table);
}

} // namespace

void WriteInPlace(QFile& table, const QByteArray& old, const SheetText& text, const QString& backupFolder,
                  Disk& disk, QCryptographicHash& written, const Report& report)
{
    // Measured first, which also finds a line that cannot be written
    // before anything is touched.
    const QString path = table.fileName();
    qint64 size = 0;
    try {
        text.WriteText([&](std::string_view piece) { size += static_cast<qint64>(piece.size()); });
    } catch (const UnwritableLine& e) {
        throw UnwritableTable(path, e.what());
    }
    const QString backup = MakeBackup(backupFolder, path, old, disk);
    // The text was read through whole just above: it writes out again.
    bool ok = size <= old.size() || disk.Resize(table, size);
    ok = ok && table.seek(0);
    if (ok) {
        qint64 done = 0;
        text.WriteText([&](std::string_view piece) {
            const auto length = static_cast<qint64>(piece.size());
            if (ok && !disk.Write(table, piece.data(), length))
                ok = false;
            written.addData(QByteArrayView(piece.data(), length));
            done += length;
            if (report)
                report(done, size);
        });
    }
    ok = ok && disk.Resize(table, size) && disk.Sync(table);
    const QString reason = ok ? QString() : FailureOf(table);
    if (reason.isEmpty()) {
        QFile::remove(backup);
        return;
    }
    table.unsetError();
    if (WriteWhole(table, old.constData(), old.size(), disk))
        throw WrittenBack(path, reason, backup);
    throw NotWrittenBack(path, reason, backup);
}
