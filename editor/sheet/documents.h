#pragma once

#include "sheetdocument.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class Dialogs;
class ProgressBox;
class QWidget;

// The four sheets' documents, one a page, and the one on show: the
// current sheet, whose signals are told here again, so that the window and
// the grid follow whichever it is.
class Documents : public QObject {
    Q_OBJECT

public:
    Documents(Dialogs& dialogs, const QString& programDir, QWidget* window, int progressDelay, QObject* parent = nullptr);
    ~Documents() override;

    SheetDocument& At(int page) const { return *documents_[static_cast<size_t>(page)]; }
    // The document on show; none before the first sheet change.
    SheetDocument* Current() const { return current_ < 0 ? nullptr : &At(current_); }
    int CurrentPage() const { return current_; }
    // The page's document is the one on show from now on, not loaded yet;
    // the one shown before keeps its text and nothing else.
    void Show(int page);
    // A load or save runs: nothing else may.
    bool Busy() const;
    const QString& ProgramDir() const { return place_.programDir; }

signals:
    // Another document is the one on show.
    void Taken();
    // The document on show's own signals, told again.
    void Loaded();
    void Saved();
    void ModifiedChanged(bool modified);
    void BlockChanged();
    void ChangedOnDisk();
    void Working(ProgressBox& progress);
    void ComparisonChanged();
    void CompareAsked();

private:
    template <class... Args>
    void Relay(SheetDocument* document, void (SheetDocument::*from)(Args...), void (Documents::*to)(Args...));

    DocumentPlace place_;
    std::array<std::unique_ptr<SheetDocument>, 4> documents_;
    int current_ = -1;
};
