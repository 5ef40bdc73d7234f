#pragma once

#include "disk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Copies of a table's old bytes, kept while a save writes over the table,
// and left when that save did not finish. A copy is as private as the
// table (its mode & 0600, in a folder of the user's own that no link leads
// to), complete under its final name, and held while its save runs. The
// copies of a table are found by the file its name leads to, whichever
// name or link they were made through.

// Where copies are kept and looked for, in order: the folder asked for (the
// user's cache folder), then a folder of the user's own in $TMPDIR, then
// one in the system's temporary folder that lasts through a restart (on
// Windows: the folder asked for, then the temporary folder's). An empty or
// relative path is none of them, never the working folder. A copy goes to
// the first that can be made, is the user's own and names it.
QStringList CopyFolders(const QString& preferred);

// What a save meant to write: the size and hash of its bytes.
struct Meant {
    qint64 size = 0;
    QByteArray hash;
};

class KeptCopy {
public:
    // A new copy of the bytes, synced, with a record of what the save means
    // to write. An earlier copy may hold the only good bytes of a save that
    // did not finish, so it is never written over. It is written without a
    // name where the file system allows it, and otherwise under a
    // temporary one (".part"). Throws FileError naming the table, saying
    // that nothing was written: when `preferred` names no folder, no folder
    // can be used, or the bytes cannot be written or synced.
    KeptCopy(const QString& preferred, const QString& table, const QByteArray& old, unsigned mode, const Meant& meant,
             Disk& disk);
    ~KeptCopy(); // lets it go; the copy stays
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    QString Path() const;
    void Remove(); // the save it guarded worked

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// The copies that saves of this table left, newest first.
QStringList CopiesOf(const QString& preferred, const QString& table);

// The newest copy a save of the table that did not finish left, to offer
// back: no running save holds it, it is not what the table holds, and the
// table does not hold what that save meant to write. Copies that are one
// of those two are removed on the way.
std::optional<QString> CopyToOffer(const QString& preferred, const QString& table, qint64 size, const QByteArray& hash,
                                   Disk& disk = RealDisk());

// Removes the copies of the table that saves cut short left under their
// temporary names (where the file system makes no unnamed files), where
// no running save holds them (on Windows, where none is that new), and the
// records whose copies are gone.
void RemoveCopiesCutShort(const QString& preferred, const QString& table, Disk& disk = RealDisk());

// A copy's bytes; throws FileError when they cannot be read.
QByteArray BytesOf(const QString& copy);

// A copy and then its record, which stays while the copy does.
void RemoveCopy(const QString& copy, Disk& disk = RealDisk());
