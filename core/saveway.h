#pragma once

#include <QString>

#include <optional>

// What the file system says about a table, before anything is written.
struct SaveFacts {
    bool folderTakesFile = true; // a new file can be made beside the table
    long links = 1;              // names the table has
    bool ownerKept = true;       // a file made anew could get the table's owner and group
};

enum class SaveWay {
    Replace, // written beside the table, then renamed over it
    InPlace, // written over the table itself, with a copy of its old bytes kept meanwhile
};

// Replacing unless it is impossible, or would part the table from its other
// names or change its owner; as careful editors decide it.
SaveWay ChooseWay(const SaveFacts& facts);

// Of the file a path names, its links followed.
SaveFacts FactsOf(const QString& path);

// What tells one state of a file from another without reading it.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;  // nanoseconds
    quint64 device = 0;
    quint64 id = 0;       // inode, or the file index on Windows
    bool operator==(const FileStamp&) const = default;
};

// None when nothing can be told of it.
std::optional<FileStamp> StampOf(const QString& path);

// Gives the open new file `fd` the owner and group of `table`, where they
// differ; false when that cannot be done.
bool KeepOwner(int fd, const QString& table);
