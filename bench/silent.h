#pragma once

#include "editor/window/dialogs.h"

#include <QString>
#include <QtGlobal>

// Says nothing and answers No; an error ends the measurement at once.
class Silent : public Dialogs {
public:
    void Inform(QWidget*, const QString&) override {}
    bool Ask(QWidget*, const QString&, Preset, Escape) override { return false; }
    void Error(QWidget*, const QString& text) override { qFatal("%s", qPrintable(text)); }
    std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    // The file a Compare with... picks; none cancels.
    std::optional<QString> PickFile(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return pick.isEmpty() ? std::nullopt : std::optional<QString>(pick);
    }
    Answer AskWithThird(QWidget*, const QString&, const QString&, Preset) override { return Answer::No; }
    Answer AskOrCancel(QWidget*, const QString&) override { return Answer::Cancel; }
    QString pick;
};
