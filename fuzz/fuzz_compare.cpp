// Two arbitrary tables compared, and arbitrary edits of the one on show:
// after every edit the comparison must be what comparing the edited table
// afresh gives, and what it says it changed must be all that did. A broken
// rule aborts, so libFuzzer keeps the input.

#include "check.h"
#include "core/text/compare/comparison.h"
#include "core/text/format/codepage.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 2;

// Two bytes a line, so that even short inputs make tables of many lines.
// Sixteen names, so that most have several entries and an edit moves the
// matches of many; now and then an indented line, bytes 0x80 and 0x81 for
// the typographic ones, tabs and spaces between the values.
std::string Line(FuzzedDataProvider& in)
{
    static const char* const Names[] = {"A",
                                        "B",
                                        "\x80",
                                        "\x81",
                                        "AA",
                                        "AB",
                                        "BA",
                                        "BB",
                                        "A\x80",
                                        "\x80"
                                        "A",
                                        "B\x81",
                                        "\x81"
                                        "B",
                                        "\x80\x80",
                                        "\x81\x80",
                                        "AAB",
                                        ""};
    static const char Values[] = "01\x80\x81";
    const auto shape = in.ConsumeIntegral<std::uint8_t>();
    auto values = in.ConsumeIntegral<std::uint8_t>();
    std::string line = (shape >> 6) == 3 && (shape & 1) ? ((shape & 2) ? " " : "\t") : "";
    line += Names[shape & 15];
    for (int i = (shape >> 4) & 3; i > 0; --i, values = static_cast<std::uint8_t>(values >> 3)) {
        line += (values & 4) ? '\t' : ' ';
        line += Values[values & 3];
    }
    return line;
}

std::vector<std::string> Lines(FuzzedDataProvider& in, size_t most)
{
    std::vector<std::string> lines(in.ConsumeIntegralInRange<size_t>(0, most));
    for (std::string& line : lines)
        line = Line(in);
    return lines;
}

// Lines here are characters; now and then one holds a character no byte
// stands for.
std::u16string Chars(FuzzedDataProvider& in, const std::string& line)
{
    std::u16string chars = CharsOfBytes(line);
    if (!chars.empty() && in.ConsumeIntegralInRange<int>(0, 15) == 0)
        chars[chars.size() - 1] = u'\u03A9';
    return chars;
}

std::vector<std::pair<EntryKind, int>> Rows(const TablesCompared& compared)
{
    std::vector<std::pair<EntryKind, int>> out;
    for (const EntryCompared& entry : compared.entries)
        out.emplace_back(entry.kind, entry.match);
    return out;
}

std::vector<int> Minus(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int skip = in.ConsumeIntegralInRange<int>(0, 2);
    // Two tables made of the same lines, as two mods of one table are: the
    // other one turned round by some lines, some of them changed or left
    // out, and some of its own.
    const std::vector<std::string> lines = Lines(in, 48);
    std::vector<std::u16string> here;
    for (const std::string& line : lines)
        here.push_back(Chars(in, line));
    std::vector<std::string> there;
    const size_t turn = lines.empty() ? 0 : in.ConsumeIntegralInRange<size_t>(0, lines.size() - 1);
    const auto changed = in.ConsumeIntegral<std::uint8_t>();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[(i + turn) % lines.size()];
        switch ((changed >> (i % 4 * 2)) & 3) {
        case 0:
            break;
        case 1:
            there.push_back(line + " 1");
            break;
        default:
            there.push_back(line);
        }
    }
    for (const std::string& line : Lines(in, 8))
        there.push_back(line);

    Comparison comparison(OtherEntries::FromEntries(there, skip), Columns);
    for (const std::u16string& line : here)
        comparison.Add(line);
    const auto lineOf = [&](int e) { return here.at(static_cast<size_t>(e)); };
    CHECK(Outcome(comparison, lineOf) == CompareTables(here, there, skip, Columns));

    while (in.remaining_bytes() > 0) {
        const TablesCompared before = Outcome(comparison, lineOf);
        const int count = static_cast<int>(here.size());
        const int from = in.ConsumeIntegralInRange<int>(0, count);
        const int removed = in.ConsumeIntegralInRange<int>(0, count - from);
        std::vector<std::u16string> typed;
        for (const std::string& line : Lines(in, 32))
            typed.push_back(Chars(in, line));
        here.erase(here.begin() + from, here.begin() + from + removed);
        here.insert(here.begin() + from, typed.begin(), typed.end());
        const int inserted = static_cast<int>(typed.size());
        const CompareChange change = comparison.Follow({from, removed, inserted, removed == inserted}, lineOf);

        const TablesCompared after = CompareTables(here, there, skip, Columns);
        CHECK(Outcome(comparison, lineOf) == after);
        const auto old = Rows(before), now = Rows(after);
        for (int e = from + inserted; e < static_cast<int>(now.size()); ++e) {
            const bool moved = now[static_cast<size_t>(e)] != old[static_cast<size_t>(e - inserted + removed)];
            CHECK(!moved || std::binary_search(change.rows.begin(), change.rows.end(), e));
        }
        CHECK(change.onlyThere == Minus(after.onlyThere, before.onlyThere));
        CHECK(change.matchedAgain == Minus(before.onlyThere, after.onlyThere));
    }
    return 0;
}
