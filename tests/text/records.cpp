// Record lines: the header and the entry block, fields, names, composed
// lines, and the check of values.

#include "core/text/format/records.h"
#include "core/text/format/linelist.h"
#include "tests/support/lines.h"

#include <gtest/gtest.h>

namespace {

// ---- the scan -----------------------------------------------------------

struct ScanCase {
    const char* what;
    std::string text;
    char comment;
    // Lines before the first record, so also the index of that record. Empty lines among or after
    // the comments are counted in.
    int header;
    // Index one past the last record of the block. In the first case three header lines and five
    // records give 8, and the two records after the gap stay outside.
    int end;
    // Expected where the text holds no record. The header then runs to the end of the text, so
    // header equals end, down to 0 and 0 for an empty text.
    bool incorrect;
};

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, FindsHeaderAndEntryBlock)
{
    const ScanCase& c = GetParam();
    // The comment character belongs to the case because it decides what a record is: with ';' the
    // line "# x" ends the header at 0 and is the first record.
    const EntryBlock block = ScanEntries(LineList(c.text), c.comment);
    EXPECT_EQ(block.HeaderCount, c.header) << c.what;
    EXPECT_EQ(block.EntryEnd, c.end) << c.what;
    EXPECT_EQ(block.Incorrect, c.incorrect) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, Scan,
    testing::Values(
        ScanCase{"three comments, five records, a gap, two more",
                 Crlf({";1", ";2", ";3", "A 1", "B 2", "C 3", "D 4", "E 5", "", "F 6", "G 7"}), ';', 3, 8, false},
        ScanCase{"a comment between records ends the block", Crlf({"# h", "A 1", "B 2", "# mid", "C 3"}), '#', 1, 3, false},
        ScanCase{"empty lines among the comments belong to the header", Crlf({"# h", "", "# h2", "", "A 1", "B 2"}), '#', 4,
                 6, false},
        ScanCase{"an empty first line belongs to the header", Crlf({"", "A 1"}), ';', 1, 2, false},
        ScanCase{"only the first character marks a comment", Crlf({"; h", "A ;1", " ;x"}), ';', 1, 3, false},
        ScanCase{"another sheet's comment character is a record", Crlf({"; h", "# x"}), '#', 0, 1, false},
        ScanCase{"records right to the end without a final break", "A 1\r\nB 2", ';', 0, 2, false},
        ScanCase{"all comments", Crlf({"; a", "; b"}), ';', 2, 2, true},
        ScanCase{"comments and empty lines only", Crlf({"; a", "", ""}), ';', 3, 3, true},
        ScanCase{"empty text", "", ';', 0, 0, true},
        // Some Windows editors begin a file with a UTF-8 byte order mark.
        ScanCase{"a byte order mark before the first comment", Crlf({"\xEF\xBB\xBF; h", "A 1"}), ';', 1, 2, false},
        ScanCase{"a byte order mark on another line is part of a record", Crlf({"; h", "\xEF\xBB\xBF; x"}), ';', 1, 2,
                 false},
        ScanCase{"a first line of the mark alone is a record", Crlf({"\xEF\xBB\xBF", "A 1"}), ';', 0, 2, false}));

// ---- fields -------------------------------------------------------------

struct FieldCase {
    std::string line;
    // Counted from 1, and field 1 is the name. A leading separator makes the name empty, so in " A
    // 1" the "A" is field 2.
    int field;
    // Characters dropped from the front of the name, as for a common prefix: 5 turns "STAT_COP"
    // into "COP". A skip as long as the name or longer leaves an empty string.
    int skip;
    std::string want;
};

class Field : public testing::TestWithParam<FieldCase> {};

TEST_P(Field, ReadsOneField)
{
    const FieldCase& c = GetParam();
    const LineList text("; header\r\n" + c.line + "\r\n");
    EXPECT_EQ(ReadField(text, 1, 0, c.field, c.skip), c.want) << "field " << c.field << " of [" << c.line << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Records, Field,
    testing::Values(FieldCase{"NAME  1.5\t-2", 1, 0, "NAME"}, FieldCase{"NAME  1.5\t-2", 2, 0, "1.5"},
                    FieldCase{"NAME  1.5\t-2", 3, 0, "-2"}, FieldCase{"NAME  1.5\t-2", 4, 0, ""},
                    FieldCase{"A \t \t B", 2, 0, "B"},                                 // a mixed run is one separator
                    FieldCase{"A 1 2   ", 3, 0, "2"}, FieldCase{"A 1 2   ", 4, 0, ""}, // trailing spaces add no field
                    FieldCase{"A 1 2   ", 9, 0, ""}, FieldCase{" A 1", 1, 0, ""},      // a leading space empties the name
                    FieldCase{" A 1", 2, 0, "A"}, FieldCase{"\tA 1", 3, 0, "1"}, FieldCase{"STAT_COP 1", 1, 5, "COP"},
                    FieldCase{"STAT_ 1", 1, 5, ""}, FieldCase{"STA 1", 1, 5, ""}, // skip longer than the name
                    FieldCase{"NAME", 1, 2, "ME"}, FieldCase{"", 1, 0, ""},
                    FieldCase{"A;b #c 1", 2, 0, "#c"})); // no end-of-line comments

