#pragma once

#include <optional>
#include <string>
#include <string_view>

// Plain decimal numbers, as the tables write amounts: an optional sign,
// digits, and optionally a point and more digits ("-12", "+3.50"; not
// ".5", "5." or "1e3").
bool IsPlainDecimal(std::string_view text);

// The value times the factor, computed exactly on their digits (no binary
// rounding shows, and there is no limit on their length), rounded half away
// from zero to as many decimals as the value had: 190.0 times 1.2 is 228.0,
// 5 times 1.5 is 8. A leading "+" stays; "-0" is never written ("0").
// None when the value is no plain decimal number, or the factor is none
// greater than 0.
std::optional<std::string> ScaleDecimal(std::string_view value, std::string_view factor);

// A factor to scale by: a plain decimal number greater than 0.
bool IsFactor(std::string_view text);
