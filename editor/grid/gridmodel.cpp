/*
 * Answers a view's questions about a cell by reading the entry's line out of the text document at
 * that moment; no cell is stored and nothing is written from here. data() leads to Cell, Marked,
 * Unlike and DiffTips, which keep their last results in mutable caches: one line, one entry's
 * tips, and the change marks by line. An edit makes those stale, so they are dropped before views
 * are told to ask again. Row signals of the entry model are passed on in matching begin and end
 * pairs, and FollowComparison ties in the comparison or merge that is open, if there is one.
 */
#include "gridmodel.h"

#include "core/text/format/records.h"
#include "editor/sheet/changemarks.h"
#include "editor/sheet/chars.h"
#include "editor/sheet/entryindex.h"
#include "editor/sheet/entrymodel.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/mergemarks.h"
#include "editor/sheet/tablecomparison.h"
#include "editor/sheet/valuekinds.h"
#include "editor/window/messages.h"
#include "sheets/catalogue.h"

#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

GridModel::GridModel(SheetDocument& document, QObject* parent)
    : QAbstractTableModel(parent),
      document_(document),
      sheet_(document.SheetSettings()),
      index_(document.Index()),
      entries_(document.Index().Model()),
      doc_(document.Text()),
      marks_(document.Marks()),
      kinds_(document.Kinds())
{
    // Field 1 is the name, so grid column 0 reads field 1 and grid column c reads the field of
    // sheet column c - 1. The columns are taken once, here: fields_ sets columnCount for the
    // model's whole life.
    fields_.push_back(1);
    for (const Column& column : sheet_.columns)
        fields_.push_back(column.field);
    MirrorRows();
    // Marks and cached lines are both read from the text, so an edit that leaves the rows as they
    // are must drop them too.
    connect(doc_, &QTextDocument::contentsChange, this, [this] {
        marked_.clear();
        Forget();
    });
    connect(&document_, &SheetDocument::ComparisonChanged, this, &GridModel::FollowComparison);
    // A column that holds another kind now marks its values otherwise: the
    // rows edited are told by the entry model.
    // While the rows are read anew, their reset tells them all.
    connect(&kinds_, &ValueKinds::Changed, this, [this](bool kinds) {
        // The check for rows keeps index(rowCount() - 1, 0) from being asked of an empty table,
        // where it would be invalid. Only UnlikeRole is named, so that views need not take the
        // text for changed.
        if (kinds && !resetting_ && rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {UnlikeRole});
        emit ProblemsChanged();
    });
    // A comparison may have been open before this model was made; its signal is past, so it is
    // followed by hand.
    if (Comparison())
        FollowComparison();
}

const TableComparison* GridModel::Comparison() const
{
    return document_.Comparison();
}

const MergeMarks* GridModel::Merge() const
{
    return document_.Merge();
}

const TableComparison* GridModel::Base() const
{
    return document_.Base();
}

GridModel::~GridModel() = default;

// Sets both cached entries to -1, which is no row, so the next question reads afresh. The change
// marks are not dropped here: they are kept by line, and the handlers that need it clear marked_
// themselves.
void GridModel::Forget() const
{
    cachedEntry_ = -1;
    diffEntry_ = -1;
}

// The rows are the entry list's, one for one, as it follows the text.
void GridModel::MirrorRows()
{
    connect(entries_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Set before the reset begins, so that a change of kinds arriving in the middle of it
        // sends no dataChanged for rows that are not settled.
        resetting_ = true;
        beginResetModel();
    });
    connect(entries_, &QAbstractItemModel::modelReset, this, [this] {
        // The caches go before endResetModel, since views ask for cells as soon as that is called.
        marked_.clear();
        Forget();
        // The comparison, if any, has compared the rows anew.
        resetting_ = false;
        endResetModel();
        if (Comparison())
            emit CountsChanged();
    });
    // Entry numbers shift when rows go or come, so a line cached under number 7 may soon belong to
    // another entry. It is dropped before the change is announced.
    connect(entries_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        Forget();
        beginRemoveRows({}, first, last);
    });
    connect(entries_, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(entries_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        Forget();
        beginInsertRows({}, first, last);
    });
    connect(entries_, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(entries_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // Told before the text's own signal reaches this model: what is
        // asked on the news must not read the marks of the lines before.
        marked_.clear();
        Forget();
        // An entry is one line, and an edit to it can move any of its cells: the whole width of
        // the row is told, whatever columns the entry model named.
        emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
    });
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries_->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QString GridModel::LineOf(int entry) const
{
    // A row is painted a cell at a time: its line is fetched once.
    if (entry != cachedEntry_) {
        cachedLine_ = doc_->findBlockByNumber(entries_->LineOf(entry)).text();
        cachedEntry_ = entry;
    }
    return cachedLine_;
}