struct FromFieldCase {
    std::string line;
    int field;
    // What stands from the start of the field to the end of the line, with later separators
    // untouched. It is empty when the line has no such field.
    std::string want;
};

void PrintTo(const FromFieldCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.line) << " from field " << c.field;
}

class FromFieldOn : public testing::TestWithParam<FromFieldCase> {};

TEST_P(FromFieldOn, TakesTheRestOfTheLineExactly)
{
    const FromFieldCase& c = GetParam();
    EXPECT_EQ(FromField(std::string_view(c.line), c.field), c.want) << "from field " << c.field << " of [" << c.line << "]";
}

// In the second case "A", "1" and "2" are fields 1 to 3, and the mixed run after "2" is one
// separator. Field 4 therefore starts at "X", and the tab inside and the space and tab at the end
// are kept. In " A 1" the empty name is field 1, which makes "1" field 3.
INSTANTIATE_TEST_SUITE_P(Records, FromFieldOn,
                         testing::Values(FromFieldCase{"A 1 2 X Y", 4, "X Y"},
                                         FromFieldCase{"A\t1  2 \t X\tY \t", 4, "X\tY \t"},
                                         FromFieldCase{"A 1 2 ; note", 4, "; note"}, FromFieldCase{"A 1 2", 4, ""},
                                         FromFieldCase{"A 1 2   ", 4, ""}, // spaces at the end are no field
                                         FromFieldCase{"A 1 2", 1, "A 1 2"}, FromFieldCase{" A 1", 3, "1"},
                                         FromFieldCase{"", 2, ""}));

TEST(Records, AnIndentedLineBeginsWithASpaceOrATab)
{
    // A line of nothing but spaces and tabs counts too, since the first character decides.
    for (const std::string_view line : {" A 1", "\tA 1", "  \t ", " "})
        EXPECT_TRUE(Indented(line)) << "[" << line << "]";
    for (const std::string_view line : {"A 1", "", "A \t"})
        EXPECT_FALSE(Indented(line)) << "[" << line << "]";
}

struct FinalBreakCase {
    std::string value;
    // Characters in the break that ends the value, 0 when it does not end in one. CR LF is a
    // single break of 2, while of "\n\n" the last LF alone is measured.
    size_t length;
};

void PrintTo(const FinalBreakCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.value);
}

class FinalBreakOf : public testing::TestWithParam<FinalBreakCase> {};

TEST_P(FinalBreakOf, MeasuresOneBreakAtTheEnd)
{
    EXPECT_EQ(FinalBreak(std::string_view(GetParam().value)), GetParam().length) << "[" << GetParam().value << "]";
}

INSTANTIATE_TEST_SUITE_P(Records, FinalBreakOf,
                         testing::Values(FinalBreakCase{"205.0\r\n", 2}, FinalBreakCase{"205.0\n", 1},
                                         FinalBreakCase{"205.0\r", 1}, FinalBreakCase{"205.0\n\n", 1},
                                         FinalBreakCase{"205.0\n\r", 1}, // a CR after an LF is a break of its own
                                         FinalBreakCase{"\r\n", 2}, FinalBreakCase{"\n", 1}, FinalBreakCase{"205.0", 0},
                                         FinalBreakCase{"2\n5", 0}, FinalBreakCase{"", 0}));

struct UnlistedCase {
    const char* what;
    std::string text;
    // No value when no record follows the block, be it that the block reaches the end or that just
    // comments and empty lines come after.
    std::optional<Unlisted> want;
};

void PrintTo(const UnlistedCase& c, std::ostream* os)
{
    *os << c.what;
}

class UnlistedIn : public testing::TestWithParam<UnlistedCase> {};

TEST_P(UnlistedIn, FindsTheRecordLinesPastTheBlock)
{
    const LineList text(GetParam().text);
    const EntryBlock block = ScanEntries(text, ';');
    // The search asks for the kind of a line by its index, so it needs the line count and the
    // block but not the LineList itself.
    EXPECT_EQ(UnlistedRecords(text.Count(), block, [&](int i) { return KindOf<char>(i, text.Get(i), ';'); }),
              GetParam().want);
}

constexpr LineKind Empty = LineKind::Empty;
constexpr LineKind Comment = LineKind::Comment;

