/*
 * Reads each value into one normal form of sign, whole digits and decimals, and compares the
 * forms, so the number of digits has no limit. Read does this for characters and bytes alike and
 * gives nothing for text that is no plain decimal number. SamePastedNumber tries the pasted text
 * as it stands before the form PointForm makes of it.
 */
#include "samenumber.h"

#include "decimalcomma.h"

#include <optional>
#include <string>

namespace {

// A plain decimal number's value, written one way only: no zeros before
// the whole part or after the decimals, and no sign on zero.
struct Value {
    bool negative = false;
    // Digits are kept as char whichever type they were read from, so a character value and a byte
    // value can be compared.
    std::string whole;
    std::string part;
    bool operator==(const Value&) const = default;
};

template <class Char>
bool IsDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

template <class Char>
std::optional<Value> Read(std::basic_string_view<Char> text)
{
    Value v;
    if (!text.empty() && (text[0] == Char('+') || text[0] == Char('-'))) {
        v.negative = text[0] == Char('-');
        text.remove_prefix(1);
    }
    const size_t point = text.find(Char('.'));
    const std::basic_string_view<Char> whole = text.substr(0, point);
    const std::basic_string_view<Char> part = point == std::basic_string_view<Char>::npos ? std::basic_string_view<Char>()
                                                                                          : text.substr(point + 1);
    // Checked before zeros are trimmed, since "0.0" is a number though trimming leaves both sides
    // empty. A second point ends up in `part` and fails the digit check below.
    if (whole.empty() || (point != std::basic_string_view<Char>::npos && part.empty()))
        return std::nullopt;
    for (const std::basic_string_view<Char> digits : {whole, part}) {
        for (const Char c : digits) {
            if (!IsDigit(c))
                return std::nullopt;
        }
    }
    // "007.50" keeps "7" of the whole part and "5" of the decimals.
    size_t from = 0;
    while (from < whole.size() && whole[from] == Char('0'))
        ++from;
    size_t to = part.size();
    while (to > 0 && part[to - 1] == Char('0'))
        --to;
    for (size_t i = from; i < whole.size(); ++i)
        v.whole.push_back(static_cast<char>(whole[i]));
    for (size_t i = 0; i < to; ++i)
        v.part.push_back(static_cast<char>(part[i]));
    // Only after trimming does zero show, as two empty parts; "-0.0" drops its sign here and
    // equals "0".
    if (v.whole.empty() && v.part.empty())
        v.negative = false;
    return v;
}

template <class A, class B>
bool Same(std::basic_string_view<A> a, std::basic_string_view<B> b)
{
    const std::optional<Value> x = Read(a);
    // Two empty optionals compare equal, so without testing x first "abc" and "abc" would pass as
    // the same number.
    return x && x == Read(b);
}

} // namespace

bool SameNumber(std::u16string_view a, std::u16string_view b)
{
    return Same(a, b);
}

bool SameNumber(std::string_view a, std::string_view b)
{
    return Same(a, b);
}

bool SameNumber(std::u16string_view a, std::string_view b)
{
    return Same(a, b);
}

bool SamePastedNumber(std::u16string_view cell, std::u16string_view pasted)
{
    if (SameNumber(cell, pasted))
        return true;
    // Whatever the cell's column holds: the cell keeps its own text.
    const std::optional<std::u16string> point = PointForm(ValueKind::Decimal, pasted);
    return point && SameNumber(cell, *point);
}
