#include "messageboxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

constexpr const char* Title = "Plovik";

} // namespace

QWidget* MessageBoxes::Owner() const
{
    // The main window, not a progress box that happens to be active.
    return owner_ ? owner_.data() : QApplication::activeWindow();
}

int MessageBoxes::Show(QMessageBox::Icon icon, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset) const
{
    QString shown = text;
    shown.replace("\r\n", "\n"); // a box breaks lines at LF
    QMessageBox box(icon, title, shown, buttons, Owner());
    box.setTextFormat(Qt::PlainText);
    if (preset != QMessageBox::NoButton)
        box.setDefaultButton(preset);
    return box.exec();
}

void MessageBoxes::Inform(const QString& text)
{
    Show(QMessageBox::NoIcon, Title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool MessageBoxes::Ask(const QString& text, Preset preset)
{
    return Show(QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No,
                preset == Preset::No ? QMessageBox::No : QMessageBox::Yes)
           == QMessageBox::Yes;
}

void MessageBoxes::Error(const QString& text)
{
    Show(QMessageBox::Critical, Title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

std::optional<QString> MessageBoxes::AskText(const QString& title, const QString& label, const QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(Owner(), title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}
