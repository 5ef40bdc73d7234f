// The grid's writes: only the characters of the fields changed are
// replaced; spaces, tabs, aligned columns and fields past the last column
// stay; refusals as Modify's.

#include "core/text/rules/fieldwrite.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using Changes = std::vector<std::pair<int, std::u16string>>;

struct WriteCase {
    const char* what;
    std::u16string line;
    // Pairs of a value column from 0 and its new text: column 1 of A 1 2 3 holds the 2.
    Changes changes;
    std::string written;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.what;
}

class Write : public testing::TestWithParam<WriteCase> {};

// Three value columns.
TEST_P(Write, ReplacesOnlyTheFieldsChanged)
{
    const FieldsLine out = WriteFields(GetParam().line, 3, GetParam().changes);
    EXPECT_EQ(out.fault, Refusal::None);
    EXPECT_EQ(out.line, GetParam().written);
}

// A run of two or more spaces between a changed field and the next is taken as alignment: it
// shrinks or grows so that the next field stays in place, but keeps at least one space. 1.5 with
// four spaces is 7 wide, so 12.25 gets two; 1000 does not fit in the 3 that 1 and two spaces take,
// so one space is kept and the rest moves. A single space, a run with a tab in it and the spaces
// that end the line keep their length.
INSTANTIATE_TEST_SUITE_P(
    FieldWrite, Write,
    testing::Values(WriteCase{"one space between fields", u"A 1 2 3", {{1, u"9"}}, "A 1 9 3"},
                    WriteCase{"several changes", u"A 1 2 3", {{0, u"10"}, {2, u"30"}}, "A 10 2 30"},
                    WriteCase{"the last change of a column", u"A 1 2 3", {{1, u"8"}, {1, u"9"}}, "A 1 9 3"},
                    WriteCase{"tabs stay", u"A\t1\t2\t3", {{1, u"22"}}, "A\t1\t22\t3"},
                    WriteCase{"a tab after the value stays", u"A 1\t2 3", {{0, u"100"}}, "A 100\t2 3"},
                    WriteCase{"a run with a tab in it stays", u"A 10 \t2 3", {{0, u"1"}}, "A 1 \t2 3"},
                    WriteCase{"a single space does not grow", u"A 10 2 3", {{0, u"1"}}, "A 1 2 3"},
                    // Columns aligned by hand stay where they were.
                    WriteCase{"a longer value takes from the run", u"A  1.5    2   3", {{0, u"12.25"}}, "A  12.25  2   3"},
                    WriteCase{"a shorter one gives to it", u"A  12.25  2   3", {{0, u"1.5"}}, "A  1.5    2   3"},
                    WriteCase{"the run keeps one space", u"A 1  2 3", {{0, u"1000"}}, "A 1000 2 3"},
                    WriteCase{"a run of two shrinks to one", u"A 1  2 3", {{0, u"10"}}, "A 10 2 3"},
                    WriteCase{"a run of two grows", u"A 10  2 3", {{0, u"1"}}, "A 1   2 3"},
                    WriteCase{"each changed field's own run", u"A  1   2   3", {{0, u"10"}, {1, u"200"}}, "A  10  200 3"},
                    WriteCase{"the run before a field stays", u"A    1 2 3", {{0, u"100"}}, "A    100 2 3"},
                    WriteCase{"the run before kept fields", u"A 1 2 3    X", {{2, u"300"}}, "A 1 2 300  X"},
                    // What leads and trails the line, and what lies past its columns.
                    WriteCase{"trailing spaces and tabs stay", u"A 1 2 3 \t ", {{0, u"5"}}, "A 5 2 3 \t "},
                    WriteCase{"trailing spaces after a changed last field", u"A 1 2 3   ", {{2, u"300"}}, "A 1 2 300   "},
                    WriteCase{"fields past the columns stay", u"A 1 2 3 X  ; a note ", {{2, u"4"}}, "A 1 2 4 X  ; a note "},
                    WriteCase{
                        "the name stays as it stands", u"STAT_COP\u20AC 1 2 3", {{0, u"\u20AC"}}, "STAT_COP\x80 \x80 2 3"},
                    // Missing fields, added with one space each.
                    WriteCase{"one added after the last field", u"A  1  2 ", {{2, u"7"}}, "A  1  2 7 "},
                    WriteCase{"two added", u"A 1", {{1, u"2"}, {2, u"3"}}, "A 1 2 3"},
                    WriteCase{"to a name alone", u"A", {{0, u"5"}}, "A 5"},
                    WriteCase{"after a changed last field", u"A 1  2", {{1, u"20"}, {2, u"3"}}, "A 1  20 3"},
                    // Emptied fields go with the spaces before them.
                    WriteCase{"the last emptied", u"A 1 2 3 ", {{2, u""}}, "A 1 2 "},
                    WriteCase{"the last two", u"A 1\t2  3  ", {{1, u""}, {2, u""}}, "A 1  "},
                    WriteCase{"all of them", u"A 1 2 3", {{0, u""}, {1, u""}, {2, u""}}, "A"},
                    WriteCase{"a missing field emptied", u"A 1", {{2, u""}}, "A 1"},
                    WriteCase{"after a longer value", u"A 1  2", {{0, u"100"}, {1, u""}}, "A 100"},
                    WriteCase{"no changes at all", u"A  1\t2 ", {}, "A  1\t2 "}));

