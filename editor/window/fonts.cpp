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

// Scalable in truth: a face of a few bitmap sizes (Wine's MS Sans Serif is
// one) can say it is, and then gives the nearest of those whatever is
// asked; captions too wide for their room could not be made smaller.
bool FollowsSize(const QString& family, int pixels)
{
    int last = 0;
    for (const int size : {pixels - 2, pixels, pixels * 2}) {
        QFont font(family);
        font.setPixelSize(size);
        const int height = QFontMetrics(font).height();
        if (height <= last)
            return false;
        last = height;
    }
    return true;
}

} // namespace

QFont LayoutFont(const QStringList& families, int pixels, QFontDatabase::SystemFont fallback)
{
    QFont font = QFontDatabase::systemFont(fallback);
    // A raster face (Windows' own MS Sans Serif and Fixedsys are) gets
    // another size than asked for and no DPI scaling: only scalable ones.
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family) && FollowsSize(family, pixels)) {
            font = QFont(family);
            break;
        }
    }
    font.setPixelSize(pixels);
    return font;
}

QFont WindowFont()
{
    return LayoutFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"}, 11, QFontDatabase::GeneralFont);
}

QFont FittingFont(QFont font, const QString& text, QSize room)
{
    const int asked = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (int pixels = asked; pixels >= 6; --pixels) {
        font.setPixelSize(pixels);
        for (int stretch = 100; stretch >= 80; stretch -= 5) {
            font.setStretch(stretch);
            if (Fits(font, text, room))
                return font;
        }
    }
    return font; // the smallest tried: too narrow a room for any face
}
