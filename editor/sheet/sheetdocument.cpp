#include "sheetdocument.h"

#include "core/storage/copies.h"
#include "core/storage/fileerror.h"
#include "core/storage/hash.h"
#include "documenttext.h"
#include "editor/window/messages.h"
#include "editor/window/progressbox.h"
#include "entryindex.h"
#include "mergemarks.h"
#include "sheets/catalogue.h"
#include "tablecomparison.h"
#include "tablelayout.h"
#include "valuekinds.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextDocument>

SheetDocument::SheetDocument(const Sheet& sheet, const DocumentPlace& place, QObject* parent)
    : QObject(parent),
      sheet_(sheet),
      place_(place),
      fileName_(sheet.file),
      text_(new QTextDocument(this)),
      index_(new EntryIndex(text_, sheet.comment, sheet.nameSkip, this)),
      kinds_(new ValueKinds(text_, index_->Model(), sheet.columns, this)),
      owner_(place.window)
{
    // A view shows the text only through a plain text layout.
    text_->setDocumentLayout(new TableLayout(text_));
    // Typing in the view changes the table, and undo may take it back to
    // what was loaded or saved; filling it from its file is no change.
    connect(text_, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!filling_)
            MarkModified(modified);
    });
    // Before any view's model hears of the edit: they read the index.
    connect(text_, &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        if (filling_)
            return;
        index_->Follow(position, removed, added);
        emit BlockChanged();
    });
    connect(&watch_, &TableWatch::ChangedOnDisk, this, &SheetDocument::ChangedOnDisk);
}

SheetDocument::~SheetDocument() = default;

std::optional<QString> SheetDocument::Where() const
{
    return table_ ? std::optional<QString>(table_->path) : Locate(place_.programDir, fileName_);
}

EntryBlock SheetDocument::Block() const
{
    return index_->Block();
}

void SheetDocument::SetModified(bool modified)
{
    // The text's own mark, which its undo and redo move: back at the text
    // last loaded or saved, nothing is unsaved.
    if (text_->isModified() != modified)
        text_->setModified(modified);
    MarkModified(modified);
}

void SheetDocument::MarkModified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    emit ModifiedChanged(modified);
}

bool SheetDocument::Ask(const QString& question, Dialogs::Preset preset, Dialogs::Escape escape)
{
    if (progress_)
        progress_->Pause();
    const bool yes = place_.dialogs.Ask(owner_, question, preset, escape);
    if (progress_)
        progress_->Resume();
    return yes;
}

void SheetDocument::FillFrom(std::string_view bytes)
{
    filling_ = true;
    const auto filled = qScopeGuard([&] { filling_ = false; });
    DocumentText(text_).SetText(bytes);
}

void SheetDocument::Fill(std::string_view bytes)
{
    FillFrom(bytes);
    index_->Scan();
    emit Filled();
}

void SheetDocument::Leave()
{
    // It is read again when it is shown again.
    EndComparison();
    watch_.Watch(std::nullopt);
    modified_ = false;
}

void SheetDocument::Load()
{
    // A comparison is of the table as it was.
    EndComparison();
    DocumentText text(text_);
    table_.reset();
    offered_.clear();
    Baseline lines;
    // A load that fails leaves this sheet empty, and its views show that.
    auto emptied = qScopeGuard([&] {
        marks_.Reset(std::nullopt, {});
        emit Filled();
        emit Loaded();
    });
    {
        filling_ = true;
        const auto filled = qScopeGuard([&] { filling_ = false; });
        text.Clear();
        index_->Scan();
        emit BlockChanged();
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(place_.window, Messages::Loading(fileName_), place_.progressDelay);
        emit Working(progress);
        const QScopedValueRollback showing(progress_, &progress);
        table_ = LoadSheet(text, place_.programDir, fileName_, progress.Reporter(), &lines);
    }
    if (!table_)
        place_.dialogs.Inform(owner_, Messages::DoesNotExist(fileName_));
    const bool copyLoaded = table_ && OfferCopy();
    emptied.dismiss();

    index_->Scan();
    if (index_->Block().Incorrect)
        place_.dialogs.Inform(owner_, Messages::IncorrectFile());
    watch_.Watch(table_);
    marks_.Reset(table_, std::move(lines));
    if (copyLoaded)
        SetModified(true);
    emit Filled();
    emit Loaded();
}

