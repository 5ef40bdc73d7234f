// A sheet's document without the window: its text, its entry index kept
// true edit by edit, its unsaved mark, and the views that show it.

#include "editor/sheet/documents.h"
#include "editor/sheet/documenttext.h"
#include "editor/sheet/entryindex.h"
#include "editor/sheet/entrymodel.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/tablecomparison.h"
#include "tests/support/lines.h"
#include "tests/support/scripted.h"
#include "tests/support/tempfolder.h"
#include "tests/support/windowfixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The Cars table's document, loaded from a folder of its own.
struct Loaded {
    TempFolder dir;
    ScriptedDialogs dialogs;
    QWidget window;
    std::unique_ptr<Documents> documents;

    explicit Loaded(const std::string& cars)
    {
        dir.Write("handling.cfg", cars);
        documents = std::make_unique<Documents>(dialogs, dir.Path(), &window, 500);
        documents->Show(0);
        Document().Load();
    }
    SheetDocument& Document() const { return *documents->Current(); }
};

std::vector<std::string> Names(const SheetDocument& document)
{
    std::vector<std::string> names;
    const EntryModel& model = *document.Index().Model();
    for (int row = 0; row < model.rowCount(); ++row)
        names.push_back(model.Name(row).toStdString());
    return names;
}

// Replaces `removed` characters at a line and column with `typed`, as one
// edit of the document, the way a view's cursor makes it.
void Edit(QTextDocument* text, int line, int column, int removed, const QString& typed)
{
    QTextCursor cursor(text->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, removed);
    cursor.insertText(typed);
}

const std::string Three = Crlf({"; cars", Record("ALPHA", 3), Record("BRAVO", 3), Record("CHARLIE", 3), "", "TAIL 1"});

struct EditCase {
    const char* what;
    int line, column, removed;
    QString typed;
    int pickedAfter; // BRAVO is picked before
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.what;
}

class IndexAfterAnEdit : public testing::TestWithParam<EditCase> {};

// What the index holds after an edit is what a scan of the text finds, and
// the pick follows its entry while its line is one and keeps its name.
TEST_P(IndexAfterAnEdit, IsWhatAScanOfTheTextFinds)
{
    const EditCase& c = GetParam();
    Loaded table(Three);
    SheetDocument& document = table.Document();
    document.Index().Pick(1);
    QSignalSpy block(&document, &SheetDocument::BlockChanged);
    Edit(document.Text(), c.line, c.column, c.removed, c.typed);
    EXPECT_EQ(block.count(), 1);
    EXPECT_EQ(document.Index().Picked(), c.pickedAfter);

    Loaded scanned(DocumentText(document.Text()).Text());
    EXPECT_EQ(document.Block(), scanned.Document().Block());
    EXPECT_EQ(Names(document), Names(scanned.Document()));
    EXPECT_EQ(document.Index().UnlistedLines(), scanned.Document().Index().UnlistedLines());
}

INSTANTIATE_TEST_SUITE_P(Documents, IndexAfterAnEdit,
                         testing::Values(EditCase{"a line added before the pick", 1, 0, 0, "NEW 1\n", 2},
                                         EditCase{"the line before the pick removed", 0, 6,
                                                  int(Record("ALPHA", 3).size()) + 1, "", 0},
                                         EditCase{"the pick's name changed", 2, 0, 5, "BETA", -1},
                                         EditCase{"a value of the pick changed", 2, 6, 2, "99", 1},
                                         EditCase{"the block ended before the pick", 2, 0, 0, "\n", -1},
                                         EditCase{"the gap closed: the tail joins", 4, 0, 1, "", 1},
                                         EditCase{"a comment line made an entry", 0, 0, 1, "", 2}));

TEST(Documents, AnEditIsUnsavedUntilUndoTakesItBack)
{
    Loaded table(Three);
    SheetDocument& document = table.Document();
    ASSERT_FALSE(document.Modified());
    Edit(document.Text(), 2, 6, 2, "99");
    EXPECT_TRUE(document.Modified());
    document.Text()->undo();
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(DocumentText(document.Text()).Text(), Three);
}

// Another sheet shown: the one left keeps its text, not its changes, and
// what it compared with goes.
TEST(Documents, ASheetLeftKeepsItsTextAndNothingElse)
{
    Loaded table(Three);
    table.dir.Write("mod.cfg", Crlf({"; mod", Record("ALPHA", 3, "x")}));
    SheetDocument& cars = table.Document();
    QString reason;
    cars.Compare(TableComparison::Open(table.dir.PathOf("mod.cfg"), cars, reason));
    ASSERT_TRUE(cars.Comparison()) << reason.toStdString();
    Edit(cars.Text(), 2, 6, 2, "99");

    table.documents->Show(1);
    EXPECT_EQ(table.documents->Current(), &table.documents->At(1));
    EXPECT_FALSE(cars.Modified());
    EXPECT_FALSE(cars.Comparison());
    EXPECT_NE(DocumentText(cars.Text()).Text(), Three);
}

