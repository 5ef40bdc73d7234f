#include "tablelayout.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace {

// Spacing that makes two letters wider than any line of a table.
constexpr qreal Unbounded = 1e6;

} // namespace

void TableLayout::Prepare()
{
    // The stock layout looks again only for the line it counts as the
    // widest. A line wider than any, on a line of its own, is made that
    // one; the text goes in before it, and it is taken away after, its
    // break first. The widest line's number is then one past the last.
    widest_ = 0;
    QTextCharFormat wide;
    wide.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    wide.setFontLetterSpacing(Unbounded);
    QTextCursor cursor(document());
    cursor.insertText(QStringLiteral("MM"), wide);
    cursor.setPosition(0);
    cursor.insertBlock();
}

void TableLayout::Done()
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::StartOfBlock);
    end.deletePreviousChar();
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 2);
    end.removeSelectedText();
    widest_ = 0; // the wide line's own width is no line's
}

QRectF TableLayout::blockBoundingRect(const QTextBlock& block) const
{
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (const QTextLayout* layout = block.isValid() ? block.layout() : nullptr) {
        const qreal before = widest_;
        for (int i = 0; i < layout->lineCount(); ++i)
            widest_ = std::max(widest_, layout->lineAt(i).naturalTextWidth() + 2 * document()->documentMargin());
        // The view takes its scroll range from this; told after the layout
        // that asked has ended.
        if (widest_ > before) {
            auto* self = const_cast<TableLayout*>(this);
            QMetaObject::invokeMethod(
                self, [self] { emit self->documentSizeChanged(self->documentSize()); }, Qt::QueuedConnection);
        }
    }
    return rect;
}

QSizeF TableLayout::documentSize() const
{
    return QSizeF(widest_, QPlainTextDocumentLayout::documentSize().height());
}

QRectF TableLayout::frameBoundingRect(QTextFrame*) const
{
    return QRectF(0, 0, widest_, qreal(INT_MAX));
}
