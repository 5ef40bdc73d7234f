/*
 * Finds out how a save may write a table, and keeps the table's owner on a new file. FactsOf asks
 * the file system, ChooseWay turns those facts into a way without touching the disk, and KeepOwner
 * works on a new file that is already open. On Windows only ChooseWay is built here.
 */
#include "saveway.h"

#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

SaveWay ChooseWay(const SaveFacts& facts)
{
    if (!facts.folderTakesFile || facts.links > 1 || !facts.ownerKept)
        return SaveWay::InPlace;
    return SaveWay::Replace;
}

#ifndef Q_OS_WIN

namespace {

bool InGroup(gid_t gid)
{
    if (gid == getegid())
        return true;
    // With size 0 getgroups only tells the count; if the second call then gives another count,
    // that is taken as no match.
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0 && getgroups(count, groups.data()) == count) {
        for (const gid_t g : groups) {
            if (g == gid)
                return true;
        }
    }
    return false;
}

} // namespace

SaveFacts FactsOf(const QString& path)
{
    // The target's own folder, links, owner and group: that is what a
    // replacement would be made beside and renamed over.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QByteArray file = QFile::encodeName(target.isEmpty() ? path : target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target.isEmpty() ? path : target).absolutePath());
    SaveFacts facts;
    facts.folderTakesFile = access(folder.constData(), W_OK | X_OK) == 0;
    struct stat st {};
    // When stat fails, as for a table not there yet, links stays 1 and ownerKept true, so the
    // folder alone decides.
    if (stat(file.constData(), &st) == 0) {
        facts.links = static_cast<long>(st.st_nlink);
        const bool root = geteuid() == 0;
        // Root may give a file to anyone; other users own what they make, and can hand it only to
        // a group they are in.
        facts.ownerKept = root || (st.st_uid == geteuid() && InGroup(st.st_gid));
    }
    return facts;
}

bool KeepOwner(int fd, const QString& table)
{
    struct stat want {};
    struct stat made {};
    if (stat(QFile::encodeName(table).constData(), &want) != 0 || fstat(fd, &made) != 0)
        return false;
    if (want.st_uid == made.st_uid && want.st_gid == made.st_gid)
        return true;
    return fchown(fd, want.st_uid, want.st_gid) == 0;
}

#endif
