#include "textundo.h"

#include "editor/window/ownundo.h"

#include <QPlainTextEdit>

void TextUndo::Step(bool redo, const QWidget* focus) const
{
    QPlainTextEdit* view = view_();
    // Ctrl+Y is not every system's redo: a text box that does not take it
    // keeps it from the table's text all the same. The table's own text
    // takes it here.
    if (!view || (focus && focus != view && HasOwnUndo(focus)))
        return;
    if (redo)
        view->redo();
    else
        view->undo();
}
