#include "fileerror.h"

#include <QDir>

namespace {

std::string Native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

FileError Failed(const char* what, const QString& path, const QString& reason)
{
    return FileError(std::string(what) + ' ' + Native(path) + ": " + reason.toStdString());
}

std::string InPlace(const QString& table)
{
    return "Cannot save " + Native(table) + " in place: ";
}

} // namespace

FileError CannotOpen(const QString& path, const QString& reason)
{
    return Failed("Cannot open", path, reason);
}

FileError CannotRead(const QString& path, const QString& reason)
{
    return Failed("Cannot read", path, reason);
}

FileError CannotCreate(const QString& path, const QString& reason)
{
    return Failed("Cannot create", path, reason);
}

FileError CannotWrite(const QString& path, const QString& reason)
{
    return Failed("Cannot write", path, reason);
}

FileError UnwritableTable(const QString& path, const std::string& line)
{
    return FileError("Cannot write " + Native(path) + ": " + line + "; nothing was saved");
}

FileError NoCopyFolder(const QString& table, const QString& folder)
{
    return FileError(InPlace(table) + "cannot make the folder " + Native(folder)
                     + " for a copy of its old bytes; nothing was written");
}

FileError NoCopyFile(const QString& table, const QString& copy, const QString& reason)
{
    return FileError(InPlace(table) + "cannot create " + Native(copy) + " for a copy of its old bytes: "
                     + reason.toStdString() + "; nothing was written");
}

FileError CopyNotWritten(const QString& table, const QString& copy, const QString& reason)
{
    return FileError(InPlace(table) + "cannot write a copy of its old bytes to " + Native(copy) + ": "
                     + reason.toStdString() + "; nothing was written");
}

FileError WrittenBack(const QString& table, const QString& reason, const QString& copy)
{
    return FileError("Cannot write " + Native(table) + ": " + reason.toStdString()
                     + ". Its old bytes were written back, and a copy of them is in " + Native(copy));
}

FileError NotWrittenBack(const QString& table, const QString& reason, const QString& copy)
{
    return FileError("Cannot write " + Native(table) + ": " + reason.toStdString()
                     + ". Its old bytes could not be written back either: they are in " + Native(copy));
}

QString NewTextKeptIn(const QString& reason, const QString& file)
{
    return reason + "; the new text is in " + QDir::toNativeSeparators(file);
}
