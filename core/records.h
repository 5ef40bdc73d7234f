#pragma once

#include "sheettext.h"

#include <string>
#include <string_view>
#include <vector>

// Where the entries of a sheet text lie: lines HeaderCount to EntryEnd - 1.
struct EntryBlock {
    int HeaderCount = 0;
    int EntryEnd = 0;
    bool Incorrect = false; // the text holds no record line at all

    int Entries() const { return EntryEnd - HeaderCount; }
};

// The header is the leading run of comment lines and empty lines; the entry
// block is the unbroken run of record lines after it.
EntryBlock ScanEntries(const SheetText& text, char commentChar);

std::vector<std::string> ListNames(const SheetText& text, const EntryBlock& block, int skip);

// Field n (1 = the name) of one line, with its first `skip` characters dropped.
std::string LineField(std::string_view line, int n, int skip);

// Field n of entry k.
std::string ReadField(const SheetText& text, int headerCount, int k, int n, int skip);

std::string FieldText(const std::string& value);

std::string ComposeLine(const std::string& prefix, const std::string& name,
                        const std::vector<std::string>& values);

void PutEntry(SheetText& text, int headerCount, int k, const std::string& line);

// What would make a composed line read back differently: a value holding a
// space or a tab (it would read as several), a CR or an LF (it would split
// the line), or an empty value before a filled one (every later value would
// move one column left). Empty values at the end read back the same.
enum class ValueFault { None, Separator, Gap };

struct ValueCheck {
    ValueFault fault = ValueFault::None;
    int index = -1; // the first value at fault
};

ValueCheck CheckValues(const std::vector<std::string>& values);
