#pragma once

#include "valuekind.h"

#include <optional>
#include <string>
#include <string_view>

// A number written with a decimal comma, as a spreadsheet in many
// languages copies it ("3,1", "-3797,25"), where its column holds numbers
// with a point: its point form ("3.1", "-3797.25"), which the game reads.
// The value must be a plain decimal number (see IsPlainDecimal) with its
// point written as a comma. None for any other value or column, and none
// where the comma may be a thousands separator: exactly three digits after
// it and one to three before it, the first of them not 0 ("1,250" may be
// 1250; "0,125" and "1250,125" are not).
std::optional<std::u16string> PointForm(ValueKind column, std::u16string_view value);
