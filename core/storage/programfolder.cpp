/*
 * Finds the folder the program was started from, and tells when a folder's path could not be
 * decoded.
 */
#include "programfolder.h"

#include <QDir>
#include <QFileInfo>

QString ProgramFolder(const QString& argv0, const QString& path, QChar separator, const QString& fallback)
{
    if (argv0.contains('/'))
        return QFileInfo(argv0).absolutePath();
    if (argv0.isEmpty())
        return fallback;
    // The first entry with an executable file of that name wins.
    for (const QString& entry : path.split(separator)) {
        // An empty entry is the working folder, as the shell takes it.
        const QFileInfo program(QDir(entry.isEmpty() ? QStringLiteral(".") : entry).filePath(argv0));
        if (program.isFile() && program.isExecutable())
            return program.absolutePath();
    }
    return fallback;
}

bool Unreadable(const QString& folder)
{
    // A folder really named with U+FFFD exists, so it is not reported.
    return folder.contains(QChar::ReplacementCharacter) && !QFileInfo(folder).isDir();
}