INSTANTIATE_TEST_SUITE_P(
    Records, UnlistedIn,
    testing::Values(
        UnlistedCase{"an empty line, then records", Crlf({"; h", "A 1", "", "B 2", "C 3"}), Unlisted{2, Empty, 3, 4}},
        UnlistedCase{"a comment line, then one record", Crlf({"; h", "A 1", "; c", "B 2"}), Unlisted{2, Comment, 3, 3}},
        UnlistedCase{"from the first record after to the last",
                     Crlf({"; h", "A 1", "", "; c", "", "B 2", "; c", "C 3", "", ""}), Unlisted{2, Empty, 5, 7}},
        UnlistedCase{"only comments and empty lines after", Crlf({"; h", "A 1", "", "; c", ""}), std::nullopt},
        UnlistedCase{"records to the end", Crlf({"; h", "A 1", "B 2"}), std::nullopt},
        UnlistedCase{"no records at all", Crlf({"; h", ""}), std::nullopt},
        UnlistedCase{"an indented line after is a record", Crlf({"A 1", "", "  "}), Unlisted{1, Empty, 2, 2}}));

TEST(Records, ListsNamesInFileOrderWithTheSkip)
{
    // The repeated name and the bare prefix both keep their places, so a position in the list is
    // still the entry's number. "STAT_GONE" stands past the empty line that ends the block and is
    // not listed.
    const LineList text(Crlf({"# h", "STAT_ONE 1", "STAT_TWO 2", "STAT_ONE 3", "STAT_ 4", "", "STAT_GONE 5"}));
    const EntryBlock block = ScanEntries(text, '#');
    EXPECT_EQ(ListNames(text, block, 5), (std::vector<std::string>{"ONE", "TWO", "ONE", ""}));
    EXPECT_EQ(ListNames(text, block, 0).front(), "STAT_ONE");
}

TEST(Records, ComposesWithSingleSpacesAndAFinalSpace)
{
    EXPECT_EQ(FieldText("7"), "7 ");
    // An empty value still writes its space, which leaves two in a row. They read back as one
    // separator, so "3" would come back as field 3 instead of 4. This is the gap that CheckValues
    // refuses.
    EXPECT_EQ(ComposeLine("", "CAR", {"1", "", "3"}), "CAR 1  3 ");
    EXPECT_EQ(ComposeLine("STAT_", "COP", {"1", "2"}), "STAT_COP 1 2 ");
    EXPECT_EQ(ComposeLine("", "CAR", {}), "CAR ");
}

TEST(Records, PutEntryWritesTheEntrysLine)
{
    LineList text(Crlf({"; h", "; h", "A 1", "B\t2", "C 3"}));
    const EntryBlock block = ScanEntries(text, ';');
    PutEntry(text, block.HeaderCount, 1, ComposeLine("", "B", {"9"}));
    EXPECT_EQ(text.Text(), Crlf({"; h", "; h", "A 1", "B 9 ", "C 3"}));
}

struct CheckCase {
    std::vector<std::string> values;
    ValueFault fault;
    // Position of the value at fault, counted from 0, or -1 without a fault. For a gap it is the
    // first empty value, not the later one that makes it a gap: {"", "", "3"} gives 0.
    int index;
};

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, FindsTheFirstValueThatWouldNotReadBack)
{
    const CheckCase& c = GetParam();
    const ValueCheck check = CheckValues(c.values);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.index, c.index);
}

// An empty value is a fault just when a later one is filled. In {"", "a b"} the gap at 0 comes
// before the separator at 1 and is reported, while in {"a b", ""} the last value is a harmless
// trailing empty and the separator at 0 is named.
INSTANTIATE_TEST_SUITE_P(
    Records, Check,
    testing::Values(CheckCase{{"1", "2", "3"}, ValueFault::None, -1},
                    CheckCase{{"1", "", ""}, ValueFault::None, -1}, // trailing empties read back the same
                    CheckCase{{"", "", ""}, ValueFault::None, -1}, CheckCase{{}, ValueFault::None, -1},
                    CheckCase{{"1", "", "3"}, ValueFault::Gap, 1}, CheckCase{{"", "", "3"}, ValueFault::Gap, 0},
                    CheckCase{{"1", "2 5", "3"}, ValueFault::Separator, 1},
                    CheckCase{{"1\t", "2"}, ValueFault::Separator, 0},
                    CheckCase{{"1", "2\r\n"}, ValueFault::Separator, 1}, // a break would split the line
                    CheckCase{{"\r"}, ValueFault::Separator, 0},
                    CheckCase{{"", "a b"}, ValueFault::Gap, 0}, // the earlier column is named
                    CheckCase{{"a b", ""}, ValueFault::Separator, 0}));

// What the check lets through reads back as written.
TEST(Records, AcceptedValuesReadBackUnchanged)
{
    const std::vector<std::string> values = {"1.5", "-x", "", ""};
    ASSERT_EQ(CheckValues(values).fault, ValueFault::None);
    // The composed line is "N 1.5 -x" and three spaces: one ends "-x" and the two empty values add
    // one each. Spaces at the end add no field, so fields 4 and 5 read as empty, which is what was
    // written.
    const LineList text(ComposeLine("", "N", values));
    // Value i is field i + 2, because fields count from 1 and the name takes the first.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(ReadField(text, 0, 0, static_cast<int>(i) + 2, 0), values[i]);
}

} // namespace
