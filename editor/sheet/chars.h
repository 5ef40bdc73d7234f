#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Bytes and characters as the tables have them (see codepage.h).
QString Chars(const std::string& bytes);
// None when a character has no byte; `bad` is then its position.
std::optional<std::string> Bytes(const QString& chars, qsizetype* bad = nullptr);

// A view line's characters as the core's functions take them.
std::u16string_view View(const QString& chars);
// Field n (1 = the name) of a view line, less its first `skip` characters.
QString FieldOfLine(const QString& line, int n, int skip);
