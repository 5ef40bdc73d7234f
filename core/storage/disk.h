#pragma once

#include <QString>

class QFileDevice;

// The steps of a save where another program may act: tests act there.
enum class SaveStep {
    Chosen,      // the way of saving is chosen; the table is not opened yet
    Checked,     // the table was read and found as expected; nothing is written yet
    Copied,      // in place: the copy of its old bytes is written and synced; the table is not grown yet
    Grown,       // in place: the table is grown, where the text is longer; nothing of the text is written yet
    Piece,       // in place: between two pieces of the text written over the table
    LastWritten, // in place: the last piece is written; not yet looked at once more, cut to length or synced
    Written,     // all the new bytes are written and synced, not yet in the table's place
    Exchanging,  // a replacement is about to take the table's place
    Renaming,    // no exchange: the table was looked at for the last time, and is about to be renamed over
    Exchanged,   // it took it (or gave it back); what came out is not looked at yet
    Replaced,    // it is in the table's place and read back; the old file, under its name, is not removed yet
    Clearing,    // a clean-up holds a leftover beside the table, or a copy cut short, not yet removed
    CopyRemoved, // a copy of old bytes is removed; its record (".meant") is not yet
};

// What a save does to files, one place for each, so that tests can make
// any of it fail the way a full disk or a refusing system would, and act as
// another program between the steps.
class Disk {
public:
    virtual ~Disk() = default;

    // All of it, or false.
    virtual bool Write(QFileDevice& file, const char* data, qint64 size);
    // Up to `size` bytes of another table read to compare with: how many,
    // 0 at its end, or -1.
    virtual qint64 Read(QFileDevice& file, char* data, qint64 size);
    // To exactly `size` bytes: the cut to length.
    virtual bool Resize(QFileDevice& file, qint64 size);
    // Lengthens the file to `size` bytes, holding the space on disk where
    // the file system can, or fails (ENOSPC when there is no room). It never
    // shortens: a file found as long already, or longer, is left as it is.
    virtual bool Grow(QFileDevice& file, qint64 size);
    // To the disk itself, past the system's caches.
    virtual bool Sync(QFileDevice& file);
    // The open folder's names, to the disk itself: a file just named there
    // keeps its name through a crash. (POSIX; elsewhere true.)
    virtual bool SyncFolder(int folder);
    // Puts the file at `from` under the name `to`; with `exchange` the file
    // that was there goes under `from`, and a missing `to` fails (ENOENT).
    // False with errno set. (Linux; Windows replaces with ReplaceFileW.)
    virtual bool Rename(const QString& from, const QString& to, bool exchange);
    // Removes the file at `path`; on POSIX, given the open folder it is
    // in, its name there, so that no link along the path is followed.
    // False with errno set (ENOENT when it is not there).
    virtual bool Remove(const QString& path, int folder = -1);
    // A new file without a name in the open folder, to be linked under one
    // once it is complete (Linux's O_TMPFILE): its descriptor, or -1 with
    // errno set, EOPNOTSUPP, EISDIR or EINVAL where the file system makes
    // none (exFAT, many network shares). (Linux; elsewhere EOPNOTSUPP.)
    virtual int OpenUnnamed(int folder, unsigned mode);
    // Gives a complete file a name in the open folder, never over a name
    // that is taken (false with EEXIST): the open unnamed file `fd` where
    // `temporary` is null, and otherwise the folder's file of that name,
    // which then has only the new one. False with errno set; EPERM where
    // the file system links no file and renames none without replacing
    // (FUSE exFAT). (POSIX; elsewhere ENOSYS.)
    virtual bool Link(int folder, int fd, const char* temporary, const char* name);
    // An advisory lock on the open file, not waited for. False with errno
    // set: EWOULDBLOCK while another holds it, anything else where the file
    // system has none.
    virtual bool TryLock(const QFileDevice& file, bool exclusive);
    // The names of the open file's extended attributes, each ended by a
    // zero byte, and one of their values, as flistxattr and fgetxattr give
    // them: the length, or with a size of 0 the length needed; -1 with
    // errno set (listing: ENOTSUP where the file system has none; reading:
    // ENODATA when it is not there). (Linux; elsewhere ENOTSUP.)
    virtual qint64 ListXattrs(int fd, char* names, qint64 size);
    virtual qint64 GetXattr(int fd, const char* name, char* value, qint64 size);
    virtual void At(SaveStep) {}
};

Disk& RealDisk();

#ifndef Q_OS_WIN
// Whether OpenUnnamed failed with this because the file system makes no
// unnamed files, so that a named one is made instead.
bool NoUnnamedFiles(int error);
// Gives the open unnamed file the name in the open folder; false with errno
// set, EEXIST when the name is taken.
bool LinkUnnamed(int fd, int folder, const char* name);
// Whether the name in the folder leads to the open file itself, not through
// a link.
bool Leads(int folder, const char* name, int fd);
#endif

// The system's reason for the last failure on the file.
QString FailureOf(const QFileDevice& file);
// The system's text for an errno value.
QString ReasonOf(int error);
