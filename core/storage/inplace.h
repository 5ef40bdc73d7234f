#pragma once

#include "copies.h"
#include "core/text/format/sheettext.h"
#include "core/text/tracking/baseline.h"
#include "disk.h"
#include "stamp.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

class QFile;

// What a save writes at a time, either way.
constexpr size_t SavePiece = 1 << 20;

// Writes the text over the open table, whose bytes were `old` when its
// state was `read` (taken through the same handle, with those bytes), for
// when the table cannot or must not be replaced. A copy of the old bytes is
// kept in `copyFolder` (see copies.h), synced to disk, before any byte of
// the table is touched; a table that grows is grown first, so that the room
// is held before any old byte is lost; then the new bytes are written, cut
// to length and synced. Nothing is written over a change another program
// made since the read: right before the first write the table is read once
// more, and it must hold the bytes read and the room. Such a change gives
// back none: nothing was written, the room is given back, no copy is left,
// and the caller reads the table again. On a failure the old bytes are
// written back the same way, and FileError names the table, the reason and
// the copy. A write by another program between these writes stops them:
// what is there then is left, and FileError says so. The size and hash of
// the bytes written go to `written`, and the bytes to `lines` where one is
// given; the copy is given back for the caller to remove once it checked
// the result.
std::unique_ptr<KeptCopy> WriteInPlace(QFile& table, const QByteArray& old, const FileStamp& read, unsigned mode,
                                       const SheetText& text, const QString& copyFolder, Disk& disk, Meant& written,
                                       Baseline* lines = nullptr, const Report& report = {});
