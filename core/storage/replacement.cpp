#include "replacement.h"

#include "disk.h"
#include "fileerror.h"
#include "filelock.h"
#include "stamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

#ifdef Q_OS_WIN
#include "winfile.h"

#include <QDateTime>
#include <QThread>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace {

QString Prefix(const QString& table)
{
    return "." + QFileInfo(table).fileName() + ".plovik-";
}

QString RandomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString six;
    for (int i = 0; i < 6; ++i)
        six += QChar(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return six;
}

QString NewName(const QString& table)
{
    return QFileInfo(table).absoluteDir().filePath(Prefix(table) + RandomLetters());
}

bool IsLeftover(const QString& table, const QString& entry)
{
    return entry.startsWith(Prefix(table)) && entry.size() == Prefix(table).size() + 6;
}

// A name for a file kept beside the table, which no clean-up takes.
QString KeptName(const QString& table)
{
    return QFileInfo(table).absoluteDir().filePath(QFileInfo(table).fileName() + ".kept-" + RandomLetters());
}

} // namespace

#ifndef Q_OS_WIN

struct Replacement::Data {
    Data(const QString& t, Disk& d) : table(t), disk(d) {}
    QString table;
    Disk& disk;
    QFile file;
    QString name; // the file's own name, once it has one
    QFile held;   // the table's file, locked before it is put aside (Hold)
};

Replacement::Replacement(const QString& table, Disk& disk) : d_(std::make_unique<Data>(table, disk)) {}

Replacement::~Replacement()
{
    if (!d_->name.isEmpty())
        unlink(QFile::encodeName(d_->name).constData());
}

bool Replacement::Open(QString& reason)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(d_->table).absolutePath());
    const int dir = open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        reason = ReasonOf(errno);
        return false;
    }
    int fd = d_->disk.OpenUnnamed(dir, 0600);
    const int error = errno;
    close(dir);
    // Refused by file systems without unnamed files: a name then.
    if (fd < 0 && !NoUnnamedFiles(error)) {
        reason = ReasonOf(error);
        return false;
    }
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        const QString name = NewName(d_->table);
        fd = open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            d_->name = name;
        else if (errno != EEXIST)
            break;
    }
    if (fd < 0) {
        reason = ReasonOf(errno);
        return false;
    }
    // Held while it lives, so that another window's clean-up leaves it be.
    if (!d_->file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        close(fd);
        reason = d_->file.errorString();
        return false;
    }
    Lock(d_->file, true, d_->disk);
    return true;
}

QFileDevice& Replacement::File()
{
    return d_->file;
}

QString Replacement::OldPath() const
{
    return d_->name;
}

QString Replacement::Keep()
{
    // Kept either way: renamed, or left under its own name, which the
    // error names, and which this replacement then no longer removes.
    const QString left = std::exchange(d_->name, QString());
    const QString kept = KeptName(d_->table);
    return d_->disk.Rename(left, kept, false) ? kept : left;
}

