// Every window of the program takes the face it chooses: the main window,
// the grid and the progress box.

#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "editor/window/fonts.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The window and every control in it, but those the layout gives a face
// of their own: the text, the name's label and the captions fitted to
// their places.
void ExpectFace(const QWidget* window, const std::string& what)
{
    const QFont face = WindowFont();
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets.append(child);
    int looked = 0;
    for (const QWidget* widget : widgets) {
        if (qobject_cast<const QPlainTextEdit*>(widget) || widget->objectName() == "Label32"
            || (qobject_cast<const QLabel*>(widget) && widget->parentWidget()->inherits("SheetPage")))
            continue;
        const QWidget* memo = widget->parentWidget();
        while (memo && !qobject_cast<const QPlainTextEdit*>(memo))
            memo = memo->parentWidget();
        if (memo)
            continue; // the text's own parts
        ++looked;
        const std::string name = what + ": " + widget->metaObject()->className() + " " + widget->objectName().toStdString();
        EXPECT_EQ(widget->font().family().toStdString(), face.family().toStdString()) << name;
        EXPECT_EQ(widget->font().pixelSize(), face.pixelSize()) << name;
    }
    EXPECT_GT(looked, 1) << what;
}

TEST(Faces, TheWindowAndTheGridTakeTheProgramsFace)
{
    Editor w;
    w.Open();
    ExpectFace(w.form.get(), "the window");
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w.form->Button2, Qt::Key_T, Qt::ControlModifier);
    auto* grid = w.form->findChild<GridWindow*>();
    ASSERT_TRUE(grid);
    ExpectFace(grid, "the grid");
}

TEST(Faces, TheProgressBoxTakesTheProgramsFace)
{
    Editor w;
    std::vector<std::string> lines{"; many cars"};
    for (int i = 0; i < 40000; ++i)
        lines.push_back(Record("CAR" + std::to_string(i), 31));
    w.dir.Write("handling.cfg", Crlf(lines));
    w.progressDelay = 0;
    w.Open();
    w.TypeInView(0, 1, "x");
    bool seen = false;
    QTimer::singleShot(0, w.form.get(), [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible()) {
                seen = true;
                ExpectFace(widget, "the progress box");
            }
        }
    });
    w.Click(w.form->Button2);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w.form->Modified);
}

} // namespace
