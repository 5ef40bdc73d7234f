// The grid's models without its window: the table in the file's order,
// following the document's entries, and the rows shown over it, sorted,
// filtered and compared.

#include "editor/grid/gridmodel.h"
#include "editor/grid/gridproxy.h"
#include "editor/sheet/documents.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/tablecomparison.h"
#include "tests/support/gridfixture.h"
#include "tests/support/lines.h"
#include "tests/support/scripted.h"
#include "tests/support/tempfolder.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cars with a Mass a line: ALPHA 30, BRAVO 10, CHARLIE 20.
const std::string Masses = Crlf({"; cars", "ALPHA 30 x", "BRAVO 10 y", "CHARLIE 20 x"});

struct Models {
    TempFolder dir;
    ScriptedDialogs dialogs;
    QWidget window;
    std::unique_ptr<Documents> documents;
    std::unique_ptr<GridModel> fileOrder;
    std::unique_ptr<GridProxy> rows;
    ModelFaults faults;

    explicit Models(const std::string& cars = Masses)
    {
        dir.Write("handling.cfg", cars);
        documents = std::make_unique<Documents>(dialogs, dir.Path(), &window, 500);
        documents->Show(0);
        Document().Load();
        fileOrder = std::make_unique<GridModel>(Document());
        rows = std::make_unique<GridProxy>(fileOrder.get());
        ModelFaults::Test(fileOrder.get());
        ModelFaults::Test(rows.get());
    }
    SheetDocument& Document() const { return *documents->Current(); }
    // The entries in the order the rows show them.
    std::vector<int> Shown() const
    {
        std::vector<int> entries;
        for (int row = 0; row < rows->rowCount(); ++row)
            entries.push_back(rows->EntryOf(row));
        return entries;
    }
    void Type(int line, int column, int removed, const QString& typed) const
    {
        QTextCursor cursor(Document().Text()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, removed);
        cursor.insertText(typed);
    }
};

TEST(GridModels, RowsComeAndGoWithTheEntries)
{
    Models m;
    QSignalSpy inserted(m.fileOrder.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m.fileOrder.get(), &QAbstractItemModel::rowsRemoved);
    m.Type(2, 0, 0, "DELTA 40 z\n");
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(m.fileOrder->Cell(1, 0).toStdString(), "DELTA");
    EXPECT_EQ(m.fileOrder->Cell(2, 1).toStdString(), "10");

    m.Type(1, 0, int(std::string("ALPHA 30 x").size()) + 1, "");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(m.fileOrder->rowCount(), 3);
    EXPECT_EQ(m.fileOrder->Cell(0, 0).toStdString(), "DELTA");
}

TEST(GridModels, TheRowsShownFollowTheSortAndTheFilter)
{
    Models m;
    m.rows->Sort(1, false);
    EXPECT_EQ(m.Shown(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(m.rows->RowOf(0), 2);
    m.rows->Filter("x");
    EXPECT_EQ(m.Shown(), (std::vector<int>{2, 0}));
    EXPECT_EQ(m.rows->RowOf(1), -1);

    // A row that comes to hold the text joins, at the end of a sorted grid;
    // one edited under the filter stays in sight.
    m.Type(2, 9, 1, "x");
    EXPECT_EQ(m.Shown(), (std::vector<int>{2, 0, 1}));
    m.Type(1, 9, 1, "q");
    EXPECT_EQ(m.Shown(), (std::vector<int>{2, 0, 1}));

    m.rows->Sort(-1, false);
    m.rows->Filter("");
    EXPECT_EQ(m.Shown(), (std::vector<int>{0, 1, 2}));
}

// The other table's entries that none here matches follow the table's rows.
TEST(GridModels, RowsOnlyThereFollowTheTablesOwn)
{
    Models m;
    m.dir.Write("mod.cfg", Crlf({"; mod", "BRAVO 11 y", "ECHO 5 e", "ALPHA 30 x"}));
    QString reason;
    m.Document().Compare(TableComparison::Open(m.dir.PathOf("mod.cfg"), m.Document(), reason));
    ASSERT_TRUE(m.Document().Comparison()) << reason.toStdString();
    EXPECT_EQ(m.Shown(), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(m.rows->ThereOf(3), 1);
    EXPECT_EQ(m.rows->EntryRows(), 3);
    m.rows->OnlyDifferences(true);
    EXPECT_EQ(m.Shown(), (std::vector<int>{1, 2, -1}));

    m.Document().EndComparison();
    EXPECT_EQ(m.Shown(), (std::vector<int>{0, 1, 2}));
}

// Rows only there sort among themselves, those of equal keys in their
// file's order, whichever way.
TEST(GridModels, RowsOnlyThereOfEqualKeysKeepTheirOrder)
{
    Models m;
    m.dir.Write("mod.cfg", Crlf({"; mod", "ALPHA 5 x", "GOLF 5 g", "ECHO 9 e", "FOX 5 f", "DELTA 5 d"}));
    QString reason;
    m.Document().Compare(TableComparison::Open(m.dir.PathOf("mod.cfg"), m.Document(), reason));
    ASSERT_TRUE(m.Document().Comparison()) << reason.toStdString();
    const auto there = [&] {
        std::vector<int> rows;
        for (int row = m.rows->EntryRows(); row < m.rows->rowCount(); ++row)
            rows.push_back(m.rows->ThereOf(row));
        return rows;
    };
    m.rows->Sort(1, false);
    EXPECT_EQ(there(), (std::vector<int>{1, 3, 4, 2}));
    m.rows->Sort(1, true);
    EXPECT_EQ(there(), (std::vector<int>{2, 1, 3, 4}));
    // One that an edit leaves only there joins them so too.
    m.rows->Sort(1, false);
    m.Type(1, 0, 5, "ZULU");
    EXPECT_EQ(there(), (std::vector<int>{0, 1, 3, 4, 2}));
}

} // namespace
