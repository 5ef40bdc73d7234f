#include "datafile.h"

#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason)
{
    throw FileError(std::string(what) + ' ' + QDir::toNativeSeparators(path).toStdString()
                    + ": " + reason.toStdString());
}

} // namespace

std::optional<QString> Locate(const QString& programDir, const std::string& fileName)
{
    const QDir dir(programDir);
    const QString name = QString::fromLatin1(fileName);
    for (const QString& candidate : {dir.filePath(name), dir.filePath("data/" + name)}) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return std::nullopt;
}

std::optional<QString> LoadSheet(SheetText& text, const QString& programDir, const std::string& fileName)
{
    const std::optional<QString> path = Locate(programDir, fileName);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("Cannot open", *path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail("Cannot read", *path, file.errorString());
    text.SetText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return path;
}

bool SaveSheet(const SheetText& text, const QString& readFrom)
{
    if (!QFileInfo(readFrom).isFile())
        return false;
    // Written beside the file and moved over it only when all of it is there;
    // leaving early discards what was written.
    QSaveFile file(readFrom);
    if (!file.open(QIODevice::WriteOnly))
        Fail("Cannot create", readFrom, file.errorString());
    bool written = true;
    try {
        text.WriteText([&](std::string_view piece) {
            const qint64 size = static_cast<qint64>(piece.size());
            written = written && file.write(piece.data(), size) == size;
        });
    } catch (const UnwritableLine& e) {
        file.cancelWriting();
        Fail("Cannot write", readFrom, QString::fromStdString(e.what()) + "; nothing was saved");
    }
    // A short write at the flush is not always kept as an error for commit,
    // so every step is checked before the file is replaced.
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail("Cannot write", readFrom, reason);
    }
    if (!file.commit())
        Fail("Cannot write", readFrom, file.errorString());
    return true;
}
