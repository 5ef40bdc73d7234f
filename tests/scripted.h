#pragma once

#include "dialogs.h"

#include <deque>
#include <string>
#include <vector>

// Dialogs that record what was shown and answer questions as scripted.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind; // "inform", "ask" (Yes by Return) or "ask, No by Return", or "error"
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    void Inform(const QString& text) override;
    bool Ask(const QString& text, Preset preset) override;
    void Error(const QString& text) override;

    // The next answers to questions, in order; an unscripted question fails the test.
    void Answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    // What was shown since the last call.
    std::vector<Shown> Take();

private:
    std::vector<Shown> shown_;
    std::deque<bool> answers_;
};

void PrintTo(const ScriptedDialogs::Shown& shown, std::ostream* os);
