#include "copies.h"

#include "fileerror.h"
#include "filelock.h"
#include "hash.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>

#ifdef Q_OS_WIN
#include <QStandardPaths>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

// One name for the copies of one table, whichever folder they are in, and
// whichever name or link leads to the table: the name of the file it leads
// to, and a hash of that file's path.
QString Stem(const QString& table)
{
    const QString canonical = QFileInfo(table).canonicalFilePath();
    const QString file = canonical.isEmpty() ? table : canonical;
    const QByteArray id = QCryptographicHash::hash(QFile::encodeName(file), QCryptographicHash::Md5).toHex().left(12);
    return QFileInfo(file).fileName() + '.' + QString::fromLatin1(id) + '.';
}

QString CopyName(const QString& stem, int n)
{
    return stem + QString::number(n) + ".bak";
}

// The name a copy is written under, where it cannot be written without one.
QString PartName(const QString& copy)
{
    return copy + ".part";
}

QString RecordOf(const QString& copy)
{
    return copy + ".meant";
}

// A copy folder's refusal to give a complete copy its name, as a file
// system that links no file gives it (FUSE exFAT): the next folder is tried.
struct Refused {
    FileError error;
};

// A folder to keep copies in: never the working folder, which an empty or
// relative path would name.
bool Given(const QString& folder)
{
    return !folder.isEmpty() && QDir::isAbsolutePath(folder);
}

QByteArray RecordText(const Meant& meant)
{
    return QByteArray::number(meant.size) + ' ' + meant.hash.toHex() + '\n';
}

std::optional<Meant> ReadRecord(const QString& copy)
{
    QFile record(RecordOf(copy));
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> parts = record.readAll().trimmed().split(' ');
    bool number = false;
    if (parts.size() != 2)
        return std::nullopt;
    Meant meant{parts[0].toLongLong(&number), QByteArray::fromHex(parts[1])};
    if (!number)
        return std::nullopt;
    return meant;
}

// The copy first, then its record, and the record only once the copy is
// gone: a record left alone offers nothing, and the next save that works
// clears it, but a copy left alone would be offered back, over the save
// that worked.
void RemoveWithRecord(const QString& copy, Disk& disk, int folder = -1)
{
    if (!disk.Remove(copy, folder) && errno != ENOENT)
        return;
    disk.At(SaveStep::CopyRemoved);
    disk.Remove(RecordOf(copy), folder);
}

// Whether there is a file of that name, a link too.
bool Named(const QString& path)
{
#ifdef Q_OS_WIN
    return QFileInfo::exists(path);
#else
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0;
#endif
}

// Removes the records in the folder whose copies are gone, as a clean-up
// killed between the two leaves them; only while the name leads to the
// record looked at, and its copy is still not there.
void RemoveRecordsAlone(const QString& folder, const QString& table, Disk& disk)
{
    const QDir dir(folder);
    for (const QString& entry :
         dir.entryList({RecordOf(Stem(table) + "*.bak")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        const QString path = dir.filePath(entry);
        QFile record(path);
        if (Named(path.chopped(QString(".meant").size())) || !record.open(QIODevice::ReadOnly))
            continue;
        disk.At(SaveStep::Clearing);
#ifndef Q_OS_WIN
        if (!Leads(AT_FDCWD, QFile::encodeName(path).constData(), record.handle()))
            continue;
#endif
        record.close();
        if (!Named(path.chopped(QString(".meant").size())))
            disk.Remove(path);
    }
}

} // namespace

#ifndef Q_OS_WIN

namespace {

QString UserFolder(const QString& parent)
{
    return QDir(parent).filePath("plovik-" + QString::number(geteuid()));
}

// The folder, made 0700 where it is missing, together with its missing
// parents; opened without following a link to it, and only when it is the
// user's own (a copy in another user's folder, or one a link leads to,
// would not be private). An older one of the user's own is made 0700.
// -1 otherwise, with the reason.
int OwnFolder(const QString& path, QString& reason)
{
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    for (qsizetype slash = native.indexOf('/', 1);; slash = native.indexOf('/', slash + 1)) {
        const QByteArray level = slash < 0 ? native : native.left(slash);
        if (mkdir(level.constData(), 0700) != 0 && errno != EEXIST) {
            reason = ReasonOf(errno);
            return -1;
        }
        if (slash < 0)
            break;
    }
    const int fd = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ELOOP || errno == ENOTDIR ? QString("it is a link or no folder") : ReasonOf(errno);
        return -1;
    }
    struct stat st {};
    const bool own = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
    if (!own || ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0)) {
        reason = own ? ReasonOf(errno) : QString("it is not the user's own");
        close(fd);
        return -1;
    }
    return fd;
}

