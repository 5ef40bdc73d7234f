#include "filelock.h"

#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>

#include <cerrno>
#endif

LockState Lock(const QFileDevice& file, bool exclusive)
{
    if (file.handle() < 0)
        return LockState::None;
#ifdef Q_OS_WIN
    // A byte-range lock over everything; other programs' reads of a locked
    // range fail, which only Plovik's own copies ever get.
    OVERLAPPED from{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())), flags, 0, MAXDWORD, MAXDWORD, &from))
        return LockState::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? LockState::Held : LockState::None;
#else
    if (flock(file.handle(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return LockState::Taken;
    return errno == EWOULDBLOCK ? LockState::Held : LockState::None;
#endif
}
