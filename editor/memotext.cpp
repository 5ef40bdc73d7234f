#include "memotext.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

namespace {

std::string Bytes(const QString& line)
{
    const QByteArray latin1 = line.toLatin1();
    return std::string(latin1.constData(), static_cast<size_t>(latin1.size()));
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
    cursor.insertText(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

void MemoText::Clear()
{
    memo_->clear();
}

void MemoText::SetText(std::string_view text)
{
    // Every break becomes one block separator; each other byte one character.
    QString chars(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = chars.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            *out++ = u'\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            *out++ = QChar(static_cast<unsigned char>(c));
        }
    }
    chars.truncate(out - chars.data());
    memo_->setPlainText(chars);
}

std::string MemoText::Text() const
{
    std::string out;
    const QTextDocument* doc = memo_->document();
    out.reserve(static_cast<size_t>(doc->characterCount() + doc->blockCount()));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            out += "\r\n";
        out += Bytes(block.text());
    }
    return out;
}
