#pragma once

#include "core/text/compare/threeway.h"
#include "core/text/format/records.h"
#include "core/text/rules/cellblock.h"
#include "core/text/rules/entryrules.h"
#include "core/text/rules/gridrules.h"
#include "core/text/rules/valuekind.h"
#include "sheets/catalogue.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// Every message the window shows, in one place. (The storage errors' texts are
// in fileerror.h.) `file` is a sheet's bare file name, `path` a file's path.
namespace Messages {

QString WindowTitle(); // "Plovik v2.2", with the mark of unsaved changes
QString About();

QString SaveChanges();
QString ExitWithoutSaving();
QString DoesNotExist(const std::string& file);
QString IncorrectFile();
QString NotLoaded(const std::string& file);
QString OfferCopy(const QString& path, const QString& copy);
QString LeadsElsewhere(const std::string& file, const QString& target);
QString LeadsToOtherTable(const std::string& file, const QString& target);
QString UnreadableFolder(const QString& path);
QString LoadAgain(const std::string& file, bool losingChanges);
QString SaveOver(const std::string& file);
QString Loading(const std::string& file);
QString Saving(const std::string& file);

QString FindTitle();
QString FindLabel();
QString NotFound(const QString& text, const char* file);

// "Line 3 holds a character that cannot be written as one byte (U+2028)",
// for the character at `at` in the text (a pair of surrogates is one).
QString UnwritableText(int line, const QString& text, qsizetype at);
// Where a command was refused: the sheet's columns, the entry's line
// number (from 0) and that line's characters, the name its list shows,
// what would have been done to it ("changed", "pasted"), and whether a
// cell of the grid was written, so that the message names the cell
// ("Mass" of ALPHA) rather than a field of the main window.
struct RefusedAt {
    Columns columns;
    int line = 0;
    QString text;
    QString name;
    const char* done = "changed";
    bool cell = false;
};
// Why Modify, Paste or an edit of the grid wrote nothing; `index` as the
// rule that refused gives it (the value's column, or a character's place).
QString Refused(Refusal fault, int index, const RefusedAt& at);
// Why Copy took nothing: the unwritable line's text.
QString NotCopied(const std::string& why);

// The grid.
// With the mark of unsaved changes.
QString GridTitle(const char* tab, const char* file);
// A page's tab: where its table is, or that it is not where it was looked for.
QString TableTip(const std::optional<QString>& path, const std::string& file, const QString& programDir);
QString GridButton();
QString GridButtonTip();
QString NameColumn(const char* comboCaption);
// A header's tooltip: the column's field on the line, and whether it holds
// codes; the names column's says what its names are shown without.
QString ColumnTip(const Column& column);
QString NameTip(const Sheet& sheet);
QString ChangedCell();
// A changed cell's tooltip: what it held when the table was last saved, or
// why that is not known (its line is not one the table held then, or the
// table on disk no longer holds what was saved).
QString ChangedCellWas(const QString& old);
QString ChangedCellUnknown(bool newLine);
// Why Put back wrote nothing: the entry's name as the list shows it.
QString NotPutBack(const QString& name, bool newLine);
QString ScaleTitle();
QString CloseGrid();
// The grid's commands (see gridcommands.h).
QString CopyCommand();
QString PasteCommand();
QString ScaleCommand();
QString PutBack();
QString SortByColumn();
QString FileOrder();
QString FilterCommand();
QString SaveCommand();
QString UndoCommand();
QString RedoCommand();
QString ScaleLabel();
QString NoFactor(const QString& factor);
// Scale asked for with no value selected, only names or nothing.
QString NothingToScale();
// Why a paste at a cell wrote nothing: the cell's column caption and the
// name of its entry as the list shows it; `size` as BlockPlace has it.
QString PasteRefused(BlockFault fault, int size, const QString& caption, const QString& name);
// The grid's filter field: its hint, and how many rows it leaves.
QString FilterHint();
QString FilterName(const char* tab);
QString RowsShown(int shown, int all);
// Where the entries end, when record lines follow them.
QString UnlistedLines(const Unlisted& unlisted);

// Values unlike their column (see KindTally) and lines short of values.
// A cell's or a field's tooltip: "Dim.x holds numbers with a decimal point,
// such as 1.5; 3,1 is not one", `caption` being the column's.
QString UnlikeTip(const QString& caption, ValueKind kind, bool code, const QString& value);
// A name's, for a line with fewer values than the sheet has columns.
QString ShortLine(int values, int columns);
// The grid's status part: empty when there is neither.
QString KindCounts(long long unlike, long long shortLines);
QString NextProblem();
QString PreviousProblem();
// A value unlike its column to be written into a cell: `value` in the
// column `caption` of the entry `name`, typed or pasted. For a number with
// a decimal comma where the column holds numbers with a point, whether to
// write its point form (Yes), the value (No) or nothing (Cancel).
QString CommaQuestion(const QString& value, const QString& caption, const QString& name, const QString& point);
// For another value, whether to write it as it is (Yes) or nothing (No).
QString UnlikeQuestion(const QString& value, const QString& caption, const QString& name, ValueKind kind, bool code,
                       bool pasted);
// For several: how many, the first few cells ("3,1 in Dim.x of COBRA"), and
// whether some are numbers with a comma (whose point forms Yes writes,
// the rest as they are; No writes every one as it is), or not (Yes writes
// them, No nothing).
QString BlockQuestion(int count, const QStringList& first, bool commas, bool pasted);
// A cell named in BlockQuestion.
QString UnlikeCell(const QString& value, const QString& caption, const QString& name);

// Comparing the table with another file: the grid's commands, its status
// part, and what a marked cell tells.
QString CompareWith();
// The file box of Compare with...: its title, and its name filters, the
// table's own kind of file first.
QString CompareTitle();
QStringList TableFilters(const char* tab, const char* file);
QString CompareAgain();
QString EndComparison();
QString OnlyDifferences();
// The take-overs from the table compared with.
QString TakeTheirs();
QString TakeTheirLine();
QString AddEntry();
QString RemoveEntry();
QString CompareWithSaved();
// The table's own file on disk, as a comparison names it.
QString SavedFile(const std::string& file);
// The third answer to "Load it again ?".
QString CompareAnswer();
QString NextDifference();
QString PreviousDifference();
// `name` tells the other file apart from the table on show (TellApart),
// `path` is its whole path.
QString Compared(const QString& name, int differ, int onlyHere, int onlyThere, int indented);
QString ComparedTip(const QString& path);
// Why it ended: the sheet changed, the table was loaded again, or by hand.
enum class CompareEnd { OtherSheet, Loaded, ByHand };
QString ComparisonEnded(const QString& path, CompareEnd end);
QString ThereValue(const QString& name, const QString& value);
QString ThereFields(const QString& name, const QString& fields);
QString OnlyHere(const QString& name);
QString OnlyThere(const QString& name);
// A name's tooltip when the entry's values differ: the captions of those
// that do.
QString DiffersIn(const QString& name, const QStringList& captions);
// With a base: a value's change and its three values, here, in the other
// file (`there`) and in the base; an entry's own, empty when it is in all
// three.
QString MergedValue(ValueChange change, const QString& here, const QString& there, const QString& thereValue,
                    const QString& base, const QString& baseValue);
QString MergedEntry(EntryChange change, const QString& there, const QString& base);
// A row only there, with a base: added there, or removed here.
QString MergedThere(bool added, const QString& there, const QString& base);
// The status line with a base: what the merge counts.
QString Merged(const QString& there, const QString& base, int changedThere, int changedHere, int conflicts, int onlyHere,
               int onlyThere);
QString MergedTip(const QString& therePath, const QString& basePath);
QString BaseCommand();
QString BaseTitle();
QString EndBase();
QString TakeTheirChanges();
// Take their changes took what it could, and left the rest: entries
// changed, added and removed, values in conflict and entries changed on
// one side and removed on the other.
QString TheirChangesTaken(int changed, int added, int removed, int conflicts, int kept);
// A column's header: how many entries differ there.
QString DifferingInColumn(const QString& name, int entries);
// A paste at a row only there.
QString ThereNotEdited(const QString& name);

// Names for screen readers, and a value field's tooltip.
QString TextViewName(const char* tab);
QString EntryListName(const char* tab);
QString GridName(const char* tab);
QString FieldTip(int field);

} // namespace Messages