// The same, looked at only: for finding copies, nothing is made.
bool IsOwnFolder(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

QByteArray NameIn(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).fileName());
}

bool Present(int folder, const QString& path)
{
    struct stat st {};
    return fstatat(folder, NameIn(path).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The copy's file under its temporary name, where the file system makes no
// unnamed files: the first of the copy's names free from `n` on (which
// moves on with it), with ".part"; open in `file` and locked. That name.
QString OpenTemporary(int folder, QFile& file, const QString& stem, int& n, mode_t permissions, const QString& table,
                      Disk& disk)
{
    for (int taken = 0;; ++n) {
        if (Present(folder, CopyName(stem, n)))
            continue;
        const QString temporary = PartName(CopyName(stem, n));
        const QByteArray name = NameIn(temporary);
        const int fd = openat(folder, name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, permissions);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            throw NoCopyFile(table, temporary, ReasonOf(errno));
        if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            close(fd);
            unlinkat(folder, name.constData(), 0);
            throw NoCopyFile(table, temporary, file.errorString());
        }
        // It has a name before it is held: another window's clean-up may
        // take it for a copy cut short in that moment. Held, and still
        // under its name, it is safe.
        if (Lock(file, true, disk) != LockState::Held && Leads(folder, name.constData(), fd))
            return temporary;
        file.close();
        if (++taken == 100)
            throw NoCopyFile(table, temporary, ReasonOf(EEXIST));
    }
}

} // namespace

QStringList CopyFolders(const QString& preferred)
{
    QStringList folders;
    if (Given(preferred))
        folders.append(preferred);
    const QString tmpdir = QFile::decodeName(qgetenv("TMPDIR"));
    if (Given(tmpdir))
        folders.append(UserFolder(tmpdir));
    // /tmp is emptied at every restart on Debian: the copy must outlast one.
    folders.append(UserFolder("/var/tmp"));
    return folders;
}

struct KeptCopy::Data {
    Disk* disk = nullptr;
    int folder = -1;
    QString path;
    QFile file;
    QByteArray name;
    ~Data() { Close(); }
    void Close()
    {
        file.close();
        if (folder >= 0)
            close(folder);
        folder = -1;
    }
    void Keep(const QString& where, const QString& table, const QByteArray& old, mode_t permissions, const Meant& meant);
};

KeptCopy::KeptCopy(const QString& preferred, const QString& table, const QByteArray& old, unsigned mode, const Meant& meant,
                   Disk& disk)
    : d_(std::make_unique<Data>())
{
    d_->disk = &disk;
    if (!Given(preferred))
        throw NoCopyFolderGiven(table);
    QString unusable; // why the preferred folder is not: the one the user knows
    std::optional<FileError> refused;
    for (const QString& folder : CopyFolders(preferred)) {
        QString why;
        d_->folder = OwnFolder(folder, why);
        if (d_->folder < 0) {
            if (unusable.isEmpty())
                unusable = why;
            continue;
        }
        try {
            d_->Keep(folder, table, old, static_cast<mode_t>(mode & 0600), meant);
            return;
        } catch (const Refused& r) {
            if (!refused)
                refused = r.error;
            d_->Close();
        }
    }
    if (refused)
        throw *refused;
    throw NoCopyFolder(table, preferred, unusable);
}

