#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ChangeMarks;
class EntryIndex;
class EntryModel;
class MergeMarks;
class SheetDocument;
class QTextDocument;
class TableComparison;
class ValueKinds;
struct Sheet;

// A document's table as a grid, in the file's order: one row an entry, the
// name and then one column a value. Nothing is copied: a cell reads its
// line from the document's text when it is shown, and the rows come and go
// as its entry model's do. The grid's order is GridProxy's, over this.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(SheetDocument& document, QObject* parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether a cell differs from its line as the table held it when it
    // was last loaded or saved; the delegate tints it from the palette.
    static constexpr int ChangedRole = Qt::UserRole + 1;
    // Whether a cell differs from the table compared with; a name is
    // marked when its entry is not there, or what follows the last column
    // differs. Its tooltip says what is there.
    static constexpr int DiffersRole = Qt::UserRole + 2;
    // Whether a row is an entry of the table compared with that none here
    // matches: shown after the table's, never edited.
    static constexpr int ThereRole = Qt::UserRole + 3;
    // Whether a value is unlike the others of its column (see ValueKinds),
    // or a name's line has fewer values than the sheet has columns.
    static constexpr int UnlikeRole = Qt::UserRole + 4;
    // With a base: how a cell's value changed (ValueChange, as an int);
    // DiffersRole is then a change there only, here only or both ways.
    static constexpr int MergeRole = Qt::UserRole + 5;

    // The value column a grid column shows (its index among the sheet's
    // columns), or -1 for the name.
    static int ValueColumn(int column) { return column - 1; }

    // The cell of an entry as the grid shows it.
    QString Cell(int entry, int column) const;
    // The column's cell of every entry, a line after the other.
    void ReadColumn(int column, const std::function<void(const QString&)>& cell) const;
    // Whether the entry's name starts with the text, case ignored.
    bool NameStarts(int entry, const QString& start) const;
    // The first entry from `from` on, round past the end, whose name starts
    // with the text; -1 when none does.
    int FindName(const QString& start, int from) const;
    // Whether the entry's name or one of its values, as the grid shows
    // them, holds the text, case ignored.
    bool Holds(int entry, const QString& text) const;
    // The entries, in the file's order, that hold the text.
    std::vector<int> Holding(const QString& text) const;

    // The table was saved or loaded again: every mark is looked at anew.
    void MarksChanged();

    // What each value column holds, and the marks read from it.
    const ValueKinds& Kinds() const { return kinds_; }

    // The document's comparison with another table, while one is open,
    // and the merge three ways while a base is open too.
    const TableComparison* Comparison() const;
    const MergeMarks* Merge() const;
    const TableComparison* Base() const;
    // Whether the entry is other than its match: none without a comparison.
    bool Differs(int entry) const;
    // How many entries differ in the grid's column; for the names, how
    // many are in one table only, or differ past the last column.
    int Differing(int section) const;
    // A cell of an entry of the other table, as the grid would show it.
    QString ThereCell(int other, int column) const;
    bool ThereHolds(int other, const QString& text) const;
    // The entry's line, as characters.
    QString LineOf(int entry) const;

signals:
    // A comparison began or ended.
    void ComparisonChanged();
    // An edit made these entries there only there, or no longer; the rows
    // here have not followed it yet.
    void ThereChanged(const std::vector<int>& onlyThere, const std::vector<int>& matchedAgain);
    // What the comparison counts may have changed.
    void CountsChanged();
    // The values unlike their columns, or the lines short of values, may
    // be others now.
    void ProblemsChanged();

private:
    void MirrorRows();
    void FollowComparison();
    QString CellOf(const QString& line, int column) const;
    bool LineHolds(const QString& line, const QString& text) const;
    bool Marked(int entry, int column) const;
    QString ChangedTip(int entry, int column) const;
    bool Unlike(int entry, int column) const;
    // Why a cell is unlike its column, or its line short; empty otherwise.
    QString UnlikeTip(int entry, int column) const;
    // Every mark's text, the first as a screen reader hears it (`spoken`).
    QStringList Tips(int entry, int column, bool spoken) const;
    // What the other table holds there, when the cell differs; empty otherwise.
    const QString& DiffTip(int entry, int column) const;
    // The entry's differing cells by grid column, with their tooltips.
    const std::vector<QString>& DiffTips(int entry) const;
    // The same three ways, with the changes of each cell.
    void MergeTips(int entry) const;
    void Forget() const;

    SheetDocument& document_;
    const Sheet& sheet_;
    const EntryIndex& index_;
    EntryModel* entries_;
    const QTextDocument* doc_;
    ChangeMarks& marks_;
    const ValueKinds& kinds_;
    std::vector<int> fields_;                                   // field numbers by grid column; 1 is the name
    mutable std::unordered_map<int, std::vector<bool>> marked_; // by line, until the text changes
    bool resetting_ = false;                                    // between the entry model's two signals of a reset
    mutable int cachedEntry_ = -1;
    mutable QString cachedLine_;
    mutable int diffEntry_ = -1;
    mutable std::vector<QString> diffTips_; // by grid column; empty where the cell is the same
    mutable std::vector<int> merged_;       // by grid column, with a base: its ValueChange
};
