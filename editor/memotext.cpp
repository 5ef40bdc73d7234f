#include "memotext.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

QString Chars(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& chars)
{
    const QByteArray latin1 = chars.toLatin1();
    return std::string(latin1.constData(), static_cast<size_t>(latin1.size()));
}

namespace {

// Appends a line's bytes. A character typed or pasted into the view that no
// byte stands for (Shift+Return gives U+2028) would be saved as '?': refuse.
void AppendBytes(std::string& out, const QString& line, int number)
{
    for (const QChar c : line) {
        if (c.unicode() > 0xFF)
            throw std::runtime_error("Line " + std::to_string(number + 1) + " holds a character that cannot be"
                                     " written as one byte (U+" + QString::number(c.unicode(), 16).toUpper()
                                     .rightJustified(4, '0').toStdString() + "); nothing was saved");
        out += static_cast<char>(c.unicode());
    }
}

} // namespace

int MemoText::Count() const
{
    // An empty last block is the final line break's, not a line.
    const QTextDocument* doc = memo_->document();
    const int blocks = doc->blockCount();
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::string MemoText::Get(int i) const
{
    const QTextBlock block = memo_->document()->findBlockByNumber(i);
    if (!block.isValid())
        throw std::out_of_range("no line " + std::to_string(i));
    return Bytes(block.text());
}

void MemoText::Put(int i, const std::string& line)
{
    const QTextBlock block = memo_->document()->findBlockByNumber(i);
    if (!block.isValid())
        throw std::out_of_range("no line " + std::to_string(i));
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Chars(line));
}

void MemoText::Clear()
{
    memo_->clear();
}

void MemoText::SetText(std::string_view text)
{
    // Fed to the document a piece at a time, so that the whole text is never
    // held twice as characters beside the document's own copy.
    constexpr qsizetype Piece = 1 << 20;
    memo_->clear();
    QTextDocument* doc = memo_->document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    QString piece(Piece, Qt::Uninitialized);
    QChar* begin = piece.data();
    QChar* out = begin;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            *out++ = u'\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            *out++ = QChar(static_cast<unsigned char>(c));
        }
        if (out == begin + Piece) {
            cursor.insertText(piece);
            begin = out = piece.data(); // the document may share the last piece
        }
    }
    piece.truncate(out - begin);
    cursor.insertText(piece);
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    memo_->moveCursor(QTextCursor::Start);
}

void MemoText::WriteText(const std::function<void(std::string_view)>& out) const
{
    constexpr size_t Piece = 1 << 20;
    std::string piece;
    piece.reserve(Piece + 4096);
    const QTextDocument* doc = memo_->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            piece += "\r\n";
        AppendBytes(piece, block.text(), block.blockNumber());
        if (piece.size() >= Piece) {
            out(piece);
            piece.clear();
        }
    }
    out(piece);
}
