#pragma once

#include <functional>
#include <utility>

class QPlainTextEdit;
class QWidget;

// Undo and redo of the text on show, whose history every edit of it is in
// (the view's, Modify's, Paste's and the grid's), for the keys of either
// window.
class TextUndo {
public:
    // `view` gives the text view of the sheet on show, or none.
    explicit TextUndo(std::function<QPlainTextEdit*()> view) : view_(std::move(view)) {}

    // One step back, or forward again when `redo`. A `focus` with an undo
    // of its own (a text box) keeps the keys; the grid gives none, its
    // cells' boxes taking theirs before the grid sees them.
    void Step(bool redo, const QWidget* focus = nullptr) const;

private:
    std::function<QPlainTextEdit*()> view_;
};
