#pragma once

#include <string>

class Dialogs;
class QWidget;
class SheetPage;

// Modify, Copy and Paste on an entry of a page: each reads the page's
// fields and the entry's line, calls its rule, and shows the refusal or
// makes the edit in the page's document. The boxes belong to `owner`.
class EntryCommands {
public:
    EntryCommands(Dialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}

    // The entry's line from the page's fields.
    void Modify(SheetPage& page, int entry);
    // Takes the entry's whole line; false when it cannot be written.
    bool Copy(SheetPage& page, int entry);
    // The copied values onto the entry, under its own name; the fields show them.
    void Paste(SheetPage& page, int entry);

    // The whole line the last Copy took, name included.
    const std::string& CopyBuffer() const { return copied_; }
    // The last Paste's target, as its list shows it.
    const std::string& PasteName() const { return pasteName_; }

private:
    Dialogs& dialogs_;
    QWidget* owner_;
    std::string copied_;
    std::string pasteName_;
};
