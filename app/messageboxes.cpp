#include "messageboxes.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

constexpr const char* Title = "Plovik";

} // namespace

int MessageBoxes::Show(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset)
{
    QString shown = text;
    shown.replace("\r\n", "\n"); // a box breaks lines at LF
    QMessageBox box(icon, title, shown, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    if (preset != QMessageBox::NoButton)
        box.setDefaultButton(preset);
    return box.exec();
}

void MessageBoxes::Inform(QWidget* owner, const QString& text)
{
    Show(owner, QMessageBox::NoIcon, Title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool MessageBoxes::Ask(QWidget* owner, const QString& text, Preset preset)
{
    return Show(owner, QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No,
                preset == Preset::No ? QMessageBox::No : QMessageBox::Yes)
           == QMessageBox::Yes;
}

void MessageBoxes::Error(QWidget* owner, const QString& text)
{
    Show(owner, QMessageBox::Critical, Title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

std::optional<QString> MessageBoxes::AskText(QWidget* owner, const QString& title, const QString& label, const QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(owner, title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> MessageBoxes::PickFile(QWidget* owner, const QString& folder)
{
    // The system's own dialog on Windows; elsewhere Qt's, which behaves the
    // same under every desktop.
    QFileDialog::Options options;
#ifndef Q_OS_WIN
    options |= QFileDialog::DontUseNativeDialog;
#endif
    const QString path = QFileDialog::getOpenFileName(owner, QString(), folder, QString(), nullptr, options);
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
