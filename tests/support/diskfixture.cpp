/*
 * Gives storage tests a throwaway folder, a disk that fails on request, reasons why a system
 * cannot run a test, and saves run in a child process. TempFolder holds the tables; Load reads one
 * into a TableFile and a LineList, and a save takes these with what Options builds, the disk
 * included. FailingDisk refuses the steps its fields name and hands the rest on to Disk. Its
 * Write, Resize and Sync draw on one count of failures, so the order of these calls decides which
 * of them fail.
 */
#include "diskfixture.h"

#include "core/storage/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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
    // Windows will not delete a file held open without sharing, so the handles close here: dir_
    // removes the folder after this body has run.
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
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opened without QIODevice::Text, so line breaks reach the file unchanged on Windows too. A
    // short write throws like a failed open.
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
    // QFile::link does not replace an existing file, so an earlier one has to go first.
    QFile::remove(path);
#ifdef _WIN32
    Write(relative, "X 1\r\n");
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                              GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + path.toStdString() + " open");
    held_.push_back(file);
#else
    if (!QFile::link("/proc/self/mem", path))
        throw std::runtime_error("cannot link " + path.toStdString());
#endif
}

std::string AllBytesButBreaks()
{
    std::string bytes;
    // An int counts, as a char could not reach 256 and end the loop. The result is 254 bytes and
    // starts with NUL, so strlen would find it empty.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    return bytes;
}

#ifndef _WIN32
// Whether the temporary folder's file system takes user attributes (tmpfs
// only from Linux 6.6) and ACLs.
const char* XattrsMissing()
{
    // The probe runs once, at the first call, and its answer is kept for the process. setxattr
    // needs a path that exists, hence the empty file made before it.
    static const char* missing = [] {
        QTemporaryDir dir;
        const QByteArray file = QFile::encodeName(QDir(dir.path()).filePath("x"));
        QFile(QString::fromLocal8Bit(file)).open(QIODevice::WriteOnly);
        if (setxattr(file.constData(), "user.plovik", "1", 1, 0) != 0)
            return "the temporary folder's file system takes no user attributes (tmpfs before Linux 6.6)";
        return static_cast<const char*>(nullptr);
    }();
    return missing;
}
#endif

const char* Missing(Needs need)
{
#ifdef _WIN32
    switch (need) {
    case Needs::Fifo:
        return "Windows has no FIFOs";
    case Needs::SymbolicLink:
        return "on Windows only an administrator or developer mode makes symbolic links";
    case Needs::FileSizeLimit:
        return "Windows has no file-size limit (setrlimit) to make a write fail";
    case Needs::ReadDenial:
        return "Windows has no permission bits (chmod) that deny reading";
    case Needs::Owners:
        return "Windows keeps owners in access lists, which ReplaceFileW keeps and Wine does not enforce";
    case Needs::CaseNames:
        return "a Windows folder holds one name whatever its letter case";
    case Needs::SharingLocks:
        return nullptr;
    case Needs::Exchange:
        return "Windows replaces a table with ReplaceFileW, which has no exchange";
    case Needs::FileLocks:
        return "Windows' locks would refuse the save's own reading back, so in place takes none";
    case Needs::Xattrs:
        return "Windows keeps these in access lists, which ReplaceFileW keeps";
    case Needs::Fork:
        return "Windows has no fork, to run a save in a child and end it midway";
    }
    return "not on Windows";
#else
    // Permission bits do not bind root, so the answer depends on the effective user at the time of
    // the call.
    if (need == Needs::ReadDenial && geteuid() == 0)
        return "root reads any file";
    if (need == Needs::SharingLocks)
        return "Linux replaces a file that another program holds open";
    if (need == Needs::Xattrs)
        return XattrsMissing();
    return nullptr;
#endif
}

void MakeHardLink(const QString& existing, const QString& link)
{
#ifdef _WIN32
    const bool made = CreateHardLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(link).utf16()),
                                      reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(existing).utf16()),
                                      nullptr);
#else
    // link() takes the existing name first, CreateHardLinkW the new one.
    const bool made = ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
#endif
    if (!made)
        throw std::runtime_error("cannot link " + link.toStdString() + " to " + existing.toStdString());
}

