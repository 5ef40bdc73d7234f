#pragma once

#include <QString>

#include <optional>

class QFileDevice;

// What tells one state of a file from another without reading it.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0; // only ever compared
    quint64 device = 0;
    quint64 id = 0; // inode, or the file index on Windows
    bool operator==(const FileStamp&) const = default;

    // The same file, whatever it holds now.
    bool SameFile(const FileStamp& other) const { return device == other.device && id == other.id; }
};

// None when nothing can be told of it. Links are followed.
std::optional<FileStamp> StampOf(const QString& path);
// Of an open file.
std::optional<FileStamp> StampOf(const QFileDevice& file);
