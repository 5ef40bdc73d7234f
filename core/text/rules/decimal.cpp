#include "decimal.h"

#include <algorithm>
#include <vector>

namespace {

struct Decimal {
    char sign = 0;       // '+', '-' or none
    std::string digits;  // all of them, the point left out
    size_t decimals = 0; // how many of them follow the point
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A plain decimal number's sign, and its digits before and after the
// point, where the text is one; nothing is copied.
struct Parts {
    char sign = 0;
    std::string_view whole;
    std::string_view part;
};

std::optional<Parts> Split(std::string_view text)
{
    Parts p;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        p.sign = text[0];
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    p.whole = text.substr(0, point);
    p.part = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); };
    if (!digits(p.whole) || (point != std::string_view::npos && !digits(p.part)))
        return std::nullopt;
    return p;
}

std::optional<Decimal> Parse(std::string_view text)
{
    const std::optional<Parts> p = Split(text);
    if (!p)
        return std::nullopt;
    return Decimal{p->sign, std::string(p->whole) + std::string(p->part), p->part.size()};
}

// The product of two numbers written as decimal digits.
std::string Multiply(const std::string& a, const std::string& b)
{
    std::vector<int> sum(a.size() + b.size(), 0);
    for (size_t i = a.size(); i-- > 0;) {
        for (size_t j = b.size(); j-- > 0;)
            sum[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    }
    for (size_t k = sum.size(); k-- > 1;) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    std::string product;
    for (const int digit : sum)
        product += static_cast<char>('0' + digit);
    return product;
}

// One more in the last place.
void Increment(std::string& digits)
{
    for (size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Greater than 0: no minus, and a digit that is not 0.
bool Positive(const Decimal& d)
{
    return d.sign != '-' && !std::all_of(d.digits.begin(), d.digits.end(), [](char c) { return c == '0'; });
}

} // namespace

bool IsPlainDecimal(std::string_view text)
{
    return Split(text).has_value();
}

bool IsFactor(std::string_view text)
{
    const std::optional<Decimal> f = Parse(text);
    return f && Positive(*f);
}

std::optional<std::string> ScaleDecimal(std::string_view value, std::string_view factor)
{
    const std::optional<Decimal> v = Parse(value);
    const std::optional<Decimal> f = Parse(factor);
    if (!v || !f || !Positive(*f))
        return std::nullopt;
    // The product has the decimals of both; the factor's are rounded off,
    // half away from zero: the sign plays no part in it.
    std::string digits = Multiply(v->digits, f->digits);
    if (f->decimals > 0) {
        const bool up = digits[digits.size() - f->decimals] >= '5';
        digits.resize(digits.size() - f->decimals);
        if (up)
            Increment(digits);
    }
    // At least one digit before the point, and no zeros in front of it.
    while (digits.size() < v->decimals + 1)
        digits.insert(digits.begin(), '0');
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size() - v->decimals - 1);
    digits.erase(0, first);
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    if (v->decimals > 0)
        digits.insert(digits.size() - v->decimals, 1, '.');
    if (v->sign == '+')
        return "+" + digits;
    if (v->sign == '-' && !zero)
        return "-" + digits;
    return digits;
}
