#pragma once

#include <QPlainTextDocumentLayout>

// The text view's layout, for tables of a million lines. The stock one
// keeps the widest line it has laid out for the scroll range; when that
// line is laid out narrower (a Return at its end, a character deleted
// from it) it lays out every line of the text to find the widest again:
// a second, and a layout object a line, at a million lines. This one
// keeps the widest line's width itself and never looks for it again.
class TableLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit TableLayout(QTextDocument* doc) : QPlainTextDocumentLayout(doc) {}

    // Around a whole text going into the empty document, from its start:
    // leaves the stock bookkeeping pointing past the last line, where no
    // edit reaches it.
    void Prepare();
    void Done();

    QRectF blockBoundingRect(const QTextBlock& block) const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;

private:
    mutable qreal widest_ = 0;
};
