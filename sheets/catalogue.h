#pragma once

#include "core/text/format/column.h"

#include <span>
#include <string>

// One table of the catalogue: its file's format and the names of its page.
struct Sheet {
    const char* page;  // TabSheet1...
    const char* tab;   // tab caption
    const char* memo;  // text view
    const char* combo; // entry list
    const char* comboCaption;
    const char* file;
    char comment;
    int nameSkip;       // characters dropped from a name when it is listed
    const char* prefix; // written in front of the listed name on Modify
    Columns columns;    // in field order
};

constexpr int SheetCount = 4;

// The four sheets in page order.
std::span<const Sheet> Sheets();
// The catalogue row of the sheet on a page.
const Sheet& SheetSettings(int page);

// A column's caption where the sheet's columns stand side by side, as in
// the grid's header: one that another column of the sheet shares gets its
// field number, "Fire offset vector (12)", so that each tells its own.
std::string DistinctCaption(Columns columns, size_t index);
