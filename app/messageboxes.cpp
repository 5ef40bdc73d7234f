#include "messageboxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

constexpr const char* Title = "Plovik";

int Show(QMessageBox::Icon icon, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset = QMessageBox::NoButton)
{
    QString shown = text;
    shown.replace("\r\n", "\n"); // a box breaks lines at LF
    QMessageBox box(icon, title, shown, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (preset != QMessageBox::NoButton)
        box.setDefaultButton(preset);
    return box.exec();
}

} // namespace

void MessageBoxes::Inform(const QString& text)
{
    Show(QMessageBox::NoIcon, Title, text, QMessageBox::Ok);
}

bool MessageBoxes::Ask(const QString& text, Preset preset)
{
    return Show(QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No,
                preset == Preset::No ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

void MessageBoxes::Error(const QString& text)
{
    Show(QMessageBox::Critical, Title, text, QMessageBox::Ok);
}

std::optional<QString> MessageBoxes::AskText(const QString& title, const QString& label, const QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}
