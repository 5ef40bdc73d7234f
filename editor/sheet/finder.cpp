/*
 * Asks for a search text and looks for it in the page on show, keeping it so that a repeat needs
 * no question.
 */
#include "finder.h"

#include "editor/window/dialogs.h"
#include "editor/window/messages.h"
#include "sheetpage.h"
#include "sheets/catalogue.h"

#include <QTabWidget>

#include <optional>

void Finder::Find()
{
    const std::optional<QString> text = dialogs_.AskText(owner_, Messages::FindTitle(), Messages::FindLabel(), text_);
    if (!text || text->isEmpty())
        return;
    text_ = *text;
    FindNext(false);
}

void Finder::FindNext(bool backward)
{
    if (text_.isEmpty()) {
        // Find calls back with a text that is not empty, and searches forwards whichever way was
        // asked.
        Find();
        return;
    }
    // In the text on show, whichever sheet is loaded.
    auto* page = qobject_cast<SheetPage*>(pages_.currentWidget());
    if (!page)
        return;
    if (!page->Find(text_, backward))
        dialogs_.Inform(owner_, Messages::NotFound(text_, page->SheetSettings().file));
}
