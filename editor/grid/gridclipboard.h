#pragma once

#include "core/text/rules/cellblock.h"

#include <optional>

class QAbstractItemView;

// The grid and the system's clipboard, as spreadsheets use it (see
// cellblock.h).

// The selected cells as shown: every row and every column that holds a
// selected cell, in the order shown, the names too when one is selected;
// with nothing selected, the current cell.
CellBlock SelectedBlock(const QAbstractItemView& view);
// Puts them on the clipboard as text and as an HTML table; with no cell at
// all, leaves it be.
void CopyCells(const QAbstractItemView& view);
// The clipboard's text as cells; none when it holds no text.
std::optional<CellBlock> ClipboardBlock();
