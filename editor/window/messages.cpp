/*
 * Puts together the window's texts as QString values from what callers pass in: sheet names and
 * captions as Latin-1 bytes, paths with the platform's separators, counts and enum values that
 * choose a wording. Nothing is kept between calls, so the functions may be called in any order.
 * Line numbers come in counted from 0 and go out raised by one. Several functions return pieces
 * without a closing stop, which others here join to a reason or a question, so a change to one
 * piece shows in each sentence built on it. An empty string means that there is nothing to say.
 */
#include "messages.h"

#include "editor/window/about.h" // made by the build

#include <QDir>
#include <QFileInfo>

namespace Messages {

namespace {

// Latin-1 turns each byte into one character, so the conversion cannot fail, and a byte above 0x7F
// shows as the Latin-1 letter of that value.
QString File(const std::string& file)
{
    return QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
}

QString Quoted(const char* caption)
{
    return QString("\"%1\"").arg(QString::fromLatin1(caption));
}

// An indented line is found by its first word, which its name would be.
QString IndentedLine(int line, const QString& text)
{
    // The view borrows the characters of text without copying them. That holds because text
    // outlives this call, and the word found is copied into named before the return.
    const std::u16string_view chars(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    const std::u16string_view word = FieldOf(chars, 2, 0);
    const QString named = word.empty() ? QString()
                                       : " (" + QString::fromUtf16(word.data(), static_cast<qsizetype>(word.size())) + ")";
    // The number goes in first and the name last. Each further arg call searches the result so far
    // for markers, so a name holding something like %1 would be altered if a later arg followed
    // it.
    return QString("Line %1%2 begins with a space or a tab, so its name and values cannot be told apart: edit that"
                   " line in the text.")
        .arg(line + 1)
        .arg(named);
}

// Why an empty value cannot be written there.
QString Past(int line)
{
    return QString(" while line %1 holds fields past its last value: they would move one column left").arg(line + 1);
}

} // namespace

QString WindowTitle()
{
    // Qt replaces [*] in a window title with the mark of unsaved changes while the window is
    // flagged as modified, and drops it otherwise. Without it setWindowModified would have no
    // place to show the mark; GridTitle carries it for the same reason.
    return QString("Plovik v%1[*]").arg(QString::fromLatin1(PlovikVersion));
}

QString About()
{
    // These two are read as UTF-8, unlike the Latin-1 captions and file names, so letters outside
    // Latin-1 come through.
    return QString("Plovik by %1\r\n%2").arg(QString::fromUtf8(AboutAuthor), QString::fromUtf8(AboutEmail));
}

QString SaveChanges()
{
    return "Save changes ?";
}

QString ExitWithoutSaving()
{
    return "Exit without saving ?";
}

QString DoesNotExist(const std::string& file)
{
    return File(file) + " does not exist";
}

QString IncorrectFile()
{
    return "Incorrect file";
}

QString NotLoaded(const std::string& file)
{
    return File(file) + " was not loaded, so Save wrote nothing";
}

// path is the file whose save was cut short, copy the one that keeps its earlier bytes. Both are
// QString, so a call with the two swapped compiles and offers the wrong file.
QString OfferCopy(const QString& path, const QString& copy)
{
    return "A save of " + QDir::toNativeSeparators(path) + " did not finish. Load the bytes it held before, kept in "
           + QDir::toNativeSeparators(copy) + " ?";
}

// A question, to be answered before the save goes on; LeadsToOtherTable is its counterpart for a
// target that another sheet loads, and only reports that nothing was written.
QString LeadsElsewhere(const std::string& file, const QString& target)
{
    return File(file) + " now leads to " + QDir::toNativeSeparators(target)
           + ", not to the file it was loaded from. Save the text there ?";
}

QString LeadsToOtherTable(const std::string& file, const QString& target)
{
    return File(file) + " now leads to " + QDir::toNativeSeparators(target)
           + ", which another sheet loads, so Save wrote nothing";
}

QString UnreadableFolder(const QString& path)
{
    return "The folder " + QDir::toNativeSeparators(path)
           + " holds characters that cannot be read; move Plovik and its tables into a folder with a plain name";
}

QString LoadAgain(const std::string& file, bool losingChanges)
{
    QString question = File(file) + " was changed by another program. Load it again ?";
    // The warning is a second line under the question, added only when there are changes to lose.
    if (losingChanges)
        question += "\r\nThe changes made here since it was last saved will be lost.";
    return question;
}

QString SaveOver(const std::string& file)
{
    return File(file) + " was changed by another program since it was loaded. Save over it ?";
}

QString Loading(const std::string& file)
{
    // QString reads narrow literals as UTF-8, and the ellipsis stands here as itself, so this
    // source must be stored and compiled as UTF-8 or the message shows garbled characters. The
    // same goes for Saving.
    return "Loading " + File(file) + "…";
}

QString Saving(const std::string& file)
{
    return "Saving " + File(file) + "…";
}

QString FindTitle()
{
    return "Find";
}

QString FindLabel()
{
    return "Find in the text:";
}

QString NotFound(const QString& text, const char* file)
{
    // One arg call with several strings fills the markers in a single pass. A search for the text
    // %2 is therefore shown as typed, where two chained calls would put the file name into it.
    return QString("\"%1\" is not in %2.").arg(text, QString::fromLatin1(file));
}

// at must be a valid index into text, as it is read without a check. The result has no closing
// stop: Refused adds the outcome to it, as NotCopied does to the text it is given.
QString UnwritableText(int line, const QString& text, qsizetype at)
{
    char32_t c = text[at].unicode();
    // The bound is tested before the next unit is read, so a high surrogate at the end of the text
    // is reported by its own code. A whole pair is joined: D83D followed by DE00 gives U+1F600.
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        c = QChar::surrogateToUcs4(text[at], text[at + 1]);
    // Shorter codes are padded to four digits, so 0x153 reads U+0153; longer ones are not cut, so
    // 0x1F600 keeps its five.
    return QString("Line %1 holds a character that cannot be written as one byte (U+%2)")
        .arg(line + 1)
        .arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, '0'));
}

