#pragma once

#include <QString>

// The folder the tables are looked for in: the folder of the path the
// program was started by, so that a link to one installed copy, put in a
// game folder, works there. That is argv[0] when it holds a slash, and
// otherwise the entry of the PATH (a list with the separator given) where
// a program of that name is; `fallback` when neither tells.
QString ProgramFolder(const QString& argv0, const QString& path, QChar separator, const QString& fallback);

// Whether the folder's path held bytes that are not UTF-8, which Qt cannot
// name: they came out as U+FFFD, and no folder of that name is there.
bool Unreadable(const QString& folder);
