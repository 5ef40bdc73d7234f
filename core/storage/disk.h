#pragma once

#include <QString>

class QFileDevice;

// The writes a save makes to an open file, one place for each, so that
// tests can make any of them fail the way a full disk would.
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
};

Disk& RealDisk();

// The system's reason for the last failure on the file.
QString FailureOf(const QFileDevice& file);
