#pragma once

class EntryIndex;
class QComboBox;
class QPlainTextEdit;

// A page's entry list and the picked entry's line in its text view, as
// the document's entry index holds them: the list shows exactly the pick,
// or nothing, and the picked line is highlighted as a current line is.
class EntryList {
public:
    EntryList(QPlainTextEdit* memo, QComboBox* combo, const EntryIndex& index);

    // Brings the picked entry's line into the middle of the view; the text
    // cursor stays where it was.
    void ScrollToPick();

private:
    void Show();
    void ShowUnlisted();
    void ShowPick();

    QPlainTextEdit* memo_;
    QComboBox* combo_;
    const EntryIndex& index_;
    int shownLine_ = -1; // the line highlighted for the pick
};
