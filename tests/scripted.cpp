/*
 * Stands in for real dialogs in a test: each call is appended to one log, and a question also
 * takes the next scripted answer. Answers must be queued before the code under test asks.
 */
#include "scripted.h"

#include <gtest/gtest.h>

void ScriptedDialogs::Inform(const QString& text)
{
    shown_.push_back({"inform", text.toStdString()});
}

bool ScriptedDialogs::Ask(const QString& text, Preset preset)
{
    shown_.push_back({preset == Preset::No ? "ask, No by Return" : "ask", text.toStdString()});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedDialogs::Error(const QString& text)
{
    shown_.push_back({"error", text.toStdString()});
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::Take()
{
    // The swap empties the log, so the next call returns only newer entries; unused answers stay
    // queued.
    std::vector<Shown> out;
    out.swap(shown_);
    return out;
}

void PrintTo(const ScriptedDialogs::Shown& shown, std::ostream* os)
{
    *os << shown.kind << " \"" << shown.text << "\"";
}
