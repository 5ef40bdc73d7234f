#include "griddelegate.h"

#include "editor/sheet/finalbreak.h"
#include "core/text/compare/threeway.h"
#include "editor/window/tints.h"
#include "gridmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr const char* CellProperty = "plovikCell";

} // namespace

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setProperty(CellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        DropFinalBreaks(box);
        open_ = box;
    }
    return editor;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QPalette palette = option->palette;
    const QPalette::ColorGroup group = option->state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    // One tint a cell, the first of: unlike its column, changed, differs.
    // A changed cell is in italics and a differing one underlined besides
    // (see GridModel), so each mark shows under another's tint.
    if (index.data(GridModel::UnlikeRole).toBool())
        option->backgroundBrush = Tint(palette, Mark::Unlike, group);
    else if (index.data(GridModel::ChangedRole).toBool())
        option->backgroundBrush = Tint(palette, Mark::Changed, group);
    if (index.data(GridModel::DiffersRole).toBool()) {
        // With a base, changed there only, here only, or both ways.
        const auto change = static_cast<ValueChange>(index.data(GridModel::MergeRole).toInt());
        const Mark mark = change == ValueChange::ChangedHere ? Mark::Here
                          : change == ValueChange::Conflict  ? Mark::Conflict
                                                             : Mark::Differs;
        if (option->backgroundBrush.style() == Qt::NoBrush)
            option->backgroundBrush = Tint(palette, mark, group);
        option->font.setUnderline(true);
        option->font.setBold(change == ValueChange::Conflict);
    }
    // Another file's rows, set apart as read only.
    if (index.data(GridModel::ThereRole).toBool()) {
        option->backgroundBrush = palette.brush(group, QPalette::AlternateBase);
        option->palette.setColor(QPalette::Text, palette.color(group, QPalette::PlaceholderText));
    }
    // The style's own selection without the focus can be all but white.
    option->palette.setColor(QPalette::Inactive, QPalette::Highlight, Tint(palette, Mark::Current, QPalette::Inactive));
    option->palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Inactive, QPalette::Text));
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The view sets every open box again whenever its rows' data change: a
    // save, or any edit of a sorted or filtered grid.
    if (const auto* box = qobject_cast<const QLineEdit*>(editor); box && box->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Only this delegate's own keys and clicks apply a value, through Applied.
}

QLineEdit* GridDelegate::Typed() const
{
    // A box closed is hidden at once, and goes a little later.
    return open_ && !open_->isHidden() && open_->isModified() ? open_.data() : nullptr;
}

void GridDelegate::Close(QLineEdit* editor, bool apply, bool toSelection, const std::function<void()>& then)
{
    const auto cell = editor->property(CellProperty).value<QPersistentModelIndex>();
    const QString value = editor->text();
    emit closeEditor(editor, apply ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
    if (then)
        then();
    if (apply)
        QTimer::singleShot(0, this, [this, cell, value, toSelection] { emit Applied(cell, value, toSelection); });
}

bool GridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Close(editor, true, key->modifiers() & Qt::ControlModifier);
            return true;
        case Qt::Key_Escape:
            Close(editor, false, false);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Then the focus leaves the grid as a Tab would, before a
            // refusal could bring it back.
            QWidget* view = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
            const Qt::KeyboardModifiers modifiers = key->modifiers();
            const int code = key->key();
            Close(editor, editor->isModified(), false, [view, code, modifiers] {
                if (view)
                    QApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, code, modifiers));
            });
            return true;
        }
        default:
            break;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A click elsewhere in the grid's window applies what was typed.
        // Another window, the box's own menu or the grid's take the focus
        // to a window of their own: the edit waits for the user's return.
        const QWidget* now = QApplication::focusWidget();
        if (now && now->window() == editor->window())
            Close(editor, editor->isModified(), false);
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
