#include "tablecomparison.h"

#include "chars.h"
#include "core/storage/othertable.h"
#include "entryindex.h"
#include "entrymodel.h"
#include "sheetdocument.h"
#include "sheets/catalogue.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

std::unique_ptr<TableComparison> TableComparison::Open(const QString& path, SheetDocument& document, QString& reason)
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
    if (!compared->comparison_.SharesNames()) {
        reason = SharesNoName(path, document.FileName());
        return nullptr;
    }
    return compared;
}

TableComparison::TableComparison(Comparison comparison, QString path, const QTextDocument* text, EntryModel* entries)
    : comparison_(std::move(comparison)),
      path_(std::move(path)),
      text_(text),
      entries_(entries)
{
    AddAll();
    connect(entries_, &EntryModel::Following, this, [this](const RowChange& change, int header) {
        const CompareChange compared = comparison_.Follow(change, [this, header](int entry) {
            return std::u16string(View(text_->findBlockByNumber(header + entry).text()));
        });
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
    QTextBlock block = text_->findBlockByNumber(entries_->LineOf(0));
    for (int entry = 0; entry < rows; ++entry, block = block.next())
        comparison_.Add(View(block.text()));
}

void TableComparison::Rescan()
{
    comparison_.Clear();
    AddAll();
}

std::vector<ValueDifference> TableComparison::Differences(int entry, const QString& line) const
{
    return comparison_.Differences(entry, View(line));
}

QString TableComparison::ThereLine(int entry) const
{
    return Chars(std::string(comparison_.Other().Line(entry)));
}