// Words a refusal according to the rule that made it. What index counts depends on fault: a column
// for the cases that call subject, a character's place for Name and KeptUnwritable, and nothing
// for the indented ones. Only Name and KeptUnwritable use at.done; the others state their outcome
// in fixed words.
QString Refused(Refusal fault, int index, const RefusedAt& at)
{
    // A lambda, so that the column is looked up only in the cases that call it. Computed up front,
    // it would index the columns with a character's place, such as 40 on a sheet of ten columns,
    // and read past their end.
    const auto subject = [&] {
        const QString caption = Quoted(at.columns[static_cast<size_t>(index)].caption);
        return at.cell ? caption + " of " + at.name : caption;
    };
    // A refused cell edit speaks of the value that would have been written, the main window's
    // field of the one it holds now.
    const QString holds = at.cell ? " would hold" : " holds";
    const QString done = QString(", so nothing was ") + at.done + ".";
    switch (fault) {
    case Refusal::Unwritable:
        return subject() + holds + " a character that cannot be written into the table, so nothing was changed.";
    case Refusal::Separator:
        return subject() + holds + " a space, a tab or a line break. A value must be one word, so nothing was changed.";
    case Refusal::Gap:
        return subject()
               + " is empty while a later value is not. Fill it in, or empty the values after it;"
                 " nothing was changed.";
    case Refusal::Name:
        // The grid counts the character in the line, Modify in the name.
        return UnwritableText(at.line, at.cell ? at.text : at.name, index) + done;
    case Refusal::Indented:
        return IndentedLine(at.line, at.text);
    case Refusal::CopiedIndented:
        return "The copied line begins with a space or a tab, so its name and values cannot be told apart: edit that"
               " line in the text and copy it again.";
    // An empty value cannot be written while fields follow the last column, because those fields
    // would be read one column too early. In the main window the user can still fill the field in,
    // so that wording says so.
    case Refusal::KeptGap:
        if (at.cell)
            return subject() + " would be empty" + Past(at.line) + ", so nothing was changed.";
        return subject() + " is empty" + Past(at.line) + ". Fill it in; nothing was changed.";
    case Refusal::CopiedShort:
        return "The copied line has no " + subject() + Past(at.line) + ", so nothing was pasted.";
    // The character is counted in the line here whether or not a cell was written, so at.text is
    // used without the choice that Name makes.
    case Refusal::KeptUnwritable:
        return UnwritableText(at.line, at.text, index) + done;
    case Refusal::Code:
        return subject() + " holds a code, not an amount, so nothing was scaled.";
    case Refusal::NotNumber:
        return subject() + " is not a plain decimal number, so nothing was scaled.";
    // None has no text and falls through to the empty string below. As the switch has no default,
    // a compiler that checks switches over enums can point out a Refusal added without a message.
    case Refusal::None:
        break;
    }
    return {};
}

