#pragma once

#include "sheettext.h"

class QPlainTextEdit;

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
