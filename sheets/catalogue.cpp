/*
 * Holds the fixed description of the four sheets, giving for each its file, its comment character,
 * how entry names are shortened and restored, and which field of a line belongs to which control.
 * Four constant column tables feed one array of sheets, whose columns members view those tables
 * without copying them. Callers reach the array as a whole or by page number, and a page outside
 * it raises an exception. A helper works on one sheet's columns and makes a shared caption
 * distinct by adding the field number. Nothing here changes at run time, so references and views
 * handed out stay valid.
 */
#include "catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

// Tables laid out to be read as tables.
// clang-format off

constexpr Column CarColumns[] = {
    {.field = 2, .control = "b", .caption = "Mass"},
    {.field = 3, .control = "c", .caption = "Dim.x"},
    {.field = 4, .control = "d", .caption = "Dim.y"},
    {.field = 5, .control = "e", .caption = "Dim.z"},
    {.field = 6, .control = "f", .caption = "CentreOfMass.x"},
    {.field = 7, .control = "g", .caption = "COF.y"},
    {.field = 8, .control = "h", .caption = "COF.z"},
    {.field = 9, .control = "i", .caption = "%Submerged"},
    {.field = 10, .control = "j", .caption = "TractionMultiplier"},
    {.field = 11, .control = "k", .caption = "T.Loss"},
    {.field = 12, .control = "l", .caption = "T.Bias"},
    {.field = 13, .control = "m", .caption = "NumberOfGears"},
    {.field = 14, .control = "n", .caption = "MaxVelocity"},
    {.field = 15, .control = "o", .caption = "Acceleration"},
    {.field = 16, .control = "p", .caption = "DriveType"},
    {.field = 17, .control = "q", .caption = "EngineType"},
    {.field = 18, .control = "r", .caption = "BrakeDeceleration"},
    {.field = 19, .control = "s", .caption = "BrakeBias"},
    {.field = 20, .control = "t", .caption = "ABS", .code = true},
    {.field = 21, .control = "u", .caption = "SteeringLock"},
    {.field = 22, .control = "v", .caption = "SuspensionForceLevel"},
    {.field = 23, .control = "w", .caption = "S.DampingLevel"},
    {.field = 24, .control = "x", .caption = "SeatOffsetDistance"},
    {.field = 25, .control = "y", .caption = "CollisionDamageMulitplier"},
    {.field = 26, .control = "z", .caption = "MonetaryValue"},
    {.field = 27, .control = "aa", .caption = "S.UpperLimit"},
    {.field = 28, .control = "ab", .caption = "S.LowerLimit"},
    {.field = 29, .control = "ac", .caption = "S.Front/RearBias"},
    {.field = 30, .control = "ad", .caption = "Flags", .code = true},
    {.field = 31, .control = "ae", .caption = "FrontLights", .code = true},
    {.field = 32, .control = "af", .caption = "RearLights", .code = true},
};

// Numbering starts at 2 because field 1 of a line is the entry's name. PedPlaces in the page
// layout pairs with these rows by position alone, so a row added, removed or moved here needs the
// same change there.
constexpr Column PedColumns[] = {
    {.field = 2, .control = "pb", .caption = "Flee distance"},
    {.field = 3, .control = "pc", .caption = "Heading change rate"},
    {.field = 4, .control = "pd", .caption = "Fear"},
    {.field = 5, .control = "pe", .caption = "Temper"},
    {.field = 6, .control = "pf", .caption = "Lawfullness"},
    {.field = 7, .control = "pg", .caption = "Sexiness"},
    {.field = 8, .control = "ph", .caption = "Attack strength"},
    {.field = 9, .control = "pi", .caption = "Defend weakness"},
    {.field = 10, .control = "pj", .caption = "Stat flags", .code = true},
};