QString NotCopied(const std::string& why)
{
    // fromStdString reads UTF-8, so why must be in that encoding, and it must come without a
    // closing stop because the sentence goes on after it.
    return QString::fromStdString(why) + ", so nothing was copied.";
}

QString GridTitle(const char* tab, const char* file)
{
    return QString("%1 \u2014 %2[*]").arg(QString::fromLatin1(tab), QString::fromLatin1(file));
}

QString TableTip(const std::optional<QString>& path, const std::string& file, const QString& programDir)
{
    // Without a path only the bare file name is known, so the tip tells where it was looked for
    // instead.
    if (path)
        return QDir::toNativeSeparators(*path);
    return File(file) + " was not found in " + QDir::toNativeSeparators(programDir) + " nor in its data folder";
}

QString GridButton()
{
    return "Grid\u2026";
}

QString GridButtonTip()
{
    return "Every entry and every value of the table at a glance (Ctrl+T)";
}

QString NameColumn(const char* comboCaption)
{
    // Removes each colon first and trims afterwards, so a space that stood before the colon goes
    // as well: "Name :" becomes "Name " and then "Name".
    return QString::fromLatin1(comboCaption).remove(':').trimmed();
}

QString ColumnTip(const Column& column)
{
    const QString tip = QString("%1, field %2").arg(QString::fromLatin1(column.caption)).arg(column.field);
    // The same rule that Refused words for Refusal::Code, told here before Scale is tried.
    return column.code ? tip + ": it holds codes, not amounts, so Scale refuses it" : tip;
}

QString NameTip(const Sheet& sheet)
{
    const QString tip = NameColumn(sheet.comboCaption) + ", field 1: the entry's name";
    // With nothing skipped the list shows names whole and the tip ends here. Otherwise, with
    // nameSkip 3 and prefix "AB_", it goes on ", shown without its first 3 characters (AB_)". The
    // two are shown as given; nothing here checks that they agree.
    if (sheet.nameSkip == 0)
        return tip;
    return tip + QString(", shown without its first %1 characters (%2)").arg(sheet.nameSkip).arg(sheet.prefix);
}

QString ChangedCell()
{
    return "changed since the table was last saved";
}

QString ChangedCellWas(const QString& old)
{
    // An empty old value gets words of its own, or the tip would break off after "it was".
    return ChangedCell() + (old.isEmpty() ? QString("; it was empty") : "; it was " + old);
}

QString ChangedCellUnknown(bool newLine)
{
    return ChangedCell()
           + (newLine ? QString("; its line is not one the table held then")
                      : QString("; what it was cannot be read back: the table on disk has changed since"));
}

QString NotPutBack(const QString& name, bool newLine)
{
    if (newLine)
        return QString("The line of %1 is not one the table held when it was last saved, so it has nothing to put"
                       " back and nothing was put back.")
            .arg(name);
    return QString("What %1 held when the table was last saved cannot be read back: the table on disk has changed"
                   " since. Nothing was put back.")
        .arg(name);
}

QString CloseGrid()
{
    return "Close";
}

QString CopyCommand()
{
    return "Copy";
}

QString PasteCommand()
{
    return "Paste";
}

QString ScaleCommand()
{
    return "Scale\u2026";
}

QString PutBack()
{
    return "Put back";
}

QString SortByColumn()
{
    return "Sort by this column";
}

QString FileOrder()
{
    return "The file's order";
}

QString FilterCommand()
{
    return "Filter";
}

QString SaveCommand()
{
    return "Save";
}

QString UndoCommand()
{
    return "Undo";
}

QString RedoCommand()
{
    return "Redo";
}

QString NothingToScale()
{
    return "Select the values to scale: names are not scaled, so nothing was scaled.";
}

QString ScaleTitle()
{
    return "Scale";
}

QString ScaleLabel()
{
    return "Multiply the selected values by:";
}

QString NoFactor(const QString& factor)
{
    return QString("\"%1\" is no factor: give a plain decimal number greater than 0, such as 1.2.").arg(factor);
}

