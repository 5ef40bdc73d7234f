/*
 * Carries a table's owner, group, mode and extended attributes over to the file that replaces it.
 * Of takes them from the open table into an Attributes object, and GiveTo later applies them to
 * the open new file and checks the result. RestoreMode serves the other way of saving, where the
 * table itself was written. An attribute that could not be read does not fail Of; it is
 * remembered, and GiveTo then refuses. On Windows these methods do nothing and report success.
 */
#include "attributes.h"

#include <QFileDevice>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifndef Q_OS_WIN

namespace {

// The names of the file's extended attributes; empty where the file system
// has none. False when they cannot be read.
bool Names(int fd, std::vector<std::string>& names, Disk& disk)
{
    names.clear();
    for (;;) {
        const qint64 size = disk.ListXattrs(fd, nullptr, 0);
        // A file system without extended attributes counts as a file that has none: true, with the
        // list left empty.
        if (size < 0)
            return errno == ENOTSUP;
        std::string list(static_cast<size_t>(size), '\0');
        const qint64 got = disk.ListXattrs(fd, list.data(), size);
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return false;
        // The list may have shrunk between the two calls; the unused tail would otherwise be split
        // into empty names.
        list.resize(static_cast<size_t>(got));
        // Each name ends in a zero byte: "user.a" and "user.b" make 14 bytes, split at 6 and 13,
        // and start then reaches 14 and ends the loop.
        for (size_t start = 0; start < list.size();) {
            const size_t end = list.find('\0', start);
            names.push_back(list.substr(start, end - start));
            start = end == std::string::npos ? list.size() : end + 1;
        }
        return true;
    }
}

// Its value, or none when it is not there (ENODATA) or cannot be read.
std::optional<std::string> Value(int fd, const std::string& name, Disk& disk)
{
    for (;;) {
        const qint64 size = disk.GetXattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        const qint64 got = disk.GetXattr(fd, name.c_str(), value.data(), size);
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        value.resize(static_cast<size_t>(got));
        return value;
    }
}

QString Failed(const char* what)
{
    // Call it straight after the call that failed, while errno is still that call's.
    return QString::fromLatin1(what) + ": " + ReasonOf(errno);
}

} // namespace

std::optional<Attributes> Attributes::Of(const QFileDevice& table, QString& reason, Disk& disk)
{
    struct stat st {};
    if (fstat(table.handle(), &st) != 0) {
        reason = ReasonOf(errno);
        return std::nullopt;
    }
    Attributes attributes;
    attributes.uid_ = st.st_uid;
    attributes.gid_ = st.st_gid;
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 0104755
    // becomes 04755.
    attributes.mode_ = st.st_mode & 07777;
    std::vector<std::string> names;
    if (!Names(table.handle(), names, disk)) {
        reason = Failed("its extended attributes cannot be read");
        return std::nullopt;
    }
    for (const std::string& name : names) {
        if (std::optional<std::string> value = Value(table.handle(), name, disk))
            attributes.extended_.emplace_back(name, std::move(*value));
        else if (errno != ENODATA && attributes.unreadable_.isEmpty())
            attributes.unreadable_ = Failed(("its " + name + " cannot be read").c_str());
    }
    return attributes;
}

bool Attributes::GiveTo(QFileDevice& file, QString& reason, Disk& disk) const
{
    // Refused before the new file is touched, since it would silently lack an attribute the table
    // has.
    if (!unreadable_.isEmpty()) {
        reason = unreadable_;
        return false;
    }
    const int fd = file.handle();
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        reason = ReasonOf(errno);
        return false;
    }
    // Skipped when both already match; changing the owner of a file that is not one's own
    // generally takes root.
    if ((st.st_uid != uid_ || st.st_gid != gid_) && fchown(fd, uid_, gid_) != 0) {
        reason = Failed("its owner and group cannot be kept");
        return false;
    }
    std::vector<std::string> present;
    if (!Names(fd, present, disk)) {
        reason = Failed("the extended attributes of the new file cannot be read");
        return false;
    }
    for (const std::string& name : present) {
        const bool kept = std::any_of(extended_.begin(), extended_.end(), [&](const auto& a) { return a.first == name; });
        // Only names are compared here; one that both files have but with another value is
        // overwritten in the next loop.
        if (!kept && fremovexattr(fd, name.c_str()) != 0) {
            reason = Failed(("the new file's own " + name + " cannot be taken off").c_str());
            return false;
        }
    }
    for (const auto& [name, value] : extended_) {
        // An absent attribute gives none, which never equals a value, so it is set. Skipping equal
        // ones matters where setting would need a right this user lacks.
        if (Value(fd, name, disk) == value)
            continue; // already there, as the folder gave it
        if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            reason = Failed((name + " cannot be kept").c_str());
            return false;
        }
    }
    if (fchmod(fd, static_cast<mode_t>(mode_)) != 0) {
        reason = Failed("its mode cannot be kept");
        return false;
    }
    // A call can succeed and still not hold: fchmod drops setgid without an error when the file's
    // group is not one of the caller's.
    if (fstat(fd, &st) != 0 || st.st_uid != uid_ || st.st_gid != gid_ || (st.st_mode & 07777) != mode_) {
        reason = "its owner, group or mode did not hold";
        return false;
    }
    return true;
}

void Attributes::RestoreMode(QFileDevice& table) const
{
    struct stat st {};
    // Only its owner or root may set it back; what any editor's write does
    // to another user's setuid file, Plovik's does too.
    if (fstat(table.handle(), &st) == 0 && (st.st_mode & 07777) != mode_)
        fchmod(table.handle(), static_cast<mode_t>(mode_));
}

#else

std::optional<Attributes> Attributes::Of(const QFileDevice&, QString&, Disk&)
{
    return Attributes();
}

bool Attributes::GiveTo(QFileDevice&, QString&, Disk&) const
{
    return true; // ReplaceFileW gives the new file the replaced one's owner, access list and attributes
}

void Attributes::RestoreMode(QFileDevice&) const {}

#endif
