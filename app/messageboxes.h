#pragma once

#include "editor/window/dialogs.h"

#include <QMessageBox>

// The editor's dialogs as Qt message boxes, each a child of its owner, so
// that the system keeps it over that window.
class MessageBoxes : public Dialogs {
public:
    void Inform(QWidget* owner, const QString& text) override;
    bool Ask(QWidget* owner, const QString& text, Preset preset, Escape escape) override;
    void Error(QWidget* owner, const QString& text) override;
    std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& label, const QString& text) override;
    std::optional<QString> PickFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QStringList& filters) override;
    Answer AskOrCancel(QWidget* owner, const QString& text) override;
    Answer AskWithThird(QWidget* owner, const QString& text, const QString& third, Preset preset) override;

private:
    static int Show(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset, bool escapes = true);
};
