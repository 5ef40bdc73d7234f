// The three-way comparison (the table on show, a mod's table and the table
// both were made from) and the plan of Take their changes, against the
// floor of comparing: the table on show's lines read out, the other two
// read whole, and the three hashed. Plain C++: no window, no Qt.

#include "core/text/compare/mergeplan.h"
#include "core/text/compare/threeway.h"
#include "core/text/format/codepage.h"
#include "core/text/format/linelist.h"
#include "core/text/format/records.h"
#include "table.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

constexpr int Columns = 31;
constexpr char Comment = ';';

// Read at once into a string of its size, as a table is read.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in)
        std::abort();
    return bytes;
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

// The three tables of a size on disk, made once, and the entry lines of
// the one on show as characters, as the view holds them.
struct Tables {
    std::filesystem::path folder;
    std::filesystem::path here;
    std::filesystem::path there;
    std::filesystem::path base;
    std::string bytes; // of the table on show
    std::vector<std::u16string> lines;

    explicit Tables(int count)
    {
        std::string name = (std::filesystem::temp_directory_path() / "plovik-merge-XXXXXX").string();
        if (!mkdtemp(name.data()))
            std::abort();
        folder = name;
        here = folder / "handling.cfg";
        there = folder / "theirs.cfg";
        base = folder / "base.cfg";
        bytes = MakeTable(count);
        WriteWhole(here, bytes);
        WriteWhole(there, MakeOtherTable(count));
        WriteWhole(base, MakeBaseTable(count));
        const LineList text(bytes);
        const EntryBlock block = ScanEntries(text, Comment);
        for (int line = block.HeaderCount; line < block.EntryEnd; ++line)
            lines.push_back(CharsOfBytes(text.Get(line)));
    }
    ~Tables() { std::filesystem::remove_all(folder); }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
};

const Tables& TablesOf(int count)
{
    static std::map<int, std::unique_ptr<Tables>> all;
    auto& tables = all[count];
    if (!tables)
        tables = std::make_unique<Tables>(count);
    return *tables;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int lines : {100, 10'000, 100'000, 1'000'000})
        b->Arg(lines);
    b->Unit(benchmark::kMillisecond);
}

// Each line read as the view gives it: a copy of its characters.
std::function<std::u16string(int)> LineOf(const Tables& tables)
{
    return [&tables](int e) { return tables.lines[static_cast<size_t>(e)]; };
}

// The table on show compared with a table read, entry by entry.
Comparison Compared(const Tables& tables, const std::filesystem::path& other)
{
    Comparison comparison(OtherEntries(ReadWhole(other), Comment, 0), Columns);
    for (const std::u16string& stored : tables.lines) {
        const std::u16string line = stored;
        comparison.Add(line);
    }
    return comparison;
}

// ---- references ----------------------------------------------------------

// The floor, as for comparing two tables: every entry's line taken as the
// view gives it, the other two tables read whole, and the three hashed.
void RefThreeWayFloor(benchmark::State& state)
{
    const Tables& tables = TablesOf(int(state.range(0)));
    for (auto _ : state) {
        size_t characters = 0;
        for (const std::u16string& stored : tables.lines) {
            const std::u16string line = stored;
            characters += line.size();
        }
        benchmark::DoNotOptimize(characters);
        benchmark::DoNotOptimize(XXH3_64bits(tables.bytes.data(), tables.bytes.size()));
        for (const auto* path : {&tables.there, &tables.base}) {
            const std::string bytes = ReadWhole(*path);
            benchmark::DoNotOptimize(XXH3_64bits(bytes.data(), bytes.size()));
        }
    }
}

// The three files read, each with its entries found and their names
// hashed, as the comparisons hold the other two.
void RefThreeEntries(benchmark::State& state)
{
    const Tables& tables = TablesOf(int(state.range(0)));
    for (auto _ : state) {
        for (const auto* path : {&tables.here, &tables.there, &tables.base})
            benchmark::DoNotOptimize(OtherEntries(ReadWhole(*path), Comment, 0).Groups());
    }
}

// ---- the three-way ---------------------------------------------------------

// From the view's lines and the two files: both read and compared with
// every entry, and Take their changes planned.
void CoreThreeWay(benchmark::State& state)
{
    const Tables& tables = TablesOf(int(state.range(0)));
    size_t sets = 0;
    for (auto _ : state) {
        const Comparison theirs = Compared(tables, tables.there);
        const Comparison base = Compared(tables, tables.base);
        const MergePlan plan = TakeTheirChanges(ThreeWay(theirs, base), LineOf(tables));
        sets = plan.set.size();
        benchmark::DoNotOptimize(plan.conflicts);
    }
    if (sets == 0)
        state.SkipWithError("nothing to take");
    state.counters["sets"] = double(sets);
}

// A base picked with a comparison open: the base read and compared with
// every entry.
void CoreOpenBase(benchmark::State& state)
{
    const Tables& tables = TablesOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Compared(tables, tables.base).Counts());
}

// Take their changes planned over the comparisons open.
void CoreTakeTheirChanges(benchmark::State& state)
{
    const Tables& tables = TablesOf(int(state.range(0)));
    const Comparison theirs = Compared(tables, tables.there);
    const Comparison base = Compared(tables, tables.base);
    const ThreeWay merge(theirs, base);
    for (auto _ : state)
        benchmark::DoNotOptimize(TakeTheirChanges(merge, LineOf(tables)).conflicts);
}

BENCHMARK(RefThreeWayFloor)->Apply(Sizes);
BENCHMARK(RefThreeEntries)->Apply(Sizes);
BENCHMARK(CoreThreeWay)->Apply(Sizes);
BENCHMARK(CoreOpenBase)->Apply(Sizes);
BENCHMARK(CoreTakeTheirChanges)->Apply(Sizes);

} // namespace

// Prints the usual table, then each case as a ratio to its reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            // Of repetitions, the median stands for the case.
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median")
                    continue;
                name = name.substr(0, name.size() - std::string("_median").size());
                name = name.substr(0, name.find("/repeats:"));
            } else if (run.repetitions > 1) {
                continue;
            }
            times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* const sizes[] = {"100", "10000", "100000", "1000000"};
        const struct {
            const char* name;
            const char* reference;
        } pairs[] = {
            {"CoreThreeWay", "RefThreeWayFloor"},
            {"CoreThreeWay", "RefThreeEntries"},
            {"CoreTakeTheirChanges", "RefThreeWayFloor"},
        };
        std::printf("\n%-22s %-22s", "case", "against");
        for (const char* lines : sizes)
            std::printf(" %10s", lines);
        std::printf("\n");
        for (const auto& pair : pairs) {
            std::printf("%-22s %-22s", pair.name, pair.reference);
            for (const char* lines : sizes) {
                const auto it = times_.find(std::string(pair.name) + '/' + lines);
                const auto ref = times_.find(std::string(pair.reference) + '/' + lines);
                if (it == times_.end() || ref == times_.end())
                    std::printf(" %10s", "-");
                else
                    std::printf(" %10.2f", it->second / ref->second);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times_;
};

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
