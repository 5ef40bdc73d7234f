#pragma once

#include "sheets/catalogue.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class EntryList;
struct PageLayout;
class SheetDocument;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

// A sunken frame in a fixed place, as the window's bevels are.
QFrame* SunkenFrame(QWidget* parent, const char* name, const QRect& place);

// One sheet's page, built from its row of the catalogue: the text view
// showing the document's text, the entry list showing its entries, and the
// captioned value fields in the window's fixed places. The document
// outlives the page.
class SheetPage : public QWidget {
    Q_OBJECT

public:
    // The parent gives the captions their font: the one they are fitted to.
    SheetPage(SheetDocument& document, const PageLayout& layout, QWidget* parent);
    ~SheetPage() override;

    const Sheet& SheetSettings() const { return sheet_; }
    SheetDocument& Document() const { return document_; }
    QPlainTextEdit* Memo() const { return memo_; }
    QComboBox* Combo() const { return combo_; }
    EntryList& Entries() const { return *entries_; }
    // In column order: position i shows field i + 2.
    const std::vector<QLineEdit*>& Fields() const { return fields_; }
    // What its tab tells: where its table is.
    QString TabTip() const;
    // The text view, the entry list and the value fields, in keyboard order.
    std::vector<QWidget*> FocusOrder() const;

    // Fills the value fields with the values of the line, as its
    // characters are.
    void ShowLine(const QString& line);
    // ... of the entry's line in the document.
    void ShowEntry(int entry);
    // After the entry's line changed elsewhere: the fields show it, but for
    // values typed there and not yet applied, which stay as typed and marked.
    void RefreshEntry(int entry);
    // The value fields' texts in column order.
    std::vector<std::u16string> Values() const;
    // The values typed are in the table now.
    void Applied();
    // A value field holds a value typed and not applied.
    bool Unapplied() const;

    // Selects the next match of the text in the view from its cursor on, or
    // the one before, round past the ends; false when there is none.
    bool Find(const QString& text, bool backward);

private:
    void BuildView();
    void BuildList();
    void BuildFields();
    // The field of value column i marked where its text is unlike the column.
    void ShowKind(size_t i);
    QString LineOf(int entry) const;

    SheetDocument& document_;
    const Sheet& sheet_;
    const PageLayout& layout_;
    QPlainTextEdit* memo_ = nullptr;
    QComboBox* combo_ = nullptr;
    std::unique_ptr<EntryList> entries_;
    std::vector<QLineEdit*> fields_;
};
