// Core, window and reference costs at growing table sizes. Run with
// QT_QPA_PLATFORM=offscreen (set here when missing).

#include "datafile.h"
#include "linelist.h"
#include "main.h"
#include "records.h"
#include "silent.h"
#include "table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

constexpr const char* File = "handling.cfg";

// One folder per size, holding the table, made once.
struct Folder {
    QTemporaryDir dir;
    std::string bytes;

    explicit Folder(int lines) : bytes(MakeTable(lines)) { Write(File, bytes); }
    QString Path() const { return dir.path(); }
    void Write(const char* name, const std::string& data) const
    {
        QFile file(QDir(dir.path()).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(data.data(), qint64(data.size())) != qint64(data.size()))
            qFatal("cannot write the table");
    }
};

const Folder& FolderOf(int lines)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& folder = folders[lines];
    if (!folder)
        folder = std::make_unique<Folder>(lines);
    return *folder;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int lines : {100, 10'000, 100'000, 1'000'000})
        b->Arg(lines);
    b->Unit(benchmark::kMillisecond);
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FolderOf(int(state.range(0))).bytes.size()));
}

// ---- references ----------------------------------------------------------

void RefFileCopy(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    const QString from = QDir(folder.Path()).filePath(File);
    const QString to = QDir(folder.Path()).filePath("copy.cfg");
    for (auto _ : state) {
        QFile in(from);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        QFile out(to);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
    }
    SetBytes(state);
}

// The file copy, and three reads of the table whole: the floor of a save
// that reads the table before writing, looks at it before putting the new
// file in place, and reads back what it wrote.
void RefCheckedCopy(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    const QString from = QDir(folder.Path()).filePath(File);
    const QString to = QDir(folder.Path()).filePath("copy.cfg");
    for (auto _ : state) {
        for (int read = 0; read < 3; ++read) {
            QFile again(from);
            again.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(again.readAll().size());
        }
        QFile in(from);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        QFile out(to);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
    }
    SetBytes(state);
}

// Every block's text of a filled view: the floor of taking a save's bytes
// from the window.
void RefViewReadOut(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    QPlainTextEdit view;
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    view.setPlainText(QString::fromLatin1(folder.bytes.data(), qsizetype(folder.bytes.size())));
    for (auto _ : state) {
        qsizetype characters = 0;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
            characters += block.text().size();
        benchmark::DoNotOptimize(characters);
    }
    SetBytes(state);
}

void RefSetPlainText(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    const QString text = QString::fromLatin1(folder.bytes.data(), qsizetype(folder.bytes.size()));
    QPlainTextEdit view;
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    for (auto _ : state)
        view.setPlainText(text);
    SetBytes(state);
}

// ---- core -----------------------------------------------------------------

void CoreLoad(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    for (auto _ : state) {
        LineList text;
        LoadSheet(text, folder.Path(), File);
        benchmark::DoNotOptimize(text.Count());
    }
    SetBytes(state);
}

void CoreScan(benchmark::State& state)
{
    const LineList text(FolderOf(int(state.range(0))).bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanEntries(text, ';'));
}

void CoreListNames(benchmark::State& state)
{
    const LineList text(FolderOf(int(state.range(0))).bytes);
    const EntryBlock block = ScanEntries(text, ';');
    for (auto _ : state)
        benchmark::DoNotOptimize(ListNames(text, block, 0));
}

void CoreSave(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    LineList text;
    TableFile file = LoadSheet(text, folder.Path(), File).value();
    for (auto _ : state)
        SaveSheet(text, file);
    SetBytes(state);
}

void CoreRound(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    for (auto _ : state) {
        LineList text;
        TableFile file = LoadSheet(text, folder.Path(), File).value();
        const EntryBlock block = ScanEntries(text, ';');
        const int k = block.Entries() / 2;
        std::vector<std::string> values;
        for (int n = 2; n <= 32; ++n)
            values.push_back(ReadField(text, block.HeaderCount, k, n, 0));
        values[0] = std::string(1, '1');
        PutEntry(text, block.HeaderCount, k, ComposeLine("", ReadField(text, block.HeaderCount, k, 1, 0), values));
        SaveSheet(text, file);
    }
    folder.Write(File, folder.bytes);
    SetBytes(state);
}

// ---- the window -------------------------------------------------------------

struct Editor {
    Silent dialogs;
    TForm1 form;
    explicit Editor(const Folder& folder, int progressDelay = 500) : form(dialogs, folder.Path(), progressDelay) {}

    void Pick(int k)
    {
        form.cbCar->setCurrentIndex(k);
        emit form.cbCar->activated(k);
    }
};

void WindowMemoLoad(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    for (auto _ : state)
        editor.form.MemoLoad(editor.form.Memo1, editor.form.cbCar, 0);
    SetBytes(state);
}

// The same load with its progress never shown: what showing it costs.
void WindowMemoLoadQuiet(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))), std::numeric_limits<int>::max());
    for (auto _ : state)
        editor.form.MemoLoad(editor.form.Memo1, editor.form.cbCar, 0);
    SetBytes(state);
}

void WindowShowEntry(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const int k = editor.form.cbCar->count() / 2;
    for (auto _ : state)
        editor.Pick(k);
}

void WindowModify(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    editor.Pick(editor.form.cbCar->count() / 2);
    for (auto _ : state)
        editor.form.Button1Click();
}

void WindowSave(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    Editor editor(folder);
    for (auto _ : state)
        editor.form.Button2Click();
    SetBytes(state);
}

// ---- typing -------------------------------------------------------------------

