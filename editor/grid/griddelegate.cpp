#include "griddelegate.h"

#include "editor/sheet/finalbreak.h"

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
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        DropFinalBreaks(box);
    return editor;
}

void GridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Only Return and Ctrl+Return apply a value, through Applied.
}

bool GridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    const auto drop = [&] { emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache); };
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const auto cell = editor->property(CellProperty).value<QPersistentModelIndex>();
            const QString value = editor->text();
            const bool toSelection = key->modifiers() & Qt::ControlModifier;
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            QTimer::singleShot(0, this, [this, cell, value, toSelection] { emit Applied(cell, value, toSelection); });
            return true;
        }
        case Qt::Key_Escape:
            drop();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Dropped, and the focus leaves the grid as a Tab would.
            QWidget* view = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
            const Qt::KeyboardModifiers modifiers = key->modifiers();
            const int code = key->key();
            drop();
            if (view)
                QApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, code, modifiers));
            return true;
        }
        default:
            break;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A menu of the box's own is not leaving it.
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !editor->isAncestorOf(popup))
            drop();
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
