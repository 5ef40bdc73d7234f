/*
 * Checks the catalogue of sheets against values written out here, and against the page layouts
 * that must agree with it. Most tests walk the pages by index, taking a sheet and, where needed,
 * the layout of the same page. Columns and places are matched by position, controls and focus
 * names by content. The last tests cover how captions that repeat within one sheet are told apart.
 */
#include "sheets/catalogue.h"
#include "sheets/pagelayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Spreadsheet column letters: 2 is "b", 26 "z", 27 "aa".
std::string Letters(int n)
{
    // There is no zero digit, hence the n - 1 in both steps: 28 gives 27 % 26 = 1, "b", then n =
    // 27 / 26 = 1 puts "a" in front, "ab". Zero gives an empty string.
    std::string out;
    for (; n > 0; n = (n - 1) / 26)
        out.insert(out.begin(), static_cast<char>('a' + (n - 1) % 26));
    return out;
}

std::string ExpectedControl(int page, int field)
{
    switch (page) {
    case 0:
        return Letters(field);
    case 1:
        return "p" + Letters(field);
    case 2:
        // From field 15 on the letters are one ahead: 14 is "wn", 15 is "wp".
        return "w" + Letters(field >= 15 ? field + 1 : field); // no "wo"
    default:
        return "f" + Letters(field);
    }
}

TEST(Catalogue, HasTheFourTablesInPageOrder)
{
    const struct {
        const char* tab;
        const char* file;
        char comment;
        int skip;
        const char* prefix;
        size_t values;
    } want[] = {
        {"Cars", "handling.cfg", ';', 0, "", 31},
        {"Pedestrians", "pedstats.dat", '#', 5, "STAT_", 9},
        {"Weapons", "weapon.dat", '#', 0, "", 21},
        {"Fist Fight", "fistfite.dat", '#', 0, "", 8},
    };
    // Fatal, so a catalogue of another size ends the test before the pages are compared.
    ASSERT_EQ(Sheets().size(), 4u);
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        const auto& w = want[page];
        EXPECT_STREQ(sheet.tab, w.tab);
        EXPECT_STREQ(sheet.file, w.file);
        EXPECT_EQ(sheet.comment, w.comment);
        EXPECT_EQ(sheet.nameSkip, w.skip);
        EXPECT_STREQ(sheet.prefix, w.prefix);
        EXPECT_EQ(sheet.columns.size(), w.values) << sheet.tab;
    }
    // Pages count from 0, so 4 is the first index past the end.
    EXPECT_THROW(SheetSettings(4), std::out_of_range);
}

TEST(Catalogue, ColumnsRunFromFieldTwoWithTheirControlNames)
{
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        for (size_t i = 0; i < sheet.columns.size(); ++i) {
            const Column& column = sheet.columns[i];
            // The position fixes the field: index 0 is field 2, index 1 is field 3, with no gaps.
            EXPECT_EQ(column.field, static_cast<int>(i) + 2) << sheet.tab;
            EXPECT_EQ(column.control, ExpectedControl(page, column.field)) << sheet.tab;
        }
    }
}

TEST(Catalogue, FocusOrderHoldsEveryValueFieldOnce)
{
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        // Multisets ignore order but keep repeats, so a control listed twice in the focus order
        // fails, which plain sets would hide.
        std::multiset<std::string> controls, focus;
        for (const Column& column : sheet.columns)
            controls.insert(column.control);
        for (const char* name : PageLayoutOf(page).focus)
            focus.insert(name);
        EXPECT_EQ(focus, controls) << sheet.tab;
    }
}

TEST(Catalogue, NoTwoFieldsShareAGridPlaceAndAllLieInTheFrame)
{
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        const PageLayout& layout = PageLayoutOf(page);
        // A place for each column, in the columns' order.
        ASSERT_EQ(layout.places.size(), sheet.columns.size()) << sheet.tab;
        std::set<std::pair<int, int>> places;
        const PagePlan& plan = layout.plan;
        for (size_t i = 0; i < sheet.columns.size(); ++i) {
            const Column& column = sheet.columns[i];
            const FieldPlace& place = layout.places[i];
            // The insertion reports false when an earlier column already took this column and row.
            EXPECT_TRUE(places.insert({place.col, place.row}).second) << sheet.tab << " " << column.control;
            // Both bounds are fatal because col - 1 indexes fieldX just below.
            ASSERT_GE(place.col, 1);
            ASSERT_LE(place.col, 4);
            const int x = plan.fieldX[place.col - 1];
            const int y = plan.rowY + RowStep * (place.row - 1);
            // A field must start strictly inside the left and top edges but may touch the right
            // and bottom ones: x + width may reach 665.
            EXPECT_GT(x, 8) << column.control;
            EXPECT_LE(x + place.width, 8 + 657) << column.control;
            EXPECT_GT(y, 176) << column.control;
            EXPECT_LE(y + FieldHeight, 176 + plan.frameHeight) << column.control;
        }
    }
}

// ---- captions side by side --------------------------------------------------

std::vector<std::string> DistinctCaptions(std::span<const Column> columns)
{
    // Each caption is asked for with the whole span, since a repeat further on also changes an
    // earlier caption.
    std::vector<std::string> captions;
    for (size_t i = 0; i < columns.size(); ++i)
        captions.push_back(DistinctCaption(columns, i));
    return captions;
}

struct CaptionCase {
    std::vector<Column> columns;
    std::vector<std::string> shown;
};

TEST(Catalogue, ACaptionThatRepeatsInASheetGetsItsFieldNumber)
{
    // The number added is the field, not a running count: three "Vector" columns at 7, 8 and 9 do
    // not become 1, 2 and 3.
    const CaptionCase cases[] = {
        {{{2, "b", "Mass"}}, {"Mass"}},
        {{{2, "b", "Mass"}, {3, "c", "Range"}}, {"Mass", "Range"}},
        {{{2, "b", "Vector"}, {3, "c", "Range"}, {4, "d", "Vector"}}, {"Vector (2)", "Range", "Vector (4)"}},
        {{{7, "g", "Vector"}, {8, "h", "Vector"}, {9, "i", "Vector"}}, {"Vector (7)", "Vector (8)", "Vector (9)"}},
        // Only the same caption repeats: letter case and a longer caption differ.
        {{{2, "b", "Flags"}, {3, "c", "flags"}, {4, "d", "Flags 2"}}, {"Flags", "flags", "Flags 2"}},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(DistinctCaptions(c.columns), c.shown);
}

TEST(Catalogue, EveryColumnOfASheetHasACaptionOfItsOwn)
{
    for (const Sheet& sheet : Sheets()) {
        const std::vector<std::string> captions = DistinctCaptions(sheet.columns);
        // A set drops repeats, so the sizes match only if no two captions are equal.
        EXPECT_EQ(std::set<std::string>(captions.begin(), captions.end()).size(), captions.size()) << sheet.tab;
    }
    const std::vector<std::string> weapons = DistinctCaptions(SheetSettings(2).columns);
    // Index i holds field i + 2, so indexes 10 to 15 are fields 12 to 17; the end iterator at 16
    // is excluded.
    EXPECT_EQ(std::vector<std::string>(weapons.begin() + 10, weapons.begin() + 16),
              (std::vector<std::string>{"Fire offset vector (12)", "Fire offset vector (13)", "Fire offset vector (14)",
                                        "Animation to play (15)", "Animation to play (16)", "Animation loop start"}));
    EXPECT_EQ(DistinctCaptions(SheetSettings(0).columns)[28], "Flags"); // once among the cars' columns
}

} // namespace
