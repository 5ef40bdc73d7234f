/*
 * Drives the real window with simulated clicks and keys and reads back what it shows. Open comes
 * before whatever goes through form. Picking, typing in the view and reading the view or list act
 * on the page in front, so ShowPage chooses their target.
 */
#include "window.h"

#include "memotext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

void Window::Open()
{
    // Opening again replaces the form, and widget pointers taken from the earlier one are then
    // dangling.
    form = std::make_unique<TForm1>(dialogs, dir.Path());
    form->show();
}

void Window::ShowPage(int page)
{
    QTabBar* bar = form->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

void Window::Pick(int entry)
{
    // What the drop-down does when the user picks an item.
    QComboBox* combo = form->PageControl1->currentWidget()->findChild<QComboBox*>();
    combo->setCurrentIndex(entry);
    // Qt does not emit activated when the index is set from code, so it is emitted here.
    emit combo->activated(entry);
}

void Window::Type(QLineEdit* field, const std::string& text)
{
    field->selectAll();
    // Clears the field by a key press, so an empty text leaves it empty.
    QTest::keyClick(field, Qt::Key_Delete);
    // Tab and Return keys do not type; such characters get in by pasting.
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            field->insert(QString(QChar::fromLatin1(c)));
        else
            QTest::keyClicks(field, QString(QChar::fromLatin1(c)));
    }
}

void Window::Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void Window::TypeInView(int line, int column, const std::string& keys)
{
    QPlainTextEdit* memo = form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>();
    QTextCursor cursor(memo->document()->findBlockByNumber(line));
    // The cursor starts at the line's first character, so the column is added to it. Line and
    // column both count from 0.
    cursor.setPosition(cursor.position() + column);
    memo->setTextCursor(cursor);
    memo->setFocus();
    for (const char c : keys) {
        if (c == '\n')
            QTest::keyClick(memo, Qt::Key_Return);
        else if (c == '\b')
            QTest::keyClick(memo, Qt::Key_Backspace);
        else
            QTest::keyClicks(memo, QString(QChar(c)));
    }
}

QLineEdit* Window::Field(const char* control) const
{
    // Looks the field up by object name; the result is null when none matches.
    return form->findChild<QLineEdit*>(control);
}

std::string Window::ViewText() const
{
    return MemoText(form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>()).Text();
}

std::string Window::ViewLine(int line) const
{
    return MemoText(form->PageControl1->currentWidget()->findChild<QPlainTextEdit*>()).Get(line);
}

std::vector<std::string> Window::FieldTexts(int page) const
{
    std::vector<std::string> texts;
    // Reads the given page, which need not be the one in front.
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

std::string Record(const std::string& name, int values, const std::string& stem)
{
    std::string line = name;
    // Values are numbered by their field, and the name is field 1: three values with stem "v" give
    // "v2 v3 v4".
    for (int i = 2; i < values + 2; ++i)
        line += ' ' + stem + std::to_string(i);
    return line;
}
