#pragma once

class QFileDevice;

// Advisory locks on open files, so that one window of Plovik sees what
// another one's running save still holds. A lock lasts until the file is
// closed. False when another holder has it, or the system has no locks.
bool Lock(const QFileDevice& file, bool exclusive);
