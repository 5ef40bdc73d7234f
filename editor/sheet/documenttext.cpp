/*
 * Presents a QTextDocument as numbered lines of single-byte text, one text block a line. Reading
 * turns characters into bytes and throws on one that has no byte; changes go in through a
 * QTextCursor, where a grouped edit becomes one undo step. Replacing, inserting and removing lines
 * share small cursor helpers that decide which line break goes or stays. Loading a whole text is
 * apart from these: it drops the undo history and fills the document in pieces.
 */
#include "documenttext.h"

#include "chars.h"
#include "core/text/format/codepage.h"
#include "editor/window/messages.h"
#include "tablelayout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// An invalid block would give a cursor that edits nothing, so a number out of range throws
// instead. The empty block after a final break is still valid here, though LineCount leaves it
// out.
QTextBlock BlockAt(const QTextDocument* doc, int i)
{
    const QTextBlock block = doc->findBlockByNumber(i);
    if (!block.isValid())
        throw std::out_of_range("no line " + std::to_string(i));
    return block;
}

// Appends a line's bytes, or refuses: a character no byte stands for would
// be saved as something else.
void AppendBytes(std::string& out, const QString& line, int number)
{
    // The caller's string may already hold earlier lines, so writing starts at its old end. A
    // throw leaves the new part half filled, and both callers let the string go with it.
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(line.size()));
    char* bytes = out.data() + start;
    const QChar* chars = line.constData();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = chars[i].unicode();
        const int byte = ByteOfChar(c);
        if (byte < 0)
            throw UnwritableLine(Messages::UnwritableText(number, line, i).toStdString());
        bytes[i] = static_cast<char>(byte);
    }
}

// The longest line laid out first gives the view its whole scroll range
// from the start.
void LayOutLongest(QTextDocument* doc)
{
    QTextBlock longest = doc->begin();
    for (QTextBlock block = longest; block.isValid(); block = block.next()) {
        if (block.length() > longest.length())
            longest = block;
    }
    doc->documentLayout()->blockBoundingRect(longest);
}

} // namespace

int LineCount(const QTextDocument& doc)
{
    const int blocks = doc.blockCount();
    // A block's length counts its separator, so an empty one has length 1. "a" and "a\n" are both
    // one line, and an empty document, which still has one block, has none.
    return doc.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

int DocumentText::Count() const
{
    return LineCount(*doc_);
}

std::string DocumentText::Get(int i) const
{
    std::string bytes;
    AppendBytes(bytes, BlockAt(doc_, i).text(), i);
    return bytes;
}

QString DocumentText::Line(int i) const
{
    return BlockAt(doc_, i).text();
}

void DocumentText::Put(int i, const std::string& line)
{
    QTextCursor cursor(BlockAt(doc_, i));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Chars(line));
}

namespace {

void PutLine(QTextCursor& cursor, const QTextBlock& block, const std::string& line)
{
    cursor.setPosition(block.position());
    // The length less one stops short of the separator, so the line keeps its break: "abc" at
    // position 10 has length 4 and is selected from 10 to 13.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(Chars(line));
}

void InsertLine(QTextCursor& cursor, QTextDocument* doc, int i, const QString& line)
{
    if (i < doc->blockCount()) {
        cursor.setPosition(doc->findBlockByNumber(i).position());
        cursor.insertText(line + '\n');
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText('\n' + line);
    }
}

void RemoveLine(QTextCursor& cursor, const QTextBlock& block)
{
    const QTextBlock next = block.next();
    if (next.isValid()) {
        cursor.setPosition(block.position());
        cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    } else {
        // When the last block is also the only one there is no break to take, and just its
        // characters go.
        cursor.setPosition(block.previous().isValid() ? block.position() - 1 : block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

} // namespace

void DocumentText::Apply(const Edit& edit)
{
    QTextCursor cursor(doc_);
    cursor.beginEditBlock();
    // Replaced lines go first, while their numbers still fit the text as the caller saw it.
    for (const auto& [i, line] : edit.put)
        PutLine(cursor, BlockAt(doc_, i), line);
    // New lines first: those removed stand before them, where no
    // insertion moves them.
    for (qsizetype k = 0; k < edit.insert.size(); ++k)
        InsertLine(cursor, doc_, edit.at + static_cast<int>(k), edit.insert[k]);
    std::vector<int> gone = edit.remove;
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (const int i : gone)
        RemoveLine(cursor, BlockAt(doc_, i));
    cursor.endEditBlock();
}

void DocumentText::PutAll(const std::vector<std::pair<int, std::string>>& lines)
{
    Apply({lines, 0, {}, {}});
}

void DocumentText::Insert(int i, const QString& line)
{
    QTextCursor cursor(doc_);
    InsertLine(cursor, doc_, i, line);
}

void DocumentText::Remove(const std::vector<int>& lines)
{
    Apply({{}, 0, {}, lines});
}

void DocumentText::Clear()
{
    // Its undo history goes with it, as a view's clear takes it.
    doc_->clear();
}

void DocumentText::SetText(std::string_view text, const Report& report)
{
    // Fed to the document a piece at a time, so that the whole text is never
    // held twice as characters beside the document's own copy.
    constexpr qsizetype Piece = 1 << 20;
    QTextDocument* doc = doc_;
    doc->clear();
    const bool undo = doc->isUndoRedoEnabled();
    // Filling is not recorded as an edit; the setting found before is put back at the end.
    doc->setUndoRedoEnabled(false);
    auto* layout = qobject_cast<TableLayout*>(doc->documentLayout());
    if (layout)
        layout->Prepare();
    QTextCursor cursor(doc);
    // One edit block around all pieces lets the document report them as a single change.
    cursor.beginEditBlock();
    QString piece(Piece, Qt::Uninitialized);
    QChar* begin = piece.data();
    QChar* out = begin;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            *out++ = u'\n';
            // The look ahead is into the whole text, not the piece, so a pair split between two
            // pieces is still one break.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            *out++ = QChar(CharOfByte(static_cast<unsigned char>(c)));
        }
        if (out == begin + Piece) {
            cursor.insertText(piece);
            begin = out = piece.data(); // the document may share the last piece
            if (report)
                report(static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(text.size()));
        }
    }
    // What is left over may be nothing, when the text ended just as a piece filled up.
    piece.truncate(out - begin);
    cursor.insertText(piece);
    cursor.endEditBlock();
    if (layout)
        layout->Done();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    LayOutLongest(doc);
}

std::int64_t DocumentText::ByteSize() const
{
    // Every character is one byte and every break between blocks two; the
    // document counts one more character than it holds.
    const QTextDocument* doc = doc_;
    // For "ab" and "c" the document counts 5 characters, its own extra one included, and 2 blocks:
    // 5 + 2 - 2 = 5, the bytes of "ab\r\nc". An empty document gives 1 + 1 - 2 = 0.
    return static_cast<std::int64_t>(doc->characterCount()) + doc->blockCount() - 2;
}

// Pieces end between lines, so one may run past the limit by the rest of its last line. A
// character with no byte throws midway, when earlier pieces may already have been handed out.
void DocumentText::WriteText(const std::function<void(std::string_view)>& out) const
{
    constexpr size_t Piece = 1 << 20;
    std::string piece;
    piece.reserve(Piece + 4096);
    const QTextDocument* doc = doc_;
    int number = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++number) {
        // The break is written before each block but the first, so an empty last block yields the
        // final break and nothing more.
        if (number > 0)
            piece += "\r\n";
        AppendBytes(piece, block.text(), number);
        if (piece.size() >= Piece) {
            out(piece);
            piece.clear();
        }
    }
    out(piece);
}
