#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// The first installed family of the list at the given pixel size, or the
// system's font of the same kind where none is installed. The design was
// drawn for narrow Windows fonts, so close stand-ins come before the system's.
QFont DesignFont(const QStringList& families, int pixels, QFontDatabase::SystemFont fallback);
