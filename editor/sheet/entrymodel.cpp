/*
 * Serves entry names to Qt's views by reading the line behind a row when asked. It keeps just the
 * first row's line and the row count: Reset replaces both, while Apply carries them through one
 * edit, removal before insertion, and signals its followers before and after.
 */
#include "entrymodel.h"

#include "chars.h"

#include <QTextBlock>
#include <QTextDocument>

EntryModel::EntryModel(const QTextDocument* doc, int nameSkip, QObject* parent)
    : QAbstractListModel(parent),
      doc_(doc),
      skip_(nameSkip)
{
}

int EntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant EntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return Name(index.row());
}

int EntryModel::LineOf(int row) const
{
    return header_ + row + (pendingFrom_ >= 0 && row >= pendingFrom_ ? pendingRows_ : 0);
}

QString EntryModel::Name(int row) const
{
    const QTextBlock block = doc_->findBlockByNumber(LineOf(row));
    if (!block.isValid())
        return {};
    return FieldOfLine(block.text(), 1, skip_);
}

void EntryModel::Reset(int header, int rows)
{
    beginResetModel();
    header_ = header;
    rows_ = rows;
    // Sent inside the reset, so that listeners already read the new rows while the views still
    // wait.
    emit Rescanned();
    endResetModel();
}

void EntryModel::Apply(const RowChange& change, int header)
{
    emit Following(change, header);
    if (change.renamed) {
        header_ = header;
        if (change.removed > 0)
            emit dataChanged(index(change.from), index(change.from + change.removed - 1));
        emit Followed(change);
        return;
    }
    if (change.removed > 0) {
        beginRemoveRows({}, change.from, change.from + change.removed - 1);
        header_ = header;
        rows_ -= change.removed;
        pendingFrom_ = change.from;
        pendingRows_ = change.inserted;
        endRemoveRows();
        pendingFrom_ = -1;
        pendingRows_ = 0;
    }
    header_ = header;
    if (change.inserted > 0) {
        beginInsertRows({}, change.from, change.from + change.inserted - 1);
        rows_ += change.inserted;
        endInsertRows();
    }
    emit Followed(change);
}
