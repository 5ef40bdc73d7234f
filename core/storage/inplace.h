#pragma once

#include "disk.h"
#include "sheettext.h"

#include <QCryptographicHash>
#include <QByteArray>
#include <QString>

class QFile;

// Writes the text over the open table, whose bytes were `old`, for when the
// table cannot or must not be replaced. A copy of the old bytes is kept in
// `backupFolder`, synced to disk, until the new bytes are written, cut to
// length and synced; a table that grows is grown first, so that the room is
// held before any old byte is lost. On any failure the old bytes are written
// back the same way, and FileError names the table, the reason and the copy.
// The bytes written are fed to `written`.
void WriteInPlace(QFile& table, const QByteArray& old, const SheetText& text, const QString& backupFolder,
                  Disk& disk, QCryptographicHash& written, const Report& report = {});
