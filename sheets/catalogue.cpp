#include "catalogue.h"

#include <array>
#include <stdexcept>

namespace {

constexpr Column CarColumns[] = {
    {.field = 2, .control = "b", .caption = "Mass", .col = 4, .row = 8},
    {.field = 3, .control = "c", .caption = "Dim.x", .col = 1, .row = 2},
    {.field = 4, .control = "d", .caption = "Dim.y", .col = 1, .row = 3},
    {.field = 5, .control = "e", .caption = "Dim.z", .col = 1, .row = 4},
    {.field = 6, .control = "f", .caption = "CentreOfMass.x", .col = 1, .row = 5},
    {.field = 7, .control = "g", .caption = "COF.y", .col = 1, .row = 6},
    {.field = 8, .control = "h", .caption = "COF.z", .col = 1, .row = 7},
    {.field = 9, .control = "i", .caption = "%Submerged", .col = 1, .row = 8},
    {.field = 10, .control = "j", .caption = "TractionMultiplier", .col = 2, .row = 7},
    {.field = 11, .control = "k", .caption = "T.Loss", .col = 2, .row = 8},
    {.field = 12, .control = "l", .caption = "T.Bias", .col = 3, .row = 1},
    {.field = 13, .control = "m", .caption = "NumberOfGears", .col = 3, .row = 2},
    {.field = 14, .control = "n", .caption = "MaxVelocity", .col = 2, .row = 1},
    {.field = 15, .control = "o", .caption = "Acceleration", .col = 2, .row = 2},
    {.field = 16, .control = "p", .caption = "DriveType", .col = 2, .row = 3},
    {.field = 17, .control = "q", .caption = "EngineType", .col = 2, .row = 4},
    {.field = 18, .control = "r", .caption = "BrakeDeceleration", .col = 2, .row = 5},
    {.field = 19, .control = "s", .caption = "BrakeBias", .col = 2, .row = 6},
    {.field = 20, .control = "t", .caption = "ABS", .col = 3, .row = 3, .code = true},
    {.field = 21, .control = "u", .caption = "SteeringLock", .col = 3, .row = 4},
    {.field = 22, .control = "v", .caption = "SuspensionForceLevel", .col = 3, .row = 5},
    {.field = 23, .control = "w", .caption = "S.DampingLevel", .col = 3, .row = 6},
    {.field = 24, .control = "x", .caption = "SeatOffsetDistance", .col = 3, .row = 7},
    {.field = 25, .control = "y", .caption = "CollisionDamageMulitplier", .col = 3, .row = 8},
    {.field = 26, .control = "z", .caption = "MonetaryValue", .col = 4, .row = 1},
    {.field = 27, .control = "aa", .caption = "S.UpperLimit", .col = 4, .row = 2},
    {.field = 28, .control = "ab", .caption = "S.LowerLimit", .col = 4, .row = 3},
    {.field = 29, .control = "ac", .caption = "S.Front/RearBias", .col = 4, .row = 4},
    {.field = 30, .control = "ad", .caption = "Flags", .col = 4, .row = 5, .code = true},
    {.field = 31, .control = "ae", .caption = "FrontLights", .col = 4, .row = 6, .code = true},
    {.field = 32, .control = "af", .caption = "RearLights", .col = 4, .row = 7, .code = true},
};

constexpr const char* CarFocus[] = {
    "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "o", "p", "q", "r", "s",
    "x", "y", "l", "m", "t", "u", "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae",
};

constexpr Column PedColumns[] = {
    {.field = 2, .control = "pb", .caption = "Flee distance", .col = 1, .row = 1},
    {.field = 3, .control = "pc", .caption = "Heading change rate", .col = 1, .row = 2},
    {.field = 4, .control = "pd", .caption = "Fear", .col = 1, .row = 3},
    {.field = 5, .control = "pe", .caption = "Temper", .col = 2, .row = 1},
    {.field = 6, .control = "pf", .caption = "Lawfullness", .col = 2, .row = 2},
    {.field = 7, .control = "pg", .caption = "Sexiness", .col = 2, .row = 3},
    {.field = 8, .control = "ph", .caption = "Attack strength", .col = 3, .row = 1},
    {.field = 9, .control = "pi", .caption = "Defend weakness", .col = 3, .row = 2},
    {.field = 10, .control = "pj", .caption = "Stat flags", .col = 3, .row = 3, .code = true},
};

constexpr const char* PedFocus[] = {"pb", "pc", "pd", "pe", "pf", "pg", "ph", "pi", "pj"};

constexpr Column WepColumns[] = {
    {.field = 2, .control = "wb", .caption = "Fire Type", .col = 1, .row = 1, .code = true},
    {.field = 3, .control = "wc", .caption = "Range", .col = 1, .row = 2},
    {.field = 4, .control = "wd", .caption = "Firing Rate", .col = 1, .row = 3},
    {.field = 5, .control = "we", .caption = "Reload", .col = 1, .row = 4},
    {.field = 6, .control = "wf", .caption = "Ammunition", .col = 1, .row = 5},
    {.field = 7, .control = "wg", .caption = "Damage", .col = 1, .row = 6},
    {.field = 8, .control = "wh", .caption = "Speed", .col = 1, .row = 7},
    {.field = 9, .control = "wi", .caption = "Radius", .col = 2, .row = 1},
    {.field = 10, .control = "wj", .caption = "Life span", .col = 2, .row = 2},
    {.field = 11, .control = "wk", .caption = "Spread", .col = 2, .row = 3},
    {.field = 12, .control = "wl", .caption = "Fire offset vector", .col = 2, .row = 4},
    {.field = 13, .control = "wm", .caption = "Fire offset vector", .col = 2, .row = 5},
    {.field = 14, .control = "wn", .caption = "Fire offset vector", .col = 2, .row = 6},
    {.field = 15, .control = "wp", .caption = "Animation to play", .col = 2, .row = 7, .width = 113},
    {.field = 16, .control = "wq", .caption = "Animation to play", .col = 3, .row = 1, .width = 89},
    {.field = 17, .control = "wr", .caption = "Animation loop start", .col = 3, .row = 2},
    {.field = 18, .control = "ws", .caption = "Animation loop end", .col = 3, .row = 3},
    {.field = 19, .control = "wt", .caption = "Point where fired", .col = 3, .row = 4},
    {.field = 20, .control = "wu", .caption = "Point where fired 2", .col = 3, .row = 5},
    {.field = 21, .control = "wv", .caption = "Model ID", .col = 3, .row = 6, .code = true},
    {.field = 22, .control = "ww", .caption = "Flags", .col = 3, .row = 7, .labelX = 464, .code = true},
};

constexpr const char* WepFocus[] = {
    "wb", "wc", "wd", "we", "wf", "wg", "wh", "wk", "wj", "wi", "wl",
    "wm", "wn", "wq", "wr", "ws", "wt", "wu", "wv", "ww", "wp",
};

constexpr Column FitColumns[] = {
    {.field = 2, .control = "fb", .caption = "Start Fire Time", .col = 1, .row = 1},
    {.field = 3, .control = "fc", .caption = "End Fire Time", .col = 1, .row = 2},
    {.field = 4, .control = "fd", .caption = "Combo follow on time", .col = 1, .row = 3},
    {.field = 5, .control = "fe", .caption = "Strike Radius", .col = 1, .row = 4},
    {.field = 6, .control = "ff", .caption = "Hit Level", .col = 2, .row = 1, .code = true},
    {.field = 7, .control = "fg", .caption = "Animation Name", .col = 2, .row = 2, .width = 73},
    {.field = 8, .control = "fh", .caption = "Damage", .col = 2, .row = 3},
    {.field = 9, .control = "fi", .caption = "Flags", .col = 2, .row = 4, .code = true},
};

constexpr const char* FitFocus[] = {"fb", "fc", "fd", "fe", "ff", "fg", "fh", "fi"};

const std::array<Sheet, SheetCount> Catalogue = {{
    {.page = "TabSheet1", .tab = "Cars", .memo = "Memo1", .combo = "cbCar", .comboCaption = "Car :",
     .file = "handling.cfg", .comment = ';', .nameSkip = 0, .prefix = "",
     .columns = CarColumns, .focus = CarFocus,
     .plan = {.labelX = {16, 168, 328, 512}, .fieldX = {96, 264, 448, 600}, .rowY = 192,
              .captionX = 16, .captionY = 192, .comboX = 40, .comboY = 192, .comboWidth = 113,
              .frameHeight = 217}},
    {.page = "TabSheet2", .tab = "Pedestrians", .memo = "Memo2", .combo = "cbPed", .comboCaption = "Pedestrian :",
     .file = "pedstats.dat", .comment = '#', .nameSkip = 5, .prefix = "STAT_",
     .columns = PedColumns, .focus = PedFocus,
     .plan = {.labelX = {80, 272, 432}, .fieldX = {184, 336, 528}, .rowY = 248,
              .captionX = 80, .captionY = 216, .comboX = 144, .comboY = 216, .comboWidth = 145,
              .frameHeight = 217}},
    {.page = "TabSheet3", .tab = "Weapons", .memo = "Memo3", .combo = "cbWep", .comboCaption = "Weapon :",
     .file = "weapon.dat", .comment = '#', .nameSkip = 0, .prefix = "",
     .columns = WepColumns, .focus = WepFocus,
     .plan = {.labelX = {96, 240, 408}, .fieldX = {160, 336, 504}, .rowY = 216,
              .captionX = 96, .captionY = 184, .comboX = 152, .comboY = 184, .comboWidth = 145,
              .frameHeight = 209}},
    {.page = "TabSheet4", .tab = "Fist Fight", .memo = "Memo4", .combo = "cbFit", .comboCaption = "Move Name :",
     .file = "fistfite.dat", .comment = '#', .nameSkip = 0, .prefix = "",
     .columns = FitColumns, .focus = FitFocus,
     .plan = {.labelX = {152, 368}, .fieldX = {264, 456}, .rowY = 248,
              .captionX = 152, .captionY = 216, .comboX = 224, .comboY = 216, .comboWidth = 145,
              .frameHeight = 209}},
}};

} // namespace

std::span<const Sheet> Sheets()
{
    return Catalogue;
}

const Sheet& SheetSettings(int page)
{
    if (page < 0 || page >= SheetCount)
        throw std::out_of_range("no sheet on page " + std::to_string(page));
    return Catalogue[static_cast<size_t>(page)];
}
