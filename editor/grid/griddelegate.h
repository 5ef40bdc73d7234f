#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;

// Edits a cell of the grid in a line box, as a spreadsheet does. Return
// applies the value and keeps the cell current; Ctrl+Return applies it to
// every selected cell (caught here: the stock delegate takes it for
// Return). Tab, and a click elsewhere in the grid's window, apply what was
// typed as Return does; Escape drops it. Another window or a menu taking
// the focus leaves the box open as it is. What is applied is handed on once
// the box has closed, so that a refusal's message meets no open box.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A box with text typed in it keeps it while its cell's value changes.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The box open on a cell with text typed in it, if any.
    QLineEdit* Typed() const;

signals:
    void Applied(const QPersistentModelIndex& cell, const QString& value, bool toSelection);

protected:
    // A marked cell on its tint, and the selection in sight while the
    // grid has no focus, in the colours of the view's palette.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the box, and hands its value on when `apply`; `then` runs
    // once it has closed, before the value is handed on.
    void Close(QLineEdit* editor, bool apply, bool toSelection, const std::function<void()>& then = {});

    mutable QPointer<QLineEdit> open_;
};