#ifdef _WIN32

FileSizeLimit::FileSizeLimit(std::int64_t)
{
    throw std::runtime_error(Missing(Needs::FileSizeLimit));
}

FileSizeLimit::~FileSizeLimit() = default;

#else

// Lowers the soft limit and leaves the hard one, so the destructor can raise it again without
// privileges. SIGXFSZ is ignored before the limit drops, as its default action ends the process.
// Both settings are process-wide, so nested limits must end in reverse order.
FileSizeLimit::FileSizeLimit(std::int64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = limit.rlim_cur;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot set a file-size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldSoft_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

#endif

// Uses up one failure. From 2, two calls return true and the third false; -1 is never counted
// down. Callers test their own switch first, so a step not asked to fail uses up nothing.
bool FailingDisk::Fails()
{
    if (failures == 0)
        return false;
    if (failures > 0)
        --failures;
    errno = ENOSPC;
    return true;
}

bool FailingDisk::Write(QFileDevice& file, const char* data, qint64 size)
{
    if (beforeWrite)
        beforeWrite();
    // With failAfter 10, 8 bytes written and 5 to come, 13 exceeds 10: 2 are written, written_
    // becomes 10 and the write fails. The next one has room for 0. Once failures is 0 the limit no
    // longer holds.
    if (failAfter >= 0 && failures != 0 && written_ + size > failAfter) {
        const qint64 fits = std::max<qint64>(0, failAfter - written_);
        Disk::Write(file, data, fits);
        written_ += fits;
        if (Fails())
            return false;
        return Disk::Write(file, data + fits, size - fits);
    }
    written_ += size;
    return Disk::Write(file, data, size);
}

bool FailingDisk::Resize(QFileDevice& file, qint64 size)
{
    if (failResize && Fails())
        return false;
    return Disk::Resize(file, size);
}

bool FailingDisk::Rename(const QString& from, const QString& to, bool exchange)
{
    // The count drops after the > 0 test, so it stops at 0 and leaves -1 alone. With
    // exchangesThatWork 1 and exchangeError EINVAL, the first exchange goes through, even with
    // renameError set, and the second fails with EINVAL.
    const bool works = exchange && exchangesThatWork > 0 && exchangesThatWork--;
    const int error = exchange && exchangeError != 0 && !works ? exchangeError : works ? 0 : renameError;
    if (error != 0) {
        errno = error;
        return false;
    }
    return Disk::Rename(from, to, exchange);
}

bool FailingDisk::Sync(QFileDevice& file)
{
    if (beforeSync)
        beforeSync();
    if (failSync && Fails())
        return false;
    return Disk::Sync(file);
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
    try {
        call();
    } catch (const FileError& e) {
        return e.what();
    }
    // The test goes on after this with an empty message. An exception of another type than
    // FileError passes through to the test instead.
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
    return param.param ? "InPlace" : "Replacing";
}

#ifndef _WIN32

int InChild(const std::function<int()>& body, bool asNobody)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // Groups go before the user: once setuid has given up root, setgroups and setgid would be
        // refused.
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(90);
        // _exit skips the exit handlers and buffered output inherited from the parent, which would
        // otherwise take effect twice.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives 91; 90 means the change of user failed.
    // A body should return neither.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 91;
}

int SaveChanged(const QString& folder, const QString& cache)
{
    // Exceptions stop here, so none unwinds from a child into its copy of the test. The codes tell
    // 10, no table, from 11, a result other than Saved, and 12, an exception.
    try {
        LineList text;
        std::optional<TableFile> file = LoadSheet(text, folder, "handling.cfg");
        if (!file)
            return 10;
        text.Put(1, "A 2");
        return SaveSheet(text, *file, Options(cache)) == SaveResult::Saved ? 0 : 11;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 12;
    }
}

void Own(const QString& path, unsigned uid, unsigned mode)
{
    const QByteArray name = QFile::encodeName(path);
    // Owner first, as chown may clear set-user-ID and set-group-ID bits that chmod gives.
    ASSERT_EQ(chown(name.constData(), uid, uid), 0);
    ASSERT_EQ(chmod(name.constData(), mode), 0);
}

#endif