namespace {

// Gives the unnamed file a name of Plovik's own, just before it is put in place.
bool Name(int fd, const QString& table, QString& name, QString& reason)
{
    for (int tries = 0; tries < 100; ++tries) {
        const QString candidate = NewName(table);
        if (LinkUnnamed(fd, AT_FDCWD, QFile::encodeName(candidate).constData())) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    reason = ReasonOf(errno);
    return false;
}

bool SyncFolder(const QString& path, Disk& disk)
{
    const int folder = open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = disk.SyncFolder(folder);
    close(folder);
    return synced;
}

} // namespace

Replacement::Placed Replacement::Exchange(QString& reason)
{
    if (d_->name.isEmpty() && !Name(d_->file.handle(), d_->table, d_->name, reason))
        return Placed::Refused;
    d_->disk.At(SaveStep::Exchanging);
    if (!d_->disk.Rename(d_->name, d_->table, true)) {
        const int error = errno;
        // Said even where the caller goes on: an exchange back that fails
        // for any of these names its reason.
        reason = ReasonOf(error);
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            return Placed::Unsupported;
        if (error == ENOENT && !QFileInfo::exists(d_->table))
            return Placed::Gone;
        return Placed::Refused;
    }
    d_->disk.At(SaveStep::Exchanged);
    SyncFolder(d_->table, d_->disk);
    return Placed::Done;
}

Replacement::Placed Replacement::Hold(QString& reason)
{
    // Closed first: a lock of this process on another handle would be in the way.
    d_->held.close();
    d_->held.setFileName(d_->table);
    if (!d_->held.open(QIODevice::ReadOnly)) {
        if (!QFileInfo(d_->table).isFile())
            return Placed::Gone;
        reason = d_->held.errorString();
        return Placed::Refused;
    }
    return Lock(d_->held, true, d_->disk) == LockState::Held ? Placed::Busy : Placed::Done;
}

bool Replacement::Holds(const FileStamp& file) const
{
    const std::optional<FileStamp> held = StampOf(d_->held);
    return held && held->SameFile(file);
}

bool Replacement::ReadHeld(std::optional<QByteArray>& bytes, QString& reason)
{
    bytes.reset();
    if (!d_->held.isOpen())
        return true;
    QByteArray all = d_->held.seek(0) ? d_->held.readAll() : QByteArray();
    if (d_->held.error() != QFileDevice::NoError) {
        reason = d_->held.errorString();
        return false;
    }
    bytes = std::move(all);
    return true;
}

Replacement::Placed Replacement::Put(QString& reason, const std::function<bool()>&)
{
    if (d_->name.isEmpty() && !Name(d_->file.handle(), d_->table, d_->name, reason))
        return Placed::Refused;
    d_->disk.At(SaveStep::Renaming);
    if (!d_->disk.Rename(d_->name, d_->table, false)) {
        reason = ReasonOf(errno);
        return Placed::Refused;
    }
    d_->name.clear(); // it is the table's now
    SyncFolder(d_->table, d_->disk);
    return Placed::Done;
}

QString Replacement::KeepBeside(const QByteArray& bytes, QString& reason) const
{
    for (int tries = 0; tries < 100; ++tries) {
        const QString kept = KeptName(d_->table);
        const int fd = open(QFile::encodeName(kept).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        QFile file;
        const bool written = file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)
                             && d_->disk.Write(file, bytes.constData(), bytes.size()) && d_->disk.Sync(file);
        if (written)
            return kept;
        reason = FailureOf(file);
        file.close();
        unlink(QFile::encodeName(kept).constData());
        return {};
    }
    reason = ReasonOf(errno);
    return {};
}

void RemoveLeftovers(const QString& table, Disk& disk)
{
    const QDir folder = QFileInfo(table).absoluteDir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsLeftover(table, entry))
            continue;
        const QString path = folder.filePath(entry);
        struct stat st {};
        if (lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        QFile leftover(path);
        // A file another window's save holds is its new table, not a
        // leftover; without locks, none can be told to be free.
        if (!leftover.open(QIODevice::ReadOnly) || Lock(leftover, true, disk) != LockState::Taken)
            continue;
        disk.At(SaveStep::Clearing);
        // A save may have exchanged its own file back under that name meanwhile.
        if (Leads(AT_FDCWD, QFile::encodeName(path).constData(), leftover.handle()))
            QFile::remove(path);
    }
}

#else

namespace {

QString WindowsReason(DWORD error)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason = text ? QString::fromWCharArray(text).trimmed() : QString("error %1").arg(error);
    LocalFree(text);
    return reason;
}

