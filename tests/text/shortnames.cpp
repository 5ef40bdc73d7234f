// The names the other table and the base are shown by beside the table on
// show: their path from its folder where they are near, else as few of
// their folders as tell them apart.

#include "core/text/compare/shortnames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A row gives the paths in one call and the names expected from it. They are looked at together
// because a name depends on the other paths: the same path may need more folders in one row than
// in another.
struct Case {
    const char* what;
    std::vector<std::string> paths; // the table on show first
    // Runs parallel to paths: the name at a place belongs to the path at that place, and the first
    // is the table's bare file name in every row.
    std::vector<std::string> names;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// It makes a failing row show its description in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class Named : public testing::TestWithParam<Case> {};

TEST_P(Named, TellsEachFileApartFromTheTableAndTheOthers)
{
    EXPECT_EQ(ShortNames(GetParam().paths), GetParam().names);
}

// The depth of this path decides which rows count as near. From its folder, one up is gta, two up
// is games and three up is ann, so a file under /home/ann/mods is already too far for a "../"
// path. Moving the table would change the names expected in the rows that use it.
const std::string Table = "/home/ann/games/gta/data/handling.cfg";

// A far path grows from its end until it differs from the others. In
// /home/ann/mods/supercar/data/handling.cfg the name and data match the table's, so it takes
// supercar, which differs from gta. Theirs.cfg differs at once and needs no folder. Two equal
// paths can't be told apart from each other, so they get the same name, long enough to differ from
// the table's. The literals with \x9C are split because the "be" after it would be read as more
// hexadecimal digits.
INSTANTIATE_TEST_SUITE_P(
    ShortNames, Named,
    testing::Values(
        Case{"the table alone", {Table}, {"handling.cfg"}},
        Case{
            "the same folder, another name", {Table, "/home/ann/games/gta/data/theirs.cfg"}, {"handling.cfg", "theirs.cfg"}},
        Case{"a folder in the table's",
             {Table, "/home/ann/games/gta/data/mods/handling.cfg"},
             {"handling.cfg", "mods/handling.cfg"}},
        Case{"a sibling folder", {Table, "/home/ann/games/gta/mod/handling.cfg"}, {"handling.cfg", "../mod/handling.cfg"}},
        Case{"two up",
             {Table, "/home/ann/games/mods/supercar/handling.cfg"},
             {"handling.cfg", "../../mods/supercar/handling.cfg"}},
        Case{"three up is not near: the folders that differ",
             {Table, "/home/ann/mods/supercar/data/handling.cfg"},
             {"handling.cfg", "\u2026/supercar/data/handling.cfg"}},
        Case{"three up, another name: the name tells it",
             {Table, "/home/ann/mods/supercar/data/theirs.cfg"},
             {"handling.cfg", "\u2026/theirs.cfg"}},
        Case{"the folders that differ are every folder: the whole path",
             {Table, "/srv/handling.cfg", "/handling.cfg"},
             {"handling.cfg", "/srv/handling.cfg", "/handling.cfg"}},
        Case{"the other and the base in one folder, near",
             {Table, "/home/ann/games/gta/orig/theirs.cfg", "/home/ann/games/gta/orig/handling.cfg"},
             {"handling.cfg", "../orig/theirs.cfg", "../orig/handling.cfg"}},
        Case{"the other and the base in one folder, far",
             {Table, "/srv/mods/a/b/theirs.cfg", "/srv/mods/a/b/handling.cfg"},
             {"handling.cfg", "\u2026/theirs.cfg", "\u2026/b/handling.cfg"}},
        Case{"the other and the base told apart from each other too",
             {Table, "/srv/one/x/data/handling.cfg", "/srv/two/x/data/handling.cfg"},
             {"handling.cfg", "\u2026/one/x/data/handling.cfg", "\u2026/two/x/data/handling.cfg"}},
        Case{"the same path as the table", {Table, Table}, {"handling.cfg", "handling.cfg"}},
        Case{"the other and the base the same file",
             {Table, "/srv/mods/data/handling.cfg", "/srv/mods/data/handling.cfg"},
             {"handling.cfg", "\u2026/mods/data/handling.cfg", "\u2026/mods/data/handling.cfg"}},
        Case{"\".\", \"..\" and doubled slashes",
             {"/home/ann/./gta//data/handling.cfg", "/home/ann/gta/mod/../data/x.cfg", "/home/ann/gta/data/../mod/./y.cfg"},
             {"handling.cfg", "x.cfg", "../mod/y.cfg"}},
        Case{"names as bytes, letter case counting",
             {Table, "/home/ann/games/gta/Data/\xC3\x9C"
                     "berauto.cfg"},
             {"handling.cfg", "../Data/\xC3\x9C"
                              "berauto.cfg"}},
        Case{"a drive: near on it, whatever the letter's case",
             {"C:/Games/GTA/data/handling.cfg", "c:/Games/GTA/mod/handling.cfg"},
             {"handling.cfg", "../mod/handling.cfg"}},
        Case{"another drive is never near",
             {"C:/Games/GTA/data/handling.cfg", "D:/Games/GTA/data/theirs.cfg"},
             {"handling.cfg", "\u2026/theirs.cfg"}},
        Case{"another drive, every folder the same: the whole path",
             {"C:/Games/GTA/data/handling.cfg", "D:/Games/GTA/data/handling.cfg"},
             {"handling.cfg", "D:/Games/GTA/data/handling.cfg"}},
        Case{"a drive's own folder",
             {"C:/handling.cfg", "C:/mods/handling.cfg", "D:/handling.cfg"},
             {"handling.cfg", "mods/handling.cfg", "D:/handling.cfg"}},
        Case{"a share: near on it, whatever the server's case",
             {"//server/share/gta/data/handling.cfg", "//SERVER/Share/gta/mod/handling.cfg"},
             {"handling.cfg", "../mod/handling.cfg"}},
        Case{"another share, or a drive, is never near",
             {"//server/share/gta/data/handling.cfg", "//server/other/gta/data/handling.cfg", "C:/gta/data/handling.cfg"},
             {"handling.cfg", "//server/other/gta/data/handling.cfg", "C:/gta/data/handling.cfg"}}));

} // namespace
