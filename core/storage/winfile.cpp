/*
 * Turns Qt paths into native wide strings and reads a file's metadata through a handle that is
 * open just for the query.
 */
#include "winfile.h"

#include <QDir>

std::wstring Wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

std::optional<BY_HANDLE_FILE_INFORMATION> InfoOf(const QString& path)
{
    // Opened for no access at all, which no other program's sharing refuses.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    // Closed before the result is tested, so the failing return below leaves no handle open.
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return info;
}
