#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QSize>
#include <QStringList>

// The first installed, smoothly scalable family of the list at the given
// pixel size, or the system's font of the same kind where there is none.
// The window's fixed layout was drawn for narrow Windows fonts, so close
// stand-ins come before the system's.
QFont LayoutFont(const QStringList& families, int pixels, QFontDatabase::SystemFont fallback);

// The program's face, the window's MS Sans Serif at 11 pixels or its
// stand-in. Every window and box of the program takes it.
QFont WindowFont();

// The font, narrowed and failing that made smaller, until the ink of the
// text lies inside a label of `room`, drawn at its left and centred from
// top to bottom. The window's fixed places were drawn for narrower faces
// than most machines have.
QFont FittingFont(QFont font, const QString& text, QSize room);
