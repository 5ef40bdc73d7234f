#pragma once

#include "core/storage/stamp.h"
#include "core/text/compare/columndifferences.h"
#include "core/text/compare/comparison.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class EntryModel;

// Names that tell files apart from the table on show, the first path, and
// from each other (see ShortNames): a path from the table's folder where
// it is near, else the fewest folders that differ.
QStringList TellApart(const QStringList& paths);
class QTextDocument;
class SheetDocument;

// The table on show compared with another file of its sheet, kept true as
// the table is edited: each edit compares again the entries it touched.
class TableComparison : public QObject {
    Q_OBJECT

public:
    // The other file read and compared with the table as its text stands;
    // none when it cannot be, and `reason` says why.
    // With `own`, the file is the table's own on disk, as another program
    // may have written it.
    static std::unique_ptr<TableComparison> Open(const QString& path, SheetDocument& document, QString& reason,
                                                 bool own = false);

    const QString& Path() const { return path_; }
    // Whether the other file is the table's own.
    bool Own() const { return own_; }
    // What the other file was when it was read.
    const std::optional<FileStamp>& Stamp() const { return stamp_; }
    // What it is called where the table on show is named too.
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const Comparison& Compared() const { return comparison_; }
    EntryKind Kind(int entry) const { return comparison_.Kind(entry); }
    // The values of the entry that differ from its match's.
    std::vector<ValueDifference> Differences(int entry, const QString& line) const;
    // The other table's entry as characters.
    QString ThereLine(int entry) const;
    // Which columns of each entry differ, and how many in each column.
    const ColumnDifferences& ByColumn() const { return byColumn_; }
    // While the rows follow an edit: those past it whose match it moved.
    const std::vector<int>& Pending() const { return pending_; }

signals:
    // An edit was compared, before the rows follow it: these entries there
    // are only there now, or no longer.
    void ThereChanged(const std::vector<int>& onlyThere, const std::vector<int>& matchedAgain);
    // ... and once they have: these rows may be compared otherwise, and
    // the counts may have changed.
    void RowsCompared(const std::vector<int>& rows);

private:
    TableComparison(Comparison comparison, QString path, const QTextDocument* text, EntryModel* entries);
    void AddAll();
    void Recount(int entry, const QString& line);
    // The table was scanned whole: every entry is compared anew.
    void Rescan();

    Comparison comparison_;
    ColumnDifferences byColumn_;
    QString path_;
    QString name_;
    bool own_ = false;
    std::optional<FileStamp> stamp_;
    const QTextDocument* text_;
    EntryModel* entries_;
    std::vector<int> pending_; // rows compared again, while the rows follow
};