// A change to a field's own value leaves every byte of the line.
TEST(FieldWrite, TheSameValueChangesNothing)
{
    // Tabs, uneven runs, missing values, fields past the columns and characters outside ASCII, so
    // that putting a line together anew instead of leaving it would show.
    const std::u16string lines[] = {
        u"A 1 2 3",
        u"A\t1  2   3  ",
        u"A  1.5    2   3 X ; y",
        u"A  1  2 ",
        u"B\u20AC 1 \u00E9 2",
        u"C",
        u"\u00EF\u00BB\u00BFD 1 2 3",
    };
    for (const std::u16string& line : lines) {
        Changes same;
        // Field 1 is the name, so value column c is field c + 2. All three columns are written
        // even where the line lacks some: for C the three changes must leave the bare name.
        for (int c = 0; c < 3; ++c)
            same.emplace_back(c, FieldOf(std::u16string_view(line), c + 2, 0));
        const FieldsLine out = WriteFields(line, 3, same);
        EXPECT_EQ(out.fault, Refusal::None);
        // value() throws when a character has no byte, so a line added above must hold only
        // characters that have one.
        EXPECT_EQ(out.line, BytesOfChars(line).value());
    }
}

struct RefusalCase {
    const char* what;
    std::u16string line;
    Changes changes;
    Refusal fault;
    // The value column from 0 for the faults of a value, an offset in the whole line for Name and
    // KeptUnwritable, -1 for Indented. WriteFields is given no separate prefix, so after STAT_ an
    // omega is at 5, not 0.
    int index;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.what;
}

class Refused : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, RefusesAsModifyDoes)
{
    const FieldsLine out = WriteFields(GetParam().line, 3, GetParam().changes);
    EXPECT_EQ(out.fault, GetParam().fault);
    EXPECT_EQ(out.index, GetParam().index);
    // A refused write gives no line at all, not the changes made up to the fault.
    EXPECT_TRUE(out.line.empty());
}

// The checks look at the values as they would stand after the changes, not at the changes alone:
// writing column 0 is refused at 1 when column 1 has no byte. A value put in column 2 of A 1 is
// refused at 1 too, the empty column before it. The last row writes the value already there, so a
// change that alters nothing is still refused for what lies past the columns.
INSTANTIATE_TEST_SUITE_P(
    FieldWrite, Refused,
    testing::Values(
        RefusalCase{"a line that begins with a space", u" A 1 2 3", {{0, u"5"}}, Refusal::Indented, -1},
        RefusalCase{"or a tab", u"\tA 1 2 3", {{0, u"5"}}, Refusal::Indented, -1},
        RefusalCase{"a character with no byte", u"A 1 2 3", {{1, u"\u03A9"}}, Refusal::Unwritable, 1},
        RefusalCase{"in a value not changed", u"A 1 \u03A9 3", {{0, u"5"}}, Refusal::Unwritable, 1},
        RefusalCase{"before a space in an earlier value", u"A 1 2 3", {{0, u"a b"}, {1, u"\u03A9"}}, Refusal::Unwritable, 1},
        RefusalCase{"a space", u"A 1 2 3", {{1, u"2 3"}}, Refusal::Separator, 1},
        RefusalCase{"a tab", u"A 1 2 3", {{2, u"2\t3"}}, Refusal::Separator, 2},
        RefusalCase{"a line break", u"A 1 2 3", {{0, u"2\r\n"}}, Refusal::Separator, 0},
        RefusalCase{"an empty value before a filled one", u"A 1 2 3", {{0, u""}}, Refusal::Gap, 0},
        RefusalCase{"a value past a missing one", u"A 1", {{2, u"5"}}, Refusal::Gap, 1},
        RefusalCase{"an empty value on a line that keeps fields", u"A 1 2 3 X", {{2, u""}}, Refusal::KeptGap, 2},
        RefusalCase{"a gap before the name's fault", u"A\u03A9 1 2 3", {{1, u""}}, Refusal::Gap, 1},
        RefusalCase{"a character with no byte in the name", u"A\u03A9 1 2 3", {{0, u"5"}}, Refusal::Name, 1},
        RefusalCase{"counted in the line", u"STAT_\u03A9 1", {{0, u"5"}}, Refusal::Name, 5},
        RefusalCase{"past the columns", u"A 1 2 3 X\u03A9", {{0, u"5"}}, Refusal::KeptUnwritable, 9},
        RefusalCase{"past them even with no change", u"A 1 2 3  \u03A9", {{0, u"1"}}, Refusal::KeptUnwritable, 9}));

