#pragma once

#include "editor/window/dialogs.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Dialogs that record what was shown and answer questions as scripted.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        // "inform", "ask" (Yes by Return, No by Escape), "ask, No by Return",
        // "ask, no Escape" (Yes by Return; only Yes or No answers it),
        // "ask or cancel", "error", "text" or "file".
        std::string kind;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    void Inform(QWidget* owner, const QString& text) override;
    bool Ask(QWidget* owner, const QString& text, Preset preset, Escape escape) override;
    void Error(QWidget* owner, const QString& text) override;
    std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& label, const QString& text) override;
    std::optional<QString> PickFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QStringList& filters) override;
    // Shown as "ask or cancel".
    Dialogs::Answer AskOrCancel(QWidget* owner, const QString& text) override;
    // Shown as "ask, or " and the third answer's name; answered by the next
    // of AnswerOrCancel's answers, or else of Answer's (Yes or No).
    Dialogs::Answer AskWithThird(QWidget* owner, const QString& text, const QString& third, Preset preset) override;

    // The next answers to questions, in order; an unscripted question fails the test.
    void Answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    // The next texts typed where a text is asked for; none cancels.
    void AnswerText(std::initializer_list<std::optional<std::string>> texts) { texts_.insert(texts_.end(), texts); }
    // The next answers to questions of three answers, in order.
    void AnswerOrCancel(std::initializer_list<Dialogs::Answer> answers) { choices_.insert(choices_.end(), answers); }
    // The next files picked where a file is asked for; none cancels.
    void AnswerFile(std::initializer_list<std::optional<QString>> files) { files_.insert(files_.end(), files); }
    // The folder each file was asked for in, and the box's title and filters.
    std::vector<QString> pickedIn;
    std::vector<QString> pickTitles;
    std::vector<QStringList> pickFilters;
    // Run once while the next text is asked for, as what happens while its
    // box is open.
    std::function<void()> whileAskingText;
    // The same while the next question is open.
    std::function<void()> whileAsking;
    // Each box opens a window over its owner that takes the keyboard's focus
    // while it is open and leaves it nowhere once closed, as a real box
    // does where no window manager hands the focus back.
    bool takeTheKeys = false;
    // What was shown since the last call.
    std::vector<Shown> Take();
    // The window each box since the last Take belonged to, in order; a box
    // of no window's fails the test.
    const std::vector<const QWidget*>& Owners() const { return owners_; }
    // The text of the one error box shown since the last call; a test
    // failure when anything else was shown.
    std::string TakeError();

private:
    // The box's window, while it is open, when it takes the keys.
    std::unique_ptr<QWidget> Show(QWidget* owner, const std::string& kind, const QString& text);

    std::vector<Shown> shown_;
    std::vector<const QWidget*> owners_;
    std::deque<bool> answers_;
    std::deque<std::optional<std::string>> texts_;
    std::deque<std::optional<QString>> files_;
    std::deque<Dialogs::Answer> choices_;
};

void PrintTo(const ScriptedDialogs::Shown& shown, std::ostream* os);
