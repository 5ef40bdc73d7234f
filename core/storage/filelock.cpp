/*
 * Tries a lock once and tells a holder apart from a lock that cannot be had, by errno.
 */
#include "filelock.h"

#include <QFileDevice>

#include <cerrno>

LockState Lock(const QFileDevice& file, bool exclusive, Disk& disk)
{
    if (file.handle() < 0)
        return LockState::None;
    if (disk.TryLock(file, exclusive))
        return LockState::Taken;
    return errno == EWOULDBLOCK ? LockState::Held : LockState::None;
}
