#pragma once

#include "core/storage/tablefile.h"
#include "core/text/tracking/baseline.h"
#include "core/text/tracking/follow.h"
#include "editor/grid/changemarks.h"
#include "editor/window/dialogs.h"
#include "tablewatch.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class EntryList;
class ProgressBox;
class QTextDocument;
class SheetPage;
class QWidget;
struct Sheet;

// The table on show: which sheet it is, the file it was read from, whether
// it holds changes not saved, the copies of old bytes offered for it,
// another program's changes and the marks of what changed since the last
// load or save. It loads, saves and loads again, and asks its questions
// itself. Its text, with the text's undo, is the page's text view.
class SheetDocument : public QObject {
    Q_OBJECT

public:
    // Tables are looked for from programDir; a load or save that takes
    // longer than progressDelay milliseconds shows its progress over the
    // window.
    SheetDocument(Dialogs& dialogs, const QString& programDir, QWidget* window, int progressDelay,
                  QObject* parent = nullptr);

    // The sheet of this page is the one on show from now on, not loaded yet.
    void Take(SheetPage& page);
    // Clears the page and reads the table into it; errors of the file leave
    // the page empty and this sheet current.
    void Load();
    // What came of it; none when the sheet was never read, so there was
    // nothing to save to. Its boxes belong to `owner`, the window it was
    // asked from.
    std::optional<SaveResult> Save(QWidget* owner);
    // Offers to load the table again if another program changed it since it
    // was read or saved (trusting its stamp when `trustStamp`).
    void LookAgain(bool trustStamp);

    SheetPage* Page() const { return page_; }
    // Of the sheet taken; none before the first.
    const Sheet* CatalogueRow() const;
    // The text and its entry list, while a sheet is taken.
    const QTextDocument* Text() const;
    EntryList& Entries() const;
    const std::string& FileName() const { return fileName_; }
    // Where the tables are looked for.
    const QString& ProgramDir() const { return programDir_; }
    // Whether the text holds changes not saved: set by an edit, cleared by
    // a load, a save, or undo and redo back to what was loaded or saved.
    bool Modified() const { return modified_; }
    // True after an edit of the text; on a text undo has not moved from
    // what was loaded (a kept copy shown in its place), unsaved whatever
    // undo does until a save. False: saved as the text is now.
    void SetModified(bool modified);
    // The header and the entry block of the text as it is now.
    EntryBlock Block() const;
    ChangeMarks& Marks() { return marks_; }
    const ChangeMarks& Marks() const { return marks_; }
    // A load or save runs: nothing else may.
    bool Busy() const { return busy_; }

    // A question of a load or a save: no progress box is shown meanwhile.
    bool Ask(const QString& question, Dialogs::Preset preset);

signals:
    void Taken();
    // After every load, whether it read the table or failed.
    void Loaded();
    void Saved();
    void ModifiedChanged(bool modified);
    // The entry block may have moved with an edit of the text.
    void BlockChanged();
    // The system says another program wrote to the table.
    void ChangedOnDisk();
    // A load or save begins; the box shows its progress.
    void Working(ProgressBox& progress);

private:
    void MarkModified(bool modified);
    bool OfferCopy();
    SaveOptions SaveOptionsNow();
    QStringList OtherTables() const;

    Dialogs& dialogs_;
    QString programDir_;
    QString copyFolder_; // copies of old bytes while a table is written over
    QWidget* window_;
    QWidget* owner_; // of the boxes shown now: the window, or the one a save was asked from
    int progressDelay_;
    SheetPage* page_ = nullptr;
    std::string fileName_;
    bool modified_ = false;
    bool busy_ = false;
    bool noticing_ = false;           // asking whether to load a changed table again
    ProgressBox* progress_ = nullptr; // of the load or save that runs
    // The file the sheet was read from, as it was read or last saved; none
    // when it was not read.
    std::optional<TableFile> table_;
    QStringList offered_; // copies of the table's old bytes the user was offered
    TableWatch watch_;
    ChangeMarks marks_;
    QMetaObject::Connection edited_, followed_;
};
