#pragma once

// Windows only: what the saving code asks of a file there.

#include <QString>

#include <optional>
#include <string>

#include <windows.h>

// A path as Windows' own functions take it.
std::wstring Wide(const QString& path);

// What the file system keeps of a file: size, time, volume, file index and
// links. None when it cannot be opened at all.
std::optional<BY_HANDLE_FILE_INFORMATION> InfoOf(const QString& path);
