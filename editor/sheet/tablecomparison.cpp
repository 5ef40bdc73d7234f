/*
 * Compares the document's table with another one, entry by entry, and keeps the result true while
 * the text is edited. Open reads the other file and builds the object, whose constructor runs
 * through the whole text once. From then on the entry model's signals drive it: Following brings
 * the matches and the column masks up to date, Followed passes on the rows held in pending_
 * meanwhile, and Rescanned starts the count over.
 */
#include "tablecomparison.h"

#include "chars.h"
#include "core/storage/othertable.h"
#include "core/text/compare/shortnames.h"
#include "editor/window/messages.h"
#include "entryindex.h"
#include "entrymodel.h"
#include "sheetdocument.h"
#include "sheets/catalogue.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

// Returns null with `reason` filled when the file gives no entries or shares no name with the
// document; on success `reason` is left as it was. `own` changes only the name shown and the flag
// kept, not how the tables are compared.
std::unique_ptr<TableComparison> TableComparison::Open(const QString& path, SheetDocument& document, QString& reason,
                                                       bool own)
{
    const Sheet& sheet = document.SheetSettings();
    OtherTable other = ReadOtherTable(path, sheet.comment, sheet.nameSkip);
    if (!other.entries) {
        reason = other.reason;
        return nullptr;
    }
    EntryModel* entries = document.Index().Model();
    std::unique_ptr<TableComparison> compared(new TableComparison(
        Comparison(std::move(*other.entries), static_cast<int>(sheet.columns.size())), path, document.Text(), entries));
    // Can be asked only now, as the constructor has just added the document's entries.
    if (!compared->comparison_.SharesNames()) {
        reason = SharesNoName(path, document.FileName());
        return nullptr;
    }
    // A table found nowhere still gets a path, in the program's folder, so that TellApart has two
    // to tell apart; value(1) is the other file's name.
    const QString table = document.Where().value_or(QDir(document.ProgramDir()).filePath(Chars(document.FileName())));
    compared->name_ = own ? Messages::SavedFile(document.FileName()) : TellApart({table, path}).value(1);
    compared->own_ = own;
    compared->stamp_ = other.stamp;
    return compared;
}

QStringList TellApart(const QStringList& paths)
{
    std::vector<std::string> plain;
    for (const QString& path : paths)
        plain.push_back(QDir::fromNativeSeparators(path).toStdString());
    QStringList names;
    for (const std::string& name : ShortNames(plain))
        names.append(QDir::toNativeSeparators(QString::fromStdString(name)));
    return names;
}

TableComparison::TableComparison(Comparison comparison, QString path, const QTextDocument* text, EntryModel* entries)
    : comparison_(std::move(comparison)),
      byColumn_(comparison_.Columns()),
      path_(std::move(path)),
      text_(text),
      entries_(entries)
{
    AddAll();
    connect(entries_, &EntryModel::Following, this, [this](const RowChange& change, int header) {
        const auto lineOf = [this, header](int entry) { return text_->findBlockByNumber(header + entry).text(); };
        const CompareChange compared = comparison_.Follow(change,
                                                          [&](int entry) { return std::u16string(View(lineOf(entry))); });
        // The rows an edit replaced, and those whose match it moved, are
        // told apart column by column again.
        byColumn_.Replace(change.from, change.removed, change.inserted);
        // With from 5, removed 2 and inserted 3, rows 5, 6 and 7 are recounted; Replace comes
        // first so that the masks are already numbered as the rows now are.
        for (int entry = change.from; entry < change.from + change.inserted; ++entry)
            Recount(entry, lineOf(entry));
        for (const int entry : compared.rows)
            Recount(entry, lineOf(entry));
        // The rows the edit gave are new to the grid; those past it whose
        // match moved are not.
        pending_ = compared.rows;
        if (!compared.onlyThere.empty() || !compared.matchedAgain.empty())
            emit ThereChanged(compared.onlyThere, compared.matchedAgain);
    });
    // Before the rows are shown again.
    connect(entries_, &EntryModel::Rescanned, this, &TableComparison::Rescan);
    connect(entries_, &EntryModel::Followed, this, [this] {
        // Even none: an edit that only took rows away changes the counts.
        emit RowsCompared(std::exchange(pending_, {}));
    });
}

void TableComparison::AddAll()
{
    const int rows = entries_->rowCount();
    if (rows == 0)
        return;
    byColumn_.Reset(rows);
    QTextBlock block = text_->findBlockByNumber(entries_->LineOf(0));
    // Stepping from block to block saves looking each line up by its number.
    for (int entry = 0; entry < rows; ++entry, block = block.next()) {
        const QString line = block.text();
        // Added before Recount, which asks for this entry's kind.
        comparison_.Add(View(line));
        Recount(entry, line);
    }
}

void TableComparison::Recount(int entry, const QString& line)
{
    // An entry of any other kind gets an empty mask, and its values are not compared.
    const bool differs = comparison_.Kind(entry) == EntryKind::Differs;
    byColumn_.Set(entry, differs ? ColumnDifferences::MaskOf(comparison_.Differences(entry, View(line))) : 0);
}

// The other file is not read again: its entries and stamp stay as Open got them.
void TableComparison::Rescan()
{
    comparison_.Clear();
    AddAll();
}

std::vector<ValueDifference> TableComparison::Differences(int entry, const QString& line) const
{
    return comparison_.Differences(entry, View(line));
}

// Here `entry` counts in the other table, not in the document.
QString TableComparison::ThereLine(int entry) const
{
    return Chars(std::string(comparison_.Other().Line(entry)));
}