// Only the name takes nameSkip; values are read with a skip of 0. Each reader of a cell here keeps
// to this, so that search, sort and display see the same text.
QString GridModel::CellOf(const QString& line, int column) const
{
    return FieldOfLine(line, fields_[static_cast<size_t>(column)], column == 0 ? sheet_.nameSkip : 0);
}

QString GridModel::Cell(int entry, int column) const
{
    return CellOf(LineOf(entry), column);
}

// Finds the first entry's block by number and then steps from block to block, which spares a
// lookup for each entry. This rests on the entries standing on consecutive lines. The callback
// gets the cells in entry order, so its nth call is for entry n, as GridProxy's sort keys need.
void GridModel::ReadColumn(int column, const std::function<void(const QString&)>& cell) const
{
    const int rows = rowCount();
    QTextBlock block = doc_->findBlockByNumber(entries_->LineOf(0));
    for (int entry = 0; entry < rows; ++entry, block = block.next())
        cell(CellOf(block.text(), column));
}

bool GridModel::NameStarts(int entry, const QString& start) const
{
    return Cell(entry, 0).startsWith(start, Qt::CaseInsensitive);
}

// Searches two stretches, from `from` to the end and then from the top to `from`: with 5 rows and
// from 3, entries 3, 4, 0, 1, 2. `from` must lie between 0 and the row count, as the second
// stretch runs up to it unchecked.
int GridModel::FindName(const QString& start, int from) const
{
    // The lines are read one after the other.
    const int rows = rowCount();
    for (const auto& [begin, end] : {std::pair{from, rows}, std::pair{0, from}}) {
        if (begin >= end)
            continue;
        QTextBlock block = doc_->findBlockByNumber(entries_->LineOf(begin));
        for (int entry = begin; entry < end; ++entry, block = block.next()) {
            if (CellOf(block.text(), 0).startsWith(start, Qt::CaseInsensitive))
                return entry;
        }
    }
    return -1;
}

