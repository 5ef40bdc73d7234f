#pragma once

class QWidget;

// Whether the widget keeps an undo of its own for Ctrl+Z: a text box or a
// text view that can be edited. The window's own undo keys reach the
// table's text only past widgets that have none.
bool HasOwnUndo(const QWidget* widget);
