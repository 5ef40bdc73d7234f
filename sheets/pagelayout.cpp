#include "pagelayout.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Tables laid out to be read as tables.
// clang-format off

// Each page's value fields, in the order of its sheet's columns.
constexpr FieldPlace CarPlaces[] = {
    {.col = 4, .row = 8}, // b: Mass
    {.col = 1, .row = 2}, // c: Dim.x
    {.col = 1, .row = 3}, // d: Dim.y
    {.col = 1, .row = 4}, // e: Dim.z
    {.col = 1, .row = 5}, // f: CentreOfMass.x
    {.col = 1, .row = 6}, // g: COF.y
    {.col = 1, .row = 7}, // h: COF.z
    {.col = 1, .row = 8}, // i: %Submerged
    {.col = 2, .row = 7}, // j: TractionMultiplier
    {.col = 2, .row = 8}, // k: T.Loss
    {.col = 3, .row = 1}, // l: T.Bias
    {.col = 3, .row = 2}, // m: NumberOfGears
    {.col = 2, .row = 1}, // n: MaxVelocity
    {.col = 2, .row = 2}, // o: Acceleration
    {.col = 2, .row = 3}, // p: DriveType
    {.col = 2, .row = 4}, // q: EngineType
    {.col = 2, .row = 5}, // r: BrakeDeceleration
    {.col = 2, .row = 6}, // s: BrakeBias
    {.col = 3, .row = 3}, // t: ABS
    {.col = 3, .row = 4}, // u: SteeringLock
    {.col = 3, .row = 5}, // v: SuspensionForceLevel
    {.col = 3, .row = 6}, // w: S.DampingLevel
    {.col = 3, .row = 7}, // x: SeatOffsetDistance
    {.col = 3, .row = 8}, // y: CollisionDamageMulitplier
    {.col = 4, .row = 1}, // z: MonetaryValue
    {.col = 4, .row = 2}, // aa: S.UpperLimit
    {.col = 4, .row = 3}, // ab: S.LowerLimit
    {.col = 4, .row = 4}, // ac: S.Front/RearBias
    {.col = 4, .row = 5}, // ad: Flags
    {.col = 4, .row = 6}, // ae: FrontLights
    {.col = 4, .row = 7}, // af: RearLights
};

constexpr const char* CarFocus[] = {
    "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "n", "o", "p", "q", "r", "s",
    "x", "y", "l", "m", "t", "u", "v", "w", "af", "z", "aa", "ab", "ac", "ad", "ae",
};

constexpr FieldPlace PedPlaces[] = {
    {.col = 1, .row = 1}, // pb: Flee distance
    {.col = 1, .row = 2}, // pc: Heading change rate
    {.col = 1, .row = 3}, // pd: Fear
    {.col = 2, .row = 1}, // pe: Temper
    {.col = 2, .row = 2}, // pf: Lawfullness
    {.col = 2, .row = 3}, // pg: Sexiness
    {.col = 3, .row = 1}, // ph: Attack strength
    {.col = 3, .row = 2}, // pi: Defend weakness
    {.col = 3, .row = 3}, // pj: Stat flags
};

constexpr const char* PedFocus[] = {"pb", "pc", "pd", "pe", "pf", "pg", "ph", "pi", "pj"};

constexpr FieldPlace WepPlaces[] = {
    {.col = 1, .row = 1},                // wb: Fire Type
    {.col = 1, .row = 2},                // wc: Range
    {.col = 1, .row = 3},                // wd: Firing Rate
    {.col = 1, .row = 4},                // we: Reload
    {.col = 1, .row = 5},                // wf: Ammunition
    {.col = 1, .row = 6},                // wg: Damage
    {.col = 1, .row = 7},                // wh: Speed
    {.col = 2, .row = 1},                // wi: Radius
    {.col = 2, .row = 2},                // wj: Life span
    {.col = 2, .row = 3},                // wk: Spread
    {.col = 2, .row = 4},                // wl: Fire offset vector
    {.col = 2, .row = 5},                // wm: Fire offset vector
    {.col = 2, .row = 6},                // wn: Fire offset vector
    {.col = 2, .row = 7, .width = 113},  // wp: Animation to play
    {.col = 3, .row = 1, .width = 89},   // wq: Animation to play
    {.col = 3, .row = 2},                // wr: Animation loop start
    {.col = 3, .row = 3},                // ws: Animation loop end
    {.col = 3, .row = 4},                // wt: Point where fired
    {.col = 3, .row = 5},                // wu: Point where fired 2
    {.col = 3, .row = 6},                // wv: Model ID
    {.col = 3, .row = 7, .labelX = 464}, // ww: Flags
};

constexpr const char* WepFocus[] = {
    "wb", "wc", "wd", "we", "wf", "wg", "wh", "wk", "wj", "wi", "wl",
    "wm", "wn", "wq", "wr", "ws", "wt", "wu", "wv", "ww", "wp",
};

constexpr FieldPlace FitPlaces[] = {
    {.col = 1, .row = 1},              // fb: Start Fire Time
    {.col = 1, .row = 2},              // fc: End Fire Time
    {.col = 1, .row = 3},              // fd: Combo follow on time
    {.col = 1, .row = 4},              // fe: Strike Radius
    {.col = 2, .row = 1},              // ff: Hit Level
    {.col = 2, .row = 2, .width = 73}, // fg: Animation Name
    {.col = 2, .row = 3},              // fh: Damage
    {.col = 2, .row = 4},              // fi: Flags
};

constexpr const char* FitFocus[] = {"fb", "fc", "fd", "fe", "ff", "fg", "fh", "fi"};

const std::array<PageLayout, SheetCount> Layouts = {{
    {.places = CarPlaces, .focus = CarFocus,
     .plan = {.labelX = {16, 168, 328, 512}, .fieldX = {96, 264, 448, 600}, .rowY = 192,
              .captionX = 16, .captionY = 192, .comboX = 40, .comboY = 192, .comboWidth = 113,
              .frameHeight = 217}},
    {.places = PedPlaces, .focus = PedFocus,
     .plan = {.labelX = {80, 272, 432}, .fieldX = {184, 336, 528}, .rowY = 248,
              .captionX = 80, .captionY = 216, .comboX = 144, .comboY = 216, .comboWidth = 145,
              .frameHeight = 217}},
    {.places = WepPlaces, .focus = WepFocus,
     .plan = {.labelX = {96, 240, 408}, .fieldX = {160, 336, 504}, .rowY = 216,
              .captionX = 96, .captionY = 184, .comboX = 152, .comboY = 184, .comboWidth = 145,
              .frameHeight = 209}},
    {.places = FitPlaces, .focus = FitFocus,
     .plan = {.labelX = {152, 368}, .fieldX = {264, 456}, .rowY = 248,
              .captionX = 152, .captionY = 216, .comboX = 224, .comboY = 216, .comboWidth = 145,
              .frameHeight = 209}},
}};

// clang-format on

} // namespace

const PageLayout& PageLayoutOf(int page)
{
    if (page < 0 || page >= SheetCount)
        throw std::out_of_range("no layout for page " + std::to_string(page));
    return Layouts[static_cast<size_t>(page)];
}
