#pragma once

#include <span>

// One value column of a sheet: the record-line field it shows and where its
// labelled text box stands on the page.
struct Column {
    int field;            // 2 and up; field 1 is the entry name
    const char* control;  // object name of the value field
    const char* caption;
    int col;              // grid column and row, from 1
    int row;
    int width = 57;       // value field width
    int labelX = 0;       // label x when it is not the column's
    bool code = false;    // holds codes (flags, ids, kinds), not amounts: never scaled
};

// Where a page's grid and entry list stand, in page pixels.
struct PagePlan {
    int labelX[4] = {};   // by grid column
    int fieldX[4] = {};
    int rowY = 0;         // row 1; each further row lies 24 pixels lower
    int captionX = 0;     // the entry list's caption
    int captionY = 0;
    int comboX = 0;       // the entry list
    int comboY = 0;
    int comboWidth = 0;
    int frameHeight = 0;
};

struct Sheet {
    const char* page;     // TabSheet1...
    const char* tab;      // tab caption
    const char* memo;     // text view
    const char* combo;    // entry list
    const char* comboCaption;
    const char* file;
    char comment;
    int nameSkip;         // characters dropped from a name when it is listed
    const char* prefix;   // written in front of the listed name on Modify
    std::span<const Column> columns;     // in field order
    std::span<const char* const> focus;  // value fields in keyboard order
    PagePlan plan;
};

constexpr int SheetCount = 4;
constexpr int RowStep = 24;
constexpr int FieldHeight = 21;
constexpr int LabelHeight = 13;

// The four sheets in page order.
std::span<const Sheet> Sheets();
const Sheet& SheetSettings(int page);
