#pragma once

#include "core/storage/tablefile.h"
#include "core/text/tracking/baseline.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// Which values of the current sheet's lines differ from the lines they came
// from, as the table held them when it was last loaded or saved. The table
// is not kept twice: a line that changed is read again from the file, where
// the file still holds what was loaded or saved.
class ChangeMarks {
public:
    // After a load or a save: what the table holds, and its lines.
    void Reset(const std::optional<TableFile>& table, Baseline baseline);

    // For a line now holding `now`, which came from the line `origin` of
    // the table (-1: made since): a flag for each field asked for (with the
    // name's skip for field 1), whether it differs. All of them for a line
    // made since, or one whose old bytes cannot be read back.
    std::vector<bool> Changed(int origin, const QString& now, const std::vector<int>& fields, int nameSkip);
    // The bytes of the line `origin` of the table as it was loaded or saved,
    // without its line break; none where the table no longer holds them.
    std::optional<std::string> OldLine(int origin) const;

private:
    Baseline baseline_;
    QString path_;
    std::optional<FileStamp> stamp_;
};
