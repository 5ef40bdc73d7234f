// The rules of Modify and Paste: from what the window shows to the line
// written, or a refusal naming what is at fault.

#include "core/text/rules/entryrules.h"
#include "tests/support/lines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One call of ModifiedLine with what it must give back. The last three members have defaults, so a
// row about a fresh line can stop after the expected line, while a row about an existing one has
// to spell out None and -1 to reach now.
struct ModifyCase {
    const char* what;
    std::string prefix;
    std::u16string name;
    std::vector<std::u16string> values;
    std::string line; // when nothing is refused
    Refusal fault = Refusal::None;
    // What it counts depends on the fault: a position in values from 0 for the faults of a value,
    // a character offset for Name and KeptUnwritable, -1 for Indented or no fault. In A 1 2 X and
    // an omega, the omega is the eighth character, so the index is 7.
    int index = -1;
    std::u16string now = u""; // the entry's line before the edit
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModifyCase. Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const ModifyCase& c, std::ostream* os)
{
    *os << c.what;
}

class Modify : public testing::TestWithParam<ModifyCase> {};

TEST_P(Modify, ComposesTheLineOrNamesWhatIsAtFault)
{
    const ModifyCase& c = GetParam();
    const EntryLine got = ModifiedLine(c.prefix, c.name, c.values, c.now);
    EXPECT_EQ(got.fault, c.fault);
    EXPECT_EQ(got.index, c.index);
    // Compared on a refusal too: those rows expect an empty line, so a partly composed line handed
    // back with a fault fails here.
    EXPECT_EQ(got.line, c.line);
}

constexpr Refusal None = Refusal::None;

// Each value is written with one space after it, so 1 and two empty values give CAR, a space, 1
// and three spaces. The number of values tells how many columns the old line has: with two, its
// text from the third value on is kept as it stands. Rows with two faults fix the order of the
// checks: a leading space or tab of the old line, then a character with no byte in any value, a
// separator, the name, and last the kept text.
INSTANTIATE_TEST_SUITE_P(
    EntryRules, Modify,
    testing::Values(
        ModifyCase{"single spaces and a final one", "", u"CAR", {u"1", u"2.5", u"-3"}, "CAR 1 2.5 -3 "},
        ModifyCase{"the prefix goes in front", "STAT_", u"COP", {u"1"}, "STAT_COP 1 "},
        ModifyCase{"empty values at the end", "", u"CAR", {u"1", u"", u""}, "CAR 1   "},
        ModifyCase{"no values", "", u"CAR", {}, "CAR "},
        ModifyCase{"a euro is its byte", "", u"\u20AC", {u"1\u20AC"}, "\x80 1\x80 "},
        ModifyCase{"a value with no byte", "", u"CAR", {u"1", u"2", u"\u03A9"}, "", Refusal::Unwritable, 2},
        ModifyCase{"no byte is told before a space", "", u"CAR", {u"1 2", u"\u03A9"}, "", Refusal::Unwritable, 1},
        ModifyCase{"a space", "", u"CAR", {u"1", u"2 5"}, "", Refusal::Separator, 1},
        ModifyCase{"a tab", "", u"CAR", {u"1\t"}, "", Refusal::Separator, 0},
        ModifyCase{"a line break", "", u"CAR", {u"1", u"2\r\n"}, "", Refusal::Separator, 1},
        ModifyCase{"an empty value before a filled one", "", u"CAR", {u"1", u"", u"3"}, "", Refusal::Gap, 1},
        ModifyCase{"a name with no byte, at its place", "", u"CA\u03A9R", {u"1"}, "", Refusal::Name, 2},
        ModifyCase{"the values are checked before the name", "", u"\u03A9", {u"1 2"}, "", Refusal::Separator, 0},
        // Over the line the entry has before the edit.
        ModifyCase{"fields past the columns are kept", "", u"A", {u"5", u"2"}, "A 5 2 X Y", None, -1, u"A 1 2 X Y"},
        ModifyCase{"the same edit again changes nothing", "", u"A", {u"5", u"2"}, "A 5 2 X Y", None, -1, u"A 5 2 X Y"},
        ModifyCase{"a ; there is an ordinary field", "", u"A", {u"5", u"2"}, "A 5 2 ; note", None, -1, u"A 1 2 ; note"},
        ModifyCase{"kept exactly: tabs, runs, spaces at the end",
                   "",
                   u"A",
                   {u"5", u"2"},
                   "A 5 2 X  Y 	",
                   None,
                   -1,
                   u"A\t1\t2\t\tX  Y \t"},
        ModifyCase{"spaces after the last column keep nothing", "", u"A", {u"5", u"2"}, "A 5 2 ", None, -1, u"A 1 2   "},
        ModifyCase{"a shorter line keeps nothing", "", u"A", {u"5", u"2"}, "A 5 2 ", None, -1, u"A 1"},
        ModifyCase{"the prefix, and fields kept",
                   "STAT_",
                   u"COP",
                   {u"1"},
                   "STAT_COP 1 EXTRA1 EXTRA2",
                   None,
                   -1,
                   u"STAT_COP 9 EXTRA1 EXTRA2"},
        ModifyCase{"a euro kept is its byte", "", u"A", {u"5", u"2"}, "A 5 2 \x80", None, -1, u"A 1 2 \u20AC"},
        ModifyCase{"an empty value at the end, nothing kept", "", u"A", {u"5", u""}, "A 5  ", None, -1, u"A 1 2"},
        ModifyCase{"an empty value, fields kept", "", u"A", {u"5", u""}, "", Refusal::KeptGap, 1, u"A 1 2 X"},
        ModifyCase{"an empty value before a filled one", "", u"A", {u"", u"2"}, "", Refusal::Gap, 0, u"A 1 2 X"},
        ModifyCase{"a character with no byte kept, at its place",
                   "",
                   u"A",
                   {u"5", u"2"},
                   "",
                   Refusal::KeptUnwritable,
                   7,
                   u"A 1 2 X\u03A9"},
        ModifyCase{
            "the kept part is checked after the name", "", u"\u03A9", {u"5", u"2"}, "", Refusal::Name, 0, u"A 1 2 \u03A9"},
        ModifyCase{"a line that begins with spaces", "", u"", {u"A", u"1"}, "", Refusal::Indented, -1, u"  A 1 2"},
        ModifyCase{"a line that begins with a tab", "", u"", {u"A", u"1"}, "", Refusal::Indented, -1, u"\tA 1 2"},
        ModifyCase{"a line of spaces and a tab", "", u"", {u"", u""}, "", Refusal::Indented, -1, u"  \t "},
        ModifyCase{"the line is looked at before the values", "", u"", {u"1 2"}, "", Refusal::Indented, -1, u" A 1"}));

