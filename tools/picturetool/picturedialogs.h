#pragma once

#include "editor/window/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// The boxes of the window the pictures are made of: the files and texts a
// picture asks for are answered from its script, and every other box is
// unexpected, for a picture of a window that showed one would not show
// what it says. Nothing is shown.
class PictureDialogs : public Dialogs {
public:
    void Inform(QWidget* owner, const QString& text) override;
    bool Ask(QWidget* owner, const QString& text, Preset preset, Escape escape) override;
    void Error(QWidget* owner, const QString& text) override;
    std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& label, const QString& text) override;
    std::optional<QString> PickFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QStringList& filters) override;
    Answer AskOrCancel(QWidget* owner, const QString& text) override;
    Answer AskWithThird(QWidget* owner, const QString& text, const QString& third, Preset preset) override;

    // The file the next file dialog picks.
    void PickNext(const QString& path) { files_.push_back(path); }
    // The text typed where a text is next asked for.
    void TypeNext(const QString& text) { texts_.push_back(text); }
    // What came unasked for or went unanswered, a line each; empty when the
    // window did what the script expected.
    QStringList Unexpected() const;

private:
    std::deque<QString> files_;
    std::deque<QString> texts_;
    QStringList unexpected_;
};