// What size counts depends on fault: the rows of the block for PastRows, the values in one row for
// PastColumns. OnNames does not use it.
QString PasteRefused(BlockFault fault, int size, const QString& caption, const QString& name)
{
    const QString cell = QString("\"%1\" of %2").arg(caption, name);
    switch (fault) {
    case BlockFault::PastRows:
        // size is filled in before cell, because cell holds a caption and a name from the table,
        // and a percent sign in them must not be taken for a marker by a later arg.
        return QString("%1 rows pasted at %2 would reach past the last row, so nothing was pasted.").arg(size).arg(cell);
    case BlockFault::PastColumns:
        return QString("A row of %1 values pasted at %2 would reach past the last column, so nothing was pasted.")
            .arg(size)
            .arg(cell);
    case BlockFault::OnNames:
        return cell + " is the entry's name, which the grid does not change, so nothing was pasted.";
    case BlockFault::None:
        break;
    }
    return {};
}

QString FilterHint()
{
    return "Filter: a name or a value";
}

QString FilterName(const char* tab)
{
    return QString::fromLatin1(tab) + " grid filter";
}

QString RowsShown(int shown, int all)
{
    return QString("%1 of %2 entries shown").arg(shown).arg(all);
}

QString UnlikeTip(const QString& caption, ValueKind kind, bool code, const QString& value)
{
    // The characters are passed with their length because a string view need not end in a null.
    // KindName's text below is handled the same way.
    const QString example = QString::fromLatin1(KindExample(kind, code).data(),
                                                static_cast<qsizetype>(KindExample(kind, code).size()));
    const std::string_view name = KindName(kind);
    // Ends without a stop because UnlikeQuestion sets it in the middle of its own text. The value
    // may be anything typed or pasted, so all four strings go in by one arg call.
    return QString("%1 holds %2, such as %3; %4 is not one")
        .arg(caption, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), example, value);
}

QString ShortLine(int values, int columns)
{
    return QString("%1 of %2 values").arg(values).arg(columns);
}

// Each part appears only when its count is above zero. For 1 and 3 the result is "1 value unlike
// its column, 3 lines short of values (F8 goes to the next)"; for 0 and 0 it is empty, without the
// hint about the key. The key is plain text and does not follow a change of the shortcut.
QString KindCounts(long long unlike, long long shortLines)
{
    QStringList parts;
    if (unlike > 0)
        parts.append(unlike == 1 ? QString("1 value unlike its column")
                                 : QString("%1 values unlike their columns").arg(unlike));
    if (shortLines > 0)
        parts.append(shortLines == 1 ? QString("1 line short of values")
                                     : QString("%1 lines short of values").arg(shortLines));
    return parts.isEmpty() ? QString() : parts.join(", ") + " (F8 goes to the next)";
}

QString NextProblem()
{
    return "Next problem";
}

QString PreviousProblem()
{
    return "Previous problem";
}

QString UnlikeCell(const QString& value, const QString& caption, const QString& name)
{
    return QString("%1 in %2 of %3").arg(value, caption, name);
}

QString CommaQuestion(const QString& value, const QString& caption, const QString& name, const QString& point)
{
    return QString("%1: the other values there are numbers with a point. Write %2 ?")
        .arg(UnlikeCell(value, caption, name), point);
}

QString UnlikeQuestion(const QString& value, const QString& caption, const QString& name, ValueKind kind, bool code,
                       bool pasted)
{
    // Joins two texts built above, for instance "3,1 in Dim.x of COBRA: Dim.x holds numbers with a
    // decimal point, such as 1.5; 3,1 is not one. Write it as typed ?"
    return QString("%1: %2. Write it as %3 ?")
        .arg(UnlikeCell(value, caption, name), UnlikeTip(caption, kind, code, value), pasted ? "pasted" : "typed");
}

QString BlockQuestion(int count, const QStringList& first, bool commas, bool pasted)
{
    const QString done = pasted ? "pasted" : "typed";
    QString cells = first.join(", ");
    // count is the total and first only the cells named, so 12 values with 3 named end in "and 9
    // more". When all are named nothing is added.
    if (count > first.size())
        cells += QString(" and %1 more").arg(count - first.size());
    const QString question = QString("%1 values are unlike the other values of their columns: %2.").arg(count).arg(cells);
    // The meaning of the answers differs between the two texts: with commas, No still writes the
    // values, while without them it writes nothing. The caller must pass the same commas here as
    // it uses to act on the answer.
    if (commas)
        return question
               + QString(" Write the numbers with a decimal comma with a point instead, and the others as %1 ? No writes"
                         " every one as %1.")
                     .arg(done);
    return question + QString(" Write them as %1 ?").arg(done);
}