struct PastCase {
    const char* what;
    std::u16string line;
    std::u16string past;
    // None when the fields cannot be put there, which is not the same as an empty line. It is in
    // characters, not bytes as in the writes above.
    std::optional<std::u16string> written;
};

void PrintTo(const PastCase& c, std::ostream* os)
{
    *os << c.what;
}

class Past : public testing::TestWithParam<PastCase> {};

// Three value columns: what lies past them as another line has it.
TEST_P(Past, ReplacesWhatLiesPastTheColumns)
{
    EXPECT_EQ(WithPastFields(GetParam().line, 3, GetParam().past), GetParam().written);
}

// Fields added or replaced go behind the spaces and tabs already standing after the last value;
// one space is put in only when there are none. Removing the fields takes that run away with them,
// but spaces that merely trail the line stay. In A 1 2 an added X would be field 4, which is the
// third value.
INSTANTIATE_TEST_SUITE_P(FieldWrite, Past,
                         testing::Values(PastCase{"added after one space", u"A 1  2 3", u"X", u"A 1  2 3 X"},
                                         PastCase{"after the spaces that trail", u"A 1 2 3\t ", u"X  Y", u"A 1 2 3\t X  Y"},
                                         PastCase{"replaced, the tab before kept", u"A 1 2 3\tX Y", u"Z", u"A 1 2 3\tZ"},
                                         PastCase{"removed with the spaces before", u"A 1 2 3  X Y ", u"", u"A 1 2 3"},
                                         PastCase{"none to remove: the line as it is", u"A 1 2 3  ", u"", u"A 1 2 3  "},
                                         // They would be read as the values missing.
                                         PastCase{"a line short of values", u"A 1 2", u"X", std::nullopt},
                                         PastCase{"or short and with nothing past", u"A 1", u"", u"A 1"}));

// Values written field by field, then what lies past the columns as their
// line has it; a line short of values refuses the fields past at its gap.
TEST(FieldWrite, ValuesThenThePastFields)
{
    // The 20 takes the place of the 2 and the tab after it stays; then Y Z replaces X behind the
    // space already there.
    const FieldsLine both = WriteFieldsAndPast(u"A  1 2\t3 X", 3, {{1, u"20"}}, u"Y Z");
    EXPECT_EQ(both.fault, Refusal::None);
    EXPECT_EQ(both.line, "A  1 20\t3 Y Z");
    EXPECT_EQ(WriteFieldsAndPast(u"A 1 2 3", 3, {{0, u"5"}}, std::nullopt).line, "A 5 2 3");
    const FieldsLine gap = WriteFieldsAndPast(u"A 1", 3, {{0, u"5"}}, u"Y");
    EXPECT_EQ(gap.fault, Refusal::KeptGap);
    // The first value column still missing after the write: A 5 has column 0 but no column 1.
    // WithPastFields alone gives just none for such a line, without the place.
    EXPECT_EQ(gap.index, 1);
    // A refusal of the values comes first.
    EXPECT_EQ(WriteFieldsAndPast(u" A 1 2 3", 3, {{0, u"5"}}, u"Y").fault, Refusal::Indented);
}

} // namespace
