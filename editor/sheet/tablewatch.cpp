#include "tablewatch.h"

#include "core/storage/fileerror.h"

TableWatch::TableWatch(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TableWatch::ChangedOnDisk);
}

void TableWatch::WatchPath(const QString& path)
{
    // A replacing save, or another program's rename, puts a new file under
    // the name, and the system's watch stays with the old one.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!path.isEmpty())
        watcher_.addPath(path);
}

void TableWatch::Watch(const std::optional<TableFile>& table)
{
    told_.clear();
    WatchPath(table ? table->path : QString());
}

bool TableWatch::NewChange(TableFile& table, bool trustStamp)
{
    WatchPath(table.path);
    std::optional<TableFile> now;
    try {
        now = ChangeOnDisk(table, trustStamp);
    } catch (const FileError&) {
        return false;
    }
    if (!now || now->hash == told_)
        return false;
    told_ = now->hash;
    return true;
}
