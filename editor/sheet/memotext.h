#pragma once

#include "core/text/format/sheettext.h"

#include <QString>

#include <utility>
#include <vector>

class QPlainTextEdit;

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
    std::int64_t ByteSize() const override;
    void WriteText(const std::function<void(std::string_view)>& out) const override;

    // The characters of line i, whether or not bytes stand for them all.
    QString Line(int i) const;
    // Replaces lines, as Put does each, in one step of the undo history.
    void PutAll(const std::vector<std::pair<int, std::string>>& lines);
    // A new line i, before the one there or after the last, as typed: a
    // final line break stays the last, a text without one gets none.
    void Insert(int i, const QString& line);

private:
    QPlainTextEdit* memo_;
};
