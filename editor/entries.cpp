#include "entries.h"

#include "codepage.h"
#include "entrymodel.h"
#include "memotext.h"
#include "records.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

std::u16string_view View(const QString& chars)
{
    return {reinterpret_cast<const char16_t*>(chars.utf16()), static_cast<size_t>(chars.size())};
}

} // namespace

EntryList::EntryList(QPlainTextEdit* memo, QComboBox* combo, char commentChar, int nameSkip)
    : memo_(memo),
      combo_(combo),
      model_(new EntryModel(memo->document(), nameSkip, combo)),
      comment_(CharOfByte(static_cast<unsigned char>(commentChar))),
      skip_(nameSkip)
{
    combo_->setModel(model_);
}

LineKind EntryList::KindOf(int line) const
{
    return ::KindOf<char16_t>(View(memo_->document()->findBlockByNumber(line).text()), comment_);
}

QString EntryList::NameOn(int line) const
{
    const QString text = memo_->document()->findBlockByNumber(line).text();
    const std::u16string_view name = FieldOf(View(text), 1, skip_);
    return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

EntryBlock EntryList::Block() const
{
    // The empty block after a final break is no line: a scan of the lines
    // stops where it stands.
    const int lines = MemoText(memo_).Count();
    EntryBlock block = block_;
    block.HeaderCount = std::min(block.HeaderCount, lines);
    block.EntryEnd = std::min(block.EntryEnd, lines);
    return block;
}

void EntryList::Scan()
{
    pickLine_ = -1;
    pickName_.clear();
    Rescan();
    ShowPick();
}

void EntryList::Rescan()
{
    const QTextDocument* doc = memo_->document();
    blocks_ = doc->blockCount();
    // In order, block after block, rather than a search for each.
    QTextBlock at = doc->begin();
    int atLine = 0;
    block_ = ScanKinds(blocks_, [&](int line) {
        if (line != atLine)
            at = doc->findBlockByNumber(line);
        atLine = line + 1;
        const LineKind kind = ::KindOf<char16_t>(View(at.text()), comment_);
        at = at.next();
        return kind;
    });
    model_->Reset(block_.HeaderCount, block_.Entries());
}

void EntryList::Follow(int position, int removed, int added)
{
    const QTextDocument* doc = memo_->document();
    const std::optional<CharChange> change = LinesOfChange(doc, blocks_, position, removed, added);
    if (!change) {
        pickLine_ = -1; // nothing is known of where it went
        Rescan();
        ShowPick();
        return;
    }
    const LineEdit edit = EditOfChange(*change, [&](int i) {
        const QString text = doc->findBlockByNumber(change->line + i).text();
        return std::u16string(View(text));
    });
    const auto keepsName = [&](int line) { return NameOn(line) == pickName_; };
    // An edit of most of the text is read whole: a scan costs no more then.
    if (edit.added > doc->blockCount() / 2) {
        Rescan();
        pickLine_ = FollowPick(pickLine_, edit, block_, keepsName);
        ShowPick();
        return;
    }
    const Followed followed = FollowEdit(block_, blocks_, edit, [&](int line) { return KindOf(line); });
    blocks_ = doc->blockCount();
    block_ = followed.block;
    pickLine_ = FollowPick(pickLine_, edit, block_, keepsName);
    model_->Apply(followed.rows, block_.HeaderCount);
    ShowPick();
}

void EntryList::Pick(int row)
{
    if (row < 0 || row >= block_.Entries()) {
        pickLine_ = -1;
        pickName_.clear();
    } else {
        pickLine_ = block_.HeaderCount + row;
        pickName_ = model_->Name(row);
    }
    ShowPick();
}

int EntryList::Picked() const
{
    return pickLine_ >= 0 ? pickLine_ - block_.HeaderCount : -1;
}

void EntryList::ShowPick()
{
    // The list moves its own index when rows come and go; it must show
    // exactly the pick, or nothing.
    if (combo_->currentIndex() != Picked())
        combo_->setCurrentIndex(Picked());
}
