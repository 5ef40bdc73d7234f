/*
 * Builds the wording of storage errors and hands it back: nothing here throws, touches a file or
 * checks that the message is true, so the caller must pick the function that fits the state the
 * table is in. Small helpers make the shared openings and endings, and the public functions join
 * them with paths and reasons into a FileError. The functions that return a QString give only a
 * reason, in lower case and without a full stop, to be set into a longer message.
 */
#include "fileerror.h"

#include <QDir>

namespace {

// Gives UTF-8, as toStdString does, so a path joins the std::string messages whatever letters it
// holds.
std::string Native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

FileError Failed(const char* what, const QString& path, const QString& reason)
{
    return FileError(std::string(what) + ' ' + Native(path) + ": " + reason.toStdString());
}

// Ends in a colon and a space, so the caller's clause follows directly.
std::string InPlace(const QString& table)
{
    return "Cannot save " + Native(table) + " in place: ";
}

} // namespace

FileError CannotOpen(const QString& path, const QString& reason)
{
    return Failed("Cannot open", path, reason);
}

FileError CannotRead(const QString& path, const QString& reason)
{
    return Failed("Cannot read", path, reason);
}

FileError CannotCreate(const QString& path, const QString& reason)
{
    return Failed("Cannot create", path, reason);
}

// Says nothing of what became of the table: WriteInPlace adds "; nothing was written" to the
// reason itself, once the room it grew is given back.
FileError CannotWrite(const QString& path, const QString& reason)
{
    return Failed("Cannot write", path, reason);
}

QString LargerThan(qint64 limit)
{
    constexpr qint64 GiB = qint64(1) << 30;
    constexpr qint64 MiB = qint64(1) << 20;
    // GiB is tried first, since its multiples are multiples of MiB too: 2147483648 gives "2 GiB",
    // 1610612736 gives "1536 MiB", and 1000 gives "1000 bytes". No limit is rounded.
    const QString size = limit % GiB == 0   ? QString::number(limit / GiB) + " GiB"
                         : limit % MiB == 0 ? QString::number(limit / MiB) + " MiB"
                                            : QString::number(limit) + " bytes";
    return "it is larger than " + size + ", the most Plovik reads of a table";
}

FileError UnwritableTable(const QString& path, const std::string& line)
{
    return FileError("Cannot write " + Native(path) + ": " + line + "; nothing was saved");
}

FileError NoCopyFolder(const QString& table, const QString& folder, const QString& reason)
{
    // An empty reason drops its colon as well, so the message does not read ": ;".
    return FileError(InPlace(table) + "cannot make the folder " + Native(folder) + " for a copy of its old bytes"
                     + (reason.isEmpty() ? std::string() : ": " + reason.toStdString()) + "; nothing was written");
}

FileError NoCopyFolderGiven(const QString& table)
{
    return FileError(InPlace(table) + "no folder was given for a copy of its old bytes; nothing was written");
}

FileError NoCopyFile(const QString& table, const QString& copy, const QString& reason)
{
    return FileError(InPlace(table) + "cannot create " + Native(copy)
                     + " for a copy of its old bytes: " + reason.toStdString() + "; nothing was written");
}

FileError CopyNotWritten(const QString& table, const QString& copy, const QString& reason)
{
    return FileError(InPlace(table) + "cannot write a copy of its old bytes to " + Native(copy) + ": " + reason.toStdString()
                     + "; nothing was written");
}

FileError WrittenBack(const QString& table, const QString& reason, const QString& copy)
{
    return FileError("Cannot write " + Native(table) + ": " + reason.toStdString()
                     + ". Its old bytes were written back, and a copy of them is in " + Native(copy));
}

// WriteInPlace also throws this when the room of a grown table cannot be given back, before any of
// the text is written.
FileError NotWrittenBack(const QString& table, const QString& reason, const QString& copy)
{
    return FileError("Cannot write " + Native(table) + ": " + reason.toStdString()
                     + ". Its old bytes could not be written back either: they are in " + Native(copy));
}

namespace {

// Starts with the full stop that ends the sentence before it, so an empty `copy` adds nothing and
// leaves no stray mark.
std::string CopyIn(const QString& copy)
{
    return copy.isEmpty() ? std::string() : ". Its old bytes are in " + Native(copy);
}

// `what` is a verb phrase in the past tense, such as "replaced it". The text ends without a full
// stop, so that CopyIn can follow.
std::string Between(const QString& table, const char* what)
{
    return "Cannot save " + Native(table) + ": another program " + what
           + " during the save, so it does not hold this text, and the change is not saved";
}

} // namespace

FileError ReplacedDuringSave(const QString& table, const QString& copy)
{
    return FileError(Between(table, "replaced it") + CopyIn(copy));
}

FileError WrittenDuringSave(const QString& table, const QString& copy)
{
    return FileError(Between(table, "wrote to it") + CopyIn(copy));
}

FileError MixedDuringSave(const QString& table, const QString& copy)
{
    // Does not use Between, whose "it does not hold this text" would be wrong for a table that
    // holds part of it.
    return FileError("Cannot save " + Native(table)
                     + ": another program wrote to it during the save, so it holds"
                       " part of each text, and the change is not saved"
                     + CopyIn(copy));
}

FileError KeptChanging(const QString& table)
{
    return FileError(Between(table, "kept writing to it"));
}

FileError NotPutBack(const QString& table, const QString& reason, const QString& old)
{
    return FileError("Cannot save " + Native(table)
                     + ": another program changed it during the save, and its file"
                       " could not be put back: "
                     + reason.toStdString() + ". That file is in " + Native(old));
}

namespace {

// Stops after "which ", so each caller must finish the clause, with where the other program's text
// is or why it was not kept.
std::string JustAsReplaced(const QString& table)
{
    return "Cannot save " + Native(table)
           + " cleanly: another program wrote to it just as the save put this text in its place, so it holds this"
             " text without what the other program wrote, which ";
}

} // namespace

FileError WrittenAsReplaced(const QString& table, const QString& kept)
{
    return FileError(JustAsReplaced(table) + "is in " + Native(kept));
}

FileError WrittenAsReplacedNotKept(const QString& table, const QString& reason)
{
    return FileError(JustAsReplaced(table) + "could not be kept: " + reason.toStdString());
}

// Promises that nothing was written, so it fits only before the save's first write.
FileError BeingSaved(const QString& table)
{
    return FileError("Cannot write " + Native(table) + ": another window of Plovik is saving it; nothing was written");
}

// A reason alone: ReadOtherTable's errors put "Cannot compare with" and the path before it.
QString ChangedWhileRead()
{
    return "it changed while it was read: compare again";
}

// The result serves as the `reason` of another error, so the file's name ends up inside that
// message.
QString NewTextKeptIn(const QString& reason, const QString& file)
{
    return reason + "; the new text is in " + QDir::toNativeSeparators(file);
}