QString CompareWith()
{
    return "Compare with\u2026";
}

QString CompareTitle()
{
    return "Compare with";
}

QStringList TableFilters(const char* tab, const char* file)
{
    const QString name = QString::fromLatin1(file);
    // Takes the last dot and what follows, so "ships.dat" gives the pattern *.dat. For a name
    // without a dot lastIndexOf gives -1, and mid then returns the whole name, so the pattern
    // matches files ending in that name.
    const QString suffix = name.mid(name.lastIndexOf('.'));
    return {QString("%1 tables (*%2)").arg(QString::fromLatin1(tab), suffix), "All files (*)"};
}

QString TakeTheirs()
{
    return "Take theirs";
}

QString TakeTheirLine()
{
    return "Take their line";
}

QString AddEntry()
{
    return "Add entry";
}

QString RemoveEntry()
{
    return "Remove entry";
}

QString CompareWithSaved()
{
    return "Compare with the saved file";
}

QString SavedFile(const std::string& file)
{
    // Starts in lower case because it serves as the name inside other texts, as in "Compared with
    // the saved ...".
    return "the saved " + File(file);
}

QString CompareAnswer()
{
    return "Compare";
}

QString NextDifference()
{
    return "Next difference";
}

QString PreviousDifference()
{
    return "Previous difference";
}

QString CompareAgain()
{
    return "Compare again";
}

QString EndComparison()
{
    return "End comparison";
}

QString OnlyDifferences()
{
    return "Only differences";
}

QString Compared(const QString& name, int differ, int onlyHere, int onlyThere, int indented)
{
    QString text = QString("Compared with %1: %2 differ, %3 only here, %4 only there")
                       .arg(name)
                       .arg(differ)
                       .arg(onlyHere)
                       .arg(onlyThere);
    // The three counts above are shown even at zero, the indented lines only when some were left
    // out.
    if (indented > 0)
        text += QString(", %1 indented left out").arg(indented);
    return text;
}

