#pragma once

#include "core/text/tracking/follow.h"

#include <QAbstractListModel>

class QTextDocument;

// A page's entry names, read from its text view when they are asked for:
// row k is field 1 of line header + k. A table may hold a million entries,
// so the list keeps no copy of them, and an edit inserts and removes only
// the rows it changed.
class EntryModel : public QAbstractListModel {
    Q_OBJECT

public:
    EntryModel(const QTextDocument* doc, int nameSkip, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString Name(int row) const;
    // The line of the text that row k stands for.
    int LineOf(int row) const;
    void Reset(int header, int rows);
    // After the text changed; `header` is where the rows start now.
    void Apply(const RowChange& change, int header);

signals:
    // An edit begins: what follows the rows learns of it before they move,
    // and lines from `header` on are the rows as they will be.
    void Following(const RowChange& change, int header);
    // ... and once they have.
    void Followed(const RowChange& change);
    // The rows are read anew, and not shown yet.
    void Rescanned();

private:
    const QTextDocument* doc_;
    int skip_;
    int header_ = 0;
    int rows_ = 0;
    // Between the removal and the insertion of one change, the rows after
    // the removed ones already stand where the insertion will leave them.
    int pendingFrom_ = -1;
    int pendingRows_ = 0;
};