bool SheetDocument::OfferCopy()
{
    // A save that did not finish left the bytes the table held before it:
    // the user may take them back, and Save then writes them over it.
    const std::optional<QString> copy = CopyToOffer(place_.copyFolder, table_->path, table_->size, table_->hash);
    if (!copy)
        return false;
    offered_ = {*copy};
    // Declined, the copy goes with the next save: only Yes or No answers.
    if (!Ask(Messages::OfferCopy(table_->path, *copy), Dialogs::Preset::Yes, Dialogs::Escape::None))
        return false;
    QByteArray bytes;
    try {
        bytes = BytesOf(*copy);
    } catch (const FileError& e) {
        // The table as it is stays loaded; the copy stays where it is.
        place_.dialogs.Error(owner_, ErrorText(QString::fromStdString(e.what())));
        return false;
    }
    FillFrom(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
}

void SheetDocument::LookAgain(bool trustStamp)
{
    if (!table_ || filling_ || noticing_)
        return;
    const QScopedValueRollback asking(noticing_, true);
    if (!watch_.NewChange(*table_, trustStamp))
        return;
    // The changes made here are not lost by a Return.
    // Compare keeps the text here and shows theirs beside it, to merge.
    if (progress_)
        progress_->Pause();
    const Dialogs::Answer answer = place_.dialogs.AskWithThird(owner_, Messages::LoadAgain(fileName_, modified_),
                                                               Messages::CompareAnswer(),
                                                               modified_ ? Dialogs::Preset::No : Dialogs::Preset::Yes);
    if (progress_)
        progress_->Resume();
    if (answer == Dialogs::Answer::Third)
        emit CompareAsked();
    if (answer != Dialogs::Answer::Yes)
        return;
    // As a sheet change loads it.
    SetModified(false);
    Load();
}

QStringList SheetDocument::OtherTables() const
{
    QStringList others;
    for (const Sheet& sheet : Sheets()) {
        if (&sheet == &sheet_)
            continue;
        if (const std::optional<QString> table = Locate(place_.programDir, sheet.file))
            others.append(*table);
    }
    return others;
}

SaveOptions SheetDocument::SaveOptionsNow()
{
    SaveOptions options;
    options.copyFolder = place_.copyFolder;
    // Another program's work is not lost by a Return: No is the preset.
    options.overwriteChanged = [this] {
        return Ask(Messages::SaveOver(fileName_), Dialogs::Preset::No, Dialogs::Escape::No);
    };
    options.writeWhereItLeads = [this](const QString& target) {
        return Ask(Messages::LeadsElsewhere(fileName_, target), Dialogs::Preset::No, Dialogs::Escape::No);
    };
    options.otherTables = OtherTables();
    options.offeredCopies = offered_;
    return options;
}

std::optional<SaveResult> SheetDocument::Save(QWidget* owner)
{
    const QScopedValueRollback over(owner_, owner);
    if (!table_) {
        // Saving the empty view would wipe a file that appeared meanwhile.
        place_.dialogs.Inform(owner_, Messages::NotLoaded(fileName_));
        return std::nullopt;
    }
    SaveResult result = SaveResult::Saved;
    QString otherTable;
    Baseline lines;
    {
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(place_.window, Messages::Saving(fileName_), place_.progressDelay);
        emit Working(progress);
        const QScopedValueRollback showing(progress_, &progress);
        SaveOptions options = SaveOptionsNow();
        options.report = progress.Reporter();
        options.lines = &lines;
        options.otherTable = &otherTable;
        result = SaveSheet(DocumentText(text_), *table_, options);
    }
    if (result == SaveResult::Gone)
        place_.dialogs.Inform(owner_, Messages::DoesNotExist(fileName_));
    if (result == SaveResult::OtherTable) {
        const QString real = QFileInfo(otherTable).canonicalFilePath();
        place_.dialogs.Inform(owner_, Messages::LeadsToOtherTable(fileName_, real.isEmpty() ? otherTable : real));
    }
    if (result == SaveResult::Saved) {
        SetModified(false);
        offered_.clear();
        watch_.Watch(table_);
        // What is saved changed nothing any more.
        index_->OwnLines();
        marks_.Reset(table_, std::move(lines));
        emit Saved();
    }
    return result;
}

void SheetDocument::TakeAsRead(const TableComparison& own)
{
    if (!table_ || !own.Own() || !own.Stamp())
        return;
    const std::string_view bytes = own.Compared().Other().Bytes();
    table_->size = static_cast<qint64>(bytes.size());
    table_->hash = HashOf(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    table_->stamp = own.Stamp();
    watch_.Watch(table_);
}

void SheetDocument::Compare(std::unique_ptr<TableComparison> comparison)
{
    // A base open stays, merged with the file compared with now.
    merge_.reset();
    comparison_ = std::move(comparison);
    Remerge();
    emit ComparisonChanged();
}

void SheetDocument::Remerge()
{
    if (!comparison_ || !base_)
        return;
    // Each file named apart from the table and from the other.
    const QString table = Where().value_or(base_->Path());
    const QStringList names = TellApart({table, comparison_->Path(), base_->Path()});
    if (!comparison_->Own())
        comparison_->SetName(names.value(1));
    base_->SetName(names.value(2));
    merge_ = std::make_unique<MergeMarks>(*comparison_, *base_, text_, index_->Model());
}

void SheetDocument::EndComparison()
{
    if (!comparison_)
        return;
    merge_.reset();
    base_.reset();
    comparison_.reset();
    emit ComparisonChanged();
}

void SheetDocument::SetBase(std::unique_ptr<TableComparison> base)
{
    if (!comparison_)
        return;
    merge_.reset();
    base_ = std::move(base);
    Remerge();
    emit ComparisonChanged();
}

void SheetDocument::EndBase()
{
    if (!base_)
        return;
    merge_.reset();
    base_.reset();
    // The other file's name needs tell it from the table alone again.
    if (!comparison_->Own())
        comparison_->SetName(TellApart({Where().value_or(comparison_->Path()), comparison_->Path()}).value(1));
    emit ComparisonChanged();
}
