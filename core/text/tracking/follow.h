#pragma once

#include "core/text/format/records.h"

#include <functional>
#include <optional>
#include <string>

// An edit as lines: lines [first, first + removed) of the text before it
// became lines [first, first + added) of the text after it, and every other
// line kept its text.
struct LineEdit {
    int first = 0;
    int removed = 0;
    int added = 0;

    int Shift() const { return added - removed; }
    bool operator==(const LineEdit&) const = default;
};

// A change of characters as a text editor reports it, measured in the text
// after the change; a line break counts as one character.
struct CharChange {
    int line = 0;   // the line it starts in
    int column = 0; // ... and where in that line
    int removedChars = 0;
    int linesBefore = 1; // lines it touched before the change
    int linesAfter = 1;  // lines it touches after it, from `line` on
    int endColumn = 0;   // where the added characters end, in the last of those
};

// The smallest line edit the change can be told to be from the text after
// it; `lineAfter(i)` is line `change.line + i` of that text. When the removed
// characters were line breaks only, the lines before are known, and lines
// that came out as they were are left out at both ends (Return at the end
// of a line adds a line and changes none). Otherwise every line touched
// counts as changed.
LineEdit EditOfChange(const CharChange& change, const std::function<std::u16string(int)>& lineAfter);

// How the entry list follows an edit: rows [from, from + removed) of the
// list before became rows [from, from + inserted) after it. With `renamed`
// they are the same entries, whose lines changed in place.
struct RowChange {
    int from = 0;
    int removed = 0;
    int inserted = 0;
    bool renamed = false;

    bool operator==(const RowChange&) const = default;
};

// The header and the entry block, and past the block a run of lines known
// to be record lines without reading them: lines EntryEnd + 1 to tail - 1.
// That is what is left of a block an edit cut short, so that taking the
// edit back needs no reading either. A tail up to EntryEnd + 1 knows none.
struct Followed {
    EntryBlock block;
    int tail = 0;
    RowChange rows;
};

// The header and the entry block after an edit, exactly as a full scan of
// the text after it finds them. Only the lines the edit changed are looked
// at, and lines past what is known where the edit joined the block to the
// next run of record lines. `kindOf` reads the text after the edit, which
// has `countBefore + edit.Shift()` lines.
Followed FollowEdit(const EntryBlock& before, int tailBefore, int countBefore, const LineEdit& edit,
                    const std::function<LineKind(int)>& kindOf);

// The record lines after the entry block (see UnlistedRecords) after an
// edit, exactly as UnlistedRecords finds them in the text after it. What
// was known before the edit is not read again: the header, the block, the
// lines between the block and the first record after it, and the lines
// after the last record line. Only the lines the edit changed and lines
// between the first and the last record after the block are read.
std::optional<Unlisted> FollowUnlisted(const std::optional<Unlisted>& before, const EntryBlock& blockBefore, int countBefore,
                                       const LineEdit& edit, const EntryBlock& after,
                                       const std::function<LineKind(int)>& kindOf);

// The line a picked entry's line moved to, or -1 when it is no entry any
// more: taken out of the block, or split, joined or replaced by the edit.
// An edit that changed lines in place (typing within the line, or many
// lines changed at once in one edit) keeps the pick when `keepsName(line)`
// says the entry's name stayed.
int FollowPick(int line, const LineEdit& edit, const EntryBlock& after, const std::function<bool(int)>& keepsName);
