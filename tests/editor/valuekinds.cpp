// What each value column of a document holds, kept true edit by edit: the
// same as learning the text afresh after any edit, in place or moving
// lines, and a load learns it anew.

#include "editor/sheet/valuekinds.h"
#include "editor/sheet/documents.h"
#include "editor/sheet/documenttext.h"
#include "editor/sheet/sheetdocument.h"
#include "tests/support/gridfixture.h"
#include "tests/support/scripted.h"
#include "tests/support/tempfolder.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// `documents` is declared last, so it is destroyed first, while the folder, the dialogs and the
// window it was built with still exist.
struct Loaded {
    TempFolder dir;
    ScriptedDialogs dialogs;
    QWidget window;
    std::unique_ptr<Documents> documents;

    // The table is written before the load that reads it, and `Show(0)` comes before `Document()`,
    // which dereferences the current document.
    explicit Loaded(const std::string& cars)
    {
        dir.Write("handling.cfg", cars);
        documents = std::make_unique<Documents>(dialogs, dir.Path(), &window, 500);
        documents->Show(0);
        Document().Load();
    }
    SheetDocument& Document() const { return *documents->Current(); }
};

void ExpectSame(const ValueKinds& followed, const ValueKinds& learned)
{
    // The counts bound the loops below, so a mismatch must leave here before an index runs past
    // the shorter side. An ASSERT returns from this function alone; the calling test goes on.
    ASSERT_EQ(followed.Columns(), learned.Columns());
    ASSERT_EQ(followed.Entries(), learned.Entries());
    for (int c = 0; c < learned.Columns(); ++c)
        EXPECT_EQ(followed.Column(c), learned.Column(c)) << "column " << c;
    for (int e = 0; e < learned.Entries(); ++e) {
        EXPECT_EQ(followed.Values(e), learned.Values(e)) << "entry " << e;
        for (int c = 0; c < learned.Columns(); ++c)
            EXPECT_EQ(followed.Unlike(e, c), learned.Unlike(e, c)) << "entry " << e << ", column " << c;
    }
    // The totals are compared apart from the cells, so a total that drifts over edits shows even
    // where every cell agrees.
    EXPECT_EQ(followed.UnlikeCount(), learned.UnlikeCount());
    EXPECT_EQ(followed.ShortCount(), learned.ShortCount());
}

// Replaces `removed` characters at a line and column with `typed`, as one
// edit of the document.
void Edit(QTextDocument* text, int line, int column, int removed, const QString& typed)
{
    QTextCursor cursor(text->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    // Moving right counts a line break as one character, so a line's length plus 1 from column 0
    // takes the whole line and the next moves up.
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, removed);
    // The typed text replaces the selection: empty text only deletes, and a "\n" in it starts a
    // new line.
    cursor.insertText(typed);
}

struct EditCase {
    const char* what;
    int line, column, removed;
    QString typed;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of `EditCase`;
// failures then name the case.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.what;
}

class KindsAfterAnEdit : public testing::TestWithParam<EditCase> {};

TEST_P(KindsAfterAnEdit, AreWhatLearningTheTextFinds)
{
    const EditCase& c = GetParam();
    Loaded table(KindCars);
    SheetDocument& document = table.Document();
    ASSERT_EQ(document.Kinds().UnlikeCount(), 2);
    // Watched only from here, so signals from the load are not counted.
    QSignalSpy changed(&document.Kinds(), &ValueKinds::Changed);
    Edit(document.Text(), c.line, c.column, c.removed, c.typed);
    EXPECT_GE(changed.count(), 1);
    // The edited text goes through a file into a second document that has never been edited, which
    // gives the values to expect.
    Loaded learned(DocumentText(document.Text()).Text());
    ExpectSame(document.Kinds(), learned.Document().Kinds());
}

const int Car04 = static_cast<int>(KindLine(4).size());

INSTANTIATE_TEST_SUITE_P(
    ValueKinds, KindsAfterAnEdit,
    testing::Values(EditCase{"a value put right in place", 4, 10, 3, "3.1"},
                    EditCase{"a word typed into Mass", 1, 6, 3, "light"}, EditCase{"a line added", 2, 0, 0, "NEW 1,5 2\n"},
                    EditCase{"a line removed", 12, 0, static_cast<int>(KindLine(12).size()) + 1, ""},
                    EditCase{"a short line joined to the next", 7, static_cast<int>(KindLine(7).size()), 1, " "},
                    EditCase{"a line split", 4, Car04 - 10, 0, "\n"}, EditCase{"the block ended early", 10, 0, 0, "\n"},
                    EditCase{"most lines replaced", 1, 0, Car04 * 15, "ONE 1.5 2.5\nTWO 3,5"}));

// Undo takes an edit's values back as it took them in, and a load of
// another text learns that text alone.
TEST(ValueKinds, UndoAndALoadLeaveWhatTheTextHolds)
{
    Loaded table(KindCars);
    SheetDocument& document = table.Document();
    Edit(document.Text(), 12, 0, static_cast<int>(KindLine(12).size()) + 1, "");
    Edit(document.Text(), 4, 10, 3, "3.1");
    document.Text()->undo();
    document.Text()->undo();
    Loaded same(KindCars);
    ExpectSame(document.Kinds(), same.Document().Kinds());

    table.dir.Write("handling.cfg", Numbers);
    document.Load();
    Loaded numbers(Numbers);
    ExpectSame(document.Kinds(), numbers.Document().Kinds());
    // `KindCars` starts with 2 unlike values, so 0 shows that none outlived the load.
    EXPECT_EQ(document.Kinds().UnlikeCount(), 0);
}

} // namespace
