#pragma once

#include "core/text/tracking/follow.h"
#include "core/text/tracking/origins.h"

#include <QString>

#include <optional>

class EntryModel;
class QComboBox;
class QPlainTextEdit;

// A page's entry list kept in step with its text view. The header and the
// entry block follow every edit as a full scan would find them, the list's
// rows change only where the edit changed them, and the picked entry stays
// picked while edits move its line, until its line is no entry any more or
// its name changes.
class EntryList {
public:
    EntryList(QPlainTextEdit* memo, QComboBox* combo, char commentChar, int nameSkip);

    // After a load: scans the whole text, and nothing is picked.
    void Scan();
    // After any other change of the text, as the document reported it.
    void Follow(int position, int removed, int added);

    // In lines, as ScanEntries gives them.
    EntryBlock Block() const;
    EntryModel* Model() const { return model_; }
    // The record lines after the entry block, which are no entries; none
    // when none follow it. The list's tooltip says where the entries end.
    const std::optional<Unlisted>& UnlistedLines() const { return unlisted_; }

    // Where each line came from since the load or the last save.
    const LineOrigins& Origins() const { return origins_; }
    // After a save: the text now is what the table holds.
    void OwnLines();

    void Pick(int row); // -1 picks nothing
    int Picked() const; // the picked row, or -1
    // Brings the picked entry's line into the middle of the view; the text
    // cursor stays where it was.
    void ScrollToPick();

private:
    QString NameOn(int line) const;
    void Rescan();
    void ShowUnlisted();
    void ShowPick();

    QPlainTextEdit* memo_;
    QComboBox* combo_;
    EntryModel* model_;
    char16_t comment_;
    int skip_;
    // Counted in the document's blocks, whose last may be the empty one
    // after a final line break.
    EntryBlock block_;
    int tail_ = 1; // see Followed
    int blocks_ = 1;
    int pickLine_ = -1;
    int shownLine_ = -1; // the line highlighted for the pick
    QString pickName_;
    LineOrigins origins_;
    std::optional<Unlisted> unlisted_;
};