// Puts the cursor at a column of a line of the Cars view.
void Place(TForm1& form, int line, int column)
{
    QTextCursor cursor(form.Memo1->document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    form.Memo1->setTextCursor(cursor);
}

// One key, timed, then the key that takes it back, untimed, so that every
// press meets the same table.
void Press(benchmark::State& state, int line, bool atEnd, Qt::Key key, Qt::Key back)
{
    Editor editor(FolderOf(int(state.range(0))));
    TForm1& form = editor.form;
    const int target = line >= 0 ? line : form.HeaderCount + form.cbCar->count() / 2;
    const int column = atEnd ? form.Memo1->document()->findBlockByNumber(target).length() - 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        Place(form, target, column);
        state.ResumeTiming();
        QTest::keyClick(form.Memo1, key);
        state.PauseTiming();
        QTest::keyClick(form.Memo1, back);
        state.ResumeTiming();
    }
}

void KeyReturnInHeader(benchmark::State& state)
{
    Press(state, 0, true, Qt::Key_Return, Qt::Key_Backspace);
}

// Ends the entry block there: half the list goes.
void KeyReturnMidBlock(benchmark::State& state)
{
    Press(state, -1, true, Qt::Key_Return, Qt::Key_Backspace);
}

// Joins the middle entry to the one above.
void KeyBackspaceMidBlock(benchmark::State& state)
{
    Press(state, -1, false, Qt::Key_Backspace, Qt::Key_Return);
}

void PasteThousandLines(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    TForm1& form = editor.form;
    QString lines;
    for (int i = 0; i < 1000; ++i)
        lines += QString("PASTED%1 1 2 3 4 5 6 7 8 9\n").arg(i);
    QGuiApplication::clipboard()->setText(lines);
    const int middle = form.HeaderCount + form.cbCar->count() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        Place(form, middle, 0);
        state.ResumeTiming();
        form.Memo1->paste();
        state.PauseTiming();
        form.Memo1->undo();
        state.ResumeTiming();
    }
}

// Typing first, before the large loads below have spread the heap.
// A fixed count: taking a key back can cost far more than the key, when it
// joins the block to half a million lines that must then be read.
BENCHMARK(KeyReturnInHeader)->Apply(Sizes)->Iterations(300);
BENCHMARK(KeyReturnMidBlock)->Apply(Sizes)->Iterations(300);
BENCHMARK(KeyBackspaceMidBlock)->Apply(Sizes)->Iterations(300);
BENCHMARK(PasteThousandLines)->Apply(Sizes)->Iterations(100);
BENCHMARK(RefFileCopy)->Apply(Sizes);
BENCHMARK(RefCheckedCopy)->Apply(Sizes);
BENCHMARK(RefViewReadOut)->Apply(Sizes);
BENCHMARK(RefSetPlainText)->Apply(Sizes);
BENCHMARK(CoreLoad)->Apply(Sizes);
BENCHMARK(CoreScan)->Apply(Sizes);
BENCHMARK(CoreListNames)->Apply(Sizes);
BENCHMARK(CoreSave)->Apply(Sizes);
BENCHMARK(CoreRound)->Apply(Sizes);
BENCHMARK(WindowMemoLoad)->Apply(Sizes);
BENCHMARK(WindowMemoLoadQuiet)->Apply(Sizes);
BENCHMARK(WindowShowEntry)->Apply(Sizes);
BENCHMARK(WindowModify)->Apply(Sizes);
BENCHMARK(WindowSave)->Apply(Sizes);

} // namespace

// Prints the usual table, then each case as a ratio to its reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            const size_t fixed = name.find("/iterations:");
            times_[name.substr(0, fixed)] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A save from the window: its bytes taken from the view, then written checked.
        for (const char* lines : {"100", "10000", "100000", "1000000"}) {
            const auto view = times_.find(std::string("RefViewReadOut/") + lines);
            const auto copy = times_.find(std::string("RefCheckedCopy/") + lines);
            if (view != times_.end() && copy != times_.end())
                times_[std::string("RefSaveFloor/") + lines] = view->second + copy->second;
        }
        const struct { const char* name; const char* reference; } pairs[] = {
            {"CoreLoad", "RefFileCopy"}, {"CoreSave", "RefFileCopy"}, {"CoreRound", "RefFileCopy"},
            {"CoreRound", "RefCheckedCopy"}, {"WindowSave", "RefSaveFloor"},
            {"WindowMemoLoad", "RefSetPlainText"}, {"WindowMemoLoad", "WindowMemoLoadQuiet"},
            {"WindowSave", "RefFileCopy"},
            {"WindowShowEntry", "WindowShowEntry/100"}, {"WindowModify", "WindowModify/100"},
            {"KeyReturnInHeader", "KeyReturnInHeader/100"}, {"KeyReturnMidBlock", "KeyReturnMidBlock/100"},
            {"KeyBackspaceMidBlock", "KeyBackspaceMidBlock/100"}, {"PasteThousandLines", "PasteThousandLines/10000"},
        };
        std::printf("\n%-22s %-26s %10s %10s %10s %10s\n", "case", "against", "100", "10000", "100000", "1000000");
        for (const auto& pair : pairs) {
            std::printf("%-22s %-26s", pair.name, pair.reference);
            for (const char* lines : {"100", "10000", "100000", "1000000"}) {
                const std::string reference = std::strchr(pair.reference, '/') ? pair.reference
                                                                               : std::string(pair.reference) + '/' + lines;
                const auto it = times_.find(std::string(pair.name) + '/' + lines);
                const auto ref = times_.find(reference);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
