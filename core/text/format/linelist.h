/*
 * Implements SheetText on a vector of strings, so any line can be read or replaced by its index
 * without parsing the text again.
 */
#pragma once

#include "sheettext.h"

#include <vector>

// Sheet text held in memory, one string a line.
class LineList : public SheetText {
public:
    LineList() = default;
    // Calls the base's one-argument SetText, which passes an empty report on to the override
    // below.
    explicit LineList(std::string_view text) { SetText(text); }

    int Count() const override;
    std::string Get(int i) const override;
    void Put(int i, const std::string& line) override;
    void Clear() override;
    using SheetText::SetText;
    void SetText(std::string_view text, const Report& report) override;
    std::int64_t ByteSize() const override;
    void WriteText(const std::function<void(std::string_view)>& out) const override;

private:
    std::vector<std::string> lines_;
    // Kept apart from the lines, since a final break adds no line of its own.
    bool finalBreak_ = false;
};
