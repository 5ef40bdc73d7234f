#include "sheetpage.h"

#include "chars.h"
#include "documenttext.h"
#include "editor/window/fonts.h"
#include "editor/window/messages.h"
#include "entrylist.h"
#include "finalbreak.h"
#include "sheetdocument.h"
#include "sheets/pagelayout.h"
#include "unapplied.h"
#include "valuekinds.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextDocument>

#include <algorithm>

namespace {

// A label beside a 21-pixel control whose top is y, centred on it, reaching
// to 3 pixels before the control at x = end. A caption too wide for that
// room is narrowed rather than cut.
QLabel* Caption(QWidget* parent, const char* text, int x, int y, int end)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    const QSize room(end - 3 - x, LabelHeight);
    label->setFont(FittingFont(parent->font(), label->text(), room));
    label->setGeometry(QRect(QPoint(x, y + (FieldHeight - LabelHeight) / 2), room));
    return label;
}

// A text view lays out every block again whenever its width changes, the
// first time included. Settle its size while it is still empty, so that a
// large table is never laid out whole when the page is first shown.
void SettleSize(QPlainTextEdit* memo)
{
    memo->ensurePolished();
    // Qt holds back the resize event of a widget that is not shown yet and marks it as pending.
    // Sending it here and clearing the mark keeps the first show from sending it again, when the
    // text may be large. The memo goes before its viewport, whose size follows from the memo's own
    // resize.
    for (QWidget* widget : {static_cast<QWidget*>(memo), memo->viewport()}) {
        if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        QResizeEvent event(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &event);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

} // namespace

QFrame* SunkenFrame(QWidget* parent, const char* name, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setGeometry(place);
    return frame;
}

SheetPage::SheetPage(SheetDocument& document, const PageLayout& layout, QWidget* parent)
    : QWidget(parent),
      document_(document),
      sheet_(document.SheetSettings()),
      layout_(layout)
{
    setObjectName(sheet_.page);
    BuildView();
    SunkenFrame(this, "", {8, 176, 657, layout.plan.frameHeight});
    BuildList();
    BuildFields();
}

// Defined here, where EntryList is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
SheetPage::~SheetPage() = default;

void SheetPage::BuildView()
{
    memo_ = new QPlainTextEdit(this);
    memo_->setFont(LayoutFont({"Fixedsys", "Courier New", "Liberation Mono"}, 11, QFontDatabase::FixedFont));
    // The view shows the document's text, and its undo; a document set
    // after the font keeps the application's, so it takes the view's.
    memo_->setDocument(document_.Text());
    document_.Text()->setDefaultFont(memo_->font());
    memo_->setObjectName(sheet_.memo);
    memo_->setGeometry(0, 0, 673, 161);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the entry list; a tab still gets in by pasting.
    memo_->setTabChangesFocus(true);
    memo_->setAccessibleName(Messages::TextViewName(sheet_.tab));
    SettleSize(memo_);
    // A whole text filled in is read from its start.
    connect(&document_, &SheetDocument::Filled, memo_, [this] { memo_->moveCursor(QTextCursor::Start); });
}

void SheetPage::BuildList()
{
    const PagePlan& plan = layout_.plan;
    QLabel* caption = Caption(this, sheet_.comboCaption, plan.captionX, plan.captionY, plan.comboX);
    combo_ = new QComboBox(this);
    caption->setBuddy(combo_);
    combo_->setObjectName(sheet_.combo);
    combo_->setEditable(false);
    // A table may hold a million entries: never measure them all.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* list = qobject_cast<QListView*>(combo_->view()))
        list->setUniformItemSizes(true);
    combo_->setGeometry(plan.comboX, plan.comboY, plan.comboWidth, FieldHeight);
    combo_->setAccessibleName(Messages::EntryListName(sheet_.tab));
    entries_ = std::make_unique<EntryList>(memo_, combo_, document_.Index());
}

void SheetPage::BuildFields()
{
    const PagePlan& plan = layout_.plan;
    for (size_t i = 0; i < sheet_.columns.size(); ++i) {
        const Column& column = sheet_.columns[i];
        const FieldPlace& place = layout_.places[i];
        const int y = plan.rowY + RowStep * (place.row - 1);
        const int fieldX = plan.fieldX[place.col - 1];
        const int labelX = place.labelX ? place.labelX : plan.labelX[place.col - 1];
        QLabel* label = Caption(this, column.caption, labelX, y, fieldX);
        auto* field = new QLineEdit(this);
        field->setObjectName(column.control);
        field->setGeometry(fieldX, y, place.width, FieldHeight);
        // A screen reader says "Mass", and the number is the one the
        // tables' own comment lines count by. Fields of one caption are
        // told apart by their field numbers, as the grid's headers are.
        label->setBuddy(field);
        field->setAccessibleName(QString::fromStdString(DistinctCaption(sheet_.columns, i)));
        field->setToolTip(Messages::FieldTip(column.field));
        connect(field, &QLineEdit::textChanged, this, [this, field, i] {
            ShowMark(field);
            ShowKind(i);
        });
        DropFinalBreaks(field);
        fields_.push_back(field);
    }
    // A column's kind may change with an edit, and with a load; a field's
    // own text is marked as it changes.
    connect(&document_.Kinds(), &ValueKinds::Changed, this, [this](bool kinds) {
        for (size_t i = 0; kinds && i < fields_.size(); ++i)
            ShowKind(i);
    });
}

void SheetPage::ShowKind(size_t i)
{
    // Marked, and nothing refused: Modify writes what was typed.
    QLineEdit* field = fields_[i];
    const Column& column = sheet_.columns[i];
    const ValueKinds& kinds = document_.Kinds();
    const int c = static_cast<int>(i);
    const QString text = field->text();
    const QString why = kinds.Unlike(c, View(text))
                            ? Messages::UnlikeTip(QString::fromStdString(DistinctCaption(sheet_.columns, i)),
                                                  kinds.Column(c).Kind(), column.code, text)
                            : QString();
    MarkUnlike(field, why, Messages::FieldTip(column.field));
}

QString SheetPage::TabTip() const
{
    return Messages::TableTip(document_.Where(), document_.FileName(), document_.ProgramDir());
}

std::vector<QWidget*> SheetPage::FocusOrder() const
{
    std::vector<QWidget*> order{memo_, combo_};
    // Fields are found by the object names BuildFields gave them, so each name in the layout's
    // focus list must be the control name of a column; another name would put a null pointer into
    // the order.
    for (const char* name : layout_.focus)
        order.push_back(findChild<QLineEdit*>(name));
    return order;
}

void SheetPage::ShowLine(const QString& line)
{
    for (size_t i = 0; i < fields_.size(); ++i)
        Fill(fields_[i], FieldOfLine(line, sheet_.columns[i].field, 0));
}

QString SheetPage::LineOf(int entry) const
{
    // The line's own characters: a field may show one that no byte stands
    // for, and only the commands that write refuse it.
    return DocumentText(document_.Text()).Line(document_.Block().HeaderCount + entry);
}

void SheetPage::ShowEntry(int entry)
{
    ShowLine(LineOf(entry));
}

void SheetPage::RefreshEntry(int entry)
{
    const QString line = LineOf(entry);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!::Unapplied(fields_[i]))
            Fill(fields_[i], FieldOfLine(line, sheet_.columns[i].field, 0));
    }
}

std::vector<std::u16string> SheetPage::Values() const
{
    std::vector<std::u16string> values;
    values.reserve(fields_.size());
    for (const QLineEdit* field : fields_)
        values.emplace_back(View(field->text()));
    return values;
}

void SheetPage::Applied()
{
    // The leading :: is needed: inside the class the plain name means the member, which hides the
    // function for one field.
    for (QLineEdit* field : fields_)
        ::Applied(field);
}

bool SheetPage::Unapplied() const
{
    return std::any_of(fields_.begin(), fields_.end(), ::Unapplied);
}

bool SheetPage::Find(const QString& text, bool backward)
{
    QTextDocument* doc = memo_->document();
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // A search starts past the cursor's selection, in its direction, so asking again moves on from
    // the match selected last. Without the case flag, capitals and small letters match each other.
    QTextCursor found = doc->find(text, memo_->textCursor(), flags);
    if (found.isNull()) {
        // Nothing on this side: search once more from the far end. This pass can come back to the
        // match already selected when it is the only one.
        QTextCursor end(doc);
        end.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        found = doc->find(text, end, flags);
    }
    if (found.isNull())
        return false;
    memo_->setTextCursor(found);
    memo_->setFocus();
    return true;
}
