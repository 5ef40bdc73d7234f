#pragma once

#include "core/text/tracking/follow.h"
#include "core/text/tracking/origins.h"

#include <QObject>
#include <QString>

#include <optional>

class EntryModel;
class QTextDocument;

// Where a table's entries are in its text, kept in step with every edit.
// The header and the entry block follow each edit as a full scan would
// find them, the entry model's rows change only where the edit changed
// them, and the picked entry stays picked while edits move its line, until
// its line is no entry any more or its name changes. The views (the entry
// list, the grid) show what it holds.
class EntryIndex : public QObject {
    Q_OBJECT

public:
    EntryIndex(const QTextDocument* doc, char commentChar, int nameSkip, QObject* parent = nullptr);

    // After a whole text went in: scans it, and nothing is picked.
    void Scan();
    // After any other change of the text, as the document reported it.
    void Follow(int position, int removed, int added);

    // In lines, as ScanEntries gives them.
    EntryBlock Block() const;
    EntryModel* Model() const { return model_; }
    // The record lines after the entry block, which are no entries; none
    // when none follow it.
    const std::optional<Unlisted>& UnlistedLines() const { return unlisted_; }

    // Where each line came from since the load or the last save.
    const LineOrigins& Origins() const { return origins_; }
    // After a save: the text now is what the table holds.
    void OwnLines();

    void Pick(int row); // -1 picks nothing
    int Picked() const; // the picked row, or -1
    // The picked entry's line, or -1.
    int PickedLine() const { return pickLine_; }

signals:
    // The entries, the lines that follow them or the pick may have changed.
    void Changed();

private:
    QString NameOn(int line) const;
    void Rescan();

    const QTextDocument* doc_;
    EntryModel* model_;
    char16_t comment_;
    int skip_;
    // Counted in the document's blocks, whose last may be the empty one
    // after a final line break.
    EntryBlock block_;
    int tail_ = 1; // see Followed
    int blocks_ = 1;
    int pickLine_ = -1;
    QString pickName_;
    LineOrigins origins_;
    std::optional<Unlisted> unlisted_;
};
