#pragma once

#include <string>
#include <string_view>
#include <vector>

// The values of an entry against those of its match in another table,
// value by value: a sheet's `columns` value columns (fields 2 to
// columns + 1) one by one, and the fields past the last column as one more.
// Fields are compared, not the spaces between them: "A 1 2 " holds the
// values of "A\t1\t2". The line here is characters, as the view shows it,
// the other line bytes, as read: a character is the same as a byte when it
// is that byte's character (codepage.h), so bytes 0x80 to 0x9F are told
// apart as bytes are, and a character no byte stands for differs from
// every byte.

// A value that differs, and the other table's value there: its bytes,
// empty where its line has no such field. For the fields past the last
// column, the other line from the first of them to its last field.
struct ValueDifference {
    int column; // from 0; `columns` stands for the fields past the last column
    std::string other;
    bool operator==(const ValueDifference&) const = default;
};

// Whether any value differs. The names are not compared: the entries were
// matched by them.
bool ValuesDiffer(std::u16string_view here, std::string_view there);
std::vector<ValueDifference> DifferingValues(std::u16string_view here, std::string_view there, int columns);
