// Opens a generated table of N lines (default 1,000,000) in the real window,
// shows and modifies one entry, and saves; with "grid", also opens the grid,
// sorts it and edits a cell; with "compare", compares the table with another
// of as many lines before the entry is modified, compares that entry again,
// and saves with the comparison open; with "gridcompare", does what "grid"
// does with the grid compared with another table, only its differences shown. Run it under /usr/bin/time -v to see
// the peak memory against the file sizes it prints.

#include "core/storage/othertable.h"
#include "core/text/compare/comparison.h"
#include "editor/grid/gridmodel.h"
#include "editor/grid/gridproxy.h"
#include "editor/grid/gridwindow.h"
#include "editor/main.h"
#include "editor/sheet/chars.h"
#include "silent.h"
#include "table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <cstdio>
#include <optional>
#include <string>

namespace {

qint64 Write(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        qFatal("cannot write %s", qPrintable(path));
    return qint64(bytes.size());
}

// The comparison the grid would open: the other table read, and every
// entry of the view compared with it.
Comparison Compare(const TForm1& form, const QString& other)
{
    OtherTable table = ReadOtherTable(other, ';', 0);
    if (!table.entries)
        qFatal("%s", qPrintable(table.reason));
    Comparison comparison(std::move(*table.entries), 31);
    QTextBlock block = form.Memo1->document()->findBlockByNumber(form.HeaderCount);
    for (int e = 0; e < form.cbCar->count(); ++e, block = block.next())
        comparison.Add(View(block.text()));
    return comparison;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::stoi(argv[1]) : 1'000'000;
    const std::string mode = argc > 2 ? argv[2] : "";

    QTemporaryDir dir;
    const qint64 size = Write(QDir(dir.path()).filePath("handling.cfg"), MakeTable(lines));
    const QString other = QDir(dir.path()).filePath("other.cfg");
    const bool compared = mode == "compare" || mode == "gridcompare";
    const qint64 otherSize = compared ? Write(other, MakeOtherTable(lines)) : 0;

    Silent dialogs;
    TForm1 form(dialogs, dir.path());
    form.show();
    QApplication::processEvents();
    std::optional<Comparison> comparison;
    if (mode == "compare")
        comparison.emplace(Compare(form, other));
    form.cbCar->setCurrentIndex(lines / 2);
    emit form.cbCar->activated(lines / 2);
    form.Button1Click();
    if (comparison) {
        const QTextDocument* doc = form.Memo1->document();
        comparison->Follow({lines / 2, 1, 1, true},
                           [&](int e) { return std::u16string(View(doc->findBlockByNumber(form.HeaderCount + e).text())); });
    }
    if (mode == "grid" || mode == "gridcompare") {
        form.OpenGrid();
        QApplication::processEvents();
        GridWindow* window = form.findChild<GridWindow*>();
        if (mode == "gridcompare") {
            // Through the grid's own command, with the rows only there shown.
            dialogs.pick = other;
            emit window->CommandAsked(GridCommand::CompareWith);
            if (!window->Rows()->FileOrder()->Comparison())
                qFatal("no comparison opened");
            window->Rows()->OnlyDifferences(true);
        }
        GridProxy* grid = window->Rows();
        grid->Sort(1, false);
        grid->setData(grid->index(lines / 3, 2), "7");
        QApplication::processEvents();
    }
    form.Button2Click();
    QApplication::processEvents();
    std::printf("file bytes: %lld\n", static_cast<long long>(size));
    if (compared)
        std::printf("other file bytes: %lld\n", static_cast<long long>(otherSize));
    return 0;
}
