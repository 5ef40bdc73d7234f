/*
 * Tells why this system cannot give what a test needs, or null where it can. On Windows each need
 * has a fixed answer; elsewhere a few depend on the user or are tried out, and the rest count as
 * given. The two trials touch the file system, so each runs once in the process and its answer is
 * kept.
 */
#include "needs.h"

#ifndef _WIN32
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

// Whether the temporary folder's file system takes user attributes (tmpfs
// only from Linux 6.6) and ACLs.
const char* XattrsMissing()
{
    // The static runs the trial at the first call only. The reasons are string literals, so the
    // pointer stays valid after the lambda ends.
    static const char* missing = [] {
        QTemporaryDir dir;
        const QByteArray file = QFile::encodeName(QDir(dir.path()).filePath("x"));
        // Leaves an empty file to set the attribute on; the temporary QFile closes at the end of
        // the statement.
        QFile(QString::fromLocal8Bit(file)).open(QIODevice::WriteOnly);
        if (setxattr(file.constData(), "user.plovik", "1", 1, 0) != 0)
            return "the temporary folder's file system takes no user attributes (tmpfs before Linux 6.6)";
        return static_cast<const char*>(nullptr);
    }();
    return missing;
}

// Whether a tmpfs can be mounted here: root alone may, and a container may
// keep even root from it.
const char* MountMissing()
{
    static const char* missing = [] {
        // Asked first, so that an ordinary user reads the real reason and no mount is tried.
        if (geteuid() != 0)
            return "only root mounts a file system";
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path());
        if (mount("plovik-test", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0)
            return "this system lets no tmpfs be mounted here";
        // Must come before the lambda ends, when the QTemporaryDir removes its folder; a folder
        // still mounted on could not be removed.
        umount2(path.constData(), MNT_DETACH);
        return static_cast<const char*>(nullptr);
    }();
    return missing;
}
#endif

const char* Missing(Needs need)
{
#ifdef _WIN32
    switch (need) {
    case Needs::Fifo:
        return "Windows has no FIFOs";
    case Needs::SymbolicLink:
        return "on Windows only an administrator or developer mode makes symbolic links";
    case Needs::FileSizeLimit:
        return "Windows has no file-size limit (setrlimit) to make a write fail";
    case Needs::ReadDenial:
        return "Windows has no permission bits (chmod) that deny reading";
    case Needs::Owners:
        return "Windows keeps owners in access lists, which ReplaceFileW keeps and Wine does not enforce";
    case Needs::CaseNames:
        return "a Windows folder holds one name whatever its letter case";
    case Needs::SharingLocks:
        // The one need that Windows meets and the other branch refuses.
        return nullptr;
    case Needs::Exchange:
        return "Windows replaces a table with ReplaceFileW, which has no exchange";
    case Needs::FileLocks:
        return "Windows' locks would refuse the save's own reading back, and a table held open is not replaced:"
               " saves take none";
    case Needs::Xattrs:
        return "Windows keeps these in access lists, which ReplaceFileW keeps";
    case Needs::Fork:
        return "Windows has no fork, to run a save in a child and end it midway";
    case Needs::SmallTmpfs:
        return "Windows mounts no tmpfs";
    }
    // Reached only by a value that no case names, as an enumerator added without its own case
    // would be.
    return "not on Windows";
#else
    // Permission bits do not keep root from reading, so the denial would not happen.
    if (need == Needs::ReadDenial && geteuid() == 0)
        return "root reads any file";
    if (need == Needs::SharingLocks)
        return "Linux replaces a file that another program holds open";
    if (need == Needs::Xattrs)
        return XattrsMissing();
    if (need == Needs::SmallTmpfs)
        return MountMissing();
    return nullptr;
#endif
}
