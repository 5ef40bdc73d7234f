#pragma once

#include <QString>

#include <optional>

class QFileDevice;

// What tells one state of a file from another without reading it.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0; // only ever compared
    // The change time, also only compared: it moves with every write and
    // change of attributes, even when a program puts the modification time
    // back.
    qint64 changed = 0;
    quint64 device = 0;
    quint64 id = 0; // inode, or the file index on Windows
    bool operator==(const FileStamp&) const = default;

    // The same file, whatever it holds now.
    bool SameFile(const FileStamp& other) const { return device == other.device && id == other.id; }
    // The same file, of the same size and modification time, whatever its
    // change time says (which also moves with its rights or its names).
    bool SameSizeAndTime(const FileStamp& other) const
    {
        return SameFile(other) && size == other.size && modified == other.modified;
    }
};

// None when nothing can be told of it. Links are followed.
std::optional<FileStamp> StampOf(const QString& path);
// Of an open file.
std::optional<FileStamp> StampOf(const QFileDevice& file);
