#include "gridsort.h"

#include "decimal.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

namespace {

// The side a number out of a double's range lies on: too large by far, or
// too close to 0.
double Huge(std::string_view digits)
{
    const bool negative = digits[0] == '-';
    const std::string_view rest = negative ? digits.substr(1) : digits;
    const size_t lead = rest.find_first_not_of("0.");
    const bool tiny = lead == std::string_view::npos || rest.find('.') < lead;
    const double size = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -size : size;
}

} // namespace

SortKey KeyOf(std::string_view cell)
{
    SortKey key;
    if (cell.empty())
        return key;
    if (IsPlainDecimal(cell)) {
        // Not the locale's: a table's point is always a point.
        const std::string_view digits = cell[0] == '+' ? cell.substr(1) : cell;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), key.number);
        // Too many digits for a double: beyond every number that has fewer.
        if (error == std::errc::result_out_of_range && end == digits.data() + digits.size())
            key.number = Huge(digits);
        key.kind = SortKey::Kind::Number;
        return key;
    }
    key.kind = SortKey::Kind::Text;
    key.text = std::string(cell);
    return key;
}

bool KeyBefore(const SortKey& x, const SortKey& y, bool descending)
{
    if (x.kind != y.kind)
        return x.kind < y.kind;
    if (x.kind == SortKey::Kind::Number)
        return descending ? y.number < x.number : x.number < y.number;
    // By bytes, as unsigned: std::string compares its chars so, and
    // 0x80 and up come after the ASCII ones.
    if (x.kind == SortKey::Kind::Text)
        return descending ? y.text < x.text : x.text < y.text;
    return false;
}

std::vector<int> SortedRows(const std::vector<SortKey>& keys, bool descending)
{
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return KeyBefore(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)], descending);
    });
    return rows;
}
