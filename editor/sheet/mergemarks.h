#pragma once

#include "core/text/compare/columndifferences.h"
#include "core/text/compare/threeway.h"

#include <QObject>
#include <QString>

#include <vector>

class EntryModel;
class QTextDocument;
class TableComparison;

// The table on show against another and the table both were made from,
// three ways, kept true edit by edit: which values of each entry changed
// there only, here only, or on both sides to different values, counted
// column by column, so that the grid's marks, the status line's counts and
// the move to the next conflict read no lines. Values that read as the same
// number are the same value on every side.
class MergeMarks : public QObject {
    Q_OBJECT

public:
    // Both comparisons follow the same edits, and before this does.
    MergeMarks(const TableComparison& theirs, const TableComparison& base, const QTextDocument* text, EntryModel* entries);

    const ThreeWay& Three() const { return three_; }
    // The entry, three ways; its line is read where the plain comparisons
    // do not tell.
    EntryMerge Entry(int entry) const;
    const ColumnDifferences& There() const { return there_; }
    const ColumnDifferences& Here() const { return here_; }
    const ColumnDifferences& Conflicts() const { return conflicts_; }
    // Values in conflict, in every column.
    int ConflictCount() const;
    int ChangedThereCount() const;
    int ChangedHereCount() const;

signals:
    // Entries whose marks may have changed though their lines did not.
    void RowsMerged(const std::vector<int>& rows);

private:
    void AddAll();
    void Recount(int entry, int header);

    const TableComparison& theirs_;
    const TableComparison& base_;
    ThreeWay three_;
    const QTextDocument* text_;
    EntryModel* entries_;
    ColumnDifferences there_, here_, conflicts_;
    std::vector<int> pending_;
};
