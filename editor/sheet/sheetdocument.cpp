#include "sheetdocument.h"

#include "core/storage/copies.h"
#include "core/storage/fileerror.h"
#include "editor/window/messages.h"
#include "editor/window/progressbox.h"
#include "entrylist.h"
#include "memotext.h"
#include "sheetpage.h"
#include "sheets/catalogue.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTextDocument>

SheetDocument::SheetDocument(Dialogs& dialogs, const QString& programDir, QWidget* window, int progressDelay,
                             QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      programDir_(programDir),
      copyFolder_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)),
      window_(window),
      owner_(window),
      progressDelay_(progressDelay)
{
    connect(&watch_, &TableWatch::ChangedOnDisk, this, &SheetDocument::ChangedOnDisk);
}

const Sheet* SheetDocument::CatalogueRow() const
{
    return page_ ? &page_->CatalogueRow() : nullptr;
}

const QTextDocument* SheetDocument::Text() const
{
    return page_->Memo()->document();
}

EntryList& SheetDocument::Entries() const
{
    return page_->Entries();
}

EntryBlock SheetDocument::Block() const
{
    return page_ ? page_->Entries().Block() : EntryBlock{};
}

void SheetDocument::SetModified(bool modified)
{
    // The text's own mark, which its undo and redo move: back at the text
    // last loaded or saved, nothing is unsaved.
    if (page_ && page_->Memo()->document()->isModified() != modified)
        page_->Memo()->document()->setModified(modified);
    MarkModified(modified);
}

void SheetDocument::MarkModified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    emit ModifiedChanged(modified);
}

void SheetDocument::Take(SheetPage& page)
{
    disconnect(edited_);
    disconnect(followed_);
    page_ = &page;
    fileName_ = page.CatalogueRow().file;
    // Typing in the view changes the table, and undo may take it back to
    // what was loaded or saved; filling it from its file is no change.
    edited_ = connect(page.Memo()->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!page_->Filling())
            MarkModified(modified);
    });
    followed_ = connect(&page, &SheetPage::Followed, this, &SheetDocument::BlockChanged);
    modified_ = false;
    emit Taken();
}

bool SheetDocument::Ask(const QString& question, Dialogs::Preset preset)
{
    if (progress_)
        progress_->Pause();
    const bool yes = dialogs_.Ask(owner_, question, preset);
    if (progress_)
        progress_->Resume();
    return yes;
}

void SheetDocument::Load()
{
    if (!page_)
        return;
    SheetPage& page = *page_;
    MemoText text(page.Memo());
    table_.reset();
    offered_.clear();
    Baseline lines;
    // A load that fails leaves this sheet empty, and the grid shows that,
    // not the sheet before, whose rows would edit this one's text.
    auto emptied = qScopeGuard([&] {
        marks_.Reset(std::nullopt, {});
        emit Loaded();
    });
    {
        page.SetFilling(true);
        const auto filled = qScopeGuard([&] { page.SetFilling(false); });
        text.Clear();
        page.Entries().Scan();
        emit BlockChanged();
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(window_, Messages::Loading(fileName_), progressDelay_);
        emit Working(progress);
        const QScopedValueRollback showing(progress_, &progress);
        table_ = LoadSheet(text, programDir_, fileName_, progress.Reporter(), &lines);
    }
    if (!table_)
        dialogs_.Inform(owner_, Messages::DoesNotExist(fileName_));
    const bool copyLoaded = table_ && OfferCopy();
    emptied.dismiss();

    page.Entries().Scan();
    if (page.Entries().Block().Incorrect)
        dialogs_.Inform(owner_, Messages::IncorrectFile());
    watch_.Watch(table_);
    marks_.Reset(table_, std::move(lines));
    if (copyLoaded)
        SetModified(true);
    emit Loaded();
}

bool SheetDocument::OfferCopy()
{
    // A save that did not finish left the bytes the table held before it:
    // the user may take them back, and Save then writes them over it.
    const std::optional<QString> copy = CopyToOffer(copyFolder_, table_->path, table_->size, table_->hash);
    if (!copy)
        return false;
    offered_ = {*copy};
    if (!Ask(Messages::OfferCopy(table_->path, *copy), Dialogs::Preset::Yes))
        return false;
    QByteArray bytes;
    try {
        bytes = BytesOf(*copy);
    } catch (const FileError& e) {
        // The table as it is stays loaded; the copy stays where it is.
        dialogs_.Error(owner_, ErrorText(QString::fromStdString(e.what())));
        return false;
    }
    page_->SetFilling(true);
    const auto filled = qScopeGuard([&] { page_->SetFilling(false); });
    MemoText(page_->Memo()).SetText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
}

void SheetDocument::LookAgain(bool trustStamp)
{
    if (!table_ || !page_ || page_->Filling() || noticing_)
        return;
    const QScopedValueRollback asking(noticing_, true);
    if (!watch_.NewChange(*table_, trustStamp))
        return;
    if (!Ask(Messages::LoadAgain(fileName_, modified_), modified_ ? Dialogs::Preset::No : Dialogs::Preset::Yes))
        return;
    // As a sheet change loads it.
    SetModified(false);
    Load();
}

QStringList SheetDocument::OtherTables() const
{
    QStringList others;
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        if (&sheet == &page_->CatalogueRow())
            continue;
        if (const std::optional<QString> table = Locate(programDir_, sheet.file))
            others.append(*table);
    }
    return others;
}

SaveOptions SheetDocument::SaveOptionsNow()
{
    SaveOptions options;
    options.copyFolder = copyFolder_;
    // Another program's work is not lost by a Return: No is the preset.
    options.overwriteChanged = [this] { return Ask(Messages::SaveOver(fileName_), Dialogs::Preset::No); };
    options.writeWhereItLeads = [this](const QString& target) {
        return Ask(Messages::LeadsElsewhere(fileName_, target), Dialogs::Preset::No);
    };
    options.otherTables = OtherTables();
    options.offeredCopies = offered_;
    return options;
}

std::optional<SaveResult> SheetDocument::Save(QWidget* owner)
{
    if (!page_)
        return std::nullopt;
    const QScopedValueRollback over(owner_, owner);
    if (!table_) {
        // Saving the empty view would wipe a file that appeared meanwhile.
        dialogs_.Inform(owner_, Messages::NotLoaded(fileName_));
        return std::nullopt;
    }
    SaveResult result = SaveResult::Saved;
    QString otherTable;
    Baseline lines;
    {
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(window_, Messages::Saving(fileName_), progressDelay_);
        emit Working(progress);
        const QScopedValueRollback showing(progress_, &progress);
        SaveOptions options = SaveOptionsNow();
        options.report = progress.Reporter();
        options.lines = &lines;
        options.otherTable = &otherTable;
        result = SaveSheet(MemoText(page_->Memo()), *table_, options);
    }
    if (result == SaveResult::Gone)
        dialogs_.Inform(owner_, Messages::DoesNotExist(fileName_));
    if (result == SaveResult::OtherTable) {
        const QString real = QFileInfo(otherTable).canonicalFilePath();
        dialogs_.Inform(owner_, Messages::LeadsToOtherTable(fileName_, real.isEmpty() ? otherTable : real));
    }
    if (result == SaveResult::Saved) {
        SetModified(false);
        offered_.clear();
        watch_.Watch(table_);
        // What is saved changed nothing any more.
        page_->Entries().OwnLines();
        marks_.Reset(table_, std::move(lines));
        emit Saved();
    }
    return result;
}
