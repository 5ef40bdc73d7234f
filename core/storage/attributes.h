#pragma once

#include "disk.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QFileDevice;

// What a file carries besides its bytes, which a replacement must carry
// too: its owner and group, its full mode (setuid, setgid and sticky bits
// included), its ACL and its other extended attributes. (Windows:
// ReplaceFileW keeps them, and nothing is done here.)
class Attributes {
public:
    // Of the open table; none, with the reason, when they cannot be read.
    // Its extended attributes are read through the disk; those this user
    // cannot list (trusted.* for anyone but root) are not among them.
    static std::optional<Attributes> Of(const QFileDevice& table, QString& reason, Disk& disk);

    // Gives them to the open new file, in an order that keeps each: the
    // owner first (which clears setuid and setgid), then the extended
    // attributes (setting an ACL rewrites the permission bits), the mode
    // last, and then checks. Attributes the new file got from its folder
    // (a default ACL) and the table has not are taken off. False, with
    // the reason, when one cannot be given.
    bool GiveTo(QFileDevice& file, QString& reason, Disk& disk) const;

    // Its mode bits (0600 where there are none).
    unsigned Mode() const { return mode_; }

    // The mode, to set again after the table was written in place: a write
    // by another user than its owner clears setuid and setgid.
    void RestoreMode(QFileDevice& table) const;

private:
    unsigned uid_ = 0;
    unsigned gid_ = 0;
    unsigned mode_ = 0600;
    std::vector<std::pair<std::string, std::string>> extended_; // name, value
    QString unreadable_;                                        // why an attribute could not be read, and so cannot be kept
};
