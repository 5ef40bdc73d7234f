#pragma once

#include <span>

// One value column of a sheet: the record-line field it holds, the value
// field that shows it, and what the rules need to know of it. The
// catalogue (sheets/catalogue.h) holds each sheet's columns; where a field
// stands on its page is the page's layout.
struct Column {
    int field;           // 2 and up; field 1 is the entry name
    const char* control; // object name of the value field
    const char* caption;
    bool code = false; // holds codes (flags, ids, kinds), not amounts: never scaled
};

using Columns = std::span<const Column>;
