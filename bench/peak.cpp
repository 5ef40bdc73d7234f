// Opens a generated table of N lines (default 1,000,000) in the real window,
// shows and modifies one entry, and saves; with "grid", also opens the grid,
// sorts it and edits a cell. Run it under /usr/bin/time -v to see the peak
// memory against the file size it prints.

#include "editor/grid/gridproxy.h"
#include "editor/grid/gridwindow.h"
#include "editor/main.h"
#include "silent.h"
#include "table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::stoi(argv[1]) : 1'000'000;

    QTemporaryDir dir;
    qint64 size = 0;
    {
        const std::string table = MakeTable(lines);
        QFile file(QDir(dir.path()).filePath("handling.cfg"));
        if (!file.open(QIODevice::WriteOnly) || file.write(table.data(), qint64(table.size())) != qint64(table.size()))
            qFatal("cannot write the table");
        size = qint64(table.size());
    }

    Silent dialogs;
    TForm1 form(dialogs, dir.path());
    form.show();
    QApplication::processEvents();
    form.cbCar->setCurrentIndex(lines / 2);
    emit form.cbCar->activated(lines / 2);
    form.Button1Click();
    if (argc > 2 && std::string(argv[2]) == "grid") {
        form.OpenGrid();
        QApplication::processEvents();
        GridProxy* grid = form.findChild<GridWindow*>()->Grid();
        grid->Sort(1, false);
        grid->setData(grid->index(lines / 3, 2), "7");
        QApplication::processEvents();
    }
    form.Button2Click();
    QApplication::processEvents();
    std::printf("file bytes: %lld\n", static_cast<long long>(size));
    return 0;
}
