#include "entryindex.h"

#include "chars.h"
#include "core/text/format/codepage.h"
#include "core/text/format/records.h"
#include "documenttext.h"
#include "entrymodel.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Reads the document's lines in order where it can, either way: the next
// line is one step from the last, where a search walks down the document's
// tree again.
class LineReader {
public:
    explicit LineReader(const QTextDocument* doc) : doc_(doc) {}

    QTextBlock At(int line)
    {
        if (line == at_ + 1 && block_.isValid())
            block_ = block_.next();
        else if (line == at_ - 1 && block_.isValid())
            block_ = block_.previous();
        else if (line != at_ || !block_.isValid())
            block_ = doc_->findBlockByNumber(line);
        at_ = line;
        return block_;
    }

private:
    const QTextDocument* doc_;
    QTextBlock block_;
    int at_ = -2;
};

// A change the document reported, as lines; none when the report does not
// add up with the block count it had before.
std::optional<CharChange> LinesOfChange(const QTextDocument* doc, int blocksBefore, int position, int removed, int added)
{
    // The document ends in a block end that no edit reaches; a report may.
    const int end = std::min(position + added, doc->characterCount() - 1);
    const QTextBlock first = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(end);
    if (!first.isValid() || !last.isValid() || removed < 0 || added < 0)
        return std::nullopt;
    CharChange change;
    change.line = first.blockNumber();
    change.column = position - first.position();
    change.removedChars = removed;
    change.linesAfter = last.blockNumber() - change.line + 1;
    change.linesBefore = change.linesAfter - (doc->blockCount() - blocksBefore);
    change.endColumn = end - last.position();
    if (change.linesBefore < 1 || change.line + change.linesBefore > blocksBefore
        || change.removedChars < change.linesBefore - 1)
        return std::nullopt;
    return change;
}

} // namespace

EntryIndex::EntryIndex(const QTextDocument* doc, char commentChar, int nameSkip, QObject* parent)
    : QObject(parent),
      doc_(doc),
      model_(new EntryModel(doc, nameSkip, this)),
      comment_(CharOfByte(static_cast<unsigned char>(commentChar))),
      skip_(nameSkip)
{
}

QString EntryIndex::NameOn(int line) const
{
    return FieldOfLine(doc_->findBlockByNumber(line).text(), 1, skip_);
}

EntryBlock EntryIndex::Block() const
{
    // The empty block after a final break is no line: a scan of the lines
    // stops where it stands.
    const int lines = LineCount(*doc_);
    EntryBlock block = block_;
    block.HeaderCount = std::min(block.HeaderCount, lines);
    block.EntryEnd = std::min(block.EntryEnd, lines);
    return block;
}

void EntryIndex::OwnLines()
{
    origins_.Reset(doc_->blockCount());
}

void EntryIndex::Scan()
{
    OwnLines();
    pickLine_ = -1;
    pickName_.clear();
    Rescan();
    emit Changed();
}

void EntryIndex::Rescan()
{
    const QTextDocument* doc = doc_;
    blocks_ = doc->blockCount();
    LineReader lines(doc);
    const auto kindOf = [&](int line) { return KindOf<char16_t>(line, View(lines.At(line).text()), comment_); };
    block_ = ScanKinds(blocks_, kindOf);
    tail_ = block_.EntryEnd + 1;
    model_->Reset(block_.HeaderCount, block_.Entries());
    unlisted_ = UnlistedRecords(blocks_, block_, kindOf);
}

void EntryIndex::Follow(int position, int removed, int added)
{
    const QTextDocument* doc = doc_;
    const std::optional<CharChange> change = LinesOfChange(doc, blocks_, position, removed, added);
    if (!change) {
        pickLine_ = -1; // nothing is known of where it went
        origins_.Forget(doc->blockCount());
        Rescan();
        emit Changed();
        return;
    }
    LineReader lines(doc);
    const LineEdit edit = EditOfChange(*change, [&](int i) {
        const QString text = lines.At(change->line + i).text();
        return std::u16string(View(text));
    });
    origins_.Follow(edit);
    const auto keepsName = [&](int line) { return NameOn(line) == pickName_; };
    // An edit of most of the lines is read whole: a scan costs no more
    // then. Not one that changed lines in place, as an edit of many lines
    // at once does, whose rows and pick stay.
    if (edit.Shift() != 0 && edit.added > doc->blockCount() / 2) {
        Rescan();
        pickLine_ = FollowPick(pickLine_, edit, block_, keepsName);
        emit Changed();
        return;
    }
    const auto kindOf = [&](int line) { return KindOf<char16_t>(line, View(lines.At(line).text()), comment_); };
    const Followed followed = FollowEdit(block_, tail_, blocks_, edit, kindOf);
    unlisted_ = FollowUnlisted(unlisted_, block_, blocks_, edit, followed.block, kindOf);
    blocks_ = doc->blockCount();
    block_ = followed.block;
    tail_ = followed.tail;
    pickLine_ = FollowPick(pickLine_, edit, block_, keepsName);
    model_->Apply(followed.rows, block_.HeaderCount);
    emit Changed();
}

void EntryIndex::Pick(int row)
{
    if (row < 0 || row >= block_.Entries()) {
        pickLine_ = -1;
        pickName_.clear();
    } else {
        pickLine_ = block_.HeaderCount + row;
        pickName_ = model_->Name(row);
    }
    emit Changed();
}

int EntryIndex::Picked() const
{
    return pickLine_ >= 0 ? pickLine_ - block_.HeaderCount : -1;
}
