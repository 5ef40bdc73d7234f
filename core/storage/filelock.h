#pragma once

#include "disk.h"

class QFileDevice;

// Advisory locks on open files, so that one window of Plovik sees what
// another one's running save still holds. A lock lasts until the file is
// closed. Where the system has no locks (some network and FUSE folders),
// or a lock fails for another reason than a holder, nobody can be told
// apart from a holder, so each caller says what that means for it.
enum class LockState { Taken, Held, None };
LockState Lock(const QFileDevice& file, bool exclusive, Disk& disk = RealDisk());
