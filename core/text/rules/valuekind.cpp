/*
 * Finds the kinds of a value in a single pass and supplies the words for messages about them.
 * Kinds follows two readings side by side: a plain decimal number, by counting digits on each side
 * of the point, and hexadecimal, through hexFrom. Those kinds are added only after the loop, as
 * the last character can still rule either out.
 */
#include "valuekind.h"

namespace {

template <class Char>
bool IsDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

template <class Char>
bool IsHexDigit(Char c)
{
    return IsDigit(c) || (c >= Char('a') && c <= Char('f')) || (c >= Char('A') && c <= Char('F'));
}

// One pass over the value: the grid reads every value of a table on load.
template <class Char>
KindSet Kinds(std::basic_string_view<Char> value, bool code)
{
    KindSet kinds;
    if (value.empty())
        return kinds;
    if (value.size() == 1)
        kinds.Add(ValueKind::Letter);
    // Only the number reading skips the sign; the hexadecimal one meets it and fails, so "-1F" has
    // no kind even in a code column.
    const size_t sign = value[0] == Char('+') || value[0] == Char('-') ? 1 : 0;
    size_t whole = 0;   // digits before the point, from after the sign
    size_t part = 0;    // and after it
    bool point = false; // one point seen
    bool number = true; // nothing else seen
    constexpr size_t None = std::basic_string_view<Char>::npos;
    size_t hexFrom = 0; // hex digits alone from here to the end, if not None
    for (size_t at = 0; at < value.size(); ++at) {
        const Char c = value[at];
        // In "0x1F" the "x" at index 1 after "0" moves hexFrom from 0 to 2. Any other character
        // that is no hex digit, a later "x" included, sets None, which stays.
        if (!IsHexDigit(c) && hexFrom != None)
            hexFrom = at == 1 && (c == Char('x') || c == Char('X')) && value[0] == Char('0') ? 2 : None;
        if (at < sign)
            continue;
        if (IsDigit(c))
            ++(point ? part : whole);
        else if (c == Char('.') && !point)
            point = true;
        else
            number = false;
    }
    // "1.5" has digits on both sides and is Decimal but not Whole; "5." has no decimals and is
    // neither, and "-" has no digits at all.
    if (number && whole > 0 && (!point || part > 0)) {
        kinds.Add(ValueKind::Decimal);
        if (!point)
            kinds.Add(ValueKind::Whole);
    }
    // The size check turns away a bare "0x", which also ends with hexFrom at 2. "1F" ends at 0 and
    // counts only in a code column.
    if ((hexFrom == 0 && code) || (hexFrom == 2 && value.size() > 2))
        kinds.Add(ValueKind::Hex);
    return kinds;
}

} // namespace

KindSet KindsOf(std::u16string_view value, bool code)
{
    return Kinds(value, code);
}

KindSet KindsOf(std::string_view value, bool code)
{
    return Kinds(value, code);
}

std::string_view KindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Whole:
        return "whole numbers";
    case ValueKind::Hex:
        return "hexadecimal numbers";
    case ValueKind::Decimal:
        return "numbers with a decimal point";
    case ValueKind::Letter:
        return "one letter or sign";
    case ValueKind::Words:
        break;
    }
    return "words";
}

std::string_view KindExample(ValueKind kind, bool code)
{
    switch (kind) {
    case ValueKind::Whole:
        return "12";
    case ValueKind::Hex:
        return code ? "1F" : "0x1F";
    case ValueKind::Decimal:
        return "1.5";
    case ValueKind::Letter:
        return "R";
    case ValueKind::Words:
        break;
    }
    return "";
}
