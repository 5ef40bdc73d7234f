#include "saveway.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include "winfile.h"

#include <aclapi.h>
#else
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
    if (stat(file.constData(), &st) == 0) {
        facts.links = static_cast<long>(st.st_nlink);
        const bool root = geteuid() == 0;
        facts.ownerKept = root || (st.st_uid == geteuid() && InGroup(st.st_gid));
    }
    return facts;
}

#endif

#ifdef Q_OS_WIN

namespace {

// Whether this user may add a file to the folder, as its access list says:
// what access() tells on Linux.
bool MayAddFile(const QString& folder)
{
    PSECURITY_DESCRIPTOR security = nullptr;
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    if (GetNamedSecurityInfoW(Wide(folder).c_str(), SE_FILE_OBJECT, parts, nullptr, nullptr, nullptr, nullptr, &security)
        != ERROR_SUCCESS)
        return true; // nothing is known: replacing, which reports what fails
    bool may = true;
    HANDLE process = nullptr;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &process)
        && DuplicateToken(process, SecurityImpersonation, &token)) {
        GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
        DWORD wanted = FILE_ADD_FILE;
        MapGenericMask(&wanted, &mapping);
        PRIVILEGE_SET privileges{};
        DWORD size = sizeof(privileges);
        DWORD granted = 0;
        BOOL allowed = FALSE;
        if (AccessCheck(security, token, wanted, &mapping, &privileges, &size, &granted, &allowed))
            may = allowed != FALSE;
    }
    if (token)
        CloseHandle(token);
    if (process)
        CloseHandle(process);
    LocalFree(security);
    return may;
}

} // namespace

SaveFacts FactsOf(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString file = target.isEmpty() ? path : target;
    SaveFacts facts;
    facts.folderTakesFile = MayAddFile(QFileInfo(file).absolutePath());
    // QFileInfo has no link count; mod managers that deploy files as hard
    // links make a second name common.
    if (const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(file))
        facts.links = static_cast<long>(info->nNumberOfLinks);
    // ReplaceFileW gives the new file the replaced one's owner and access list.
    facts.ownerKept = true;
    return facts;
}

#endif
