#pragma once

#include "core/text/compare/otherentries.h"
#include "disk.h"
#include "stamp.h"

#include <QString>

#include <optional>
#include <string>

// Another table of a sheet, read to compare the table on show with. It is
// only read: opened for reading and nothing else, never locked, never
// written, and no copy of its old bytes is looked for or offered. Its bytes
// are taken as they are, and cut into lines and scanned for their entry
// block as a load of the sheet's own table does.

enum class OtherFault {
    None,
    Missing,
    NotAFile,   // a folder, a FIFO, a socket, a device: never opened for reading
    Unreadable, // the system's reason is in the text
    NoEntries,
    Changed,  // while it was read: nothing of it is taken
    TooLarge, // than LargestTable (tablefile.h): told before anything is read
};

struct OtherTable {
    std::optional<OtherEntries> entries; // when it was read and holds entries
    OtherFault fault = OtherFault::None;
    QString reason; // why it cannot be compared with, naming it, when it cannot
    // What the file was when its bytes were read, through the same handle.
    std::optional<FileStamp> stamp;
};

// What the file holds when it is opened, and no more; read through `disk`.
OtherTable ReadOtherTable(const QString& path, char commentChar, int nameSkip, Disk& disk = RealDisk());

// Why a table read cannot be compared with the table on show (`file`, its
// bare name): no entry of it has a name an entry of that one has.
QString SharesNoName(const QString& path, const std::string& file);
