/*
 * Keeps a flat array of one slot per entry and column beside the column tallies, so that a changed
 * row can be taken out of the tallies from its slots alone. A whole rescan by the entry model
 * rebuilds both; an edit the rows are following takes out, resizes and adds just the rows it
 * touched. Both paths end in Changed, which tells the marks whether to look again at whole
 * columns.
 */
#include "valuekinds.h"

#include "chars.h"
#include "entrymodel.h"

#include <QTextBlock>
#include <QTextDocument>

ValueKinds::ValueKinds(const QTextDocument* text, EntryModel* entries, ::Columns columns, QObject* parent)
    : QObject(parent),
      text_(text),
      entries_(entries),
      columns_(columns),
      kinds_(columns)
{
    connect(entries_, &EntryModel::Rescanned, this, &ValueKinds::Learn);
    connect(entries_, &EntryModel::Following, this, &ValueKinds::Follow);
}

int ValueKinds::Values(int entry) const
{
    int values = 0;
    while (values < Columns() && Kept(entry, values).Filled())
        ++values;
    return values;
}

void ValueKinds::AddEntry(int entry, std::u16string_view line)
{
    // The row's slots must already exist in the array: Add is handed a pointer to the first of
    // them.
    if (kinds_.Add(line, &kept_[Cell(entry, 0)]) < Columns())
        ++short_;
}

void ValueKinds::RemoveEntry(int entry)
{
    if (Short(entry))
        --short_;
    kinds_.Remove(&kept_[Cell(entry, 0)]);
}

void ValueKinds::Learn()
{
    kinds_ = ColumnKinds(columns_);
    short_ = 0;
    const int rows = entries_->rowCount();
    kept_.assign(static_cast<size_t>(rows) * static_cast<size_t>(Columns()), KeptValue());
    if (rows > 0 && Columns() > 0) {
        QTextBlock block = text_->findBlockByNumber(entries_->LineOf(0));
        for (int entry = 0; entry < rows; ++entry, block = block.next())
            AddEntry(entry, View(block.text()));
    }
    emit Changed(true);
}

void ValueKinds::Follow(const RowChange& change, int header)
{
    if (Columns() == 0)
        return;
    const std::vector<ValueKind> before = Kinds();
    // Taken out while the slots still stand at their old places; resizing first would put other
    // rows there.
    for (int entry = change.from; entry < change.from + change.removed; ++entry)
        RemoveEntry(entry);
    // Rows changed in place keep their places: nothing moves for a cell
    // edit, however long the table.
    const auto width = static_cast<std::ptrdiff_t>(Columns());
    // With 4 columns, one row at 5 replaced by three gives (5 + 1) * 4 = 24: eight slots go in
    // there, and row 5 is overwritten in place.
    const auto kept = kept_.begin() + (change.from + std::min(change.removed, change.inserted)) * width;
    if (change.inserted > change.removed)
        kept_.insert(kept, static_cast<size_t>((change.inserted - change.removed) * width), KeptValue());
    else if (change.removed > change.inserted)
        kept_.erase(kept, kept + (change.removed - change.inserted) * width);
    if (change.inserted > 0) {
        QTextBlock block = text_->findBlockByNumber(header + change.from);
        for (int entry = change.from; entry < change.from + change.inserted; ++entry, block = block.next())
            AddEntry(entry, View(block.text()));
    }
    emit Changed(Kinds() != before);
}