// Another program holding the table open, as the game or a virus scanner
// may, keeps it from being replaced for a moment.
bool Passing(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION
           || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

bool Missing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Whether the table may be removed now, which replacing it needs: not while
// another program holds it open without sharing that.
bool Free(const std::wstring& table, DWORD& error)
{
    const HANDLE handle = CreateFileW(table.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    CloseHandle(handle);
    return true;
}

constexpr int Tries = 20;
constexpr int Pause = 50; // milliseconds: about a second in all

} // namespace

struct Replacement::Data {
    QString table;
    Disk* disk = nullptr;
    QFile file;
    bool kept = false; // the new bytes are only there: not removed
};

Replacement::Replacement(const QString& table, Disk& disk) : d_(std::make_unique<Data>())
{
    d_->table = table;
    d_->disk = &disk;
}

Replacement::~Replacement()
{
    d_->file.close();
    if (!d_->kept && !d_->file.fileName().isEmpty())
        d_->file.remove();
}

bool Replacement::Open(QString& reason)
{
    // A name of its own beside the table; kept, unlike QSaveFile's, when
    // the replacement is refused for a moment, so that only that is tried again.
    for (int tries = 0; tries < 100; ++tries) {
        d_->file.setFileName(NewName(d_->table));
        if (d_->file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!d_->file.exists())
            break;
    }
    reason = d_->file.errorString();
    d_->file.setFileName({});
    return false;
}

QFileDevice& Replacement::File()
{
    return d_->file;
}

QString Replacement::OldPath() const
{
    return {};
}

QString Replacement::Keep()
{
    d_->kept = true;
    return d_->file.fileName();
}

Replacement::Placed Replacement::Hold(QString&)
{
    return Placed::Done;
}

bool Replacement::ReadHeld(std::optional<QByteArray>& bytes, QString&)
{
    bytes.reset();
    return true;
}

QString Replacement::KeepBeside(const QByteArray&, QString& reason) const
{
    reason = "nothing is held on Windows";
    return {};
}

bool Replacement::Holds(const FileStamp&) const
{
    return false;
}

Replacement::Placed Replacement::Exchange(QString&)
{
    return Placed::Unsupported;
}

Replacement::Placed Replacement::Put(QString& reason, const std::function<bool()>& unchanged)
{
    d_->file.close();
    d_->disk->At(SaveStep::Renaming);
    const std::wstring from = Wide(d_->file.fileName());
    const std::wstring to = Wide(d_->table);
    DWORD error = 0;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (attempt > 0) {
            QThread::msleep(Pause);
            // The program that holds the table may have written it meanwhile.
            if (!unchanged())
                return Placed::Changed;
        }
        // Asked first: a refused ReplaceFileW can leave files of its own behind.
        if (!Free(to, error)) {
            if (Missing(error))
                return Placed::Gone;
            if (Passing(error))
                continue;
            break;
        }
        // ReplaceFileW keeps the replaced file's attributes, owner and access
        // list, and creates nothing when the table is missing.
        if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            d_->file.setFileName({});
            return Placed::Done;
        }
        error = GetLastError();
        if (Missing(error))
            return Placed::Gone;
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
            // The table was moved away and the new file not moved in: put it
            // in place, which leaves the table holding the new bytes. The one
            // case where a move may make the file: the table was just there.
            if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                d_->file.setFileName({});
                return Placed::Done;
            }
            error = GetLastError();
            // The new bytes are only there now: under a name no clean-up takes.
            const QString kept = KeptName(d_->table);
            d_->kept = true;
            reason = NewTextKeptIn(WindowsReason(error),
                                   QFile::rename(d_->file.fileName(), kept) ? kept : d_->file.fileName());
            return Placed::Refused;
        }
        if (!Passing(error))
            break;
    }
    reason = WindowsReason(error);
    return Placed::Refused;
}

void RemoveLeftovers(const QString& table, Disk&)
{
    // Another window's running save holds its file open without sharing
    // its removal, or has written it within the minute, trying again to
    // put it in place: it stays.
    const QDir folder = QFileInfo(table).absoluteDir();
    const QDateTime recent = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsLeftover(table, entry.fileName()) && entry.lastModified() < recent)
            QFile::remove(entry.filePath());
    }
}

#endif
