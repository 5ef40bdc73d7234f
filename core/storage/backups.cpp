/*
 * Keeps numbered copies of a table's old bytes in a folder. MakeBackup writes and syncs one under
 * the first free number, and BackupsOf finds them again. Both rely on Stem giving the same prefix
 * for the same table.
 */
#include "backups.h"

#include "fileerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One name for the copies of one table, whichever folder it is in.
QString Stem(const QString& table)
{
    const QString canonical = QFileInfo(table).canonicalFilePath();
    // The hash of the path keeps apart tables of the same name from different folders.
    const QByteArray id = QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? table : canonical),
                                                   QCryptographicHash::Md5).toHex().left(12);
    return QFileInfo(table).fileName() + '.' + QString::fromLatin1(id) + '.';
}

} // namespace

QString MakeBackup(const QString& folder, const QString& table, const QByteArray& old, Disk& disk)
{
    if (!QDir().mkpath(folder))
        throw NoCopyFolder(table, folder);
    const QString stem = QDir(folder).filePath(Stem(table));
    QFile backup;
    for (int n = 1;; ++n) {
        backup.setFileName(stem + QString::number(n) + ".bak");
        if (backup.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // A taken name moves on to the next number; any other failure would recur for each one, so
        // it ends the loop.
        if (backup.exists())
            continue;
        throw NoCopyFile(table, backup.fileName(), backup.errorString());
    }
    if (!disk.Write(backup, old.constData(), old.size()) || !disk.Sync(backup)) {
        // Taken before close and remove, which could change the file's error.
        const QString reason = FailureOf(backup);
        backup.close();
        backup.remove();
        throw CopyNotWritten(table, backup.fileName(), reason);
    }
    return backup.fileName();
}

QStringList BackupsOf(const QString& folder, const QString& table)
{
    const QDir dir(folder);
    QStringList found;
    // Sorted as text, so copy 10 comes before copy 2.
    for (const QString& name : dir.entryList({Stem(table) + "*.bak"}, QDir::Files, QDir::Name))
        found.append(dir.filePath(name));
    return found;
}
