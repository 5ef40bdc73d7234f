#pragma once

#include <QString>

class Dialogs;
class QTabWidget;

// Find in the text on show: asks for the text, then finds it again
// forwards or backwards, round past the ends.
class Finder {
public:
    Finder(Dialogs& dialogs, const QTabWidget& pages) : dialogs_(dialogs), pages_(pages) {}

    void Find();
    void FindNext(bool backward);

private:
    Dialogs& dialogs_;
    const QTabWidget& pages_;
    QString text_;
};
