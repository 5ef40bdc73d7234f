#pragma once

#include "disk.h"
#include "stamp.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFileDevice;

// The new bytes of a table, written to a file of their own beside it and
// put in its place only when all of them are there; until then the table
// is untouched, and a table that is gone is not made again. The file's
// name says it is Plovik's: ".handling.cfg.plovik-" and six letters.
class Replacement {
public:
    // `table` is the table's own path: its links followed.
    Replacement(const QString& table, Disk& disk);
    // Removes what is under the file's own name by then: the new bytes when
    // they were not put in place, the old ones once they were exchanged.
    ~Replacement();

    // False, with the system's reason, when no file can be made. Where the
    // file system allows it, the file has no name until it is put in place,
    // so that a save cut short leaves nothing behind.
    bool Open(QString& reason);
    QFileDevice& File();

    enum class Placed {
        Done,
        Gone,        // the table is not there: nothing was put in its place
        Unsupported, // the system cannot exchange files here: Put instead
        Refused,     // with the reason
        Changed,     // Put: the table changed while it was tried again
        Busy,        // Hold: another window's save holds the table
    };
    // Linux: opens the file the table's name leads to and locks it, before
    // it is looked at for the last time and put aside, so that no other
    // window's save replaces it meanwhile, nor its clean-up takes it for a
    // leftover once it is out. Where the system has no locks, it is held
    // open only. Elsewhere Done, holding nothing: a handle would keep
    // ReplaceFileW from replacing the table.
    Placed Hold(QString& reason);
    // Whether that is the file held.
    bool Holds(const FileStamp& file) const;
    // Linux: exchanges the new file and the table, so that the table's old
    // file is then under OldPath() and can be looked at; exchanging again
    // puts it back. Elsewhere Unsupported. After Hold.
    Placed Exchange(QString& reason);
    QString OldPath() const;
    // Leaves what is under the file's own name, another program's file that
    // could not be put back, under a name no clean-up takes; that name.
    QString Keep();
    // Linux: what the file held (Hold) holds now, read through the handle
    // that holds it; after Put, that is the table's old file, which another
    // program may have written in the moment before the rename. None where
    // nothing is held (Windows); false when it cannot be read, with the
    // reason.
    bool ReadHeld(std::optional<QByteArray>& bytes, QString& reason);
    // Writes the bytes to a new file beside the table, under a name no
    // clean-up takes: that name, or none with the reason.
    QString KeepBeside(const QByteArray& bytes, QString& reason) const;
    // Puts the new file in the table's place: a rename, or on Windows
    // ReplaceFileW, tried again for about a second while another program
    // holds the table open, and only while `unchanged` says the table still
    // holds what was looked at. After Hold: on Linux the old file is still
    // held then, for ReadHeld.
    Placed Put(QString& reason, const std::function<bool()>& unchanged);

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// Removes the files of Plovik's own name beside the table that saves cut
// short left there, where no running save holds them (on Windows, where
// none is that new).
void RemoveLeftovers(const QString& table, Disk& disk = RealDisk());