struct PasteCase {
    const char* what;
    std::string copied;
    // Field numbers count from 1 and the name is field 1, so the first value is field 2.
    std::vector<int> fields;
    std::vector<std::string> values;
};

void PrintTo(const PasteCase& c, std::ostream* os)
{
    *os << c.what;
}

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, TakesTheCopiedLinesFieldsForTheColumns)
{
    EXPECT_EQ(PastedValues(GetParam().copied, ColumnsOf(GetParam().fields)), GetParam().values);
}

// A run of spaces and tabs parts two fields just once, yet a space at the very start still closes
// an empty first field: in a copy of space, A, space, 1 the A is field 2 and the 1 is field 3. A
// control byte such as 0x01 is no separator and is carried over.
INSTANTIATE_TEST_SUITE_P(EntryRules, Paste,
                         testing::Values(PasteCase{"runs of spaces and tabs", "A\t1  2 \t3", {2, 3, 4}, {"1", "2", "3"}},
                                         PasteCase{"a shorter line gives empty values", "A 1", {2, 3, 4}, {"1", "", ""}},
                                         PasteCase{"fields past the columns are left", "A 1 2 3 4", {2, 3}, {"1", "2"}},
                                         PasteCase{"a leading space shifts the fields", " A 1", {2, 3}, {"A", "1"}},
                                         PasteCase{
                                             "every byte but the separators", "A \x80\x01\xFF", {2}, {"\x80\x01\xFF"}}));

TEST(EntryRules, TheTargetKeepsItsNameAndTakesTheValues)
{
    // The copy has no field 4, so the third value is empty and adds just its own space: the line
    // ends in two. That is allowed because STAT_COP 7 8 9 has nothing past its three columns. The
    // name handed back is without the prefix.
    const EntryLine pasted = PastedLine("STAT_", u"COP", "STAT_RUNNER 1\t2", ColumnsOf({2, 3, 4}), u"STAT_COP 7 8 9");
    EXPECT_EQ(pasted.fault, Refusal::None);
    EXPECT_EQ(pasted.name, "COP");
    EXPECT_EQ(pasted.line, "STAT_COP 1 2  ");

    const EntryLine refused = PastedLine("", u"B\u03A9", "A 1", ColumnsOf({2}), u"B 2");
    EXPECT_EQ(refused.fault, Refusal::Name);
    EXPECT_EQ(refused.index, 1);
    EXPECT_TRUE(refused.line.empty());
}

struct PasteOverCase {
    const char* what;
    std::string copied;
    std::u16string now; // the target's line
    std::string line;   // when nothing is refused
    Refusal fault = Refusal::None;
    // For CopiedShort, the position from 0 of the first value the copy lacks: S 1 over two columns
    // has value 0 but not value 1.
    int index = -1;
};

void PrintTo(const PasteOverCase& c, std::ostream* os)
{
    *os << c.what;
}

class PasteOver : public testing::TestWithParam<PasteOverCase> {};

// Two columns, pasted onto T.
TEST_P(PasteOver, KeepsWhatTheTargetsLineHoldsPastItsColumns)
{
    const PasteOverCase& c = GetParam();
    const EntryLine got = PastedLine("", u"T", c.copied, ColumnsOf({2, 3}), c.now);
    EXPECT_EQ(got.fault, c.fault);
    EXPECT_EQ(got.index, c.index);
    EXPECT_EQ(got.line, c.line);
}

// A short copy is refused only where the target keeps fields: with the second value empty, TX
// would be read in its place. When both lines begin with a separator, the target's fault is the
// one told.
INSTANTIATE_TEST_SUITE_P(
    EntryRules, PasteOver,
    testing::Values(PasteOverCase{"the target's own, not the copy's", "S 1 2 SX", u"T 8 9 TX  TY ", "T 1 2 TX  TY "},
                    PasteOverCase{"a target with none takes none", "S 1 2 SX", u"T 8 9", "T 1 2 "},
                    PasteOverCase{"a short copy onto a line that keeps fields", "S 1", u"T 8 9 TX", "", Refusal::CopiedShort,
                                  1},
                    PasteOverCase{"a target that begins with a space", "S 1 2", u" T 8 9", "", Refusal::Indented},
                    PasteOverCase{"a copy that begins with a tab", "\tS 1 2", u"T 8 9", "", Refusal::CopiedIndented},
                    PasteOverCase{"the target is looked at first", " S 1 2", u"\tT 8 9", "", Refusal::Indented}));

} // namespace
