#include "entrylist.h"

#include "editor/window/messages.h"
#include "entryindex.h"
#include "entrymodel.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

EntryList::EntryList(QPlainTextEdit* memo, QComboBox* combo, const EntryIndex& index)
    : memo_(memo),
      combo_(combo),
      index_(index)
{
    combo_->setModel(index.Model());
    QObject::connect(&index, &EntryIndex::Changed, combo, [this] { Show(); });
    Show();
}

void EntryList::Show()
{
    ShowUnlisted();
    ShowPick();
}

void EntryList::ShowUnlisted()
{
    // The list's tooltip says where the entries end.
    const std::optional<Unlisted>& unlisted = index_.UnlistedLines();
    const QString tip = unlisted ? Messages::UnlistedLines(*unlisted) : QString();
    if (combo_->toolTip() != tip)
        combo_->setToolTip(tip);
}

void EntryList::ShowPick()
{
    // The list moves its own index when rows come and go; it must show
    // exactly the pick, or nothing.
    if (combo_->currentIndex() != index_.Picked())
        combo_->setCurrentIndex(index_.Picked());
    // The line the fields show, highlighted as a current line is: nothing
    // is selected, and typing goes where the cursor is. The highlight
    // moves with the line as the text is edited.
    const int line = index_.PickedLine();
    if (line == shownLine_)
        return;
    shownLine_ = line;
    QList<QTextEdit::ExtraSelection> highlight;
    if (line >= 0) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(memo_->document()->findBlockByNumber(line));
        QColor tint = memo_->palette().color(QPalette::Highlight);
        tint.setAlpha(48);
        selection.format.setBackground(tint);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        highlight.append(selection);
    }
    memo_->setExtraSelections(highlight);
}

void EntryList::ScrollToPick()
{
    const int line = index_.PickedLine();
    if (line < 0)
        return;
    // With no wrapping the view scrolls by lines.
    QScrollBar* lines = memo_->verticalScrollBar();
    lines->setValue(line - lines->pageStep() / 2);
    memo_->horizontalScrollBar()->setValue(0);
}
