#pragma once

#include <QString>

class Dialogs;
class QTabWidget;
class QWidget;

// Find in the text on show: asks for the text, then finds it again
// forwards or backwards, round past the ends. Its boxes belong to `owner`.
class Finder {
public:
    Finder(Dialogs& dialogs, QWidget* owner, const QTabWidget& pages) : dialogs_(dialogs), owner_(owner), pages_(pages) {}

    void Find();
    void FindNext(bool backward);

private:
    Dialogs& dialogs_;
    QWidget* owner_;
    const QTabWidget& pages_;
    QString text_;
};
