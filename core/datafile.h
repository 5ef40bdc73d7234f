#pragma once

#include "sheettext.h"

#include <QString>

#include <optional>
#include <string>

// The program folder's file first, then the one in its data folder. Only a
// regular file counts (links are followed); checked anew on every call.
std::optional<QString> Locate(const QString& programDir, const std::string& fileName);

// Reads the located file into the text. False when no file was found, and
// the text is then left as it was. Throws FileError when it cannot be read.
bool LoadSheet(SheetText& text, const QString& programDir, const std::string& fileName);

// Replaces the located file with the whole text, or leaves it untouched when
// anything fails (FileError). False, and nothing written, when no file was found.
bool SaveSheet(const SheetText& text, const QString& programDir, const std::string& fileName);
