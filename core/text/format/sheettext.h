#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// A line that cannot be given as bytes: it holds a character no byte stands
// for. The message names the line.
class UnwritableLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How far a long piece of work has come, in bytes.
using Report = std::function<void(std::int64_t done, std::int64_t total)>;

// One table's text as lines of 8-bit characters. A line holds no line break;
// a text that ends with a line break has no extra empty line after it.
class SheetText {
public:
    virtual ~SheetText() = default;

    virtual int Count() const = 0;
    // Throws UnwritableLine for a line that is not bytes.
    virtual std::string Get(int i) const = 0;
    // Replaces the characters of an existing line; every other line stays.
    virtual void Put(int i, const std::string& line) = 0;
    virtual void Clear() = 0;

    // Whole text in: CR LF, lone CR and lone LF each end a line.
    void SetText(std::string_view text) { SetText(text, {}); }
    virtual void SetText(std::string_view text, const Report& report) = 0;
    // Whole text out: lines joined by CR LF, with a final CR LF exactly when
    // the text ends with a line break.
    std::string Text() const;
    // Its length in bytes, as Text() gives it.
    virtual std::int64_t ByteSize() const = 0;
    // The same bytes handed out a piece at a time, so that a large table is
    // never held twice while it is saved. Throws UnwritableLine.
    virtual void WriteText(const std::function<void(std::string_view)>& out) const = 0;
};

// The text's bytes handed out in pieces of about `size` bytes, whatever
// pieces the text gives: a large table is written a megabyte at a time.
void WriteInPieces(const SheetText& text, size_t size, const std::function<void(std::string_view)>& out);
