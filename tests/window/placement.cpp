// Where a window opens beside its owner: whole on the owner's screen,
// leaving the owner's buttons uncovered where it can, and covering as
// little of the owner as that screen allows; and where the main window
// stands in the middle of its screen.

#include "editor/window/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct PlaceCase {
    const char* what;
    QRect owner;     // its frame
    QRect available; // of its screen
    QSize wanted;
    QRect placed;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.what;
}

const QSize Grid(900, 520);

const PlaceCase PlaceCases[] = {
    {"to the right", {100, 100, 682, 513}, {0, 0, 1920, 1040}, Grid, {782, 100, 900, 520}},
    {"to the right rather than below, both having room",
     {100, 100, 682, 513},
     {0, 0, 2000, 1400},
     Grid,
     {782, 100, 900, 520}},
    {"to the left, the right having no room", {1200, 100, 682, 513}, {0, 0, 1920, 1040}, Grid, {300, 100, 900, 520}},
    {"below, neither side having room", {100, 50, 682, 513}, {0, 0, 1000, 1200}, Grid, {100, 563, 900, 520}},
    {"above, there being no room below", {100, 640, 682, 513}, {0, 0, 1000, 1200}, Grid, {100, 120, 900, 520}},
    {"level with the owner as far as the screen lets it",
     {100, 700, 682, 513},
     {0, 0, 1920, 1040},
     Grid,
     {782, 520, 900, 520}},
    // Each end covers 281 columns of it; the bottom 256 rows, the top 257.
    {"centred on a wide screen: in the corner covering least",
     {619, 263, 682, 513},
     {0, 0, 1920, 1040},
     Grid,
     {1020, 520, 900, 520}},
    {"wider than the screen", {59, 43, 682, 513}, {0, 0, 800, 600}, Grid, {0, 80, 800, 520}},
    // 1280 by 900 at a scale of 1.5, less a panel at the foot.
    {"scaled", {85, 43, 682, 513}, {0, 0, 853, 570}, Grid, {0, 0, 853, 520}},
    {"taller than the screen", {0, 0, 682, 513}, {0, 0, 1280, 720}, {900, 2000}, {380, 0, 900, 720}},
    {"on the right of two screens side by side", {2000, 100, 682, 513}, {1920, 0, 1920, 1040}, Grid, {2682, 100, 900, 520}},
    {"on its owner's screen, not the one beside it", {590, 100, 682, 513}, {0, 0, 1280, 1024}, Grid, {0, 504, 900, 520}},
    {"on a screen left of the first one", {-1000, 100, 682, 513}, {-1280, 0, 1280, 1024}, Grid, {-900, 504, 900, 520}},
    {"an owner partly off the screen", {-300, 100, 682, 513}, {0, 0, 1920, 1040}, Grid, {382, 100, 900, 520}},
};

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, IsBesideWhereThereIsRoomElseCoversLeast)
{
    const PlaceCase& c = GetParam();
    const QRect placed = PlaceBeside(c.owner, c.available, c.wanted);
    EXPECT_EQ(placed, c.placed);
    EXPECT_TRUE(c.available.contains(placed));
}

INSTANTIATE_TEST_SUITE_P(Placement, Place, testing::ValuesIn(PlaceCases));

struct KeepCase {
    const char* what;
    QRect owner;
    QRect keep; // the owner's buttons
    QRect available;
    QSize wanted;
    int leastHeight;
    QRect placed;
};

void PrintTo(const KeepCase& c, std::ostream* os)
{
    *os << c.what;
}

// The main window's frame in the middle of a 1366 by 768 screen, its
// buttons' row at its foot.
const QRect Middle(340, 125, 686, 517);
const QRect MiddleButtons(358, 567, 649, 57);

const KeepCase KeepCases[] = {
    {"beside where there is room, whatever is kept",
     {100, 100, 682, 513},
     {110, 540, 660, 60},
     {0, 0, 1920, 1040},
     Grid,
     0,
     {782, 100, 900, 520}},
    {"above the buttons, over the text, rather than the corner covering least",
     Middle,
     MiddleButtons,
     {0, 0, 1366, 768},
     {904, 524},
     300,
     {462, 0, 904, 524}},
    // 1024 by 768 at a scale of 1.5: the main window fills the screen, its
    // last buttons cut off at the foot.
    {"lower, to stand above the buttons",
     {0, 0, 683, 512},
     {17, 441, 649, 56},
     {0, 0, 683, 512},
     {904, 524},
     186,
     {0, 0, 683, 441}},
    {"lower, below the buttons, where the room is",
     {100, 50, 686, 517},
     {110, 250, 660, 60},
     {0, 0, 1024, 600},
     {904, 524},
     280,
     {120, 310, 904, 290}},
    {"never lower than it can be: covering least",
     {100, 50, 686, 517},
     {110, 250, 660, 60},
     {0, 0, 1024, 600},
     {904, 524},
     300,
     {120, 0, 904, 524}},
};

class Keep : public testing::TestWithParam<KeepCase> {};

