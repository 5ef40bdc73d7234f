#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// A data file that exists but cannot be read or written. The message names
// the path and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every text a storage error shows, in one place. Paths are shown in the
// system's own form.

// "Cannot open <path>: <reason>", and so on for reading, creating and writing.
FileError CannotOpen(const QString& path, const QString& reason);
FileError CannotRead(const QString& path, const QString& reason);
FileError CannotCreate(const QString& path, const QString& reason);
FileError CannotWrite(const QString& path, const QString& reason);
// Why a table is not read: it holds more bytes than `limit`, the most
// Plovik reads of a table (LargestTable).
QString LargerThan(qint64 limit);
// A line holds a character no byte stands for: nothing was written.
FileError UnwritableTable(const QString& path, const std::string& line);

// Saving in place, before the table is touched: the copy of its old bytes
// could not be made.
FileError NoCopyFolder(const QString& table, const QString& folder, const QString& reason);
// No copy folder was given at all (an empty or relative one names none):
// the working folder is never taken for one.
FileError NoCopyFolderGiven(const QString& table);
FileError NoCopyFile(const QString& table, const QString& copy, const QString& reason);
FileError CopyNotWritten(const QString& table, const QString& copy, const QString& reason);
// Saving in place failed after the table was touched.
FileError WrittenBack(const QString& table, const QString& reason, const QString& copy);
FileError NotWrittenBack(const QString& table, const QString& reason, const QString& copy);

// Another program came between: the table does not hold the text written,
// and the change stays unsaved. `copy` names the copy of its old bytes,
// where there is one.
FileError ReplacedDuringSave(const QString& table, const QString& copy);
FileError WrittenDuringSave(const QString& table, const QString& copy);
// Saving in place saw another program write to the table between its own
// writes, and stopped: the table holds part of each.
FileError MixedDuringSave(const QString& table, const QString& copy);
// Saving in place found the table changed again each time it read it,
// before it wrote anything.
FileError KeptChanging(const QString& table);
// Another program changed the table just as it was replaced, and its file
// could not be put back: it is under `old`.
FileError NotPutBack(const QString& table, const QString& reason, const QString& old);
// Replacing by a rename (where there is no exchange), another program
// wrote to the table just before the rename: the table holds the new text,
// and what the other program wrote is in `kept`, or could not be kept.
FileError WrittenAsReplaced(const QString& table, const QString& kept);
FileError WrittenAsReplacedNotKept(const QString& table, const QString& reason);
// Another window of Plovik saves the table at this moment, either way.
FileError BeingSaved(const QString& table);

// Why another table read to compare with is not taken: it changed while it
// was read (the name led to another file then, or the file grew or was written).
QString ChangedWhileRead();

// A replacement's reason, when its new text is left in a file of its own.
QString NewTextKeptIn(const QString& reason, const QString& file);
