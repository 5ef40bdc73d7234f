#pragma once

#include <gtest/gtest.h>

// What a test may need that only some systems give. Missing(need) is why this
// one cannot, for the skip message, or null where it can.
enum class Needs {
    Fifo,          // mkfifo
    SymbolicLink,  // symlink() for any user
    FileSizeLimit, // setrlimit(RLIMIT_FSIZE), see FileSizeLimit
    ReadDenial,    // permission bits that keep this user from reading a file
    Owners,        // files of other owners, and a child process as another user
    CaseNames,     // names in one folder that differ only in letter case
    SharingLocks,  // a file another program holds open cannot be replaced
    Exchange,      // renameat2's exchange of two files, and the renames a save makes through the seam
    FileLocks,     // advisory locks that tell two windows' saves of one table of each other
    Xattrs,        // extended attributes and ACLs on the test's files
    Fork,          // a child process that a test ends midway, as a kill would
    SmallTmpfs,    // a file system of a few pages mounted for the test (SmallTmpfs): root, where the system lets it
};
const char* Missing(Needs need);

// Skips the rest of the test, saying why, where the system lacks the need.
// Calls that only POSIX has stay behind #ifndef _WIN32 after it.
#define SKIP_WITHOUT(need)                                                                                                  \
    if (const char* missing = Missing(need))                                                                                \
    GTEST_SKIP() << missing
