#pragma once

#include "core/text/format/sheettext.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QTextDocument;

// The lines of the text: an empty last block is the final line break's.
int LineCount(const QTextDocument& doc);

// A table's text document as sheet text: one text block a line.
class DocumentText : public SheetText {
public:
    explicit DocumentText(QTextDocument* doc) : doc_(doc) {}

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
    // The lines gone, with their breaks, in one step of the undo history;
    // the text's last line takes the break before it, so that a final line
    // break stays where it was.
    void Remove(const std::vector<int>& lines);

    // Lines replaced, new lines before line `at` (as Insert puts one), and
    // lines removed, all before `at`, in one step of the undo history.
    struct Edit {
        std::vector<std::pair<int, std::string>> put;
        int at = 0;
        QStringList insert;
        std::vector<int> remove;
    };
    void Apply(const Edit& edit);

private:
    QTextDocument* doc_;
};