TEST_P(Keep, LeavesTheOwnersButtonsUncoveredWhereItCan)
{
    const KeepCase& c = GetParam();
    const QRect placed = PlaceBeside(c.owner, c.available, c.wanted, c.keep, c.leastHeight);
    EXPECT_EQ(placed, c.placed);
    EXPECT_TRUE(c.available.contains(placed));
}

INSTANTIATE_TEST_SUITE_P(Placement, Keep, testing::ValuesIn(KeepCases));

struct CentreCase {
    const char* what;
    QSize frame;
    QRect available;
    QRect placed;
};

void PrintTo(const CentreCase& c, std::ostream* os)
{
    *os << c.what;
}

const CentreCase CentreCases[] = {
    {"in the middle", {686, 517}, {0, 0, 1366, 768}, {340, 125, 686, 517}},
    {"on a screen right of the first one", {686, 517}, {1920, 24, 1280, 1000}, {2217, 265, 686, 517}},
    {"taller than the area: at its top", {686, 517}, {0, 0, 910, 512}, {112, 0, 686, 512}},
    {"larger than the area: at its corner", {684, 515}, {0, 0, 683, 512}, {0, 0, 683, 512}},
};

class Centre : public testing::TestWithParam<CentreCase> {};

TEST_P(Centre, KeepsTheTitleBarOnTheArea)
{
    const CentreCase& c = GetParam();
    EXPECT_EQ(Centred(c.frame, c.available), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Placement, Centre, testing::ValuesIn(CentreCases));

int Covered(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.width() * both.height();
}

// Wherever the owner stands, on whatever screen: the window is whole on it,
// as large as wanted or as the screen, and covers no more of the owner than
// any other place on the screen would (tried every 16 pixels, at the
// screen's edges and just beside the owner).
TEST(Placement, IsWholeOnTheScreenAndCoversNoMoreThanAnyOtherPlace)
{
    const QRect screens[] = {{0, 0, 1920, 1040}, {0, 0, 800, 600}, {0, 0, 853, 570}, {1920, 0, 1280, 1024}};
    const QSize sizes[] = {Grid, {400, 300}, {2000, 400}};
    for (const QRect& available : screens) {
        for (const QSize& wanted : sizes) {
            const QSize size = wanted.boundedTo(available.size());
            for (int x = available.left() - 400; x < available.right() + 200; x += 151) {
                for (int y = available.top() - 300; y < available.bottom() + 200; y += 131) {
                    const QRect owner(x, y, 682, 513);
                    const QRect placed = PlaceBeside(owner, available, wanted);
                    ASSERT_TRUE(available.contains(placed)) << x << ',' << y;
                    ASSERT_EQ(placed.size(), size);
                    const int lastLeft = available.left() + available.width() - size.width();
                    const int lastTop = available.top() + available.height() - size.height();
                    std::vector<int> lefts{lastLeft, owner.left() - size.width(), owner.left() + owner.width()};
                    std::vector<int> tops{lastTop, owner.top() - size.height(), owner.top() + owner.height()};
                    for (int left = available.left(); left < lastLeft; left += 16)
                        lefts.push_back(left);
                    for (int top = available.top(); top < lastTop; top += 16)
                        tops.push_back(top);
                    int least = Covered(placed, owner);
                    for (const int left : lefts) {
                        for (const int top : tops) {
                            const QRect other(QPoint(left, top), size);
                            if (available.contains(other))
                                least = std::min(least, Covered(other, owner));
                        }
                    }
                    ASSERT_EQ(Covered(placed, owner), least) << "owner at " << x << ',' << y;
                }
            }
        }
    }
}

// Wherever the owner stands, where a place of the window's size leaves the
// owner's buttons uncovered, the window takes one, and covers no more of
// the owner than any other such place would (tried as above).
TEST(Placement, LeavesTheButtonsUncoveredWhereAPlaceOfItsSizeDoes)
{
    const QRect screens[] = {{0, 0, 1366, 768}, {0, 0, 1024, 768}, {0, 0, 910, 512}};
    for (const QRect& available : screens) {
        const QSize size = QSize(904, 524).boundedTo(available.size());
        for (int x = available.left() - 400; x < available.right() + 200; x += 151) {
            for (int y = available.top() - 300; y < available.bottom() + 200; y += 131) {
                const QRect owner(x, y, 686, 517);
                const QRect keep(x + 18, y + 442, 649, 57);
                const QRect placed = PlaceBeside(owner, available, size, keep, size.height());
                ASSERT_TRUE(available.contains(placed)) << x << ',' << y;
                std::optional<int> least;
                for (int left = available.left(); left + size.width() <= available.right() + 1; left += 16) {
                    for (int top = available.top(); top + size.height() <= available.bottom() + 1; top += 16) {
                        const QRect other(QPoint(left, top), size);
                        if (!other.intersects(keep.intersected(available)))
                            least = std::min(least.value_or(Covered(other, owner)), Covered(other, owner));
                    }
                }
                if (!least)
                    continue;
                ASSERT_FALSE(placed.intersects(keep)) << "owner at " << x << ',' << y;
                ASSERT_LE(Covered(placed, owner), *least) << "owner at " << x << ',' << y;
            }
        }
    }
}

} // namespace
