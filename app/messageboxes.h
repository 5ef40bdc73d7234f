#pragma once

#include "editor/window/dialogs.h"

#include <QMessageBox>
#include <QPointer>

// The editor's dialogs as Qt message boxes.
class MessageBoxes : public Dialogs {
public:
    void Inform(const QString& text) override;
    bool Ask(const QString& text, Preset preset) override;
    void Error(const QString& text) override;
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& text) override;
    void SetOwner(QWidget* owner) override { owner_ = owner; }

private:
    int Show(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
             QMessageBox::StandardButton preset) const;
    QWidget* Owner() const;

    QPointer<QWidget> owner_; // gone with the window: a box after it has none
};
