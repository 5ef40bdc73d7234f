/*
 * Cuts a final break off in the box's textEdited signal, which setText does not emit, so the
 * handler is not entered again.
 */
#include "finalbreak.h"

#include "chars.h"
#include "core/text/format/records.h"

#include <QLineEdit>

#include <algorithm>

void DropFinalBreaks(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const auto length = static_cast<qsizetype>(FinalBreak(View(text)));
        if (length == 0)
            return;
        // Read first, because setText moves the cursor to the end.
        const int cursor = box->cursorPosition();
        box->setText(text.left(text.size() - length));
        box->setCursorPosition(std::min(cursor, static_cast<int>(box->text().size())));
    });
}
