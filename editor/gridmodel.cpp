/*
 * Presents the page's entries as a table whose cells are cut from the document's lines on demand.
 * Unsorted, a row number is an entry number; sorted, order_ maps each row to its entry, and
 * EntryOf and RowOf translate between the two. Signals of the entry list are turned into this
 * model's own row changes, with order_ renumbered as entries come and go. The last line read and
 * the change flags of each line are cached, so whatever alters text, numbering or marks has to
 * drop them.
 */
#include "gridmodel.h"

#include "changemarks.h"
#include "chars.h"
#include "entrylist.h"
#include "entrymodel.h"
#include "gridsort.h"
#include "messages.h"
#include "sheetpage.h"

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Entries removed from a sorted grid row by row; more are shown anew.
constexpr int FewRows = 64;

// The mark of a value changed since the table was last loaded or saved:
// another than the fields' for values not yet applied.
const QColor ChangedTint(214, 232, 255);

} // namespace

GridModel::GridModel(const SheetPage& page, ChangeMarks& marks, QObject* parent)
    : QAbstractTableModel(parent),
      page_(page),
      entries_(page.Entries().Model()),
      doc_(page.Memo()->document()),
      marks_(marks)
{
    // Column 0 is field 1, the name; the page's fields follow, so column c has its caption at
    // columns[c - 1].
    fields_.push_back(1);
    for (const int field : page.FieldNumbers())
        fields_.push_back(field);
    Mirror();
    // An edit can alter a line or shift those after it, and marked_ is keyed by line number, so
    // both caches go.
    connect(doc_, &QTextDocument::contentsChange, this, [this] {
        marked_.clear();
        cachedEntry_ = -1;
    });
}