bool GridModel::LineHolds(const QString& line, const QString& text) const
{
    // Every cell is a part of its line: most lines are passed over at once.
    if (!line.contains(text, Qt::CaseInsensitive))
        return false;
    // The line passing the first test is not enough: the text may sit in a field the grid doesn't
    // show, or run across two cells. The views point into `line`, so no cell is copied while it is
    // searched.
    const std::u16string_view chars = View(line);
    for (size_t column = 0; column < fields_.size(); ++column) {
        const std::u16string_view cell = FieldOf(chars, fields_[column], column == 0 ? sheet_.nameSkip : 0);
        if (QStringView(cell.data(), static_cast<qsizetype>(cell.size())).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool GridModel::Holds(int entry, const QString& text) const
{
    return LineHolds(LineOf(entry), text);
}

// Walks the blocks as ReadColumn does. The result is in ascending order, and GridProxy keeps it as
// its row order and searches it by halves.
std::vector<int> GridModel::Holding(const QString& text) const
{
    std::vector<int> entries;
    const int rows = rowCount();
    QTextBlock block = doc_->findBlockByNumber(entries_->LineOf(0));
    for (int entry = 0; entry < rows; ++entry, block = block.next()) {
        if (LineHolds(block.text(), text))
            entries.push_back(entry);
    }
    return entries;
}

// The first question about a line works out the marks of all its grid columns and keeps them, so
// the other cells of the row only look them up. The origin ties the line to the one it came from
// in the table as held, since edits above it can have moved it.
bool GridModel::Marked(int entry, int column) const
{
    const int line = entries_->LineOf(entry);
    auto found = marked_.find(line);
    if (found == marked_.end()) {
        const int origin = index_.Origins().Of(line);
        found = marked_.emplace(line, marks_.Changed(origin, LineOf(entry), fields_, sheet_.nameSkip)).first;
    }
    return found->second[static_cast<size_t>(column)];
}

QString GridModel::ChangedTip(int entry, int column) const
{
    // Read from the table when asked, as the marks are.
    const int origin = index_.Origins().Of(entries_->LineOf(entry));
    // Two cases have no old value to show: a line without an origin, and an origin whose old line
    // can't be had. Each gets its own message.
    if (origin < 0)
        return Messages::ChangedCellUnknown(true);
    const std::optional<std::string> old = marks_.OldLine(origin);
    if (!old)
        return Messages::ChangedCellUnknown(false);
    // The old line is cut with the same field and skip as the shown cell, so that the two values
    // can be compared by eye.
    const int skip = column == 0 ? sheet_.nameSkip : 0;
    return Messages::ChangedCellWas(Chars(LineField(*old, fields_[static_cast<size_t>(column)], skip)));
}

bool GridModel::Unlike(int entry, int column) const
{
    // The two marks have different sources: a name asks whether its line is short of values, a
    // value whether it fits its column. Grid column 3 is asked about as value column 2.
    return column == 0 ? kinds_.Short(entry) : kinds_.Unlike(entry, ValueColumn(column));
}

QString GridModel::UnlikeTip(int entry, int column) const
{
    if (!Unlike(entry, column))
        return {};
    // The name is dealt with first because its value column is -1, which can't index
    // sheet_.columns below.
    if (column == 0)
        return Messages::ShortLine(kinds_.Values(entry), kinds_.Columns());
    const auto c = static_cast<size_t>(ValueColumn(column));
    return Messages::UnlikeTip(QString::fromStdString(DistinctCaption(sheet_.columns, c)),
                               kinds_.Column(ValueColumn(column)).Kind(), sheet_.columns[c].code, Cell(entry, column));
}

QStringList GridModel::Tips(int entry, int column, bool spoken) const
{
    // Unlike its column first, then the change mark's old value, then what
    // the other table holds.
    QStringList tips;
    if (const QString unlike = UnlikeTip(entry, column); !unlike.isEmpty())
        tips.append(unlike);
    if (Marked(entry, column))
        tips.append(spoken ? Messages::ChangedCell() : ChangedTip(entry, column));
    // The reference points into diffTips_, which the next entry asked about overwrites; append
    // takes its own copy in time.
    if (const QString& differs = DiffTip(entry, column); !differs.isEmpty())
        tips.append(differs);
    return tips;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int entry = index.row();
    // A view may still hold an index to a row that has since gone, so the row is checked against
    // the current count as well.
    if (!index.isValid() || entry >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(entry, index.column());
    case ChangedRole:
        return Marked(entry, index.column());
    case Qt::FontRole:
        if (Marked(entry, index.column())) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case DiffersRole:
        return !DiffTip(entry, index.column()).isEmpty();
    case MergeRole:
        // DiffTips is called for its side effect: it fills merged_ for this entry, and the comma
        // makes sure that happens before merged_ is read. Without a merge the answer is 0.
        return Merge() ? (DiffTips(entry), merged_[static_cast<size_t>(index.column())]) : 0;
    case UnlikeRole:
        return Unlike(entry, index.column());
    case Qt::ToolTipRole: {
        const QStringList tips = Tips(entry, index.column(), false);
        return tips.isEmpty() ? QVariant() : QVariant(tips.join('\n'));
    }
    case Qt::AccessibleDescriptionRole:
        return Tips(entry, index.column(), true).join("; ");
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // For the name this is -1 turned into a huge size_t, so each use below comes after a test for
    // section 0.
    const auto column = static_cast<size_t>(ValueColumn(section));
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (section == 0)
            return Messages::NameColumn(sheet_.comboCaption);
        return QString::fromStdString(DistinctCaption(sheet_.columns, column));
    }
    // A column in which entries differ from the table compared with says
    // so, and how many; the names, how many entries are in one table only.
    const int differing = Differing(section);
    if (role == Qt::ToolTipRole) {
        const QString tip = section == 0 ? Messages::NameTip(sheet_) : Messages::ColumnTip(sheet_.columns[column]);
        // Differing gives 0 when no comparison is open, so a count above 0 also means that
        // Comparison() isn't null.
        return differing > 0 ? tip + "\n" + Messages::DifferingInColumn(Comparison()->Name(), differing) : tip;
    }
    if (role == Qt::FontRole && differing > 0) {
        QFont marked;
        marked.setUnderline(true);
        return marked;
    }
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Names can be selected but not edited. The editable flag only lets a view open an editor:
    // this model has no setData of its own.
    return index.column() == 0 ? shown : shown | Qt::ItemIsEditable;
}

void GridModel::MarksChanged()
{
    marked_.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Returns a reference to avoid a copy for each painted cell, hence the static empty string for the
// case without a comparison. It holds good until another entry is asked about or the caches are
// refilled.
const QString& GridModel::DiffTip(int entry, int column) const
{
    static const QString none;
    return Comparison() ? DiffTips(entry)[static_cast<size_t>(column)] : none;
}

// Works out a whole entry at once, as its cells are asked for one after the other. A comparison
// must be open: DiffTip and MergeRole both see to that, the latter by way of the merge.
const std::vector<QString>& GridModel::DiffTips(int entry) const
{
    if (entry == diffEntry_)
        return diffTips_;
    diffTips_.assign(fields_.size(), QString());
    merged_.assign(fields_.size(), 0);
    diffEntry_ = entry;
    if (Merge()) {
        MergeTips(entry);
        return diffTips_;
    }
    const TableComparison& comparison = *Comparison();
    const QString& name = comparison.Name();
    switch (comparison.Kind(entry)) {
    case EntryKind::OnlyHere:
        diffTips_[0] = Messages::OnlyHere(name);
        break;
    case EntryKind::Differs: {
        // The name tells which values differ: a row's difference is found
        // at its name, however many columns it has.
        QStringList captions;
        QStringList past;
        for (const ValueDifference& value : comparison.Differences(entry, LineOf(entry))) {
            const QString other = Chars(value.other);
            // A column number equal to the count of columns stands for what follows the last one.
            // With 4 columns, 0 to 3 go to grid columns 1 to 4, and a 4 is told at the name.
            if (value.column == comparison.Compared().Columns()) {
                past.append(Messages::ThereFields(name, other));
            } else {
                diffTips_[static_cast<size_t>(value.column) + 1] = Messages::ThereValue(name, other);
                captions.append(headerData(value.column + 1, Qt::Horizontal).toString());
            }
        }
        if (!captions.isEmpty())
            past.prepend(Messages::DiffersIn(name, captions));
        diffTips_[0] = past.join('\n');
        break;
    }
    case EntryKind::Same:
    case EntryKind::Indented:
        break;
    }
    return diffTips_;
}

// Fills diffTips_ and merged_, which DiffTips has just emptied. Values go first, each at its own
// cell; the name is put together afterwards, because its tip and its mark sum up the others.
void GridModel::MergeTips(int entry) const
{
    const MergeMarks& merge = *Merge();
    const QString& there = Comparison()->Name();
    const QString& base = Base()->Name();
    const EntryMerge merged = merge.Entry(entry);
    const int columns = Comparison()->Compared().Columns();
    const QString line = LineOf(entry);
    QStringList captions;
    for (const ValueMerge& value : merged.values) {
        // Values that are the same, or were changed alike on both sides, get no tip and no mark:
        // there is nothing left to settle.
        if (value.change == ValueChange::ChangedAlike || value.change == ValueChange::Same)
            continue;
        const int column = value.column == columns ? 0 : value.column + 1;
        // What follows the last column has no cell of its own, so it is read from the line. The
        // name is field 1, so with 4 value columns the rest begins at field 6, that is columns +
        // 2.
        const QString here = value.column == columns
                                 ? QString::fromStdU16String(std::u16string(FromField(View(line), columns + 2)))
                                 : Cell(entry, column);
        diffTips_[static_cast<size_t>(column)] += (diffTips_[static_cast<size_t>(column)].isEmpty() ? "" : "\n")
                                                  + Messages::MergedValue(value.change, here, there, Chars(value.there),
                                                                          base, Chars(value.base));
        merged_[static_cast<size_t>(column)] = static_cast<int>(value.change);
        if (column > 0)
            captions.append(headerData(column, Qt::Horizontal).toString());
    }
    // The name tells the entry's own change, and which values changed,
    // marked as the weightiest of them: a conflict, then theirs, then ours.
    QStringList name;
    if (const QString told = Messages::MergedEntry(merged.change, there, base); !told.isEmpty())
        name.append(told);
    if (!captions.isEmpty())
        name.append(Messages::DiffersIn(there, captions));
    // Slot 0 holds at most what the loop told of the text past the last column. It is read here
    // before the joined tip replaces it.
    if (!diffTips_[0].isEmpty())
        name.append(diffTips_[0]);
    diffTips_[0] = name.join('\n');
    const auto weight = [](int change) {
        switch (static_cast<ValueChange>(change)) {
        case ValueChange::Conflict:
            return 3;
        case ValueChange::ChangedThere:
            return 2;
        case ValueChange::ChangedHere:
            return 1;
        default:
            return 0;
        }
    };
    // The entry's own change sets the starting mark, and only a weightier one replaces it. An
    // entry added here starts as ChangedHere, weight 1; a value with ChangedThere, weight 2, takes
    // over, and a Conflict, weight 3, beats both. merged_[0] takes part in the loop before it is
    // overwritten.
    int mark = merged.change == EntryChange::AddedHere      ? static_cast<int>(ValueChange::ChangedHere)
               : merged.change == EntryChange::RemovedThere ? static_cast<int>(ValueChange::ChangedThere)
                                                            : 0;
    for (const int change : merged_) {
        if (weight(change) > weight(mark))
            mark = change;
    }
    merged_[0] = mark;
}

// Called when a comparison begins or ends, and from the constructor. The cached tips belong to the
// comparison before, so they go first.
void GridModel::FollowComparison()
{
    Forget();
    if (const MergeMarks* merge = Merge()) {
        connect(merge, &MergeMarks::RowsMerged, this, [this](const std::vector<int>& rows) {
            Forget();
            // A row number may be past the rows this model has at the moment; those are passed
            // over.
            for (const int row : rows)
                if (row < rowCount())
                    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            emit CountsChanged();
        });
    }
    if (const TableComparison* comparison = Comparison()) {
        connect(comparison, &TableComparison::ThereChanged, this, [this](const auto& onlyThere, const auto& again) {
            Forget();
            emit ThereChanged(onlyThere, again);
        });
        connect(comparison, &TableComparison::RowsCompared, this, [this](const std::vector<int>& rows) {
            Forget();
            for (const int row : rows)
                if (row < rowCount())
                    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            // The headings carry the counts in their tooltips and underlining, so one compared row
            // can change a heading far from it.
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
            emit CountsChanged();
        });
    }
    // Sent before dataChanged: GridProxy arranges its rows anew on this signal, and the cells told
    // of next are then mapped through the new order.
    emit ComparisonChanged();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit CountsChanged();
}

int GridModel::Differing(int section) const
{
    const TableComparison* comparison = Comparison();
    if (!comparison)
        return 0;
    const ColumnDifferences& columns = comparison->ByColumn();
    if (section > 0)
        return columns.Count(ValueColumn(section));
    const CompareCounts& counts = comparison->Compared().Counts();
    // With 2 entries only here, 3 only there and 1 that differs past the last column, the name's
    // heading counts 6. The index columns.Columns(), one past the value columns, is where those
    // last differences are counted.
    return counts.onlyHere + counts.onlyThere + columns.Count(columns.Columns());
}

// An entry whose kind is Indented counts as differing too, though without a base DiffTips gives it
// no tip.
bool GridModel::Differs(int entry) const
{
    return Comparison() && Comparison()->Kind(entry) != EntryKind::Same;
}

// `other` numbers an entry of the other table, not a row here, and a comparison must be open. The
// line is cut by this sheet's fields, so its cells line up with the columns shown.
QString GridModel::ThereCell(int other, int column) const
{
    return CellOf(Comparison()->ThereLine(other), column);
}

bool GridModel::ThereHolds(int other, const QString& text) const
{
    return LineHolds(Comparison()->ThereLine(other), text);
}
