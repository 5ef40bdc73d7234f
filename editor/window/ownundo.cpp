/*
 * Casts the widget to Qt's editor classes in turn; the first match decides.
 */
#include "ownundo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool HasOwnUndo(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return !box->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    // A null widget ends here too: qobject_cast of null gives null.
    return false;
}
