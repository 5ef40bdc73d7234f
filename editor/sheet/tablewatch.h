#pragma once

#include "core/storage/tablefile.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>

#include <optional>

// Another program's changes to the current sheet's table: the system tells
// of writes to it, and a look can be asked for at any time (when the window
// is active again). Each change is told once.
class TableWatch : public QObject {
    Q_OBJECT

public:
    explicit TableWatch(QObject* parent = nullptr);

    // After a load or a save: watches this table, or none, and what it
    // holds now is no change.
    void Watch(const std::optional<TableFile>& table);
    // Whether the table holds bytes it did not hold when it was read or
    // last saved, that were not told of before. A table that cannot be read
    // now tells nothing: Save will say why, if it comes to that.
    bool NewChange(TableFile& table, bool trustStamp);

signals:
    // The system says the table was written to or renamed over.
    void ChangedOnDisk();

private:
    void WatchPath(const QString& path);

    QFileSystemWatcher watcher_;
    QByteArray told_; // the hash of the bytes last told of
};
