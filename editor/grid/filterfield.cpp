/*
 * A line edit with a clear button that keeps plain Escape for itself, clearing its text and
 * emitting Left.
 */
#include "filterfield.h"

#include <QKeyEvent>

FilterField::FilterField(QWidget* parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

void FilterField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        clear();
        emit Left();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
