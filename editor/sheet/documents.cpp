/*
 * Owns a document for each page and passes on signals from the one on show alone. The choice is
 * made as each signal arrives, so Show redirects them all by setting current_, without
 * reconnecting.
 */
#include "documents.h"

#include "sheets/catalogue.h"

#include <QStandardPaths>

Documents::Documents(Dialogs& dialogs, const QString& programDir, QWidget* window, int progressDelay, QObject* parent)
    : QObject(parent),
      place_{dialogs, programDir, QStandardPaths::writableLocation(QStandardPaths::CacheLocation), window, progressDelay}
{
    // The loop indexes an array of four by SheetCount, so the two must agree.
    static_assert(SheetCount == 4);
    for (int page = 0; page < SheetCount; ++page) {
        auto& document = documents_[static_cast<size_t>(page)];
        document = std::make_unique<SheetDocument>(SheetSettings(page), place_);
        Relay(document.get(), &SheetDocument::Loaded, &Documents::Loaded);
        Relay(document.get(), &SheetDocument::Saved, &Documents::Saved);
        Relay(document.get(), &SheetDocument::ModifiedChanged, &Documents::ModifiedChanged);
        Relay(document.get(), &SheetDocument::BlockChanged, &Documents::BlockChanged);
        Relay(document.get(), &SheetDocument::ChangedOnDisk, &Documents::ChangedOnDisk);
        Relay(document.get(), &SheetDocument::Working, &Documents::Working);
        Relay(document.get(), &SheetDocument::ComparisonChanged, &Documents::ComparisonChanged);
        Relay(document.get(), &SheetDocument::CompareAsked, &Documents::CompareAsked);
    }
}

Documents::~Documents() = default;

template <class... Args>
void Documents::Relay(SheetDocument* document, void (SheetDocument::*from)(Args...), void (Documents::*to)(Args...))
{
    connect(document, from, this, [this, document, to](Args... args) {
        // With page 2 on show, a Saved from page 0's document stops here.
        if (document == Current())
            (this->*to)(args...);
    });
}

void Documents::Show(int page)
{
    if (page == current_)
        return;
    // Leave runs while current_ still names the old page, so what it emits directly is still
    // relayed. Taken comes last, when Current() already gives the new document. On the first call
    // current_ is -1 and there is nothing to leave.
    if (SheetDocument* shown = Current())
        shown->Leave();
    current_ = page;
    emit Taken();
}

bool Documents::Busy() const
{
    for (const auto& document : documents_) {
        if (document->Busy())
            return true;
    }
    return false;
}
