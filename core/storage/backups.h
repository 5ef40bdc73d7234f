#pragma once

#include "disk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Copies of a table's old bytes, kept in a folder of their own while a save
// writes over the table, and left there when that save did not finish.

// A new copy of the bytes, synced to disk, in the folder; its path. An
// earlier copy may hold the only good bytes of a save that did not finish,
// so it is never written over. Throws FileError naming the table, saying
// that nothing was written.
QString MakeBackup(const QString& folder, const QString& table, const QByteArray& old, Disk& disk);

// The copies in the folder that saves of this table left: saves that did
// not finish, by a crash or a failure.
QStringList BackupsOf(const QString& folder, const QString& table);
