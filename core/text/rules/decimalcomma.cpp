/*
 * Swaps the first comma for a point and lets IsPlainDecimal judge the result, so a second comma
 * fails there.
 */
#include "decimalcomma.h"

#include "core/text/format/codepage.h"
#include "decimal.h"

std::optional<std::u16string> PointForm(ValueKind column, std::u16string_view value)
{
    const size_t comma = value.find(u',');
    if (column != ValueKind::Decimal || comma == std::u16string_view::npos)
        return std::nullopt;
    std::u16string point(value);
    point[comma] = u'.';
    const std::optional<std::string> bytes = BytesOfChars(point);
    if (!bytes || !IsPlainDecimal(*bytes))
        return std::nullopt;
    const size_t sign = value[0] == u'+' || value[0] == u'-' ? 1 : 0;
    const size_t before = comma - sign;
    const size_t after = value.size() - comma - 1;
    // "-1,250" has one digit before the comma, not 0, and three after, so it is left alone.
    if (after == 3 && before <= 3 && value[sign] != u'0')
        return std::nullopt;
    return point;
}
