/*
 * Builds the whole text, or larger pieces of it, from what a SheetText's WriteText hands out,
 * keeping the order of the bytes.
 */
#include "sheettext.h"

std::string SheetText::Text() const
{
    std::string text;
    WriteText([&text](std::string_view piece) { text += piece; });
    return text;
}

void WriteInPieces(const SheetText& text, size_t size, const std::function<void(std::string_view)>& out)
{
    std::string piece;
    piece.reserve(size);
    text.WriteText([&](std::string_view part) {
        // A large part may skip the buffer only while that is empty, or it would overtake bytes
        // still waiting.
        if (piece.empty() && part.size() >= size) {
            out(part);
            return;
        }
        piece += part;
        if (piece.size() >= size) {
            out(piece);
            piece.clear();
        }
    });
    // The last bytes seldom fill a piece and would be lost without this.
    if (!piece.empty())
        out(piece);
}
