#pragma once

#include <QString>
#include <Qt>

#include <memory>

class Dialogs;
class GridWindow;
class QWidget;
class TForm1;

// The real window on a game folder, driven as a user drives it: keys and
// clicks on its widgets, and the events they post run before the next.
class Session {
public:
    // Shows the window on the tables of `programDir`, on its first page.
    Session(Dialogs& dialogs, const QString& programDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TForm1& Form() const { return *form_; }
    // Picks the page's entry of that name in its list by the keyboard.
    void Pick(const QString& name);
    // Opens the grid with Ctrl+T, from where the main window's keys are.
    GridWindow& OpenGrid();
    // A key of the window with the keys, at the widget that has them.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // The grid's row of that entry, as shown, and its column of that caption.
    int Row(const QString& name) const;
    int Column(const QString& caption) const;
    // Clicks the grid's cell, scrolled into sight first as a user would.
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {});
    void ClickHeader(int column);
    // The mouse off the window, so that nothing shows as hovered.
    void MouseAway(QWidget& window);
    // What is posted runs.
    static void Settle();
    // The window as the screen shows it, as a PNG file; throws when it
    // cannot be written.
    static void Grab(QWidget& window, const QString& file);

private:
    std::unique_ptr<TForm1> form_;
    GridWindow* grid_ = nullptr;
};
