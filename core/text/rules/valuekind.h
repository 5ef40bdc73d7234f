#pragma once

#include <string_view>

// What a value column holds, learned from the values themselves (see
// KindTally); the catalogue fixes none, so a column a modder fills
// otherwise is never refused, only its odd values marked.
//
// The kinds of one value, as written (no spaces around it):
// - a whole number: an optional sign, then digits ("12", "-3", "+007");
// - a number with a decimal point: a plain decimal number (see
//   IsPlainDecimal): a whole number, or one with a point and digits on
//   both sides ("1.5", "-0.25"). ".5", "5." and "1e3" are none: the tables
//   write amounts in plain digits, and Scale and sorting read no others;
// - hexadecimal: "0x" or "0X" and hex digits ("0x1F"), in any column; in a
//   code column (Column::code) also hex digits alone ("1F", "C0", and so
//   "12" too). A sign makes no value hexadecimal;
// - one letter or sign: exactly one character, whatever it is ("R", "4",
//   "-", "€").
// A value may have several: "4" has them all in a code column. An empty
// value has none; a value that has none is a word.
//
// Listed in the order in which a column takes them when several reach the
// share it needs (see KindTally): the narrower first, so single digits are
// whole numbers rather than one letter or sign, and whole numbers rather
// than numbers with a point.
enum class ValueKind {
    Whole,
    Hex,
    Decimal,
    Letter,
    Words, // no kind: anything fits, nothing is marked
};

constexpr int KindCount = 4; // the kinds before Words

// The kinds one value has, a bit each.
class KindSet {
public:
    constexpr KindSet() = default;
    constexpr explicit KindSet(unsigned bits) : bits_(bits) {}
    constexpr bool Has(ValueKind kind) const { return kind == ValueKind::Words || (bits_ & Bit(kind)) != 0; }
    constexpr void Add(ValueKind kind) { bits_ |= Bit(kind); }
    constexpr unsigned Bits() const { return bits_; } // below 1 << KindCount
    constexpr bool operator==(const KindSet&) const = default;

private:
    static constexpr unsigned Bit(ValueKind kind) { return 1u << static_cast<unsigned>(kind); }
    unsigned bits_ = 0;
};

// The kinds of a value: as the grid holds it (characters) or as a table
// holds it (bytes, one character each).
KindSet KindsOf(std::u16string_view value, bool code);
KindSet KindsOf(std::string_view value, bool code);

// Whether a value of these kinds fits a column of this kind. Whole numbers
// fit a column of numbers with a point; anything fits a column of words.
constexpr bool Fits(ValueKind column, KindSet value)
{
    return value.Has(column);
}

// The pieces of a message about a column's kind, as in "Dim.x holds
// numbers with a decimal point, such as 1.5; 3,1 is not one": the kind's
// name, and a value of that kind (in a code column, hexadecimal without
// "0x"). Words have no example: nothing is said about them.
std::string_view KindName(ValueKind kind);
std::string_view KindExample(ValueKind kind, bool code);