QString ComparedTip(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ComparisonEnded(const QString& name, CompareEnd end)
{
    const QString ended = "Comparison with " + name + " ended";
    switch (end) {
    case CompareEnd::OtherSheet:
        return ended + ": another table is shown";
    case CompareEnd::Loaded:
        return ended + ": the table was loaded again";
    case CompareEnd::ByHand:
        // Ended by hand, the text stops at "ended" and gives no reason.
        break;
    }
    return ended;
}

QString ThereValue(const QString& name, const QString& value)
{
    return "In " + name + ": " + (value.isEmpty() ? QString("(no value)") : value);
}

QString ThereFields(const QString& name, const QString& fields)
{
    return "After the last column in " + name + ": " + (fields.isEmpty() ? QString("(nothing)") : fields);
}

QString OnlyHere(const QString& name)
{
    return "Not in " + name;
}

QString OnlyThere(const QString& name)
{
    return "Only in " + name + "; not editable";
}

QString DiffersIn(const QString& name, const QStringList& captions)
{
    return "Other in " + name + ": " + captions.join(", ");
}

QString MergedValue(ValueChange change, const QString& here, const QString& there, const QString& thereValue,
                    const QString& base, const QString& baseValue)
{
    // Stands in for an empty value, which would otherwise leave a gap after the colon or between
    // two names.
    const auto shown = [](const QString& value) { return value.isEmpty() ? QString("(no value)") : value; };
    switch (change) {
    // Only the other file moved away from the base, so one value is shown for both here and the
    // base, and baseValue is not used. With 5 in the base and here and 7 there: "Changed in B: 7;
    // here and in A: 5". The caller must have classed the change rightly, since nothing here
    // compares the values.
    case ValueChange::ChangedThere:
        return QString("Changed in %1: %2; here and in %3: %4").arg(there, shown(thereValue), base, shown(here));
    // The mirror case: the other file still agrees with the base, so baseValue stands for both and
    // thereValue is not used.
    case ValueChange::ChangedHere:
        return QString("Changed here: %1; in %2 and in %3: %4").arg(shown(here), there, base, shown(baseValue));
    case ValueChange::Conflict:
        return QString("Changed on both sides: here %1, in %2 %3, in %4 %5")
            .arg(shown(here), there, shown(thereValue), base, shown(baseValue));
    case ValueChange::Same:
    // No text when both sides hold the same, whether neither changed or both changed alike.
    case ValueChange::ChangedAlike:
        break;
    }
    return {};
}

QString MergedEntry(EntryChange change, const QString& there, const QString& base)
{
    switch (change) {
    case EntryChange::AddedHere:
        return QString("Added here: neither in %1 nor in %2").arg(there, base);
    case EntryChange::RemovedThere:
        return QString("Removed in %1: it is in %2").arg(there, base);
    case EntryChange::AddedBoth:
        return QString("Added here and in %1: not in %2").arg(there, base);
    // Other changes give an empty text. Rows found only in the other file are worded by
    // MergedThere.
    default:
        return {};
    }
}

QString MergedThere(bool added, const QString& there, const QString& base)
{
    return added ? QString("Only in %1, added since %2; not editable").arg(there, base)
                 : QString("Only in %1: removed here since %2; not editable").arg(there, base);
}

QString Merged(const QString& there, const QString& base, int changedThere, int changedHere, int conflicts, int onlyHere,
               int onlyThere)
{
    // Each arg call fills the lowest marker left, so the calls must keep the order of the markers.
    // The five counts are all int, so a pair swapped here or at a call compiles and shows wrong
    // numbers.
    return QString("Merging %1 over %2: %3 changed there, %4 here, %5 in conflict; %6 only here, %7 only there")
        .arg(there, base)
        .arg(changedThere)
        .arg(changedHere)
        .arg(conflicts)
        .arg(onlyHere)
        .arg(onlyThere);
}

QString MergedTip(const QString& therePath, const QString& basePath)
{
    return QDir::toNativeSeparators(therePath) + "\nbase: " + QDir::toNativeSeparators(basePath);
}

QString BaseCommand()
{
    return "Base\u2026";
}

QString BaseTitle()
{
    return "Base";
}

QString EndBase()
{
    return "End base";
}

QString TakeTheirChanges()
{
    return "Take their changes";
}

QString TheirChangesTaken(int changed, int added, int removed, int conflicts, int kept)
{
    // Only exactly one takes the singular: 1 gives "1 entry", 0 gives "0 entries".
    const auto count = [](int n, const char* one, const char* more) {
        return QString("%1 %2").arg(n).arg(n == 1 ? one : more);
    };
    // The parts for conflicts and kept entries are added only when above zero, and the stop comes
    // last. For 3, 1, 0, 2 and 0 the result is "Took their changes: 3 entries changed, 1 added, 0
    // removed; 2 values in conflict left as they are (Alt+Down goes to them)."
    QString text = QString("Took their changes: %1 changed, %2 added, %3 removed")
                       .arg(count(changed, "entry", "entries"))
                       .arg(added)
                       .arg(removed);
    if (conflicts > 0)
        text += QString("; %1 in conflict left as they are (Alt+Down goes to them)")
                    .arg(count(conflicts, "value", "values"));
    if (kept > 0)
        text += QString("; %1 changed on one side and removed on the other left as they are")
                    .arg(count(kept, "entry", "entries"));
    return text + ".";
}

QString DifferingInColumn(const QString& name, int entries)
{
    // The name goes in last, so that a percent sign in it is left as it is.
    return QString("%1 %2 other in %3").arg(entries).arg(entries == 1 ? "entry is" : "entries are").arg(name);
}

QString ThereNotEdited(const QString& name)
{
    return "The rows after the table's are only in " + name + ", which is not edited, so nothing was pasted.";
}

QString UnlistedLines(const Unlisted& unlisted)
{
    const QString lines = unlisted.first == unlisted.last
                              ? QString("Line %1 is not an entry").arg(unlisted.first + 1)
                              : QString("Lines %1 to %2 are not entries").arg(unlisted.first + 1).arg(unlisted.last + 1);
    // Any kind but Comment is called empty, so another kind of line that came to end the entries
    // would need its own word here.
    const char* kind = unlisted.endKind == LineKind::Comment ? "comment" : "empty";
    return lines + QString(": the entries end at the %1 line %2").arg(kind).arg(unlisted.end + 1);
}

QString TextViewName(const char* tab)
{
    return QString::fromLatin1(tab) + " table text";
}

QString EntryListName(const char* tab)
{
    return QString::fromLatin1(tab) + " entries";
}

QString GridName(const char* tab)
{
    return QString::fromLatin1(tab) + " grid";
}

QString FieldTip(int field)
{
    // Shown as given, without the one added to line numbers: fields already count from 1, which is
    // the entry's name in NameTip.
    return QString("field %1").arg(field);
}

} // namespace Messages
