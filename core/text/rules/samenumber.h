#pragma once

#include <string_view>

// Whether two values read as the same number, so that one may stand for
// the other and the text already there stays: both plain decimal numbers
// (see IsPlainDecimal) of the same value, compared exactly on their digits,
// never in floating point. 3452 and 3452.0, 8 and 8.0, 1.50 and 1.5, 0.1
// and 0.10, 007 and 7, +5 and 5, -0 and 0.0 are the same number. An
// exponent makes no number ("1e3" and "1000" differ: a column that reads
// whole numbers need not read "1e3" as 1000), nor do ".5", "5." or
// hexadecimal: values that are no numbers are never the same number, even
// when their texts are equal, so compare the texts first.
//
// As characters (the grid), as bytes (another table), or one of each.
bool SameNumber(std::u16string_view a, std::u16string_view b);
bool SameNumber(std::string_view a, std::string_view b);
bool SameNumber(std::u16string_view a, std::string_view b);

// A value pasted onto a cell: the same, and the pasted value may be written
// with a decimal comma wherever PointForm reads one ("3452,0" onto 3452.0,
// but not "1,500" onto 1.5: that comma may part thousands).
bool SamePastedNumber(std::u16string_view cell, std::u16string_view pasted);