// In the open folder, at `where`; throws Refused where the folder names no
// file for it.
void KeptCopy::Data::Keep(const QString& where, const QString& table, const QByteArray& old, mode_t permissions,
                          const Meant& meant)
{
    const QString stem = QDir(where).filePath(Stem(table));
    int n = 1;
    while (Present(folder, CopyName(stem, n)))
        ++n;

    // Written whole before it has a copy's name: without any name where the
    // file system makes unnamed files, so that a save cut short leaves
    // nothing, and otherwise under a temporary one, which no search for
    // copies finds and the next save removes.
    QString temporary;
    const int unnamed = disk->OpenUnnamed(folder, permissions);
    if (unnamed >= 0) {
        if (!file.open(unnamed, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            close(unnamed);
            throw NoCopyFile(table, CopyName(stem, n), file.errorString());
        }
        // Held until its save ends: no other window offers it meanwhile.
        Lock(file, true, *disk);
    } else if (!NoUnnamedFiles(errno)) {
        throw NoCopyFile(table, CopyName(stem, n), ReasonOf(errno));
    } else {
        temporary = OpenTemporary(folder, file, stem, n, permissions, table, *disk);
    }
    const QByteArray temporaryName = NameIn(temporary);
    const auto discard = [&] {
        if (!temporary.isEmpty())
            unlinkat(folder, temporaryName.constData(), 0);
    };
    if (!disk->Write(file, old.constData(), old.size()) || !disk->Sync(file)) {
        const QString reason = FailureOf(file);
        discard();
        throw CopyNotWritten(table, temporary.isEmpty() ? CopyName(stem, n) : temporary, reason);
    }
    // Both ways refuse a name that is taken: the next one then.
    for (;; ++n) {
        const QString final = CopyName(stem, n);
        const QByteArray finalName = NameIn(final);
        if (disk->Link(folder, file.handle(), temporary.isEmpty() ? nullptr : temporaryName.constData(),
                       finalName.constData())) {
            path = final;
            name = finalName;
            break;
        }
        if (errno != EEXIST) {
            const QString reason = ReasonOf(errno);
            discard();
            throw Refused{CopyNotWritten(table, final, reason)};
        }
    }
    // The record goes with the copy, before the table is touched. Without
    // it the copy is only offered once more than needed. A record a
    // clean-up left alone under that name is no record of this copy.
    const QByteArray recordName = name + ".meant";
    unlinkat(folder, recordName.constData(), 0);
    const int record = openat(folder, recordName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                              permissions);
    if (record >= 0) {
        const QByteArray text = RecordText(meant);
        if (write(record, text.constData(), static_cast<size_t>(text.size())) != text.size() || fsync(record) != 0)
            unlinkat(folder, recordName.constData(), 0);
        close(record);
    }
    if (!disk->SyncFolder(folder)) {
        const QString reason = ReasonOf(errno);
        RemoveWithRecord(path, *disk, folder);
        name.clear();
        throw CopyNotWritten(table, path, reason);
    }
}

KeptCopy::~KeptCopy() = default;

QString KeptCopy::Path() const
{
    return d_->path;
}

void KeptCopy::Remove()
{
    if (d_->name.isEmpty())
        return;
    RemoveWithRecord(d_->path, *d_->disk, d_->folder);
    d_->name.clear();
}

void RemoveCopiesCutShort(const QString& preferred, const QString& table, Disk& disk)
{
    const QStringList parts{PartName(Stem(table) + "*.bak")};
    for (const QString& folder : CopyFolders(preferred)) {
        if (!IsOwnFolder(folder))
            continue;
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(parts, QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
            const QString path = dir.filePath(entry);
            QFile part(path);
            // A running save holds its own; without locks, none can be told free.
            if (!part.open(QIODevice::ReadOnly) || Lock(part, true, disk) != LockState::Taken)
                continue;
            disk.At(SaveStep::Clearing);
            // Another save may have made its own under that name meanwhile.
            if (Leads(AT_FDCWD, QFile::encodeName(path).constData(), part.handle()))
                QFile::remove(path);
        }
        RemoveRecordsAlone(folder, table, disk);
    }
}

#else

// Windows keeps a user's local application data to that user: there are
// no modes to set, nor folders of other users to keep clear of.

QStringList CopyFolders(const QString& preferred)
{
    QStringList folders;
    if (Given(preferred))
        folders.append(preferred);
    folders.append(QDir(QDir::tempPath()).filePath("plovik"));
    return folders;
}

namespace {

bool IsOwnFolder(const QString&)
{
    return true;
}

} // namespace

struct KeptCopy::Data {
    Disk* disk = nullptr;
    QString path;
    QFile file;
    void Keep(const QString& where, const QString& table, const QByteArray& old, const Meant& meant);
};

KeptCopy::KeptCopy(const QString& preferred, const QString& table, const QByteArray& old, unsigned, const Meant& meant,
                   Disk& disk)
    : d_(std::make_unique<Data>())
{
    d_->disk = &disk;
    if (!Given(preferred))
        throw NoCopyFolderGiven(table);
    std::optional<FileError> refused;
    for (const QString& folder : CopyFolders(preferred)) {
        if (!QDir().mkpath(folder))
            continue;
        try {
            d_->Keep(folder, table, old, meant);
            return;
        } catch (const Refused& r) {
            if (!refused)
                refused = r.error;
        }
    }
    if (refused)
        throw *refused;
    throw NoCopyFolder(table, preferred, {}); // QDir::mkpath tells no reason
}

// In the folder; throws Refused where it names no file for it.
void KeptCopy::Data::Keep(const QString& where, const QString& table, const QByteArray& old, const Meant& meant)
{
    const QString stem = QDir(where).filePath(Stem(table));
    int n = 1;
    QFile temporary;
    for (;; ++n) {
        if (QFileInfo::exists(CopyName(stem, n)))
            continue;
        temporary.setFileName(PartName(CopyName(stem, n)));
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!temporary.exists())
            throw NoCopyFile(table, temporary.fileName(), temporary.errorString());
    }
    if (!disk->Write(temporary, old.constData(), old.size()) || !disk->Sync(temporary)) {
        const QString reason = FailureOf(temporary);
        temporary.close();
        temporary.remove();
        throw CopyNotWritten(table, temporary.fileName(), reason);
    }
    temporary.close();
    // A rename never writes over an existing copy here.
    for (;; ++n) {
        const QString final = CopyName(stem, n);
        if (temporary.rename(final)) {
            path = final;
            break;
        }
        if (!QFileInfo::exists(final)) {
            const QString reason = temporary.errorString();
            temporary.remove();
            throw Refused{CopyNotWritten(table, final, reason)};
        }
    }
    // A record a clean-up left alone under that name is no record of this copy.
    QFile::remove(RecordOf(path));
    QFile record(RecordOf(path));
    if (record.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        record.write(RecordText(meant));
    // Held until its save ends, as far as Windows' locks go.
    file.setFileName(path);
    if (file.open(QIODevice::ReadOnly))
        Lock(file, true, *disk);
}

KeptCopy::~KeptCopy() = default;

QString KeptCopy::Path() const
{
    return d_->path;
}

void KeptCopy::Remove()
{
    d_->file.close();
    if (!d_->path.isEmpty())
        RemoveCopy(d_->path, *d_->disk);
    d_->path.clear();
}

void RemoveCopiesCutShort(const QString& preferred, const QString& table, Disk& disk)
{
    // A running save writes its own within seconds and then renames it:
    // not one written within the last minute, as beside the table.
    const QDateTime recent = QDateTime::currentDateTime().addSecs(-60);
    const QStringList parts{PartName(Stem(table) + "*.bak")};
    for (const QString& folder : CopyFolders(preferred)) {
        for (const QFileInfo& part : QDir(folder).entryInfoList(parts, QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
            if (part.lastModified() < recent)
                QFile::remove(part.filePath());
        }
        RemoveRecordsAlone(folder, table, disk);
    }
}

#endif

QStringList CopiesOf(const QString& preferred, const QString& table)
{
    QFileInfoList found;
    const QStringList copies{Stem(table) + "*.bak"};
    for (const QString& folder : CopyFolders(preferred)) {
        if (IsOwnFolder(folder))
            found += QDir(folder).entryInfoList(copies, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& info : found)
        paths.append(info.filePath());
    return paths;
}

std::optional<QString> CopyToOffer(const QString& preferred, const QString& table, qint64 size, const QByteArray& hash,
                                   Disk& disk)
{
    for (const QString& path : CopiesOf(preferred, table)) {
        QFile copy(path);
        if (!copy.open(QIODevice::ReadOnly) || Lock(copy, false, disk) == LockState::Held)
            continue; // another window's save still writes it, or holds it
        const std::optional<Meant> meant = ReadRecord(path);
        Hasher copied;
        const bool same = copy.size() == size && copied.AddAll(copy) && copied.Result() == hash;
        copy.close();
        // Nothing was lost: the table holds its old bytes, or the new ones.
        if (same || (meant && meant->size == size && meant->hash == hash)) {
            RemoveCopy(path, disk);
            continue;
        }
        return path;
    }
    return std::nullopt;
}

QByteArray BytesOf(const QString& copy)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotRead(copy, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CannotRead(copy, file.errorString());
    return bytes;
}

void RemoveCopy(const QString& copy, Disk& disk)
{
    RemoveWithRecord(copy, disk);
}
