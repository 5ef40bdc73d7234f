// Arbitrary bytes as a data file: loading and saving it must write back the
// same bytes with every line break made CR LF, and loading the saved file
// must give the same lines. A broken rule aborts, so libFuzzer keeps the input.

#include "check.h"
#include "core/storage/fileerror.h"
#include "core/storage/tablefile.h"
#include "core/text/format/breaks.h"
#include "core/text/format/linelist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string FileName = "weapon.dat";

[[noreturn]] void Stop(const std::string& why)
{
    std::fprintf(stderr, "fuzz_files: %s\n", why.c_str());
    std::abort();
}

QString FolderTemplate()
{
    // In memory when the system has it: every input is written and read twice.
    const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/plovik-fuzz-XXXXXX");
}

// One program folder for the whole run, removed when the run ends.
const QString& Folder()
{
    static const QTemporaryDir dir(FolderTemplate());
    static const QString path = dir.isValid() ? dir.path() : QString();
    if (path.isEmpty())
        Stop("cannot make a temporary folder: " + dir.errorString().toStdString());
    return path;
}

void WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), size) != size || !file.flush())
        Stop("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

std::string ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Stop("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Stop("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool SameLines(const SheetText& a, const SheetText& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        if (a.Get(i) != b.Get(i))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const QString& folder = Folder();
    const QString path = QDir(folder).filePath(QString::fromStdString(FileName));
    WriteFile(path, input);

    try {
        LineList loaded;
        std::optional<TableFile> file = LoadSheet(loaded, folder, FileName);
        CHECK(file && file->path == path && file->size == static_cast<qint64>(input.size()));
        CHECK(SameLines(loaded, LineList(input)));

        CHECK(SaveSheet(loaded, *file) == SaveResult::Saved);
        const std::string saved = ReadFile(path);
        CHECK(saved == NormaliseBreaks(input));
        CHECK(file->hash == HashOf(QByteArray::fromStdString(saved)));

        LineList again;
        const std::optional<TableFile> reread = LoadSheet(again, folder, FileName);
        CHECK(reread && reread->hash == file->hash);
        CHECK(SameLines(again, loaded));
        CHECK(again.Text() == saved);
    } catch (const FileError& e) {
        Stop(std::string("FileError: ") + e.what());
    }
    return 0;
}
