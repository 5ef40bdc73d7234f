// Paints Plovik's icon, a table sheet with one row picked, at the sizes a
// desktop and Windows ask for, and writes them as PNG files and as one .ico
// holding them all.
//
//   plovik_icon OUTPUT_FOLDER

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

constexpr int Sizes[] = {16, 32, 48, 256};

QImage Paint(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0); // drawn on a 64 by 64 grid

    // The sheet, with a blue header band.
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(6, 4, 52, 56), 6, 6);
    p.fillPath(sheet, QColor(250, 250, 246));
    p.save();
    p.setClipPath(sheet);
    p.fillRect(QRectF(6, 4, 52, 12), QColor(44, 96, 168));
    p.restore();

    // Rows of fields; a large icon has room for more of them.
    const int rows = size >= 32 ? 5 : 3;
    const double top = 21, step = 36.0 / rows;
    for (int r = 0; r < rows; ++r) {
        const double y = top + r * step;
        const bool picked = r == rows / 2;
        if (picked)
            p.fillRect(QRectF(8, y - 1.5, 48, step - 1), QColor(255, 196, 64));
        const QColor ink = picked ? QColor(110, 62, 0) : QColor(120, 126, 138);
        p.fillRect(QRectF(12, y + 1, 14, step * 0.35), ink); // the name
        for (int c = 0; c < 2; ++c)
            p.fillRect(QRectF(31 + c * 12, y + 1, 8, step * 0.35), ink);
    }
    p.setPen(QPen(QColor(52, 62, 80), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet);
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An .ico of PNG images, as Windows Vista and later read it.
QByteArray Ico(const std::vector<QByteArray>& pngs)
{
    QByteArray out;
    const auto put16 = [&](quint16 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 2);
    };
    const auto put32 = [&](quint32 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 4);
    };
    put16(0);
    put16(1); // an icon
    put16(static_cast<quint16>(pngs.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(pngs.size());
    for (size_t i = 0; i < pngs.size(); ++i) {
        const int size = Sizes[i];
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        put16(1);  // planes
        put16(32); // bits a pixel
        put32(static_cast<quint32>(pngs[i].size()));
        put32(offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "plovik_icon: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plovik_icon OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "plovik_icon: cannot make %s\n", argv[1]);
        return 1;
    }
    std::vector<QByteArray> pngs;
    for (const int size : Sizes) {
        pngs.push_back(Png(Paint(size)));
        if (!WriteFile(folder.filePath(QString("icon-%1.png").arg(size)), pngs.back()))
            return 1;
    }
    return WriteFile(folder.filePath("plovik.ico"), Ico(pngs)) ? 0 : 1;
}
