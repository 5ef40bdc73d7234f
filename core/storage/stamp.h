#pragma once

#include <QString>

#include <optional>

// What tells one state of a file from another without reading it.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;  // only ever compared
    quint64 device = 0;
    quint64 id = 0;       // inode, or the file index on Windows
    bool operator==(const FileStamp&) const = default;
};

// None when nothing can be told of it.
std::optional<FileStamp> StampOf(const QString& path);
