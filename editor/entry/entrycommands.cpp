/*
 * Carries out Modify, Copy and Paste on one entry's line of the table's text. Modify and Paste run
 * alike: the present line is read, a rule composes the new one from it, and a refusal ends in a
 * message before anything is written. Copy keeps its line as bytes in copied_, which a later Paste
 * reads. Entries count from 0 after the header, so HeaderCount is added to reach a line of the
 * text.
 */
#include "entrycommands.h"

#include "core/text/format/records.h"
#include "core/text/rules/entryrules.h"
#include "editor/sheet/chars.h"
#include "editor/sheet/documenttext.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/sheetpage.h"
#include "editor/window/dialogs.h"
#include "editor/window/messages.h"
#include "sheets/catalogue.h"

#include <QComboBox>

namespace {

// Where an entry's line is refused, for its message.
Messages::RefusedAt At(const SheetPage& page, int line, const QString& text, const char* done)
{
    return {page.SheetSettings().columns, line, text, page.Combo()->currentText(), done};
}

} // namespace

void EntryCommands::Modify(SheetPage& page, int entry)
{
    SheetDocument& document = page.Document();
    DocumentText text(document.Text());
    const int header = document.Block().HeaderCount;
    const int line = header + entry;
    const QString now = text.Line(line);
    const EntryLine composed = ModifiedLine(page.SheetSettings().prefix, View(page.Combo()->currentText()), page.Values(),
                                            View(now));
    if (composed.fault != Refusal::None) {
        dialogs_.Inform(owner_, Messages::Refused(composed.fault, composed.index, At(page, line, now, "changed")));
        return;
    }
    PutEntry(text, header, entry, composed.line);
    page.Applied();
    document.SetModified(true);
}

bool EntryCommands::Copy(SheetPage& page, int entry)
{
    const SheetDocument& document = page.Document();
    try {
        // Get throws before the assignment, so a line that is not copied leaves the earlier copy
        // in place.
        copied_ = DocumentText(document.Text()).Get(document.Block().HeaderCount + entry);
    } catch (const UnwritableLine& e) {
        dialogs_.Inform(owner_, Messages::NotCopied(e.what()));
        return false;
    }
    return true;
}

void EntryCommands::Paste(SheetPage& page, int entry)
{
    SheetDocument& document = page.Document();
    DocumentText text(document.Text());
    const int header = document.Block().HeaderCount;
    const int line = header + entry;
    const QString now = text.Line(line);
    const EntryLine pasted = PastedLine(page.SheetSettings().prefix, View(page.Combo()->currentText()), copied_,
                                        page.SheetSettings().columns, View(now));
    if (pasted.fault != Refusal::None) {
        dialogs_.Inform(owner_, Messages::Refused(pasted.fault, pasted.index, At(page, line, now, "pasted")));
        return;
    }
    // Set only past the refusal, so that a refused paste keeps the name of the last one made.
    pasteName_ = pasted.name;
    PutEntry(text, header, entry, pasted.line);
    // The fields show the entry as it is now.
    page.ShowEntry(entry);
    document.SetModified(true);
}
