#pragma once

#include "sheettext.h"

#include <QString>

class QPlainTextEdit;

// Latin-1 maps each byte to one character and back.
QString Chars(const std::string& bytes);
std::string Bytes(const QString& chars); // a character above U+00FF becomes '?'

// A text view as sheet text: one text block a line, Latin-1 between bytes
// and characters so that every byte comes back as it went in.
class MemoText : public SheetText {
public:
    explicit MemoText(QPlainTextEdit* memo) : memo_(memo) {}

    int Count() const override;
    std::string Get(int i) const override;
    void Put(int i, const std::string& line) override;
    void Clear() override;
    void SetText(std::string_view text) override;
    void WriteText(const std::function<void(std::string_view)>& out) const override;

private:
    QPlainTextEdit* memo_;
};