TEST(Documents, ALoadEndsTheComparison)
{
    Loaded table(Three);
    table.dir.Write("mod.cfg", Crlf({"; mod", Record("ALPHA", 3, "x")}));
    SheetDocument& cars = table.Document();
    QString reason;
    cars.Compare(TableComparison::Open(table.dir.PathOf("mod.cfg"), cars, reason));
    QSignalSpy changed(&cars, &SheetDocument::ComparisonChanged);
    cars.Load();
    EXPECT_FALSE(cars.Comparison());
    EXPECT_EQ(changed.count(), 1);
}

// The views of the window: each page's text view shows its own document
// (a document without a plain text layout would leave the view on its
// own, with a warning only), in the view's font, not the application's.
TEST(Documents, EachPageShowsItsDocumentInTheViewsFont)
{
    Editor w;
    w.Open();
    for (int page = 0; page < 4; ++page) {
        w.ShowPage(page);
        const QPlainTextEdit* memo = w.Memo();
        EXPECT_EQ(memo->document(), w.form->Document().Text()) << page;
        EXPECT_EQ(memo->document()->defaultFont(), memo->font()) << page;
        // Laid out in it: a line as high as the view's font makes it.
        const QTextBlock first = memo->document()->firstBlock();
        const qreal line = memo->document()->documentLayout()->blockBoundingRect(first).height();
        EXPECT_EQ(line, std::ceil(QFontMetricsF(memo->font()).height())) << page;
        const qreal width = first.layout()->lineAt(0).naturalTextWidth();
        EXPECT_EQ(width, QFontMetricsF(memo->font()).horizontalAdvance(first.text())) << page;
        EXPECT_NE(width, QFontMetricsF(QApplication::font()).horizontalAdvance(first.text())) << page;
    }
}

// Every view goes before the document it shows.
TEST(Documents, TheViewsGoBeforeTheirDocuments)
{
    Editor w;
    w.Open();
    std::vector<std::string> gone;
    for (QPlainTextEdit* memo : {w.form->Memo1, w.form->Memo2, w.form->Memo3, w.form->Memo4}) {
        QObject::connect(memo, &QObject::destroyed, [&] { gone.push_back("view"); });
        QObject::connect(memo->document(), &QObject::destroyed, [&] { gone.push_back("text"); });
    }
    w.form.reset();
    ASSERT_EQ(gone.size(), 8u);
    EXPECT_EQ(std::count(gone.begin(), gone.begin() + 4, "view"), 4);
}

} // namespace

namespace {

// Theirs has two CHARLIEs: ours matches the first, of other values.
const std::string Theirs = Crlf(
    {"; mod", Record("ALPHA", 3, "x"), "CHARLIE a b c", Record("CHARLIE", 3), "BRAVO v2 v3 v4 past"});

class ComparisonAfterAnEdit : public testing::TestWithParam<EditCase> {};

// Which columns differ, entry by entry, is kept true edit by edit: it is
// what a comparison made afresh finds.
TEST_P(ComparisonAfterAnEdit, TellsTheColumnsThatDifferAsAFreshOne)
{
    const EditCase& c = GetParam();
    Loaded table(Three);
    table.dir.Write("mod.cfg", Theirs);
    SheetDocument& cars = table.Document();
    QString reason;
    cars.Compare(TableComparison::Open(table.dir.PathOf("mod.cfg"), cars, reason));
    ASSERT_TRUE(cars.Comparison()) << reason.toStdString();
    Edit(cars.Text(), c.line, c.column, c.removed, c.typed);

    Loaded fresh(DocumentText(cars.Text()).Text());
    fresh.dir.Write("mod.cfg", Theirs);
    SheetDocument& again = fresh.Document();
    again.Compare(TableComparison::Open(fresh.dir.PathOf("mod.cfg"), again, reason));
    const ColumnDifferences& kept = cars.Comparison()->ByColumn();
    const ColumnDifferences& made = again.Comparison()->ByColumn();
    ASSERT_EQ(kept.Entries(), made.Entries());
    for (int entry = 0; entry < kept.Entries(); ++entry)
        EXPECT_EQ(kept.Mask(entry), made.Mask(entry)) << "entry " << entry;
    for (int column = 0; column <= kept.Columns(); ++column)
        EXPECT_EQ(kept.Count(column), made.Count(column)) << "column " << column;
}

INSTANTIATE_TEST_SUITE_P(Documents, ComparisonAfterAnEdit,
                         testing::Values(EditCase{"a line added before the others", 1, 0, 0, "NEW 1\n", 2},
                                         EditCase{"a value changed to theirs", 1, 6, 2, "x2", 1},
                                         EditCase{"a value changed from theirs", 3, 8, 2, "zz", 1},
                                         EditCase{"a name changed to one there, moving a match", 2, 0, 5, "CHARLIE", -1},
                                         EditCase{"a field past the columns added", 2, 14, 0, " past", 1},
                                         EditCase{"the block ended", 2, 0, 0, "\n", -1},
                                         EditCase{"the gap closed: the tail joins", 4, 0, 1, "", 1}));

} // namespace
