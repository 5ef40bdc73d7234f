/*
 * Drives the real main form with simulated mouse and key events and reads back what it then shows.
 * Open creates the form, so it comes before anything that reaches through it. Most commands act on
 * the current tab page, finding its view and its list as children of that page's widget. Tab
 * clicks, button clicks, picks and typing in the view end by checking the form's public values
 * against its document; typing into a field does not.
 */
#include "windowfixture.h"

#include "editor/sheet/documenttext.h"
#include "editor/sheet/entryindex.h"
#include "editor/sheet/entrymodel.h"
#include "editor/sheet/sheetdocument.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <algorithm>

// Both the folder's path and progressDelay are handed over here, so set them up first. On a second
// call the new form is built before the old one is destroyed.
void Window::Open()
{
    form = std::make_unique<TForm1>(dialogs, dir.Path(), progressDelay);
    form->show();
    ExpectMirrored();
}

void Window::ExpectMirrored() const
{
    const SheetDocument& document = form->Document();
    if (document.Busy())
        return; // the command waits for no load or save: it was not run
    const EntryBlock block = document.Block();
    EXPECT_EQ(form->FileName, document.FileName());
    EXPECT_EQ(form->Modified, document.Modified());
    EXPECT_EQ(form->HeaderCount, block.HeaderCount);
    EXPECT_EQ(form->EntryEnd, block.EntryEnd);
    EXPECT_EQ(form->CommentChar, document.SheetSettings().comment);
    // The next lines go through both pointers. ASSERT_TRUE returns from this function only, so the
    // calling command still carries on.
    ASSERT_TRUE(form->CurrentMemo && form->CurrentCombo);
    // This check and the next compare addresses: view and list must show the document's own
    // objects, not equal copies.
    EXPECT_EQ(form->CurrentMemo->document(), document.Text());
    EXPECT_EQ(form->CurrentCombo->model(), static_cast<QAbstractItemModel*>(document.Index().Model()));
    EXPECT_EQ(form->isWindowModified(), document.Modified());
}

void Window::ShowPage(int page)
{
    QTabBar* bar = form->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    ExpectMirrored();
}

void Window::Pick(int entry)
{
    // Opens the drop-down with F4 and walks down to the entry, as a user
    // may. (A click into the open list is not taken this soon after it
    // opened, without the event loop running.)
    QComboBox* combo = Combo();
    // Entries count from 0. Past the end, Down would stay on the last row and pick the wrong
    // entry.
    ASSERT_LT(entry, combo->count());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    // Starts from the first row whatever entry was current, so entry 2 takes two Down keys.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    ExpectMirrored();
}

// Qt numbers letter keys by their capitals: 'b' is sent as Qt::Key_B (0x42) while its text stays
// "b".
void TypeChar(QWidget* widget, QChar c)
{
    // The key a keyboard layout gives for the character, with its text.
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), {});
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), {});
}

// Takes each byte as the Latin-1 character of that code, not as UTF-8. Characters past U+00FF need
// TypeChars.
void Window::Type(QLineEdit* field, const std::string& text)
{
    TypeChars(field, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void Window::TypeChars(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // The old text is deleted before anything is typed, so an empty text leaves the field empty.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Tab and Return keys do not type; a text holding such characters gets
    // in whole, as a paste.
    if (text.contains('\t') || text.contains('\n') || text.contains('\r')) {
        field->insert(text);
        return;
    }
    for (const QChar c : text)
        TypeChar(field, c);
}

void Window::Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    ExpectMirrored();
}

void Window::TypeInView(int line, int column, const std::string& keys)
{
    TypeCharsInView(line, column, QString::fromLatin1(keys.data(), static_cast<qsizetype>(keys.size())));
}

void Window::TypeCharsInView(int line, int column, const QString& keys)
{
    QPlainTextEdit* memo = form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>();
    QTextCursor cursor(memo->document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    memo->setTextCursor(cursor);
    memo->setFocus();
    Keys(memo, keys);
    ExpectMirrored();
}

// Runs the event loop while it waits, and gives false if the time runs out first.
bool HasTheKeys(const QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Editing keys and text mix freely: ShiftEnd + "x" selects to the line's end, then types x over
// the selection.
void Keys(QWidget* widget, const QString& keys)
{
    struct Special {
        QChar c;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Only the first character of each name is looked up, so a new editing key needs a single
    // character that no test types as text.
    static const Special specials[] = {
        {Return.front(), Qt::Key_Return, {}},
        {Backspace.front(), Qt::Key_Backspace, {}},
        {Delete.front(), Qt::Key_Delete, {}},
        {Undo.front(), Qt::Key_Z, Qt::ControlModifier},
        {Redo.front(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Paste.front(), Qt::Key_V, Qt::ControlModifier},
        {ShiftDown.front(), Qt::Key_Down, Qt::ShiftModifier},
        {ShiftEnd.front(), Qt::Key_End, Qt::ShiftModifier},
        {End.front(), Qt::Key_End, {}},
    };
    for (const QChar c : keys) {
        const auto special = std::find_if(std::begin(specials), std::end(specials),
                                          [c](const Special& s) { return s.c == c; });
        if (special != std::end(specials))
            QTest::keyClick(widget, special->key, special->modifiers);
        else
            TypeChar(widget, c);
    }
}

// Searches the whole form by object name, hidden pages included; null if there is no such field.
QLineEdit* Window::Field(const char* control) const
{
    return form->findChild<QLineEdit*>(control);
}

// Looked up at each call: a pointer kept from before ShowPage may belong to a page no longer
// showing.
QPlainTextEdit* Window::Memo() const
{
    return form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>();
}

QComboBox* Window::Combo() const
{
    return form->PageControl1->currentWidget()->findChild<QComboBox*>();
}

QString Window::CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

std::string Window::ViewText() const
{
    return DocumentText(form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>()->document()).Text();
}

std::string Window::ViewLine(int line) const
{
    return DocumentText(form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>()->document()).Get(line);
}

// Gives UTF-8, unlike the Latin-1 that Type takes: an é typed as one byte comes back as two.
std::vector<std::string> Window::FieldTexts(int page) const
{
    std::vector<std::string> texts;
    for (const QLineEdit* field : form->ValueFields(page))
        texts.push_back(field->text().toStdString());
    return texts;
}

QStringList Window::ListItems() const
{
    QComboBox* combo = form->PageControl1->currentWidget()->findChild<QComboBox*>();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

int Window::Page() const
{
    return form->PageControl1->currentIndex();
}

// Only writes the files; the test calls Open itself and can alter the folder before that.
Editor::Editor()
{
    dir.Write("handling.cfg", Cars);
    dir.Write("pedstats.dat", Peds);
    dir.Write("weapon.dat", Weps);
    dir.Write("fistfite.dat", FistFights);
}

// The cars' page must be showing, since Pick uses the current page's list while Field searches the
// whole form.
void ChangeAlpha(Window& w)
{
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
}

std::vector<bool> Commands(const Window& w)
{
    return {w.form->Button1->isEnabled(), w.form->Button5->isEnabled(), w.form->Button6->isEnabled()};
}

// Compares the whole file, so weapon.dat must hold nothing but the fixture's table, with no other
// edit, before this runs.
void ExpectUsable(Editor& w)
{
    w.dialogs.Take();
    w.ShowPage(2);
    w.Pick(0);
    w.Type(w.Field("wb"), "CHANGED");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_EQ(w.dir.Read("weapon.dat"), Crlf({"# weps", "Stick CHANGED " + Values("w", 3, 22) + "w23"}));
    EXPECT_FALSE(w.form->Modified);
}
