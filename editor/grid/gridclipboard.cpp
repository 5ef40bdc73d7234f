/*
 * Turns the view's selection into a block of cell texts, puts such a block on the clipboard, and
 * reads the clipboard's text back as one. The selected ranges become sorted, separate spans of
 * rows and of columns, and the block is those rows crossed with those columns. Rows and columns
 * are the ones of the view's model, not entries of the file.
 */
#include "gridclipboard.h"

#include "editor/sheet/chars.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Spans = std::vector<std::pair<int, int>>; // first and last, both in

// In order, each once: selections may overlap.
Spans Merged(Spans spans)
{
    std::sort(spans.begin(), spans.end());
    Spans merged;
    for (const auto& [first, last] : spans) {
        // The + 1 also joins spans that only touch: 2-4 and 5-7 become 2-7, while 2-4 and 6-7 stay
        // apart. As the spans are sorted, a new one can only meet the last one merged.
        if (!merged.empty() && first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, last);
        else
            merged.emplace_back(first, last);
    }
    return merged;
}

} // namespace

CellBlock SelectedBlock(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    const QItemSelectionModel* selection = view.selectionModel();
    if (!model || !selection)
        return {};
    // By the ranges, not by every selected index: a block may hold a
    // million cells.
    Spans rows, columns;
    for (const QItemSelectionRange& range : selection->selection()) {
        rows.emplace_back(range.top(), range.bottom());
        columns.emplace_back(range.left(), range.right());
    }
    const QModelIndex current = view.currentIndex();
    if (rows.empty() && current.isValid()) {
        rows.emplace_back(current.row(), current.row());
        columns.emplace_back(current.column(), current.column());
    }
    rows = Merged(std::move(rows));
    columns = Merged(std::move(columns));
    CellBlock block;
    for (const auto& [top, bottom] : rows) {
        for (int row = top; row <= bottom; ++row) {
            CellRow& cells = block.emplace_back();
            // With (1, 0) and (3, 2) selected, the block has two rows of two cells: (1, 2) and (3,
            // 0) come along, so that the rows stay equally long.
            for (const auto& [left, right] : columns) {
                for (int column = left; column <= right; ++column)
                    cells.emplace_back(View(model->index(row, column).data().toString()));
            }
        }
    }
    return block;
}

void CopyCells(const QAbstractItemView& view)
{
    const CellBlock block = SelectedBlock(view);
    if (block.empty())
        return;
    const std::u16string text = BlockText(block);
    // Beside the text, a table a spreadsheet takes into its cells at once,
    // without asking how to split the text.
    auto* data = new QMimeData;
    data->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    const std::string html = BlockHtml(block);
    data->setHtml(QString::fromLatin1(html.data(), static_cast<qsizetype>(html.size())));
    // The clipboard owns the data from here on; it must not be deleted.
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<CellBlock> ClipboardBlock()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return std::nullopt;
    return ReadBlock(View(text));
}
