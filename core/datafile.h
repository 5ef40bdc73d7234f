#pragma once

#include "sheettext.h"

#include <QString>

#include <optional>
#include <string>

// The program folder's file first, then the one in its data folder. Only a
// regular file counts (links are followed); checked anew on every call.
std::optional<QString> Locate(const QString& programDir, const std::string& fileName);

// Reads the located file into the text and gives its path. None when no file
// was found, and the text is then left as it was. Throws FileError when it
// cannot be read.
std::optional<QString> LoadSheet(SheetText& text, const QString& programDir, const std::string& fileName);

// Replaces the file the text was read from with the whole text, or leaves it
// untouched when anything fails (FileError). False, and nothing written, when
// that path no longer holds a regular file: another copy found by Locate is
// never written over with this one's text.
bool SaveSheet(const SheetText& text, const QString& readFrom);
