#include "scripted.h"

#include <gtest/gtest.h>

#include <utility>

void ScriptedDialogs::Inform(const QString& text)
{
    shown_.push_back({"inform", text.toStdString()});
}

bool ScriptedDialogs::Ask(const QString& text, Preset preset)
{
    shown_.push_back({preset == Preset::No ? "ask, No by Return" : "ask", text.toStdString()});
    if (whileAsking)
        std::exchange(whileAsking, nullptr)();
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

std::optional<QString> ScriptedDialogs::AskText(const QString&, const QString& label, const QString&)
{
    shown_.push_back({"text", label.toStdString()});
    if (whileAskingText)
        std::exchange(whileAskingText, nullptr)();
    if (texts_.empty()) {
        ADD_FAILURE() << "unexpected text asked for: " << label.toStdString();
        return std::nullopt;
    }
    const std::optional<std::string> text = texts_.front();
    texts_.pop_front();
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::Take()
{
    std::vector<Shown> out;
    out.swap(shown_);
    return out;
}

std::string ScriptedDialogs::TakeError()
{
    const std::vector<Shown> shown = Take();
    if (shown.size() != 1 || shown[0].kind != "error") {
        ADD_FAILURE() << "not one error box but " << testing::PrintToString(shown);
        return {};
    }
    return shown[0].text;
}

void PrintTo(const ScriptedDialogs::Shown& shown, std::ostream* os)
{
    *os << shown.kind << " \"" << shown.text << "\"";
}
