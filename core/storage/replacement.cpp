#include "replacement.h"

#ifndef Q_OS_WIN

#include <QSaveFile>

struct Replacement::Data {
    explicit Data(const QString& table) : file(table) {}
    QSaveFile file;
};

Replacement::Replacement(const QString& table) : d_(std::make_unique<Data>(table)) {}

Replacement::~Replacement() = default; // QSaveFile removes an uncommitted file

bool Replacement::Open(QString& reason)
{
    if (d_->file.open(QIODevice::WriteOnly))
        return true;
    reason = d_->file.errorString();
    return false;
}

QFileDevice& Replacement::File()
{
    return d_->file;
}

void Replacement::Cancel()
{
    d_->file.cancelWriting();
}

bool Replacement::Commit(QString& reason)
{
    // The rename, and a sync before it.
    if (d_->file.commit())
        return true;
    reason = d_->file.errorString();
    return false;
}

#else

#include "fileerror.h"
#include "winfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

QString ReasonOf(DWORD error)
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

// Whether the table may be removed now, which replacing it needs: not while
// another program holds it open without sharing that.
bool Free(const std::wstring& table, DWORD& error)
{
    const HANDLE handle = CreateFileW(table.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    QFile file;
    bool committed = false;
};

Replacement::Replacement(const QString& table) : d_(std::make_unique<Data>())
{
    const QString target = QFileInfo(table).canonicalFilePath();
    d_->table = target.isEmpty() ? table : target;
}

Replacement::~Replacement()
{
    if (!d_->committed)
        Cancel();
}

bool Replacement::Open(QString& reason)
{
    // A name of its own beside the table; kept, unlike QSaveFile's, when
    // the replacement is refused for a moment, so that only that is tried again.
    const QFileInfo table(d_->table);
    for (int n = 1; n < 1000; ++n) {
        d_->file.setFileName(table.absoluteDir().filePath("." + table.fileName() + "." + QString::number(n) + ".new"));
        if (d_->file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!d_->file.exists())
            break;
    }
    reason = d_->file.errorString();
    return false;
}

QFileDevice& Replacement::File()
{
    return d_->file;
}

void Replacement::Cancel()
{
    d_->file.close();
    d_->file.remove();
}

bool Replacement::Commit(QString& reason)
{
    d_->file.close();
    const std::wstring from = Wide(d_->file.fileName());
    const std::wstring to = Wide(d_->table);
    DWORD error = 0;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(Pause);
        // Asked first: a refused ReplaceFileW can leave files of its own behind.
        if (!Free(to, error)) {
            if (Passing(error))
                continue;
            break;
        }
        // ReplaceFileW keeps the replaced file's attributes, owner and access list.
        if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            d_->committed = true;
            return true;
        }
        error = GetLastError();
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
            // The table was moved away and the new file not moved in: put it
            // in place, which leaves the table holding the new bytes.
            if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                d_->committed = true;
                return true;
            }
            error = GetLastError();
            d_->committed = true; // the new bytes are only there now: kept
            reason = NewTextKeptIn(ReasonOf(error), d_->file.fileName());
            return false;
        }
        if (!Passing(error)) {
            // A file system without ReplaceFileW: a plain move, done whole.
            if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                d_->committed = true;
                return true;
            }
            error = GetLastError();
            if (!Passing(error))
                break;
        }
    }
    reason = ReasonOf(error);
    return false;
}

#endif
