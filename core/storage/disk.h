#pragma once

#include <QString>

class QFileDevice;

// The steps of a save where another program may act: tests act there.
enum class SaveStep {
    Chosen,     // the way of saving is chosen; the table is not opened yet
    Checked,    // the table was read and found as expected; nothing is written yet
    Copied,     // in place: the copy of its old bytes is written and synced; the table is not grown yet
    Grown,      // in place: the table is grown, where the text is longer; nothing of the text is written yet
    Piece,      // in place: between two pieces of the text written over the table
    Written,    // all the new bytes are written and synced, not yet in the table's place
    Exchanging, // a replacement is about to take the table's place
    Exchanged,  // it took it (or gave it back); what came out is not looked at yet
    Clearing,   // a clean-up holds a leftover beside the table, not yet removed
};

// What a save does to files, one place for each, so that tests can make
// any of it fail the way a full disk or a refusing system would, and act as
// another program between the steps.
class Disk {
public:
    virtual ~Disk() = default;

    // All of it, or false.
    virtual bool Write(QFileDevice& file, const char* data, qint64 size);
    // To exactly `size` bytes; growing holds the space on disk, where the
    // file system can.
    virtual bool Resize(QFileDevice& file, qint64 size);
    // To the disk itself, past the system's caches.
    virtual bool Sync(QFileDevice& file);
    // Puts the file at `from` under the name `to`; with `exchange` the file
    // that was there goes under `from`, and a missing `to` fails (ENOENT).
    // False with errno set. (Linux; Windows replaces with ReplaceFileW.)
    virtual bool Rename(const QString& from, const QString& to, bool exchange);
    // Whether new files may be made without a name, to be named once they
    // are complete (Linux's O_TMPFILE; exFAT and many network shares
    // refuse it).
    virtual bool Unnamed() { return true; }
    virtual void At(SaveStep) {}
};

Disk& RealDisk();

// The system's reason for the last failure on the file.
QString FailureOf(const QFileDevice& file);
// The system's text for an errno value.
QString ReasonOf(int error);