// Two captions repeat, over fields 12 to 14 and over 15 and 16, so a caption alone does not
// identify a column. Control names jump from wn to wp, so they can't be worked out from the field
// number either.
constexpr Column WepColumns[] = {
    {.field = 2, .control = "wb", .caption = "Fire Type", .code = true},
    {.field = 3, .control = "wc", .caption = "Range"},
    {.field = 4, .control = "wd", .caption = "Firing Rate"},
    {.field = 5, .control = "we", .caption = "Reload"},
    {.field = 6, .control = "wf", .caption = "Ammunition"},
    {.field = 7, .control = "wg", .caption = "Damage"},
    {.field = 8, .control = "wh", .caption = "Speed"},
    {.field = 9, .control = "wi", .caption = "Radius"},
    {.field = 10, .control = "wj", .caption = "Life span"},
    {.field = 11, .control = "wk", .caption = "Spread"},
    {.field = 12, .control = "wl", .caption = "Fire offset vector"},
    {.field = 13, .control = "wm", .caption = "Fire offset vector"},
    {.field = 14, .control = "wn", .caption = "Fire offset vector"},
    {.field = 15, .control = "wp", .caption = "Animation to play"},
    {.field = 16, .control = "wq", .caption = "Animation to play"},
    {.field = 17, .control = "wr", .caption = "Animation loop start"},
    {.field = 18, .control = "ws", .caption = "Animation loop end"},
    {.field = 19, .control = "wt", .caption = "Point where fired"},
    {.field = 20, .control = "wu", .caption = "Point where fired 2"},
    {.field = 21, .control = "wv", .caption = "Model ID", .code = true},
    {.field = 22, .control = "ww", .caption = "Flags", .code = true},
};

// "Flags" also occurs in the car and weapon tables, but captions are compared within one sheet
// only, so here it stays without a number.
constexpr Column FitColumns[] = {
    {.field = 2, .control = "fb", .caption = "Start Fire Time"},
    {.field = 3, .control = "fc", .caption = "End Fire Time"},
    {.field = 4, .control = "fd", .caption = "Combo follow on time"},
    {.field = 5, .control = "fe", .caption = "Strike Radius"},
    {.field = 6, .control = "ff", .caption = "Hit Level", .code = true},
    {.field = 7, .control = "fg", .caption = "Animation Name"},
    {.field = 8, .control = "fh", .caption = "Damage"},
    {.field = 9, .control = "fi", .caption = "Flags", .code = true},
};

// The position in this array is the page number, and the page layouts are indexed by the same
// number, so both must keep one order. For pedestrians, nameSkip is the length of prefix: STAT_COP
// is listed as COP, and writing puts STAT_ back in front. Change one and the other must follow. A
// missing row would still compile, leaving a sheet of null pointers.
const std::array<Sheet, SheetCount> Catalogue = {{
    {.page = "TabSheet1", .tab = "Cars", .memo = "Memo1", .combo = "cbCar", .comboCaption = "Car :",
     .file = "handling.cfg", .comment = ';', .nameSkip = 0, .prefix = "",
     .columns = CarColumns},
    {.page = "TabSheet2", .tab = "Pedestrians", .memo = "Memo2", .combo = "cbPed", .comboCaption = "Pedestrian :",
     .file = "pedstats.dat", .comment = '#', .nameSkip = 5, .prefix = "STAT_",
     .columns = PedColumns},
    {.page = "TabSheet3", .tab = "Weapons", .memo = "Memo3", .combo = "cbWep", .comboCaption = "Weapon :",
     .file = "weapon.dat", .comment = '#', .nameSkip = 0, .prefix = "",
     .columns = WepColumns},
    {.page = "TabSheet4", .tab = "Fist Fight", .memo = "Memo4", .combo = "cbFit", .comboCaption = "Move Name :",
     .file = "fistfite.dat", .comment = '#', .nameSkip = 0, .prefix = "",
     .columns = FitColumns},
}};

// clang-format on

} // namespace

std::span<const Sheet> Sheets()
{
    return Catalogue;
}

const Sheet& SheetSettings(int page)
{
    // The test comes before the cast, since -1 turned into size_t would be a huge index and
    // operator[] does not check. Pages 0 to 3 pass.
    if (page < 0 || page >= SheetCount)
        throw std::out_of_range("no sheet on page " + std::to_string(page));
    return Catalogue[static_cast<size_t>(page)];
}

// The index is a position in columns, not a field number, and must be below columns.size(), as it
// is not checked. For weapons, index 10 is field 12 and gives "Fire offset vector (12)".
std::string DistinctCaption(Columns columns, size_t index)
{
    const Column& column = columns[index];
    // Compares the text, because == on the pointers would compare addresses, and equal literals
    // need not share one.
    const auto same = [&](const Column& other) { return std::strcmp(other.caption, column.caption) == 0; };
    std::string caption = column.caption;
    // The column always matches itself, so a count of 1 means the caption is unique and stays as
    // it is.
    if (std::count_if(columns.begin(), columns.end(), same) > 1)
        caption += " (" + std::to_string(column.field) + ")";
    return caption;
}
