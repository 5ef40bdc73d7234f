#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Edits a cell of the grid in a line box. Return applies it and keeps the
// cell current; Ctrl+Return applies it to every selected cell (caught here:
// the stock delegate takes it for Return); Escape, Tab, a click elsewhere
// or leaving the grid drop it. What is applied is handed on once the box
// has closed, so that a refusal's message meets no open box.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void Applied(const QPersistentModelIndex& cell, const QString& value, bool toSelection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