// The rows follow the entry list's, as it follows the text: in the file's
// order one for one, and sorted by moving row numbers.
void GridModel::Mirror()
{
    // moving_ stays true from the announcement of a change until the grid's rows agree with the
    // entries again.
    connect(entries_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        moving_ = true;
        beginResetModel();
    });
    connect(entries_, &QAbstractItemModel::modelReset, this, [this] {
        // A reset drops the sort, since the old order's entry numbers mean nothing in the new
        // list.
        order_.clear();
        sortColumn_ = -1;
        marked_.clear();
        cachedEntry_ = -1;
        endResetModel();
        moving_ = false;
    });
    connect(entries_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        cachedEntry_ = -1;
        moving_ = true;
        if (sortColumn_ < 0) {
            // Unsorted, rowCount() reads the entry list directly, so the removal must be announced
            // before the list changes and ended after it.
            beginRemoveRows({}, first, last);
            return;
        }
        // Many, one by one, would cost each the whole order: the grid is
        // shown anew, in the same order, without them.
        if (last - first + 1 > FewRows) {
            // order_ keeps its old content until rowsRemoved. A removal of 64 entries still goes
            // row by row; 65 take this way.
            resetting_ = true;
            beginResetModel();
            return;
        }
        // The rows of those entries, wherever the sort put them, last first.
        for (int row = static_cast<int>(order_.size()) - 1; row >= 0; --row) {
            // Going backwards, an erase shifts only rows already visited. The entries left in
            // order_ keep their old numbers until rowsRemoved.
            const int entry = order_[static_cast<size_t>(row)];
            if (entry < first || entry > last)
                continue;
            beginRemoveRows({}, row, row);
            order_.erase(order_.begin() + row);
            endRemoveRows();
        }
    });
    connect(entries_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (sortColumn_ < 0) {
            endRemoveRows();
        } else {
            // The removed entries must go before the renumbering: with 0 to 99 removed, entry 120
            // becomes 20 and would otherwise be erased too.
            if (resetting_)
                std::erase_if(order_, [&](int entry) { return entry >= first && entry <= last; });
            // Closes the gap in the numbers: with entries 3 to 5 removed, an order of 7, 2 becomes
            // 4, 2.
            for (int& entry : order_) {
                if (entry > last)
                    entry -= last - first + 1;
            }
            if (resetting_) {
                resetting_ = false;
                endResetModel();
            }
        }
        moving_ = false;
    });
    connect(entries_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        cachedEntry_ = -1;
        moving_ = true;
        if (sortColumn_ < 0)
            beginInsertRows({}, first, last);
    });
    connect(entries_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (sortColumn_ < 0) {
            endInsertRows();
            moving_ = false;
            return;
        }
        // Sorted: the rows stay where they are, and the new ones go to the end.
        for (int& entry : order_) {
            if (entry >= first)
                entry += last - first + 1;
        }
        const int end = static_cast<int>(order_.size());
        // Announcing this after the entry list has grown is sound, because the sorted rowCount()
        // is the size of order_, still unchanged here.
        beginInsertRows({}, end, end + last - first);
        for (int entry = first; entry <= last; ++entry)
            order_.push_back(entry);
        endInsertRows();
        moving_ = false;
    });
    connect(entries_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        cachedEntry_ = -1;
        // Neighbouring entries are neighbouring rows only when unsorted; sorted, they may be
        // scattered, so the whole grid is reported. The sort itself is not redone.
        if (sortColumn_ < 0)
            emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
        else if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Sorted, the rows are those of the order, which follows the entries'
    // after they have changed.
    return sortColumn_ < 0 ? entries_->rowCount() : static_cast<int>(order_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

// Gives -1 for a row out of range, which data() answers with an empty value.
int GridModel::EntryOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return sortColumn_ < 0 ? row : order_[static_cast<size_t>(row)];
}

// Sorted, this searches order_ from the start, so its cost grows with the table; an entry not
// found gives -1.
int GridModel::RowOf(int entry) const
{
    if (sortColumn_ < 0)
        return entry >= 0 && entry < rowCount() ? entry : -1;
    const auto found = std::find(order_.begin(), order_.end(), entry);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
}

// -1 in cachedEntry_ means nothing is cached. Callers pass valid entries, so it never matches one.
QString GridModel::LineOf(int entry) const
{
    // A row is painted a cell at a time: its line is fetched once.
    if (entry != cachedEntry_) {
        cachedLine_ = doc_->findBlockByNumber(entries_->LineOf(entry)).text();
        cachedEntry_ = entry;
    }
    return cachedLine_;
}

QString GridModel::CellOf(const QString& line, int column) const
{
    // The name skip applies to column 0 alone.
    return FieldOfLine(line, fields_[static_cast<size_t>(column)], column == 0 ? page_.Settings().nameSkip : 0);
}

bool GridModel::Marked(int entry, int column) const
{
    const int line = entries_->LineOf(entry);
    auto found = marked_.find(line);
    if (found == marked_.end()) {
        const int origin = page_.Entries().Origins().Of(line);
        // The flags of all columns are worked out together, one per item of fields_, so the row's
        // other cells and roles find them ready.
        found = marked_.emplace(line, marks_.Changed(origin, LineOf(entry), fields_, page_.Settings().nameSkip)).first;
    }
    return found->second[static_cast<size_t>(column)];
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int entry = EntryOf(index.row());
    if (!index.isValid() || entry < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellOf(LineOf(entry), index.column());
    case Qt::BackgroundRole:
        return Marked(entry, index.column()) ? QVariant(ChangedTint) : QVariant();
    case Qt::FontRole:
        if (Marked(entry, index.column())) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::AccessibleDescriptionRole:
        return Marked(entry, index.column()) ? Messages::ChangedCell() : QString();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (section == 0)
            return Messages::NameColumn(page_.Settings().comboCaption);
        return QString::fromLatin1(page_.Settings().columns[static_cast<size_t>(section - 1)].caption);
    }
    if (role == Qt::ToolTipRole)
        return Messages::FieldTip(fields_[static_cast<size_t>(section)]);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Names can be selected but not edited in the grid.
    return index.column() == 0 ? shown : shown | Qt::ItemIsEditable;
}

// A negative column goes back to the file's order, leaving order_ empty. Selections and other
// persistent indexes stay with their entries, not with their row numbers.
void GridModel::Sort(int column, bool descending)
{
    moving_ = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The entries must be noted while the old order still stands, as EntryOf reads it. If row 0
    // showed entry 7 and entry 7 sorts to row 3, an index on row 0 moves to row 3.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    for (const QModelIndex& index : before)
        entries.push_back(EntryOf(index.row()));

    sortColumn_ = column;
    descending_ = descending;
    order_.clear();
    if (column >= 0) {
        // The column read in the file's order, a line after the other.
        const int rows = entries_->rowCount();
        std::vector<SortKey> keys;
        keys.reserve(static_cast<size_t>(rows));
        QTextBlock block = doc_->findBlockByNumber(entries_->LineOf(0));
        // Stepping to the next block saves a lookup per entry, and relies on the entries standing
        // on consecutive lines.
        for (int entry = 0; entry < rows; ++entry, block = block.next()) {
            const QString cell = CellOf(block.text(), column);
            const std::optional<std::string> bytes = Bytes(cell);
            // A cell for which Bytes gives no result is keyed by its UTF-8 text instead, so that
            // each entry has a key and positions in keys stay entry numbers.
            keys.push_back(KeyOf(bytes ? *bytes : cell.toStdString()));
        }
        order_ = SortedRows(keys, descending);
    }
    QModelIndexList after;
    for (size_t i = 0; i < entries.size(); ++i)
        after.append(entries[i] < 0 ? QModelIndex() : index(RowOf(entries[i]), before[static_cast<qsizetype>(i)].column()));
    changePersistentIndexList(before, after);
    cachedEntry_ = -1;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    moving_ = false;
}

// Looks for a name beginning with the text, case ignored, from row `from` onwards and then round
// from the top. The starting row itself can match; -1 means none does.
int GridModel::FindName(const QString& start, int from) const
{
    const int rows = rowCount();
    const auto matches = [&](const QString& line) { return CellOf(line, 0).startsWith(start, Qt::CaseInsensitive); };
    if (sortColumn_ >= 0) {
        for (int i = 0; i < rows; ++i) {
            // From row 3 of 5 the rows tried are 3, 4, 0, 1, 2. With no rows the loop never runs,
            // so there is no division by zero.
            const int row = (from + i) % rows;
            if (matches(LineOf(EntryOf(row))))
                return row;
        }
        return -1;
    }
    // In the file's order the lines are read one after the other.
    for (const auto& [begin, end] : {std::pair{from, rows}, std::pair{0, from}}) {
        if (begin >= end)
            continue;
        QTextBlock block = doc_->findBlockByNumber(entries_->LineOf(begin));
        for (int row = begin; row < end; ++row, block = block.next()) {
            if (matches(block.text()))
                return row;
        }
    }
    return -1;
}

void GridModel::MarksChanged()
{
    // Flags can change without an edit of the text, so contentsChange alone would leave old ones
    // cached.
    marked_.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
