/*
 * Turns a block of cells into the two clipboard forms, plain text and HTML, reads plain text back
 * into a block, and works out which grid cells a pasted block would fill. Writing and reading of
 * text share one test, EndsCell, so the characters that end a cell when read are the ones that
 * force quotes when written. ReadBlock's result can go to PlaceBlock, which checks the whole block
 * against the grid before it gives out a cell. No state is kept between calls.
 */
#include "cellblock.h"

#include "core/text/format/records.h"

#include <algorithm>
#include <string>

namespace {

bool EndsCell(char16_t c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// Where an unquoted cell from `from` ends.
size_t CellEnd(std::u16string_view text, size_t from)
{
    // `from` may be the text's size, which gives an empty cell there, but not more.
    return static_cast<size_t>(std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), EndsCell)
                               - text.begin());
}

bool NeedsQuotes(std::u16string_view cell)
{
    // A quote further in, as in 5"x, needs none: ReadBlock tries a quoted reading only where a
    // cell's first character is a quote.
    return cell.starts_with(u'"') || std::any_of(cell.begin(), cell.end(), EndsCell);
}

// A quoted cell from `from`, where its opening quote stands: its value and
// where it ends, or false when it is no quoted cell.
bool ReadQuoted(std::u16string_view text, size_t from, std::u16string& value, size_t& end)
{
    // For "a""b" the first find stops after a, the doubled quote adds one quote and moves past
    // both, and the next find ends the cell with a"b. On false, `value` may hold part of a cell,
    // so the caller must replace it.
    value.clear();
    for (size_t at = from + 1;;) {
        const size_t quote = text.find(u'"', at);
        if (quote == std::u16string_view::npos)
            return false;
        value.append(text.substr(at, quote - at));
        if (quote + 1 < text.size() && text[quote + 1] == u'"') {
            value.push_back(u'"');
            at = quote + 2;
            continue;
        }
        end = quote + 1;
        // In "a"b the closing quote is followed by b, so this is false and the cell is read again
        // with its quotes kept.
        return end == text.size() || EndsCell(text[end]);
    }
}

// One cell's text in HTML.
void AppendHtml(std::string& html, std::u16string_view cell)
{
    for (size_t at = 0; at < cell.size(); ++at) {
        char32_t c = cell[at];
        switch (c) {
        case u'&':
            html += "&amp;";
            continue;
        case u'<':
            html += "&lt;";
            continue;
        case u'>':
            html += "&gt;";
            continue;
        case u'"':
            html += "&quot;";
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x7F) {
            html.push_back(static_cast<char>(c));
            continue;
        }
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written &#128512;. The ++at takes
        // the low half too, or the loop would write it again as U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && at + 1 < cell.size() && cell[at + 1] >= 0xDC00 && cell[at + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (cell[++at] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        html += "&#" + std::to_string(static_cast<unsigned long>(c)) + ';';
    }
}

} // namespace

std::string BlockHtml(const CellBlock& block)
{
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Cells</title></head><body>\n"
                       "<!--StartFragment--><table>\n";
    for (const CellRow& row : block) {
        html += "<tr>";
        for (const std::u16string& cell : row) {
            html += "<td>";
            AppendHtml(html, cell);
            html += "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table><!--EndFragment-->\n</body></html>\n";
}

std::u16string BlockText(const CellBlock& block)
{
    std::u16string text;
    for (size_t row = 0; row < block.size(); ++row) {
        if (row > 0)
            text.push_back(u'\n');
        for (size_t cell = 0; cell < block[row].size(); ++cell) {
            if (cell > 0)
                text.push_back(u'\t');
            const std::u16string& value = block[row][cell];
            if (!NeedsQuotes(value)) {
                text.append(value);
                continue;
            }
            text.push_back(u'"');
            for (const char16_t c : value) {
                text.push_back(c);
                if (c == u'"')
                    text.push_back(u'"');
            }
            text.push_back(u'"');
        }
    }
    return text;
}

CellBlock ReadBlock(std::u16string_view text)
{
    // Just one break goes: "a\n\n" still gives two rows, the second a single empty cell.
    text.remove_suffix(FinalBreak(text));
    // Starting with one row keeps back() valid, and every row gets at least one cell.
    CellBlock block(1);
    size_t at = 0;
    for (;;) {
        std::u16string value;
        size_t end = 0;
        // The size test comes first because `at` reaches the end after a last tab or break, which
        // then yields an empty cell.
        if (at == text.size() || text[at] != u'"' || !ReadQuoted(text, at, value, end)) {
            end = CellEnd(text, at);
            value = std::u16string(text.substr(at, end - at));
        }
        block.back().push_back(std::move(value));
        if (end == text.size())
            return block;
        if (text[end] == u'\t') {
            at = end + 1;
            continue;
        }
        // CR LF is passed as one break, or an empty row would appear between the two.
        at = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        block.emplace_back();
    }
}

BlockPlace PlaceBlock(const CellBlock& block, int row, int column, int rows, int columns)
{
    BlockPlace place;
    if (column < 1) {
        place.fault = BlockFault::OnNames;
        return place;
    }
    const auto height = static_cast<int>(block.size());
    // The sum may equal `rows`: two rows at row 3 of 5 fill rows 3 and 4.
    if (row + height > rows) {
        place.fault = BlockFault::PastRows;
        place.size = height;
        return place;
    }
    size_t widest = 0;
    for (const CellRow& cells : block)
        widest = std::max(widest, cells.size());
    if (column + static_cast<int>(widest) > columns) {
        place.fault = BlockFault::PastColumns;
        place.size = static_cast<int>(widest);
        return place;
    }
    for (int r = 0; r < height; ++r) {
        const CellRow& cells = block[static_cast<size_t>(r)];
        for (size_t c = 0; c < cells.size(); ++c)
            place.cells.push_back({row + r, column + static_cast<int>(c), cells[c]});
    }
    return place;
}
