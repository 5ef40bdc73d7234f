// The text rules of column kinds and field writes, at growing table sizes:
// a load learns every column's kind in one pass, an edit takes one line
// away and adds one, a grid write rewrites the fields it changes.

#include "core/text/format/codepage.h"
#include "core/text/rules/columnkinds.h"
#include "core/text/rules/fieldwrite.h"
#include "sheets/catalogue.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string_view>
#include <vector>

namespace {

// The entries' lines of a Cars-shaped table, as bytes and as characters;
// made once for each size.
struct Lines {
    std::string bytes;
    std::vector<std::string_view> asBytes;
    std::vector<std::u16string> asChars;
};

const Lines& LinesOf(int lines)
{
    static std::map<int, Lines> made;
    Lines& l = made[lines];
    if (l.asBytes.empty()) {
        l.bytes = MakeTable(lines);
        std::string_view text = l.bytes;
        for (size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
            if (text[0] != ';')
                l.asBytes.push_back(text.substr(0, end));
        }
        for (const std::string_view line : l.asBytes)
            l.asChars.push_back(CharsOfBytes(line));
    }
    return l;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int lines : {10'000, 100'000, 1'000'000})
        b->Arg(lines);
    b->Unit(benchmark::kMillisecond);
}

void KindsLearnBytes(benchmark::State& state)
{
    const Lines& lines = LinesOf(int(state.range(0)));
    const Columns codes = Sheets()[0].columns;
    for (auto _ : state) {
        ColumnKinds kinds(codes);
        for (const std::string_view line : lines.asBytes)
            kinds.Add(line);
        benchmark::DoNotOptimize(kinds.Column(0).Kind());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.asBytes.size()));
}

void KindsLearnChars(benchmark::State& state)
{
    const Lines& lines = LinesOf(int(state.range(0)));
    const Columns codes = Sheets()[0].columns;
    for (auto _ : state) {
        ColumnKinds kinds(codes);
        for (const std::u16string& line : lines.asChars)
            kinds.Add(line);
        benchmark::DoNotOptimize(kinds.Column(0).Kind());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.asChars.size()));
}

// One line edited and every column's kind read again: the same whatever
// the table's size.
void KindsEdit(benchmark::State& state)
{
    const Lines& lines = LinesOf(int(state.range(0)));
    ColumnKinds kinds(Sheets()[0].columns);
    for (const std::u16string& line : lines.asChars)
        kinds.Add(line);
    const std::u16string& line = lines.asChars[lines.asChars.size() / 2];
    const std::u16string edited = line + u"0";
    for (auto _ : state) {
        kinds.Remove(line);
        kinds.Add(edited);
        kinds.Remove(edited);
        kinds.Add(line);
        for (int c = 0; c < kinds.Columns(); ++c)
            benchmark::DoNotOptimize(kinds.Column(c).Kind());
    }
}

// One cell of a line of 31 values written.
void FieldWriteOne(benchmark::State& state)
{
    const std::u16string& line = LinesOf(10'000).asChars[5'000];
    const std::vector<std::pair<int, std::u16string>> changes = {{15, u"1234.5"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFields(line, 31, changes));
}

BENCHMARK(KindsLearnBytes)->Apply(Sizes);
BENCHMARK(KindsLearnChars)->Apply(Sizes);
BENCHMARK(KindsEdit)->Arg(1'000'000);
BENCHMARK(FieldWriteOne);

} // namespace
