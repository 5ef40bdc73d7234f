#include "catalogue.h"

#include <array>
#include <stdexcept>

namespace {

constexpr Column CarColumns[] = {
    {2, "b", "Mass", 4, 8},
    {3, "c", "Dim.x", 1, 2},
    {4, "d", "Dim.y", 1, 3},
    {5, "e", "Dim.z", 1, 4},
    {6, "f", "CentreOfMass.x", 1, 5},
    {7, "g", "COF.y", 1, 6},
    {8, "h", "COF.z", 1, 7},
    {9, "i", "%Submerged", 1, 8},
    {10, "j", "TractionMultiplier", 2, 7},
    {11, "k", "T.Loss", 2, 8},
    {12, "l", "T.Bias", 3, 1},
    {13, "m", "NumberOfGears", 3, 2},
    {14, "n", "MaxVelocity", 2, 1},
    {15, "o", "Acceleration", 2, 2},
    {16, "p", "DriveType", 2, 3},
    {17, "q", "EngineType", 2, 4},
    {18, "r", "BrakeDeceleration", 2, 5},
    {19, "s", "BrakeBias", 2, 6},
    {20, "t", "ABS", 3, 3},
    {21, "u", "SteeringLock", 3, 4},
    {22, "v", "SuspensionForceLevel", 3, 5},
    {23, "w", "S.DampingLevel", 3, 6},
    {24, "x", "SeatOffsetDistance", 3, 7},
    {25, "y", "CollisionDamageMulitplier", 3, 8},
    {26, "z", "MonetaryValue", 4, 1},
    {27, "aa", "S.UpperLimit", 4, 2},
    {28, "ab", "S.LowerLimit", 4, 3},
    {29, "ac", "S.Front/RearBias", 4, 4},
    {30, "ad", "Flags", 4, 5},
    {31, "ae", "FrontLights", 4, 6},
    {32, "af", "RearLights", 4, 7},
};

constexpr const char* CarFocus[] = {
    "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "o", "p", "q", "r", "s",
    "x", "y", "l", "m", "t", "u", "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae",
};

constexpr Column PedColumns[] = {
    {2, "pb", "Flee distance", 1, 1},
    {3, "pc", "Heading change rate", 1, 2},
    {4, "pd", "Fear", 1, 3},
    {5, "pe", "Temper", 2, 1},
    {6, "pf", "Lawfullness", 2, 2},
    {7, "pg", "Sexiness", 2, 3},
    {8, "ph", "Attack strength", 3, 1},
    {9, "pi", "Defend weakness", 3, 2},
    {10, "pj", "Stat flags", 3, 3},
};

constexpr const char* PedFocus[] = {"pb", "pc", "pd", "pe", "pf", "pg", "ph", "pi", "pj"};

constexpr Column WepColumns[] = {
    {2, "wb", "Fire Type", 1, 1},
    {3, "wc", "Range", 1, 2},
    {4, "wd", "Firing Rate", 1, 3},
    {5, "we", "Reload", 1, 4},
    {6, "wf", "Ammunition", 1, 5},
    {7, "wg", "Damage", 1, 6},
    {8, "wh", "Speed", 1, 7},
    {9, "wi", "Radius", 2, 1},
    {10, "wj", "Life span", 2, 2},
    {11, "wk", "Spread", 2, 3},
    {12, "wl", "Fire offset vector", 2, 4},
    {13, "wm", "Fire offset vector", 2, 5},
    {14, "wn", "Fire offset vector", 2, 6},
    {15, "wp", "Animation to play", 2, 7, 113},
    {16, "wq", "Animation to play", 3, 1, 89},
    {17, "wr", "Animation loop start", 3, 2},
    {18, "ws", "Animation loop end", 3, 3},
    {19, "wt", "Point where fired", 3, 4},
    {20, "wu", "Point where fired 2", 3, 5},
    {21, "wv", "Model ID", 3, 6},
    {22, "ww", "Flags", 3, 7, 57, 464},
};

constexpr const char* WepFocus[] = {
    "wb", "wc", "wd", "we", "wf", "wg", "wh", "wk", "wj", "wi", "wl",
    "wm", "wn", "wq", "wr", "ws", "wt", "wu", "wv", "ww", "wp",
};

constexpr Column FitColumns[] = {
    {2, "fb", "Start Fire Time", 1, 1},
    {3, "fc", "End Fire Time", 1, 2},
    {4, "fd", "Combo follow on time", 1, 3},
    {5, "fe", "Strike Radius", 1, 4},
    {6, "ff", "Hit Level", 2, 1},
    {7, "fg", "Animation Name", 2, 2, 73},
    {8, "fh", "Damage", 2, 3},
    {9, "fi", "Flags", 2, 4},
};

constexpr const char* FitFocus[] = {"fb", "fc", "fd", "fe", "ff", "fg", "fh", "fi"};

const std::array<Sheet, SheetCount> Catalogue = {{
    {"TabSheet1", "Cars", "Memo1", "cbCar", "Car :", "handling.cfg", ';', 0, "",
     CarColumns, CarFocus,
     {{16, 168, 328, 512}, {96, 264, 448, 600}, 192, 16, 192, 40, 192, 113, 217}},
    {"TabSheet2", "Pedestrians", "Memo2", "cbPed", "Pedestrian :", "pedstats.dat", '#', 5, "STAT_",
     PedColumns, PedFocus,
     {{80, 272, 432, 0}, {184, 336, 528, 0}, 248, 80, 216, 144, 216, 145, 217}},
    {"TabSheet3", "Weapons", "Memo3", "cbWep", "Weapon :", "weapon.dat", '#', 0, "",
     WepColumns, WepFocus,
     {{96, 240, 408, 0}, {160, 336, 504, 0}, 216, 96, 184, 152, 184, 145, 209}},
    {"TabSheet4", "Fist Fight", "Memo4", "cbFit", "Move Name :", "fistfite.dat", '#', 0, "",
     FitColumns, FitFocus,
     {{152, 368, 0, 0}, {264, 456, 0, 0}, 248, 152, 216, 224, 216, 145, 209}},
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
