#pragma once

#include "core/text/format/sheettext.h"
#include "core/text/tracking/baseline.h"
#include "disk.h"
#include "hash.h"
#include "stamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

// A table as Plovik last read it or wrote it: what another program's write
// is told from.
struct TableFile {
    QString path;
    QString resolved; // the file its name led to, its links followed
    qint64 size = 0;
    QByteArray hash;                // of all its bytes (hash.h)
    std::optional<FileStamp> stamp; // as last seen
};

// The most bytes a table may hold for Plovik to read it, whether it is
// loaded or read to compare with: a table of ten million lines is a tenth
// of it, and it keeps the count of lines far within an int.
constexpr qint64 LargestTable = qint64(1) << 30;

// The program folder's file first, then the one in its data folder, whatever
// the letter case of the file's name and the folder's: in each folder the
// exact name first, then the first match in byte order. Only a regular file
// counts (links are followed); checked anew on every call.
std::optional<QString> Locate(const QString& programDir, const std::string& fileName);

// Reads the located file into the text. None when no file was found, and
// the text is then left as it was. Throws FileError when it cannot be read,
// or is larger than LargestTable, which is told before anything is read.
// With `lines`, also where each line of it starts (baseline.h).
std::optional<TableFile> LoadSheet(SheetText& text, const QString& programDir, const std::string& fileName,
                                   const Report& report = {}, Baseline* lines = nullptr);

// What the table holds now, when that is not what `file` says it held;
// none while it holds that still, or has gone. With `trustStamp`, a table
// whose size, time and identity are the ones last seen is taken to hold
// what it held, unread; a table touched but not changed is seen once more.
// Throws FileError when it exists but cannot be read.
std::optional<TableFile> ChangeOnDisk(TableFile& file, bool trustStamp);

struct SaveOptions {
    // Where a save that writes over the table keeps a copy of its old bytes
    // until it is done, and a replacement what another program wrote just
    // before its rename (copies.h). Absolute: an empty or relative one
    // names none, and a save in place then writes nothing.
    QString copyFolder;
    // Asked when the table no longer holds what was read: true writes over it.
    std::function<bool()> overwriteChanged;
    // Asked when the table's name now leads to another file than when it
    // was read (a link was changed): true writes that file.
    std::function<bool(const QString& target)> writeWhereItLeads;
    // The other sheets' tables, where they were found: never written with
    // this text. They are told as files (device and inode; on Windows volume
    // and file index), whatever name or link leads to them, anew at each
    // check of which file the save writes.
    QStringList otherTables;
    // Set to the one of them the save found when it says OtherTable.
    QString* otherTable = nullptr;
    // Copies of this table's old bytes that the user was offered: removed
    // once a save of it works. No other copy is.
    QStringList offeredCopies;
    Disk* disk = nullptr; // the real one when none
    Report report;        // as the new bytes are written
    // Where each line of what was saved starts (baseline.h); set when it saved.
    Baseline* lines = nullptr;
};

enum class SaveResult {
    Saved,
    Gone,       // the file read is no longer there: nothing was written
    Declined,   // it was changed by another program, and not to be written over
    OtherTable, // it is another sheet's table, whatever leads to it: nothing was written
};

// Writes the whole text to the file it was read from, and nowhere else:
// another copy that Locate would find now is never written over with this
// one's text, nor another sheet's table, and no file is ever made. Afterwards the file holds its old
// bytes or the new ones, and `file` describes what it holds; Saved only
// when the name leads to the file written and it holds exactly the bytes
// written, read back. Throws FileError with the path and the reason when
// anything fails, or another program's work came between.
SaveResult SaveSheet(const SheetText& text, TableFile& file, const SaveOptions& options = {});
