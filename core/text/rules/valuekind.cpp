#include "valuekind.h"

#include <algorithm>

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

template <class Char>
bool AllOf(std::basic_string_view<Char> s, bool (*test)(Char))
{
    return !s.empty() && std::all_of(s.begin(), s.end(), test);
}

template <class Char>
KindSet Kinds(std::basic_string_view<Char> value, bool code)
{
    KindSet kinds;
    if (value.size() == 1)
        kinds.Add(ValueKind::Letter);
    std::basic_string_view<Char> digits = value;
    if (!value.empty() && (value[0] == Char('+') || value[0] == Char('-')))
        digits.remove_prefix(1);
    const size_t point = digits.find(Char('.'));
    const auto whole = digits.substr(0, point);
    if (AllOf(whole, IsDigit<Char>)) {
        if (point == std::basic_string_view<Char>::npos) {
            kinds.Add(ValueKind::Whole);
            kinds.Add(ValueKind::Decimal);
        } else if (AllOf(digits.substr(point + 1), IsDigit<Char>)) {
            kinds.Add(ValueKind::Decimal);
        }
    }
    const bool prefixed = value.size() > 2 && value[0] == Char('0') && (value[1] == Char('x') || value[1] == Char('X'));
    if ((prefixed && AllOf(value.substr(2), IsHexDigit<Char>)) || (code && AllOf(value, IsHexDigit<Char>)))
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
