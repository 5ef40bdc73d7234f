/*
 * Gives a test a folder to fill, read and spoil, with helpers to load tables from it and set up
 * saves. Write, Read, Exists and MakeUnreadable take names relative to the folder and resolve them
 * through PathOf. Setup that fails throws std::runtime_error, which ends the test, while ErrorOf
 * records a failure and goes on.
 */
#include "tempfolder.h"

#include "core/storage/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

TempFolder::TempFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder()
{
#ifdef _WIN32
    // This body runs before dir_ is destroyed, so the files are let go before the folder is
    // removed; Windows would not delete them while held.
    for (void* handle : held_)
        CloseHandle(handle);
#endif
}

QString TempFolder::PathOf(const std::string& relative) const
{
    return QDir(dir_.path()).filePath(QString::fromStdString(relative));
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const QString path = PathOf(relative);
    // Makes the folders in between, so a name such as "a/b.dat" works in an empty folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opened without the Text flag, so CR LF and other bytes go in unchanged on Windows too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::string TempFolder::Read(const std::string& relative) const
{
    QFile file(PathOf(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relative);
    return file.readAll().toStdString();
}

bool TempFolder::Exists(const std::string& relative) const
{
    return QFileInfo::exists(PathOf(relative));
}

void TempFolder::MakeUnreadable(const std::string& relative) const
{
    const QString path = PathOf(relative);
    // QFile::link does not replace an existing file, so the old one has to go first.
    QFile::remove(path);
#ifdef _WIN32
    Write(relative, "X 1\r\n");
    // Share mode 0 makes other opens fail for as long as this handle is open.
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + path.toStdString() + " open");
    // Kept for the destructor to close; held_ is mutable because this method is const.
    held_.push_back(file);
#else
    if (!QFile::link("/proc/self/mem", path))
        throw std::runtime_error("cannot link " + path.toStdString());
#endif
}

std::string AllBytesButBreaks()
{
    std::string bytes;
    // The counter is an int because a char could not reach 256. The result has 254 bytes and
    // starts with a NUL, so it must be handled by its size, not as a C string.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    return bytes;
}

void MakeHardLink(const QString& existing, const QString& link)
{
#ifdef _WIN32
    // CreateHardLinkW takes the new name first, whereas link() below takes the existing one first.
    const bool made = CreateHardLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(link).utf16()),
                                      reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(existing).utf16()), nullptr);
#else
    const bool made = ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
#endif
    if (!made)
        throw std::runtime_error("cannot link " + link.toStdString() + " to " + existing.toStdString());
}

TableFile Load(const TempFolder& dir, const std::string& name, LineList& text)
{
    const std::optional<TableFile> file = LoadSheet(text, dir.Path(), name);
    if (!file)
        throw std::runtime_error("no " + name);
    return *file;
}

std::string ErrorOf(const std::function<void()>& call)
{
    // Only a FileError is caught; another exception passes through to the test.
    try {
        call();
    } catch (const FileError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no error";
    return {};
}

SaveOptions Options(const QString& copyFolder, Disk* disk, std::function<bool()> overwrite)
{
    SaveOptions options;
    options.copyFolder = copyFolder;
    options.disk = disk;
    options.overwriteChanged = std::move(overwrite);
    return options;
}

std::string Native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

std::string WayName(const testing::TestParamInfo<bool>& param)
{
    // GoogleTest allows only letters, digits and underscores in these names.
    return param.param ? "InPlace" : "Replacing";
}
