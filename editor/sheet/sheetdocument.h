#pragma once

#include "changemarks.h"
#include "core/storage/tablefile.h"
#include "core/text/format/records.h"
#include "editor/window/dialogs.h"
#include "tablewatch.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class EntryIndex;
class MergeMarks;
class ProgressBox;
class QTextDocument;
class QWidget;
class TableComparison;
class ValueKinds;
struct Sheet;

// What the documents of the window share: the boxes and the window they
// stand over, where the tables are looked for, where copies of old bytes
// are kept while a table is written over, and how long a load or save runs
// before it shows its progress.
struct DocumentPlace {
    Dialogs& dialogs;
    QString programDir;
    QString copyFolder;
    QWidget* window;
    int progressDelay;
};

// One sheet's table: its text with the text's undo, where its entries are,
// the file it was read from, whether it holds changes not saved, the
// copies of old bytes offered for it, another program's changes, the marks
// of what changed since the last load or save, what each value column
// holds, and the comparison with
// another table while one is open. It loads, saves and loads again, and
// asks its questions itself. Views show its text and its models; none
// owns them.
class SheetDocument : public QObject {
    Q_OBJECT

public:
    SheetDocument(const Sheet& sheet, const DocumentPlace& place, QObject* parent = nullptr);
    ~SheetDocument() override;

    const Sheet& SheetSettings() const { return sheet_; }
    // The text, one block a line: a view shows it, with its undo.
    QTextDocument* Text() const { return text_; }
    const EntryIndex& Index() const { return *index_; }
    EntryIndex& Index() { return *index_; }
    const std::string& FileName() const { return fileName_; }
    // The file the table was read from, or where it would be read from
    // now; none when it is nowhere it is looked for.
    std::optional<QString> Where() const;
    // Where the tables are looked for.
    const QString& ProgramDir() const { return place_.programDir; }

    // Clears the text and reads the table into it; errors of the file
    // leave it empty.
    void Load();
    // What came of it; none when the sheet was never read, so there was
    // nothing to save to. Its boxes belong to `owner`, the window it was
    // asked from.
    std::optional<SaveResult> Save(QWidget* owner);
    // Offers to load the table again if another program changed it since it
    // was read or saved (trusting its stamp when `trustStamp`).
    void LookAgain(bool trustStamp);
    // The file the table was read from, once it was; none before.
    std::optional<QString> ReadFrom() const { return table_ ? std::optional<QString>(table_->path) : std::nullopt; }
    // What its own file held when the comparison read it is what a save
    // checks the table against from now on: a save after merging another
    // program's change writes without asking, unless the file changes again.
    void TakeAsRead(const TableComparison& own);
    // Another sheet is shown: its changes are not kept, and nothing of its
    // table is watched or compared any more.
    void Leave();
    // A whole text put in as no edit of the user's, before any load.
    void Fill(std::string_view bytes);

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
    // What each value column holds, kept true as the text changes.
    const ValueKinds& Kinds() const { return *kinds_; }

    // Compared with another table from now on, until it ends; a load ends it.
    void Compare(std::unique_ptr<TableComparison> comparison);
    void EndComparison();
    const TableComparison* Comparison() const { return comparison_.get(); }
    // With a comparison open, the table both were made from, until it or
    // the comparison ends: the merge three ways.
    void SetBase(std::unique_ptr<TableComparison> base);
    void EndBase();
    const TableComparison* Base() const { return base_.get(); }
    const MergeMarks* Merge() const { return merge_.get(); }

    // A load or save runs: nothing else may.
    bool Busy() const { return busy_; }
    // The text is being filled from its file: no edit of the user's.
    bool Filling() const { return filling_; }

    // A question of a load or a save: no progress box is shown meanwhile.
    bool Ask(const QString& question, Dialogs::Preset preset, Dialogs::Escape escape);

signals:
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
    // A whole text went in: views go back to its start.
    void Filled();
    // A comparison began or ended.
    void ComparisonChanged();
    // Another program's change is to be compared with the text here.
    void CompareAsked();

private:
    void MarkModified(bool modified);
    // The merge of the comparison and the base, both open.
    void Remerge();
    void FillFrom(std::string_view bytes);
    bool OfferCopy();
    SaveOptions SaveOptionsNow();
    QStringList OtherTables() const;

    const Sheet& sheet_;
    const DocumentPlace& place_;
    std::string fileName_;
    QTextDocument* text_;
    EntryIndex* index_;
    ValueKinds* kinds_;
    QWidget* owner_; // of the boxes shown now: the window, or the one a save was asked from
    bool modified_ = false;
    bool busy_ = false;
    bool filling_ = false;
    bool noticing_ = false;           // asking whether to load a changed table again
    ProgressBox* progress_ = nullptr; // of the load or save that runs
    // The file the sheet was read from, as it was read or last saved; none
    // when it was not read.
    std::optional<TableFile> table_;
    QStringList offered_; // copies of the table's old bytes the user was offered
    TableWatch watch_;
    ChangeMarks marks_;
    std::unique_ptr<TableComparison> comparison_;
    std::unique_ptr<TableComparison> base_;
    std::unique_ptr<MergeMarks> merge_; // of the two, and going before them
};
