#include "inplace.h"

#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The system's reason for the last failure on the file.
QString Reason(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString::fromLocal8Bit(std::strerror(errno));
}

// One name for the copies of one table, whichever folder it is in.
QString Stem(const QString& table)
{
    const QString canonical = QFileInfo(table).canonicalFilePath();
    const QByteArray id = QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? table : canonical),
                                                   QCryptographicHash::Md5).toHex().left(12);
    return QFileInfo(table).fileName() + '.' + QString::fromLatin1(id) + '.';
}

// A new copy: an earlier one may hold the only good bytes of a save that
// did not finish, so it is never written over.
QString MakeBackup(const QString& folder, const QString& table, const QByteArray& old, Disk& disk)
{
    if (!QDir().mkpath(folder))
        throw FileError("Cannot save " + Native(table).toStdString() + " in place: cannot make the folder "
                        + Native(folder).toStdString() + " for a copy of its old bytes; nothing was written");
    const QString stem = QDir(folder).filePath(Stem(table));
    QFile backup;
    for (int n = 1;; ++n) {
        backup.setFileName(stem + QString::number(n) + ".bak");
        if (backup.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (backup.exists())
            continue;
        throw FileError("Cannot save " + Native(table).toStdString() + " in place: cannot create "
                        + Native(backup.fileName()).toStdString() + " for a copy of its old bytes: "
                        + backup.errorString().toStdString() + "; nothing was written");
    }
    if (!disk.Write(backup, old.constData(), old.size()) || !disk.Sync(backup)) {
        const QString reason = Reason(backup);
        backup.close();
        backup.remove();
        throw FileError("Cannot save " + Native(table).toStdString() + " in place: cannot write a copy of its old"
                        " bytes to " + Native(backup.fileName()).toStdString() + ": " + reason.toStdString()
                        + "; nothing was written");
    }
    return backup.fileName();
}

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
        throw FileError("Cannot write " + Native(path).toStdString() + ": " + e.what() + "; nothing was saved");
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
    const QString reason = ok ? QString() : Reason(table);
    if (reason.isEmpty()) {
        QFile::remove(backup);
        return;
    }
    table.unsetError();
    const std::string what = "Cannot write " + Native(path).toStdString() + ": " + reason.toStdString();
    if (WriteWhole(table, old.constData(), old.size(), disk))
        throw FileError(what + ". Its old bytes were written back, and a copy of them is in "
                        + Native(backup).toStdString());
    throw FileError(what + ". Its old bytes could not be written back either: they are in "
                    + Native(backup).toStdString());
}

QStringList BackupsOf(const QString& backupFolder, const QString& table)
{
    const QDir folder(backupFolder);
    QStringList found;
    for (const QString& name : folder.entryList({Stem(table) + "*.bak"}, QDir::Files, QDir::Name))
        found.append(folder.filePath(name));
    return found;
}
