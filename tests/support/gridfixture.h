#pragma once

// The grid's window over a table of numbered cars, and what its tests read.

#include "editor/grid/gridmodel.h"
#include "editor/grid/gridproxy.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "windowfixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Cars with numbers: the values of each line are its number times the
// field number, and its Flags (field 30) a code.
std::string NumberLine(const std::string& name, int n, int fields = 31);
// ALPHA 3, BRAVO 1, CHARLIE 2 and DELTA 5, after a comment line.
extern const std::string Numbers;
// A line as Modify writes it, with some values other than NumberLine's.
std::string Composed(const std::string& name, int n, const std::map<int, std::string>& values);
// What Qt's model tester finds is a test failure.
void FailOnModelFaults(QtMsgType type, const QMessageLogContext& context, const QString& message);

struct Grid : Editor {
    Grid() : previous(qInstallMessageHandler(FailOnModelFaults)) { dir.Write("handling.cfg", Numbers); }
    ~Grid() { qInstallMessageHandler(previous); }

    QtMessageHandler previous;

    GridWindow* window = nullptr;

    void OpenGrid()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), Qt::Key_T, Qt::ControlModifier);
        window = form->findChild<GridWindow*>();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    GridView* View() const { return window->View(); }
    // The grid's rows as shown, checked by Qt's tester from now on against
    // the rules every view relies on, and so is the file-order grid below.
    GridProxy* Model() const
    {
        GridProxy* model = window->Grid();
        if (model && model != tested) {
            for (QAbstractItemModel* checked :
                 {static_cast<QAbstractItemModel*>(model->Grid()), static_cast<QAbstractItemModel*>(model)})
                new QAbstractItemModelTester(checked, QAbstractItemModelTester::FailureReportingMode::Warning, checked);
            tested = model;
        }
        return model;
    }
    // The cell's text as the grid shows it.
    std::string Cell(int row, int column) const { return Model()->index(row, column).data().toString().toStdString(); }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> cells;
        for (int row = 0; row < Model()->rowCount(); ++row)
            cells.push_back(Cell(row, column));
        return cells;
    }
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = View()->visualRect(Model()->index(row, column));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    void ClickHeader(int column)
    {
        QHeaderView* header = View()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    }
    // Typed into the current cell, which opens its editor, then a key.
    void TypeInCell(const QString& text, Qt::Key end = Qt::Key_Return, Qt::KeyboardModifiers modifiers = {})
    {
        TypeChar(View(), text[0]);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, View()) << "no editor opened";
        for (qsizetype i = 1; i < text.size(); ++i)
            TypeChar(editor, text[i]);
        QTest::keyClick(editor, end, modifiers);
        QCoreApplication::processEvents(); // the edit is applied once its box has closed
    }
    bool Marked(int row, int column) const { return Model()->index(row, column).data(Qt::BackgroundRole).isValid(); }

    mutable GridProxy* tested = nullptr;
};
