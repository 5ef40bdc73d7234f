#include "fonts.h"

#include <QFontMetrics>

namespace {

bool Fits(const QFont& font, const QString& text, QSize room)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(text);
    const int baseline = (room.height() - metrics.height()) / 2 + metrics.ascent();
    return ink.left() >= 0 && ink.right() < room.width() && baseline + ink.top() >= 0
           && baseline + ink.bottom() < room.height();
}

} // namespace

QFont DesignFont(const QStringList& families, int pixels, QFontDatabase::SystemFont fallback)
{
    QFont font = QFontDatabase::systemFont(fallback);
    // A raster face (Windows' own MS Sans Serif and Fixedsys are) gets
    // another size than asked for and no DPI scaling: only scalable ones.
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setPixelSize(pixels);
    return font;
}

QFont FittingFont(QFont font, const QString& text, QSize room)
{
    const int design = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (int pixels = design; pixels >= 6; --pixels) {
        font.setPixelSize(pixels);
        for (int stretch = 100; stretch >= 80; stretch -= 5) {
            font.setStretch(stretch);
            if (Fits(font, text, room))
                return font;
        }
    }
    return font; // the smallest tried: too narrow a room for any face
}
