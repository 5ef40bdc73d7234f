#pragma once

#include "catalogue.h"

#include <span>

// Where a value field and its label stand on the page.
struct FieldPlace {
    int col; // grid column and row, from 1
    int row;
    int width = 57; // value field width
    int labelX = 0; // label x when it is not the column's
};

// Where a page's grid and entry list stand, in page pixels.
struct PagePlan {
    int labelX[4] = {}; // by grid column
    int fieldX[4] = {};
    int rowY = 0;     // row 1; each further row lies 24 pixels lower
    int captionX = 0; // the entry list's caption
    int captionY = 0;
    int comboX = 0; // the entry list
    int comboY = 0;
    int comboWidth = 0;
    int frameHeight = 0;
};

// A sheet's page in pixels: the window is laid out by hand, as these
// places give it.
struct PageLayout {
    std::span<const FieldPlace> places; // in the order of the sheet's columns
    std::span<const char* const> focus; // value fields in keyboard order
    PagePlan plan;
};

constexpr int RowStep = 24;
constexpr int FieldHeight = 21;
constexpr int LabelHeight = 13;

const PageLayout& PageLayoutOf(int page);
