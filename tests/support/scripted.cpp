/*
 * Answers the program's dialogs from queues that a test fills beforehand, and records each box for
 * the test to check. Each method first passes through Show, then takes the front of its queue if
 * it needs an answer. An empty queue fails the test and gives the declining answer, so the caller
 * can go on. The box Show returns lives until the method returns, which keeps it open while a hook
 * runs.
 */
#include "scripted.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

// Records the box even without an owner, so it still counts in Take. The window is the owner's
// child but the caller's to delete, so the owner must outlive it.
std::unique_ptr<QWidget> ScriptedDialogs::Show(QWidget* owner, const std::string& kind, const QString& text)
{
    if (!owner)
        ADD_FAILURE() << "a box of no window's: " << text.toStdString();
    shown_.push_back({kind, text.toStdString()});
    owners_.push_back(owner);
    if (!takeTheKeys || !owner)
        return nullptr;
    auto box = std::make_unique<QDialog>(owner);
    box->setObjectName("ScriptedBox");
    // Modal but shown without exec, so the other windows are blocked while this code runs on.
    box->setWindowModality(Qt::ApplicationModal);
    auto* ok = new QPushButton("OK", box.get());
    box->show();
    box->activateWindow();
    ok->setFocus();
    // Not qWaitForWindowActive, which counts a window over an active one as active.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == box.get(); }))
        ADD_FAILURE() << "the box did not take the keys: " << text.toStdString();
    return box;
}

void ScriptedDialogs::Inform(QWidget* owner, const QString& text)
{
    const std::unique_ptr<QWidget> box = Show(owner, "inform", text);
}

bool ScriptedDialogs::Ask(QWidget* owner, const QString& text, Preset preset, Escape escape)
{
    // Both suffixes can apply: preset No without Escape is recorded as "ask, No by Return, no
    // Escape".
    std::string kind = preset == Preset::No ? "ask, No by Return" : "ask";
    if (escape == Escape::None)
        kind += ", no Escape";
    const std::unique_ptr<QWidget> box = Show(owner, kind, text);
    // Emptied before it is called, so a question asked from inside the hook does not run it again.
    // It runs before the queue is looked at, so it may still script this answer.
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

void ScriptedDialogs::Error(QWidget* owner, const QString& text)
{
    const std::unique_ptr<QWidget> box = Show(owner, "error", text);
}

std::optional<QString> ScriptedDialogs::PickFile(QWidget* owner, const QString& title, const QString& folder,
                                                 const QStringList& filters)
{
    const std::unique_ptr<QWidget> box = Show(owner, "file", folder);
    // These three lists grow together, one entry for each box, and Take does not clear them.
    pickedIn.push_back(folder);
    pickTitles.push_back(title);
    pickFilters.push_back(filters);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file asked for in " << folder.toStdString();
        return std::nullopt;
    }
    const std::optional<QString> file = files_.front();
    files_.pop_front();
    return file;
}

// Only the label is recorded; the title and the text offered are ignored.
std::optional<QString> ScriptedDialogs::AskText(QWidget* owner, const QString&, const QString& label, const QString&)
{
    const std::unique_ptr<QWidget> box = Show(owner, "text", label);
    if (whileAskingText)
        std::exchange(whileAskingText, nullptr)();
    if (texts_.empty()) {
        ADD_FAILURE() << "unexpected text asked for: " << label.toStdString();
        return std::nullopt;
    }
    const std::optional<std::string> text = texts_.front();
    texts_.pop_front();
    // A scripted none cancels like a user would, without the failure that an empty queue gives.
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

// Takes only from the queue of three-way answers, and runs no hook.
Dialogs::Answer ScriptedDialogs::AskOrCancel(QWidget* owner, const QString& text)
{
    const std::unique_ptr<QWidget> box = Show(owner, "ask or cancel", text);
    if (choices_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return Dialogs::Answer::Cancel;
    }
    const Dialogs::Answer answer = choices_.front();
    choices_.pop_front();
    return answer;
}

Dialogs::Answer ScriptedDialogs::AskWithThird(QWidget* owner, const QString& text, const QString& third, Preset preset)
{
    const std::string kind = "ask, or " + third.toStdString() + (preset == Preset::No ? ", No by Return" : "");
    const std::unique_ptr<QWidget> box = Show(owner, kind, text);
    if (whileAsking)
        std::exchange(whileAsking, nullptr)();
    // Three-way answers go first. With Cancel queued there and true in the other queue, the first
    // call gives Cancel and the next Yes; the third answer can come only from here.
    if (!choices_.empty()) {
        const Dialogs::Answer answer = choices_.front();
        choices_.pop_front();
        return answer;
    }
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return Dialogs::Answer::No;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes ? Dialogs::Answer::Yes : Dialogs::Answer::No;
}

// Both lists are emptied together, so that their entries keep matching by position. Owners must be
// read before this call.
std::vector<ScriptedDialogs::Shown> ScriptedDialogs::Take()
{
    std::vector<Shown> out;
    out.swap(shown_);
    owners_.clear();
    return out;
}

// Takes everything shown, even when it fails, so a later check starts from nothing.
std::string ScriptedDialogs::TakeError()
{
    const std::vector<Shown> shown = Take();
    if (shown.size() != 1 || shown[0].kind != "error") {
        ADD_FAILURE() << "not one error box but " << testing::PrintToString(shown);
        return {};
    }
    return shown[0].text;
}

// GoogleTest finds this by argument type when it prints a Shown, also inside the vector that
// TakeError reports.
void PrintTo(const ScriptedDialogs::Shown& shown, std::ostream* os)
{
    *os << shown.kind << " \"" << shown.text << "\"";
}
