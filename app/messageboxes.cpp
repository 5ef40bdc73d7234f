/*
 * Puts the editor's questions and notices on screen as modal Qt dialogs and turns what the user
 * did into a bool, an Answer or an optional. The plain boxes share Show, which picks the box
 * class, sets the text and returns the button's code. A question with a third button builds its
 * own box, and text entry and file choice go to Qt's ready dialogs. Calls block until the user is
 * done, and nothing is kept between them.
 */
#include "messageboxes.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

constexpr const char* Title = "Plovik";

// A box only its buttons answer. Qt's makes No the Escape button by itself
// and answers No to a close; this one takes neither, as a Yes/No box of the
// system has no Escape, and shows no close button.
class ButtonsOnlyBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Swallowed before Qt can turn the key into an answer; other keys, such as Return and Tab,
        // still work.
        if (event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // No button is recorded until one is pressed, so a close before an answer is refused and a
        // later one goes through.
        if (!clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

} // namespace

int MessageBoxes::Show(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset, bool escapes)
{
    QString shown = text;
    shown.replace("\r\n", "\n"); // a box breaks lines at LF
    // The class must be chosen at construction, since refusing Escape and close lies in the
    // overridden handlers.
    const std::unique_ptr<QMessageBox> made = escapes ? std::make_unique<QMessageBox>(icon, title, shown, buttons, owner)
                                                      : std::make_unique<ButtonsOnlyBox>(icon, title, shown, buttons, owner);
    QMessageBox& box = *made;
    if (!escapes)
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Left to itself, Qt guesses the format, and a text holding something like <b> could be shown
    // as markup.
    box.setTextFormat(Qt::PlainText);
    if (preset != QMessageBox::NoButton)
        box.setDefaultButton(preset);
    // For standard buttons exec returns the button's own value, which callers compare with
    // QMessageBox::Yes and the like.
    return box.exec();
}

Dialogs::Answer MessageBoxes::AskWithThird(QWidget* owner, const QString& text, const QString& third, Preset preset)
{
    QString shown = text;
    shown.replace("\r\n", "\n");
    QMessageBox box(QMessageBox::NoIcon, QString(), shown, QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    // An added button has no StandardButton value, so the answer is told by comparing button
    // pointers after exec.
    QPushButton* other = box.addButton(third, QMessageBox::ActionRole);
    box.setDefaultButton(preset == Preset::No ? QMessageBox::No : QMessageBox::Yes);
    // Escape or a close counts as No, so Third comes only from its own button.
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    if (box.clickedButton() == other)
        return Answer::Third;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

void MessageBoxes::Inform(QWidget* owner, const QString& text)
{
    Show(owner, QMessageBox::NoIcon, Title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool MessageBoxes::Ask(QWidget* owner, const QString& text, Preset preset, Escape escape)
{
    // Escape::No means that Escape answers No; any other value gets the box that only its buttons
    // answer.
    return Show(owner, QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No,
                preset == Preset::No ? QMessageBox::No : QMessageBox::Yes, escape == Escape::No)
           == QMessageBox::Yes;
}

void MessageBoxes::Error(QWidget* owner, const QString& text)
{
    Show(owner, QMessageBox::Critical, Title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

std::optional<QString> MessageBoxes::AskText(QWidget* owner, const QString& title, const QString& label, const QString& text)
{
    // Tells an accepted empty text, returned as an empty string, from a cancel, returned as
    // nullopt.
    bool ok = false;
    const QString answer = QInputDialog::getText(owner, title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> MessageBoxes::PickFile(QWidget* owner, const QString& title, const QString& folder,
                                              const QStringList& filters)
{
    // The system's own dialog on Windows; elsewhere Qt's, which behaves the
    // same under every desktop.
    QFileDialog::Options options;
#ifndef Q_OS_WIN
    options |= QFileDialog::DontUseNativeDialog;
#endif
    // Qt wants the filters in one string: "A (*.a)" and "B (*.b)" become "A (*.a);;B (*.b)". A
    // cancelled dialog gives an empty path.
    const QString path = QFileDialog::getOpenFileName(owner, title, folder, filters.join(";;"), nullptr, options);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

Dialogs::Answer MessageBoxes::AskOrCancel(QWidget* owner, const QString& text)
{
    // Escape and the close button give Cancel, the box's escape button.
    switch (Show(owner, QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
