// Core, window and reference costs at growing table sizes. Run with
// QT_QPA_PLATFORM=offscreen (set here when missing).

#include "core/storage/hash.h"
#include "core/storage/othertable.h"
#include "core/storage/tablefile.h"
#include "core/text/compare/comparison.h"
#include "core/text/format/codepage.h"
#include "core/text/format/linelist.h"
#include "core/text/format/records.h"
#include "editor/grid/gridclipboard.h"
#include "editor/grid/gridmodel.h"
#include "editor/grid/gridproxy.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "editor/main.h"
#include "editor/sheet/chars.h"
#include "editor/sheet/documents.h"
#include "editor/sheet/entryindex.h"
#include "editor/sheet/entrymodel.h"
#include "editor/sheet/mergemarks.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/valuekinds.h"
#include "sheets/catalogue.h"
#include "silent.h"
#include "table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>

#include <unistd.h>

namespace {

constexpr const char* File = "handling.cfg";

// One folder per size, holding the table, made once.
struct Folder {
    QTemporaryDir dir;
    std::string bytes;

    explicit Folder(int lines) : Folder(MakeTable(lines)) {}
    explicit Folder(std::string table) : bytes(std::move(table)) { Write(File, bytes); }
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

// Ten entries, an empty line, then `lines` comment lines, where record
// lines that are no entries would be looked for: a key typed in the block
// must not read them again.
const Folder& CommentedFolderOf(int lines)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& folder = folders[lines];
    if (!folder) {
        std::string table = MakeTable(10) + "\r\n";
        for (int i = 0; i < lines; ++i)
            table += "; a comment line after the entries\r\n";
        folder = std::make_unique<Folder>(std::move(table));
    }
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

// Reads the table whole and writes it whole beside it.
void CopyOnce(const Folder& folder)
{
    QFile in(QDir(folder.Path()).filePath(File));
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    QFile out(QDir(folder.Path()).filePath("copy.cfg"));
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
}

void RefFileCopy(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    for (auto _ : state)
        CopyOnce(folder);
    SetBytes(state);
}

// The file copy, and three reads of the table whole: the floor of a save
// that reads the table before writing, looks at it before putting the new
// file in place, and reads back what it wrote.
void RefCheckedCopy(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    const QString from = QDir(folder.Path()).filePath(File);
    for (auto _ : state) {
        for (int read = 0; read < 3; ++read) {
            QFile again(from);
            again.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(again.readAll().size());
        }
        CopyOnce(folder);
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

// ---- the grid -------------------------------------------------------------------

// Opened and painted once; nothing may read every line for it.
void GridOpen(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    for (auto _ : state) {
        editor.form.OpenGrid();
        auto* grid = editor.form.findChild<GridWindow*>();
        benchmark::DoNotOptimize(grid->grab());
        state.PauseTiming();
        delete grid;
        state.ResumeTiming();
    }
}

// A cell of the middle entry, set as Return sets it.
void GridEditCell(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    editor.form.OpenGrid();
    GridWindow* window = editor.form.findChild<GridWindow*>();
    // The middle entry's Mass, as Return in its cell applies it.
    const GridCells cell{{window->Rows()->EntryOf(window->Rows()->rowCount() / 2), GridModel::ValueColumn(1)}};
    int n = 0;
    for (auto _ : state) {
        emit window->CellsEdited(cell, QString::number(n++ % 2));
        QCoreApplication::processEvents(); // what the command left to be shown
    }
    if (editor.form.Memo1->document()->revision() < n) // each edit changed the text
        state.SkipWithError("the cell edits were not applied");
}

void GridSort(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    editor.form.OpenGrid();
    GridProxy* grid = editor.form.findChild<GridWindow*>()->Rows();
    for (auto _ : state) {
        grid->Sort(1, false);
        state.PauseTiming();
        grid->Sort(-1, false);
        state.ResumeTiming();
    }
}

// The same column read from the view a line after the other, and its row
// numbers sorted by it: the floor of sorting the grid.
void RefSortColumn(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const QTextDocument* doc = editor.form.Memo1->document();
    for (auto _ : state) {
        std::vector<double> keys;
        for (QTextBlock block = doc->findBlockByNumber(editor.form.HeaderCount); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const qsizetype from = text.indexOf(' ') + 1;
            const qsizetype to = text.indexOf(' ', from);
            keys.push_back(QStringView(text).mid(from, to - from).toDouble());
        }
        std::vector<int> rows(keys.size());
        std::iota(rows.begin(), rows.end(), 0);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        benchmark::DoNotOptimize(rows.data());
    }
}

// The grid narrowed to the rows holding a text, case ignored, and shown
// whole again untimed.
constexpr const char* Filtered = "car123";

void GridFilter(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    editor.form.OpenGrid();
    GridProxy* grid = editor.form.findChild<GridWindow*>()->Rows();
    for (auto _ : state) {
        grid->Filter(Filtered);
        state.PauseTiming();
        grid->Filter("");
        state.ResumeTiming();
    }
}

// Every cell of the grid, as shown, read from the view a line after the
// other and searched for the text: the floor of filtering.
void RefFilterCells(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const QTextDocument* doc = editor.form.Memo1->document();
    const QString text(Filtered);
    for (auto _ : state) {
        std::vector<int> rows;
        int row = 0;
        for (QTextBlock block = doc->findBlockByNumber(editor.form.HeaderCount); block.isValid();
             block = block.next(), ++row) {
            const QString line = block.text();
            bool holds = false;
            for (int field = 1; field <= 32; ++field)
                holds = FieldOfLine(line, field, 0).contains(text, Qt::CaseInsensitive) || holds;
            if (holds)
                rows.push_back(row);
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

// The Mass of 10,000 entries spread over the table, scaled at once and taken
// back untimed; then the same entries modified one after the other.
GridCells TenThousand(const TForm1& form)
{
    GridCells cells;
    const int entries = form.cbCar->count();
    for (int i = 0; i < 10'000; ++i)
        cells.push_back({int(static_cast<long long>(i) * entries / 10'000), 0});
    return cells;
}

// Each step runs a grid command and what it left to be shown, timed, then
// takes it back untimed, so every step meets the same table.
void TimeUndone(benchmark::State& state, TForm1& form, const std::function<void()>& command, const char* unchanged)
{
    const int before = form.Memo1->document()->revision();
    for (auto _ : state) {
        command();
        QCoreApplication::processEvents(); // what the command left to be shown
        state.PauseTiming();
        form.Memo1->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (form.Memo1->document()->revision() == before)
        state.SkipWithError(unchanged);
}

struct Answering : Silent {
    std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&) override { return "1.5"; }
};

void GridScaleTenThousand(benchmark::State& state)
{
    Answering dialogs;
    TForm1 form(dialogs, FolderOf(int(state.range(0))).Path());
    form.OpenGrid();
    auto* grid = form.findChild<GridWindow*>();
    // Selected as a user's Ctrl+clicks would, in the file's order.
    QItemSelection selection;
    for (const GridCell& cell : TenThousand(form)) {
        const QModelIndex index = grid->Rows()->index(cell.entry, cell.column + 1);
        selection.select(index, index);
    }
    grid->View()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    TimeUndone(
        state, form, [grid] { emit grid->CommandAsked(GridCommand::Scale); }, "nothing was scaled");
}

// 10,000 rows from the middle of the table, every column of the grid
// selected, names and all.
struct TenThousandRows {
    TForm1& form;
    GridWindow* grid;
    int top, rows;

    explicit TenThousandRows(TForm1& f) : form(f)
    {
        form.OpenGrid();
        grid = form.findChild<GridWindow*>();
        rows = std::min(10'000, grid->Rows()->rowCount());
        top = (grid->Rows()->rowCount() - rows) / 2;
    }
    QModelIndex At(int row, int column) const { return grid->Rows()->index(top + row, column); }
    void Select(int firstColumn) const
    {
        const QItemSelection cells(At(0, firstColumn), At(rows - 1, grid->Rows()->columnCount() - 1));
        grid->View()->selectionModel()->setCurrentIndex(At(0, firstColumn), QItemSelectionModel::NoUpdate);
        grid->View()->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    }
};

// Every cell of those rows read as the grid shows it: the floor of copying
// them.
void RefReadBlock(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const TenThousandRows block(editor.form);
    const int columns = block.grid->Rows()->columnCount();
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int row = 0; row < block.rows; ++row) {
            for (int column = 0; column < columns; ++column)
                characters += block.At(row, column).data().toString().size();
        }
        benchmark::DoNotOptimize(characters);
    }
}

// The same cells selected and copied, as Ctrl+C copies them.
void GridCopyBlock(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const TenThousandRows block(editor.form);
    block.Select(0);
    for (auto _ : state)
        CopyCells(*block.grid->View());
    if (QGuiApplication::clipboard()->text().count('\n') != block.rows - 1)
        state.SkipWithError("the cells were not copied");
}

// The values of those rows set to 1 by Ctrl+Return, one undo step, taken
// back untimed.
void GridFillBlock(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const TenThousandRows block(editor.form);
    block.Select(1);
    TimeUndone(
        state, editor.form, [&] { emit block.grid->CellsEdited(block.grid->FillCells(block.At(0, 1)), "1"); },
        "the cells were not filled");
}

// The same values pasted as a block of 10,000 rows at the first of them,
// as Ctrl+V pastes it.
void GridPasteBlock(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const TenThousandRows block(editor.form);
    QString row = "1";
    for (int column = 2; column < block.grid->Rows()->columnCount(); ++column)
        row += "\t1";
    QString rows;
    for (int i = 0; i < block.rows; ++i)
        rows += row + "\r\n";
    QGuiApplication::clipboard()->setText(rows);
    block.grid->View()->setCurrentIndex(block.At(0, 1));
    TimeUndone(
        state, editor.form, [&] { emit block.grid->CommandAsked(GridCommand::Paste); }, "the block was not pasted");
}

void Blocks(benchmark::internal::Benchmark* b)
{
    for (int lines : {10'000, 100'000, 1'000'000})
        b->Arg(lines);
    b->Unit(benchmark::kMillisecond);
}

void ModifyTenThousand(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const GridCells cells = TenThousand(editor.form);
    for (auto _ : state) {
        for (const GridCell& cell : cells) {
            editor.Pick(cell.entry);
            editor.form.Button1Click();
        }
    }
}

void Large(benchmark::internal::Benchmark* b)
{
    b->Arg(1'000'000);
    b->Unit(benchmark::kMillisecond);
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

// A letter typed into a name and taken back, before a long run of comment
// lines.
void KeyInBlockBeforeComments(benchmark::State& state)
{
    Editor editor(CommentedFolderOf(int(state.range(0))));
    TForm1& form = editor.form;
    for (auto _ : state) {
        state.PauseTiming();
        Place(form, form.HeaderCount + 5, 1);
        state.ResumeTiming();
        QTest::keyClick(form.Memo1, Qt::Key_X);
        state.PauseTiming();
        QTest::keyClick(form.Memo1, Qt::Key_Backspace);
        state.ResumeTiming();
    }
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

// ---- comparing ----------------------------------------------------------------

constexpr int CarColumns = 31;

// Another table beside each size's, made once.
const QString& OtherPathOf(int lines)
{
    static std::map<int, QString> paths;
    QString& path = paths[lines];
    if (path.isEmpty()) {
        const Folder& folder = FolderOf(lines);
        folder.Write("other.cfg", MakeOtherTable(lines));
        path = QDir(folder.Path()).filePath("other.cfg");
    }
    return path;
}

// The table's entry lines as characters, as a view holds them.
const std::vector<std::u16string>& CharLinesOf(int lines)
{
    static std::map<int, std::vector<std::u16string>> all;
    std::vector<std::u16string>& out = all[lines];
    if (out.empty()) {
        const LineList text(FolderOf(lines).bytes);
        const EntryBlock block = ScanEntries(text, ';');
        for (int line = block.HeaderCount; line < block.EntryEnd; ++line)
            out.push_back(CharsOfBytes(text.Get(line)));
    }
    return out;
}

Comparison ReadToCompare(int lines)
{
    OtherTable other = ReadOtherTable(OtherPathOf(lines), ';', 0);
    if (!other.entries)
        qFatal("%s", qPrintable(other.reason));
    return Comparison(std::move(*other.entries), CarColumns);
}

// Every entry's line taken as the view gives it, a copy of its characters.
void RefCoreReadOut(benchmark::State& state)
{
    const std::vector<std::u16string>& here = CharLinesOf(int(state.range(0)));
    for (auto _ : state) {
        size_t characters = 0;
        for (const std::u16string& stored : here) {
            const std::u16string line = stored;
            characters += line.size();
        }
        benchmark::DoNotOptimize(characters);
    }
}

// The other table read whole, and both hashed: with a read-out of the
// view, the floor of comparing the two.
void RefReadAndHash(benchmark::State& state)
{
    const Folder& folder = FolderOf(int(state.range(0)));
    const QString& other = OtherPathOf(int(state.range(0)));
    for (auto _ : state) {
        QFile file(other);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(HashOf(bytes));
        benchmark::DoNotOptimize(HashOf(QByteArrayView(folder.bytes.data(), qsizetype(folder.bytes.size()))));
    }
}

// The other table read and compared with every entry, as the view gives them.
void CoreCompare(benchmark::State& state)
{
    const std::vector<std::u16string>& here = CharLinesOf(int(state.range(0)));
    for (auto _ : state) {
        Comparison comparison = ReadToCompare(int(state.range(0)));
        for (const std::u16string& stored : here) {
            const std::u16string line = stored;
            comparison.Add(line);
        }
        if (!comparison.SharesNames())
            state.SkipWithError("nothing matched");
    }
}

// The middle entry's Mass changed and back, compared again alone.
void CoreCompareEdit(benchmark::State& state)
{
    const std::vector<std::u16string>& here = CharLinesOf(int(state.range(0)));
    Comparison comparison = ReadToCompare(int(state.range(0)));
    for (const std::u16string& line : here)
        comparison.Add(line);
    const int k = int(here.size()) / 2;
    const std::u16string& line = here[size_t(k)];
    const size_t mass = line.find(u' ') + 1;
    const std::u16string lines[] = {line, line.substr(0, mass) + u"7777" + line.substr(line.find(u' ', mass))};
    int n = 0;
    for (auto _ : state) {
        const std::u16string& now = lines[n++ % 2];
        benchmark::DoNotOptimize(comparison.Follow({k, 1, 1, true}, [&](int) { return now; }));
    }
}

// The same from the window's view.
void WindowCompare(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const QTextDocument* doc = editor.form.Memo1->document();
    const int entries = editor.form.cbCar->count();
    for (auto _ : state) {
        Comparison comparison = ReadToCompare(int(state.range(0)));
        QTextBlock block = doc->findBlockByNumber(editor.form.HeaderCount);
        for (int e = 0; e < entries; ++e, block = block.next())
            comparison.Add(View(block.text()));
        if (!comparison.SharesNames())
            state.SkipWithError("nothing matched");
    }
}

// Modify while a comparison is open: the entry is compared again, its line
// read from the view.
void WindowModifyCompared(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    const QTextDocument* doc = editor.form.Memo1->document();
    Comparison comparison = ReadToCompare(int(state.range(0)));
    QTextBlock block = doc->findBlockByNumber(editor.form.HeaderCount);
    for (int e = 0; e < editor.form.cbCar->count(); ++e, block = block.next())
        comparison.Add(View(block.text()));
    const int k = editor.form.cbCar->count() / 2;
    editor.Pick(k);
    const auto lineOf = [&](int e) {
        return std::u16string(View(doc->findBlockByNumber(editor.form.HeaderCount + e).text()));
    };
    for (auto _ : state) {
        editor.form.Button1Click();
        benchmark::DoNotOptimize(comparison.Follow({k, 1, 1, true}, lineOf));
    }
}

// The grid compared with the other table through its own command.
GridWindow* CompareInGrid(Editor& editor, int lines)
{
    editor.form.OpenGrid();
    GridWindow* window = editor.form.findChild<GridWindow*>();
    editor.dialogs.pick = OtherPathOf(lines);
    emit window->CommandAsked(GridCommand::CompareWith);
    if (!window->Rows()->FileOrder()->Comparison())
        qFatal("no comparison opened");
    return window;
}

// "Only differences" turned on, and off again untimed: against the filter
// over the same rows (GridFilter).
void GridOnlyDifferences(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridProxy* grid = CompareInGrid(editor, int(state.range(0)))->Rows();
    for (auto _ : state) {
        grid->OnlyDifferences(true);
        state.PauseTiming();
        grid->OnlyDifferences(false);
        state.ResumeTiming();
    }
}

// A cell of the middle entry set while the grid is compared: against the
// same edit without a comparison (GridEditCell).
void GridEditCellCompared(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridWindow* window = CompareInGrid(editor, int(state.range(0)));
    const GridCells cell{{window->Rows()->EntryOf(window->Rows()->EntryRows() / 2), GridModel::ValueColumn(1)}};
    int n = 0;
    for (auto _ : state) {
        emit window->CellsEdited(cell, QString::number(n++ % 2));
        QCoreApplication::processEvents(); // what the command left to be shown
    }
    if (editor.form.Memo1->document()->revision() < n)
        state.SkipWithError("the cell edits were not applied");
}

// About 10,000 cells that differ from the compared table (one value in
// every seventh entry), in the rows from the middle on, every value column
// selected.
GridCells SelectDiffering(GridWindow* window)
{
    GridProxy* grid = window->Rows();
    const int top = grid->EntryRows() / 2;
    const int rows = std::min(70'000, grid->EntryRows() - top);
    const QItemSelection cells(grid->index(top, 1), grid->index(top + rows - 1, grid->columnCount() - 1));
    window->View()->selectionModel()->setCurrentIndex(grid->index(top, 1), QItemSelectionModel::NoUpdate);
    window->View()->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    return window->DifferingCells();
}

// Their values taken over those cells, one undo step, taken back untimed.
void GridTakeTheirs(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridWindow* window = CompareInGrid(editor, int(state.range(0)));
    state.counters["cells"] = double(SelectDiffering(window).size());
    TimeUndone(
        state, editor.form, [window] { emit window->CommandAsked(GridCommand::TakeTheirs); }, "nothing was taken");
}

// A fill of the same cells: the floor of taking theirs.
void GridFillDiffering(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridWindow* window = CompareInGrid(editor, int(state.range(0)));
    const GridCells cells = SelectDiffering(window);
    state.counters["cells"] = double(cells.size());
    TimeUndone(
        state, editor.form, [&] { emit window->CellsEdited(cells, "1"); }, "the cells were not filled");
}

// ---- three ways ----------------------------------------------------------------

// The table both were made from, beside the other table.
const QString& BasePathOf(int lines)
{
    static std::map<int, QString> paths;
    QString& path = paths[lines];
    if (path.isEmpty()) {
        const Folder& folder = FolderOf(lines);
        folder.Write("base.cfg", MakeBaseTable(lines));
        path = QDir(folder.Path()).filePath("base.cfg");
    }
    return path;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The floor of a three-way comparison: the view read out, the other table
// and the base read whole, and the three hashed.
void RefThreeFilesHashed(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const Folder& folder = FolderOf(lines);
    QPlainTextEdit view;
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    view.setPlainText(QString::fromLatin1(folder.bytes.data(), qsizetype(folder.bytes.size())));
    const QString& other = OtherPathOf(lines); // made before the timing
    const QString& base = BasePathOf(lines);
    for (auto _ : state) {
        qsizetype characters = 0;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
            characters += block.text().size();
        benchmark::DoNotOptimize(characters);
        benchmark::DoNotOptimize(HashOf(QByteArrayView(folder.bytes.data(), qsizetype(folder.bytes.size()))));
        for (const QString* path : {&other, &base})
            benchmark::DoNotOptimize(HashOf(ReadAll(*path)));
    }
}

// Compare with, then Base, through the grid's commands: both files read,
// both compared with every entry, the merge marked; ended untimed.
void GridThreeWay(benchmark::State& state)
{
    const int lines = int(state.range(0));
    Editor editor(FolderOf(lines));
    editor.form.OpenGrid();
    GridWindow* window = editor.form.findChild<GridWindow*>();
    const QString& other = OtherPathOf(lines); // made before the timing
    const QString& base = BasePathOf(lines);
    for (auto _ : state) {
        editor.dialogs.pick = other;
        emit window->CommandAsked(GridCommand::CompareWith);
        editor.dialogs.pick = base;
        emit window->CommandAsked(GridCommand::Base);
        QCoreApplication::processEvents(); // what the merge left to be shown
        state.PauseTiming();
        if (!window->Rows()->FileOrder()->Merge())
            state.SkipWithError("no merge opened");
        emit window->CommandAsked(GridCommand::EndComparison);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The grid compared and based, at the middle row.
GridWindow* MergeInGrid(Editor& editor, int lines)
{
    GridWindow* window = CompareInGrid(editor, lines);
    editor.dialogs.pick = BasePathOf(lines);
    emit window->CommandAsked(GridCommand::Base);
    if (!window->Rows()->FileOrder()->Merge())
        qFatal("no base opened");
    return window;
}

// Every value changed there only, every entry they added and every one
// they removed, in one step, taken back untimed.
void GridTakeTheirChanges(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridWindow* window = MergeInGrid(editor, int(state.range(0)));
    state.counters["cells"] = double(window->Rows()->FileOrder()->Merge()->ChangedThereCount());
    TimeUndone(
        state, editor.form, [window] { emit window->CommandAsked(GridCommand::TakeTheirChanges); }, "nothing was taken");
}

// A fill of the cells Take their changes writes: its floor.
void GridFillTheirChanges(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridWindow* window = MergeInGrid(editor, int(state.range(0)));
    const GridProxy* grid = window->Rows();
    const ColumnDifferences& there = grid->FileOrder()->Merge()->There();
    GridCells cells;
    for (int entry = 0; entry < grid->EntryRows(); ++entry) {
        for (int column = 0; column < there.Columns(); ++column) {
            if (there.Differs(entry, column))
                cells.push_back({entry, column});
        }
    }
    state.counters["cells"] = double(cells.size());
    TimeUndone(
        state, editor.form, [&] { emit window->CellsEdited(cells, "1"); }, "the cells were not filled");
}

// Alt+Down from the middle row, compared: against the same at 100 lines.
void GridNextDifference(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    GridWindow* window = CompareInGrid(editor, int(state.range(0)));
    window->show();
    GridProxy* grid = window->Rows();
    window->View()->setCurrentIndex(grid->index(grid->EntryRows() / 2, 0));
    QCoreApplication::processEvents();
    const QModelIndex before = window->View()->currentIndex();
    for (auto _ : state) {
        emit window->CommandAsked(GridCommand::NextDifference);
        QCoreApplication::processEvents(); // what the move left to be shown
    }
    if (window->View()->currentIndex() == before)
        state.SkipWithError("the current cell did not move");
}

// ---- what each column holds ----------------------------------------------------

// What the kinds of the table on show cost beside the document's own: the
// same learning and following, over the same text, through an entry model
// of their own.
struct OwnKinds {
    const SheetDocument& document;
    EntryModel model;
    ValueKinds kinds;

    explicit OwnKinds(const SheetDocument& d)
        : document(d),
          model(d.Text(), 0, nullptr),
          kinds(d.Text(), &model, d.SheetSettings().columns)
    {
    }
    // Every entry's line read and its values learned, as at each load.
    void Learn() { model.Reset(document.Block().HeaderCount, document.Block().Entries()); }
};

// The kinds learned in one pass over the loaded table: what a load
// (WindowMemoLoad) spends on them, against it less that (RefLoadWithoutKinds).
void WindowLearnKinds(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    OwnKinds own(editor.form.Document());
    for (auto _ : state)
        own.Learn();
    if (own.kinds.Entries() != own.document.Block().Entries())
        state.SkipWithError("the kinds were not learned");
}

// The kinds following a cell edit of the middle entry, as they do: its
// old values taken away, its line read and added, the kinds compared. What
// a cell edit (GridEditCell) spends on them.
void WindowKindsFollowEdit(benchmark::State& state)
{
    Editor editor(FolderOf(int(state.range(0))));
    OwnKinds own(editor.form.Document());
    own.Learn();
    const RowChange change{own.document.Block().Entries() / 2, 1, 1, false};
    for (auto _ : state)
        emit own.model.Following(change, own.document.Block().HeaderCount);
}

// F8 from the middle entry's first cell, with one value unlike its column
// in every 25 entries: against the same at 100 lines.
void GridNextProblem(benchmark::State& state)
{
    const int lines = int(state.range(0));
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& folder = folders[lines];
    if (!folder)
        folder = std::make_unique<Folder>(MakeTableWithWords(lines, 25));
    Editor editor(*folder);
    editor.form.OpenGrid();
    GridWindow* window = editor.form.findChild<GridWindow*>();
    window->show();
    GridProxy* grid = window->Rows();
    window->View()->setCurrentIndex(grid->index(grid->rowCount() / 2, 0));
    QCoreApplication::processEvents();
    const int before = window->View()->currentIndex().row();
    for (auto _ : state) {
        emit window->CommandAsked(GridCommand::NextProblem);
        QCoreApplication::processEvents(); // what the move left to be shown
    }
    if (window->View()->currentIndex().row() == before)
        state.SkipWithError("the current cell did not move");
}

// Typing first, before the large loads below have spread the heap.
// A fixed count: taking a key back can cost far more than the key, when it
// joins the block to half a million lines that must then be read.
BENCHMARK(KeyReturnInHeader)->Apply(Sizes)->Iterations(300);
BENCHMARK(KeyReturnMidBlock)->Apply(Sizes)->Iterations(300);
BENCHMARK(KeyBackspaceMidBlock)->Apply(Sizes)->Iterations(300);
BENCHMARK(KeyInBlockBeforeComments)->Apply(Sizes)->Iterations(300);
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
BENCHMARK(GridOpen)->Apply(Sizes)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GridEditCell)->Apply(Sizes);
BENCHMARK(GridSort)->Apply(Sizes);
BENCHMARK(RefSortColumn)->Apply(Sizes);
BENCHMARK(GridFilter)->Apply(Sizes);
BENCHMARK(RefFilterCells)->Apply(Sizes);
BENCHMARK(GridScaleTenThousand)->Apply(Large)->Iterations(3);
BENCHMARK(RefCoreReadOut)->Apply(Sizes);
BENCHMARK(RefReadAndHash)->Apply(Sizes);
BENCHMARK(CoreCompare)->Apply(Sizes);
BENCHMARK(CoreCompareEdit)->Apply(Sizes);
BENCHMARK(WindowCompare)->Apply(Sizes);
BENCHMARK(WindowModifyCompared)->Apply(Sizes);
BENCHMARK(GridOnlyDifferences)->Apply(Sizes);
BENCHMARK(GridEditCellCompared)->Apply(Sizes);
BENCHMARK(GridTakeTheirs)->Apply(Large)->Iterations(3);
BENCHMARK(GridFillDiffering)->Apply(Large)->Iterations(3);
BENCHMARK(RefThreeFilesHashed)->Apply(Sizes);
BENCHMARK(GridThreeWay)->Apply(Sizes);
BENCHMARK(GridTakeTheirChanges)->Apply(Large)->Iterations(3);
BENCHMARK(GridFillTheirChanges)->Apply(Large)->Iterations(3);
BENCHMARK(GridNextDifference)->Apply(Sizes);
BENCHMARK(ModifyTenThousand)->Apply(Large)->Iterations(1);
BENCHMARK(RefReadBlock)->Apply(Blocks);
BENCHMARK(GridCopyBlock)->Apply(Blocks);
BENCHMARK(GridFillBlock)->Apply(Blocks)->Iterations(5);
BENCHMARK(GridPasteBlock)->Apply(Blocks)->Iterations(5);
BENCHMARK(WindowLearnKinds)->Apply(Sizes);
BENCHMARK(WindowKindsFollowEdit)->Apply(Sizes);
BENCHMARK(GridNextProblem)->Apply(Sizes);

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
            }
            const size_t fixed = name.find("/iterations:");
            times_[name.substr(0, fixed)] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* const sizes[] = {"100", "10000", "100000", "1000000"};
        // A save from the window: its bytes taken from the view, then written checked.
        for (const char* lines : sizes) {
            const auto view = times_.find(std::string("RefViewReadOut/") + lines);
            const auto copy = times_.find(std::string("RefCheckedCopy/") + lines);
            if (view != times_.end() && copy != times_.end())
                times_[std::string("RefSaveFloor/") + lines] = view->second + copy->second;
            // Comparing: the read-out of the table on show, the other read, both hashed.
            const auto readHash = times_.find(std::string("RefReadAndHash/") + lines);
            const auto core = times_.find(std::string("RefCoreReadOut/") + lines);
            if (readHash != times_.end() && core != times_.end())
                times_[std::string("RefCompareFloor/") + lines] = core->second + readHash->second;
            if (readHash != times_.end() && view != times_.end())
                times_[std::string("RefViewCompareFloor/") + lines] = view->second + readHash->second;
            // A load and a cell edit less what the kinds spend on them.
            const auto load = times_.find(std::string("WindowMemoLoad/") + lines);
            const auto learn = times_.find(std::string("WindowLearnKinds/") + lines);
            if (load != times_.end() && learn != times_.end())
                times_[std::string("RefLoadWithoutKinds/") + lines] = load->second - learn->second;
            const auto edit = times_.find(std::string("GridEditCell/") + lines);
            const auto follow = times_.find(std::string("WindowKindsFollowEdit/") + lines);
            if (edit != times_.end() && follow != times_.end())
                times_[std::string("RefEditWithoutKinds/") + lines] = edit->second - follow->second;
            // A full comparison's cost for each entry.
            const auto full = times_.find(std::string("CoreCompare/") + lines);
            if (full != times_.end())
                times_[std::string("RefComparePerEntry/") + lines] = full->second / std::stod(lines);
        }
        const struct {
            const char* name;
            const char* reference;
        } pairs[] = {
            {"CoreLoad", "RefFileCopy"},
            {"CoreSave", "RefFileCopy"},
            {"CoreRound", "RefFileCopy"},
            {"CoreRound", "RefCheckedCopy"},
            {"WindowSave", "RefSaveFloor"},
            {"WindowMemoLoad", "RefSetPlainText"},
            {"WindowMemoLoad", "WindowMemoLoadQuiet"},
            {"WindowSave", "RefFileCopy"},
            {"WindowShowEntry", "WindowShowEntry/100"},
            {"WindowModify", "WindowModify/100"},
            {"KeyReturnInHeader", "KeyReturnInHeader/100"},
            {"KeyReturnMidBlock", "KeyReturnMidBlock/100"},
            {"KeyBackspaceMidBlock", "KeyBackspaceMidBlock/100"},
            {"KeyInBlockBeforeComments", "KeyInBlockBeforeComments/100"},
            {"PasteThousandLines", "PasteThousandLines/10000"},
            {"GridOpen", "GridOpen/100"},
            {"GridEditCell", "GridEditCell/100"},
            {"GridSort", "RefSortColumn"},
            {"GridFilter", "RefFilterCells"},
            {"GridScaleTenThousand", "ModifyTenThousand"},
            {"GridCopyBlock", "RefReadBlock"},
            {"GridPasteBlock", "GridFillBlock"},
            {"CoreCompare", "RefCompareFloor"},
            {"WindowCompare", "RefViewCompareFloor"},
            {"CoreCompareEdit", "RefComparePerEntry"},
            {"WindowModifyCompared", "WindowModify"},
            {"GridOnlyDifferences", "GridFilter"},
            {"GridEditCellCompared", "GridEditCell"},
            {"GridTakeTheirs", "GridFillDiffering"},
            {"WindowMemoLoad", "RefLoadWithoutKinds"},
            {"GridEditCell", "RefEditWithoutKinds"},
            {"GridNextProblem", "GridNextProblem/100"},
            {"GridThreeWay", "RefThreeFilesHashed"},
            {"GridTakeTheirChanges", "GridFillTheirChanges"},
            {"GridNextDifference", "GridNextDifference/100"},
        };
        std::printf("\n%-22s %-26s", "case", "against");
        for (const char* lines : sizes)
            std::printf(" %10s", lines);
        std::printf("\n");
        for (const auto& pair : pairs) {
            std::printf("%-22s %-26s", pair.name, pair.reference);
            for (const char* lines : sizes) {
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
