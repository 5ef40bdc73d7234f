#pragma once

#include "follow.h"
#include "sheettext.h"

#include <QString>

#include <optional>

class QPlainTextEdit;
class QTextDocument;

// Bytes and characters as the tables have them (see codepage.h).
QString Chars(const std::string& bytes);
// None when a character has no byte; `bad` is then its position.
std::optional<std::string> Bytes(const QString& chars, qsizetype* bad = nullptr);

// A view line's characters as the core's functions take them.
std::u16string_view View(const QString& chars);
// Field n (1 = the name) of a view line, less its first `skip` characters.
QString FieldOfLine(const QString& line, int n, int skip);

// "Line 3 holds a character that cannot be written as one byte (U+2028)",
// for the character at `at` in the text (a pair of surrogates is one).
QString UnwritableText(int line, const QString& text, qsizetype at);

// A text view as sheet text: one text block a line.
class MemoText : public SheetText {
public:
    explicit MemoText(QPlainTextEdit* memo) : memo_(memo) {}

    int Count() const override;
    std::string Get(int i) const override;
    void Put(int i, const std::string& line) override;
    void Clear() override;
    using SheetText::SetText;
    void SetText(std::string_view text, const Report& report) override;
    qint64 ByteSize() const override;
    void WriteText(const std::function<void(std::string_view)>& out) const override;

    // The characters of line i, whether or not bytes stand for them all.
    QString Line(int i) const;

private:
    QPlainTextEdit* memo_;
};

// A change the document reported, as lines; none when the report does not
// add up with the block count it had before.
std::optional<CharChange> LinesOfChange(const QTextDocument* doc, int blocksBefore, int position, int removed,
                                        int added);
