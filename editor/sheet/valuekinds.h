#pragma once

#include "core/text/format/column.h"
#include "core/text/rules/columnkinds.h"
#include "core/text/tracking/follow.h"

#include <QObject>

#include <cstdint>
#include <string_view>
#include <vector>

class EntryModel;
class QTextDocument;

// What each value column of a document's table holds (see KindTally),
// learned from its entries' lines at each load in one pass and kept true
// as the text changes, with what is kept of every value (a byte) in file
// order, so that an edited line's old values are taken away without its
// old text. The marks read from it: a value unlike its column, and a line
// with fewer values than the sheet has columns.
class ValueKinds : public QObject {
    Q_OBJECT

public:
    ValueKinds(const QTextDocument* text, EntryModel* entries, Columns columns, QObject* parent = nullptr);

    int Columns() const { return kinds_.Columns(); }
    const KindTally& Column(int column) const { return kinds_.Column(column); }
    // Every column's kind as it is now, for reading many entries.
    std::vector<ValueKind> Kinds() const { return kinds_.Kinds(); }

    // Whether a value written into the column would be unlike it, as the
    // column is now.
    bool Unlike(int column, std::u16string_view value) const { return !kinds_.Column(column).Fits(value); }
    // Whether the entry's value of the column is unlike it; `kinds` as
    // Kinds() gives them.
    bool Unlike(int entry, int column, const std::vector<ValueKind>& kinds) const
    {
        const KeptValue value = Kept(entry, column);
        return value.Filled() && !Fits(kinds[static_cast<size_t>(column)], value.Kinds());
    }
    bool Unlike(int entry, int column) const { return kinds_.Unlike(column, Kept(entry, column)); }
    // The values the entry's line has, up to the columns.
    int Values(int entry) const;
    // Whether its line has fewer values than the sheet's columns.
    bool Short(int entry) const { return entry >= 0 && entry < Entries() && !kept_[Cell(entry, Columns() - 1)].Filled(); }
    // The entries known: while rows follow an edit, the entry model's may
    // still count those before it.
    int Entries() const { return Columns() > 0 ? static_cast<int>(kept_.size()) / Columns() : 0; }

    int64_t UnlikeCount() const { return kinds_.Unlike(); }
    int64_t ShortCount() const { return short_; }

signals:
    // The kinds or the counts may have changed; `kinds`: a column's kind
    // did, so any value of it may be marked otherwise now.
    void Changed(bool kinds);

private:
    size_t Cell(int entry, int column) const
    {
        return static_cast<size_t>(entry) * static_cast<size_t>(Columns()) + static_cast<size_t>(column);
    }
    // Nothing for an entry not known.
    KeptValue Kept(int entry, int column) const
    {
        const size_t cell = Cell(entry, column);
        return entry >= 0 && cell < kept_.size() ? kept_[cell] : KeptValue();
    }
    void Learn();
    void Follow(const RowChange& change, int header);
    // Entry k's line, read from line `line` of the text, added in place.
    void AddEntry(int entry, std::u16string_view line);
    void RemoveEntry(int entry);

    const QTextDocument* text_;
    EntryModel* entries_;
    ::Columns columns_;
    ColumnKinds kinds_;
    std::vector<KeptValue> kept_; // by entry, then column
    int64_t short_ = 0;
};
