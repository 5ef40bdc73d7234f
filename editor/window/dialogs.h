#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The message boxes the editor needs; the application gives real ones, tests
// give scripted ones. Each box belongs to `owner`, the window whose command
// opened it: it stands over that window and goes with it. None only where no
// window is left.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Plain box with an OK button, titled with the application title.
    virtual void Inform(QWidget* owner, const QString& text) = 0;
    enum class Preset { Yes, No }; // the answer Return gives
    // The answer Escape and the box's close give: No, or none, for a
    // question whose No throws work away, which only Yes or No answers.
    enum class Escape { No, None };

    // Yes/No question without a title of its own or an icon; true for Yes.
    virtual bool Ask(QWidget* owner, const QString& text, Preset preset, Escape escape) = 0;
    // Error box with an error icon, titled with the application title.
    virtual void Error(QWidget* owner, const QString& text) = 0;
    // A line of text asked for, starting from `text`; none when cancelled.
    virtual std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& label,
                                           const QString& text) = 0;
    // A file to open, in a box of that title starting in `folder`, its
    // name filters offered in order; none when cancelled.
    virtual std::optional<QString> PickFile(QWidget* owner, const QString& title, const QString& folder,
                                            const QStringList& filters) = 0;

    // Yes/No/Cancel question without a title of its own or an icon: Return
    // gives Yes, Escape and closing the box Cancel.
    enum class Answer { Yes, No, Cancel, Third };
    virtual Answer AskOrCancel(QWidget* owner, const QString& text) = 0;
    // Yes, No or a third answer of that name (Answer::Third), without a
    // title of its own or an icon: Return gives the preset, Escape and
    // closing the box No.
    virtual Answer AskWithThird(QWidget* owner, const QString& text, const QString& third, Preset preset) = 0;
};

// An error's message as the error box shows it: ending with a full stop.
QString ErrorText(const QString& message);
