#pragma once

#include <span>
#include <string>

// One value column of a sheet: the record-line field it holds, and the
// value field that shows it. Where that field stands on its page is the
// page's layout (pagelayout.h).
struct Column {
    int field;           // 2 and up; field 1 is the entry name
    const char* control; // object name of the value field
    const char* caption;
    bool code = false; // holds codes (flags, ids, kinds), not amounts: never scaled
};

// One table of the catalogue: its file's format and the names of its page.
struct Sheet {
    const char* page;  // TabSheet1...
    const char* tab;   // tab caption
    const char* memo;  // text view
    const char* combo; // entry list
    const char* comboCaption;
    const char* file;
    char comment;
    int nameSkip;                    // characters dropped from a name when it is listed
    const char* prefix;              // written in front of the listed name on Modify
    std::span<const Column> columns; // in field order
};

constexpr int SheetCount = 4;

// The four sheets in page order.
std::span<const Sheet> Sheets();
// The catalogue row of the sheet on a page.
const Sheet& SheetSettings(int page);

// A column's caption where the sheet's columns stand side by side, as in
// the grid's header: one that another column of the sheet shares gets its
// field number, "Fire offset vector (12)", so that each tells its own.
std::string DistinctCaption(std::span<const Column> columns, size_t index);
