#pragma once

// A table for fault tests, and texts to save over it.

#include <QtGlobal>

#include <string>

inline const std::string Old = "; old table\r\n" + std::string(200, 'o') + "\r\nA 1\r\n";
inline const std::string Shorter = "; new\r\nA 2\r\n";
inline const std::string Longer = "; new table\r\n" + std::string(900, 'n') + "\r\nA 2\r\n";
inline const qint64 Size = static_cast<qint64>(Old.size());
