/*
 * Settles most questions by hash: a line whose bytes hash as the baseline's did is unchanged, and
 * the file is left alone. Otherwise OldLine reads the old bytes back and the fields are compared
 * one by one. Reset replaces baseline, path and stamp together, as the offsets and hashes hold
 * only for that state of the file.
 */
#include "changemarks.h"

#include "core/text/format/records.h"
#include "editor/sheet/chars.h"

#include <QFile>

void ChangeMarks::Reset(const std::optional<TableFile>& table, Baseline baseline)
{
    baseline_ = std::move(baseline);
    path_ = table ? table->path : QString();
    stamp_ = table ? table->stamp : std::nullopt;
}

std::optional<std::string> ChangeMarks::OldLine(int origin) const
{
    if (origin < 0 || origin >= baseline_.Lines() || path_.isEmpty())
        return std::nullopt;
    // Opened for this line only: a table held open on Windows could not be
    // replaced, by this program's Save or by another's.
    QFile file(path_);
    // Another program's file since is no record of what was there.
    if (!file.open(QIODevice::ReadOnly) || StampOf(file) != stamp_)
        return std::nullopt;
    const qint64 start = baseline_.Start(origin);
    if (!file.seek(start))
        return std::nullopt;
    // The span runs to the next line's start, so it takes in the line break, which is stripped
    // before hashing.
    std::string line = file.read(baseline_.Next(origin) - start).toStdString();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (Baseline::Hash(line) != baseline_.HashOf(origin))
        return std::nullopt;
    return line;
}

std::vector<bool> ChangeMarks::Changed(int origin, const QString& now, const std::vector<int>& fields, int nameSkip)
{
    const std::optional<std::string> bytes = Bytes(now);
    if (origin >= 0 && origin < baseline_.Lines() && bytes && Baseline::Hash(*bytes) == baseline_.HashOf(origin))
        return std::vector<bool>(fields.size(), false);
    const std::optional<std::string> old = OldLine(origin);
    std::vector<bool> changed(fields.size(), true);
    if (!old)
        return changed;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Both sides drop the same prefix, and only from field 1.
        const int skip = fields[i] == 1 ? nameSkip : 0;
        const std::optional<std::string> field = Bytes(FieldOfLine(now, fields[i], skip));
        // A field with a character that has no byte counts as changed.
        changed[i] = !field || *field != LineField(*old, fields[i], skip);
    }
    return changed;
}
