// A save killed at any step: what it leaves beside the table and in the
// copy folder, what the next start offers, and that the next save that
// works leaves nothing behind.

#include "core/storage/copies.h"
#include "faulttables.h"
#include "tests/support/childprocess.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// How the save goes, and whether the file system makes unnamed files.
enum class Way { Exchange, ExchangeNamed, Rename, InPlace, InPlaceNamed };

// What the table holds after the kill: its old bytes, the new ones, the
// old ones and the room a grow added (zero bytes), or part of each.
enum class Table { Old, New, Grown, Mixed };
// A file of Plovik's beside the table (".handling.cfg.plovik-…"): none,
// one with part of the new text, the whole new text, or the table's old
// file, which the exchange put there.
enum class Beside { Nothing, Partial, NewText, OldText };
// In the copy folder: nothing, a copy cut short under its temporary name
// (".bak.part"), a complete copy and its record, or the record alone.
enum class Cache { Nothing, Part, Copy, Record };

struct KillCase {
    const char* what;
    Way way;
    SaveStep step; // killed there, or
    int write;     // halfway through this write of the disk (in place the first is the copy's)
    Table table;
    Beside beside;
    Cache cache;
    bool offered; // the next start offers the copy
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.what;
}

#ifndef _WIN32

// More than one piece, so that a save in place has a moment between two.
const std::string& Before()
{
    static const std::string text = Entries(80'000, "1.0");
    return text;
}
const std::string& After()
{
    static const std::string text = Entries(100'000, "2.0");
    return text;
}

bool InPlace(Way way)
{
    return way == Way::InPlace || way == Way::InPlaceNamed;
}

// A disk that kills its process at a step, or halfway through a write.
struct Killing : FailingDisk {
    int kill = 0; // the write
    int writes = 0;
    bool Write(QFileDevice& file, const char* data, qint64 size) override
    {
        if (++writes == kill) {
            Disk::Write(file, data, size / 2);
            _exit(7);
        }
        return FailingDisk::Write(file, data, size);
    }
};

void Configure(FailingDisk& disk, Way way)
{
    disk.unnamed = way != Way::ExchangeNamed && way != Way::InPlaceNamed;
    disk.exchangeError = way == Way::Rename ? EINVAL : 0;
}

QStringList OwnFiles(const TempFolder& dir)
{
    return QDir(dir.Path()).entryList({".handling.cfg.plovik-*"}, QDir::Files | QDir::Hidden);
}

std::string Holds(const TempFolder& dir, Table table)
{
    switch (table) {
    case Table::Old:
        return Before();
    case Table::New:
        return After();
    case Table::Grown:
        return Before() + std::string(After().size() - Before().size(), '\0');
    case Table::Mixed:
        break;
    }
    return dir.Read("handling.cfg");
}

#endif

class Killed : public testing::TestWithParam<KillCase> {};

TEST_P(Killed, LeavesWhatTheNextStartAndSaveClearUp)
{
    SKIP_WITHOUT(Needs::Fork);
#ifndef _WIN32
    const KillCase& c = GetParam();
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling.cfg", Before());
    if (InPlace(c.way))
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    const int code = InChild([&] {
        Killing disk;
        Configure(disk, c.way);
        disk.kill = c.write;
        disk.at = [&](SaveStep step) {
            if (c.write == 0 && step == c.step)
                _exit(7);
        };
        SaveSheet(LineList(After()), file, Options(cache.Path(), &disk));
        return 1;
    });
    ASSERT_EQ(code, 7) << "the save never came to that moment";

    // What the kill left.
    const std::string now = dir.Read("handling.cfg");
    if (c.table == Table::Mixed) {
        EXPECT_TRUE(now != Before() && now != After()) << "not mixed";
    } else {
        EXPECT_TRUE(now == Holds(dir, c.table)) << "the table holds another text";
    }
    const QStringList own = OwnFiles(dir);
    if (c.beside == Beside::Nothing) {
        EXPECT_TRUE(own.isEmpty()) << own.join(", ").toStdString();
    } else {
        ASSERT_EQ(own.size(), 1);
        const std::string left = dir.Read(own[0].toStdString());
        if (c.beside == Beside::Partial) {
            EXPECT_TRUE(left.size() < After().size() && After().compare(0, left.size(), left) == 0);
        } else {
            EXPECT_TRUE(left == (c.beside == Beside::NewText ? After() : Before()));
        }
    }
    const QStringList cached = QDir(cache.Path()).entryList(QDir::Files | QDir::Hidden);
    const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    switch (c.cache) {
    case Cache::Nothing:
        EXPECT_TRUE(cached.isEmpty()) << cached.join(", ").toStdString();
        break;
    case Cache::Part:
        ASSERT_EQ(cached.size(), 1);
        EXPECT_TRUE(cached[0].endsWith(".1.bak.part")) << cached[0].toStdString();
        EXPECT_TRUE(copies.isEmpty());
        break;
    case Cache::Copy:
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(cached.size(), 2); // and its record
        EXPECT_TRUE(BytesOf(copies[0]).toStdString() == Before());
        break;
    case Cache::Record:
        ASSERT_EQ(cached.size(), 1);
        EXPECT_TRUE(cached[0].endsWith(".1.bak.meant")) << cached[0].toStdString();
        break;
    }

    // The next start: the copy is offered while it may hold what was lost,
    // and goes unasked otherwise.
    file = Load(dir, "handling.cfg", text);
    const std::optional<QString> offered = CopyToOffer(cache.Path(), file.path, file.size, file.hash);
    EXPECT_EQ(offered.has_value(), c.offered);
    if (c.cache == Cache::Copy && !c.offered) {
        EXPECT_TRUE(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")).isEmpty());
    }

    // The next save that works, of the copy offered or of the text loaded,
    // leaves the table alone in its folder and nothing in the cache.
    const std::string saved = offered ? BytesOf(*offered).toStdString() : After();
    FailingDisk next;
    Configure(next, c.way);
    SaveOptions options = Options(cache.Path(), &next);
    if (offered)
        options.offeredCopies = {*offered};
    ASSERT_EQ(SaveSheet(LineList(saved), file, options), SaveResult::Saved);
    EXPECT_TRUE(dir.Read("handling.cfg") == saved);
    EXPECT_TRUE(OwnFiles(dir).isEmpty());
    EXPECT_EQ(QDir(cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Kills, Killed,
    testing::Values(
        // Replacing: the table holds its old bytes or its new ones; a file
        // of Plovik's name is left once the new one has a name.
        KillCase{"after the check", Way::Exchange, SaveStep::Checked, 0, Table::Old, Beside::Nothing, Cache::Nothing, false},
        KillCase{"while the new file is written", Way::Exchange, {}, 1, Table::Old, Beside::Nothing, Cache::Nothing, false},
        KillCase{"once the new file is written", Way::Exchange, SaveStep::Written, 0, Table::Old, Beside::Nothing,
                 Cache::Nothing, false},
        KillCase{"once the new file is named", Way::Exchange, SaveStep::Exchanging, 0, Table::Old, Beside::NewText,
                 Cache::Nothing, false},
        KillCase{"just after the exchange", Way::Exchange, SaveStep::Exchanged, 0, Table::New, Beside::OldText,
                 Cache::Nothing, false},
        KillCase{"once the new table is read back", Way::Exchange, SaveStep::Replaced, 0, Table::New, Beside::OldText,
                 Cache::Nothing, false},
        KillCase{"while the named new file is written",
                 Way::ExchangeNamed,
                 {},
                 1,
                 Table::Old,
                 Beside::Partial,
                 Cache::Nothing,
                 false},
        KillCase{"once the named new file is written", Way::ExchangeNamed, SaveStep::Written, 0, Table::Old, Beside::NewText,
                 Cache::Nothing, false},
        KillCase{"just after the exchange of a named file", Way::ExchangeNamed, SaveStep::Exchanged, 0, Table::New,
                 Beside::OldText, Cache::Nothing, false},
        KillCase{"once named, where there is no exchange", Way::Rename, SaveStep::Exchanging, 0, Table::Old, Beside::NewText,
                 Cache::Nothing, false},
        KillCase{"once looked at for the last time, just before the rename", Way::Rename, SaveStep::Renaming, 0, Table::Old,
                 Beside::NewText, Cache::Nothing, false},
        KillCase{"once renamed over the table", Way::Rename, SaveStep::Replaced, 0, Table::New, Beside::Nothing,
                 Cache::Nothing, false},
        // In place: before the first write the table is whole; after it,
        // its copy is offered until the table holds the whole new text.
        KillCase{"in place, after the check", Way::InPlace, SaveStep::Checked, 0, Table::Old, Beside::Nothing,
                 Cache::Nothing, false},
        KillCase{"while the copy is written", Way::InPlace, {}, 1, Table::Old, Beside::Nothing, Cache::Nothing, false},
        KillCase{"once the copy is written", Way::InPlace, SaveStep::Copied, 0, Table::Old, Beside::Nothing, Cache::Copy,
                 false},
        KillCase{"once the table is grown", Way::InPlace, SaveStep::Grown, 0, Table::Grown, Beside::Nothing, Cache::Copy,
                 true},
        KillCase{"while the first piece is written", Way::InPlace, {}, 2, Table::Mixed, Beside::Nothing, Cache::Copy, true},
        KillCase{"between two pieces", Way::InPlace, SaveStep::Piece, 0, Table::Mixed, Beside::Nothing, Cache::Copy, true},
        KillCase{"once the last piece is written, before the cut to length", Way::InPlace, SaveStep::LastWritten, 0,
                 Table::New, Beside::Nothing, Cache::Copy, false},
        KillCase{"once the table holds the new text", Way::InPlace, SaveStep::Written, 0, Table::New, Beside::Nothing,
                 Cache::Copy, false},
        KillCase{"once the copy is removed, before its record", Way::InPlace, SaveStep::CopyRemoved, 0, Table::New,
                 Beside::Nothing, Cache::Record, false},
        KillCase{"while the copy is written under a name",
                 Way::InPlaceNamed,
                 {},
                 1,
                 Table::Old,
                 Beside::Nothing,
                 Cache::Part,
                 false},
        KillCase{"once the copy written under a name is named", Way::InPlaceNamed, SaveStep::Copied, 0, Table::Old,
                 Beside::Nothing, Cache::Copy, false},
        KillCase{"between two pieces, its copy written under a name", Way::InPlaceNamed, SaveStep::Piece, 0, Table::Mixed,
                 Beside::Nothing, Cache::Copy, true},
        KillCase{"once the copy written under a name is removed, before its record", Way::InPlaceNamed,
                 SaveStep::CopyRemoved, 0, Table::New, Beside::Nothing, Cache::Record, false}));

#ifndef _WIN32

// A disk that kills its process at the n-th time it comes to the step.
struct KillAt : FailingDisk {
    KillAt(SaveStep step, int n)
    {
        at = [step, n, seen = 0](SaveStep now) mutable {
            if (now == step && ++seen == n)
                _exit(7);
        };
    }
};

#endif

// Killed between the removal of a copy and of its record, wherever a copy
// goes once nothing was lost: the record may stay, never the copy alone,
// so that the next start offers nothing, and the next save clears it.
TEST(Kills, ACopyRemovedOnceNothingWasLostIsNeverOfferedBack)
{
    SKIP_WITHOUT(Needs::Fork);
#ifndef _WIN32
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "the copy offered, by the save of what the user made of it"
                             : "a finished save's copy, by the next start");
        TempFolder dir;
        TempFolder cache;
        dir.Write("handling.cfg", Before());
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
        LineList text;
        TableFile file = Load(dir, "handling.cfg", text);
        // Killed midway, the copy is offered; killed once all was written, not.
        ASSERT_EQ(InChild([&] {
                      KillAt dying(offered ? SaveStep::Piece : SaveStep::Written, 1);
                      SaveSheet(LineList(After()), file, Options(cache.Path(), &dying));
                      return 1;
                  }),
                  7);
        file = Load(dir, "handling.cfg", text);
        const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
        ASSERT_EQ(copies.size(), 1);
        const std::string mine = Entries(90'000, "3.0"); // the copy's bytes, edited
        ASSERT_EQ(InChild([&] {
                      if (!offered) {
                          KillAt dying(SaveStep::CopyRemoved, 1);
                          CopyToOffer(cache.Path(), file.path, file.size, file.hash, dying);
                          return 1;
                      }
                      // The save's own copy goes first, then the one offered.
                      KillAt dying(SaveStep::CopyRemoved, 2);
                      SaveOptions options = Options(cache.Path(), &dying);
                      options.offeredCopies = copies;
                      SaveSheet(LineList(mine), file, options);
                      return 1;
                  }),
                  7);
        EXPECT_FALSE(QFileInfo::exists(copies[0]));

        file = Load(dir, "handling.cfg", text);
        EXPECT_TRUE(dir.Read("handling.cfg") == (offered ? mine : After()));
        EXPECT_EQ(CopyToOffer(cache.Path(), file.path, file.size, file.hash), std::nullopt);
        // A replacing save makes no copy of its own, and clears the record too.
        ASSERT_TRUE(QFile::remove(dir.PathOf("other.cfg")));
        ASSERT_EQ(SaveSheet(LineList(Before()), file, Options(cache.Path())), SaveResult::Saved);
        EXPECT_EQ(QDir(cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
#endif
}

// handling.cfg a link to handling_v2.cfg, which has a second name, so that
// it is written in place: the copy a killed save left is offered through
// the link, as through the file's own name, and goes with the next save.
TEST(Kills, ACopyOfALinkedTableIsOfferedThroughTheLink)
{
    SKIP_WITHOUT(Needs::Fork);
    SKIP_WITHOUT(Needs::SymbolicLink);
#ifndef _WIN32
    TempFolder dir;
    TempFolder cache;
    dir.Write("handling_v2.cfg", Before());
    MakeHardLink(dir.PathOf("handling_v2.cfg"), dir.PathOf("backup.cfg"));
    ASSERT_TRUE(QFile::link("handling_v2.cfg", dir.PathOf("handling.cfg")));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    ASSERT_EQ(InChild([&] {
                  FailingDisk dying;
                  dying.at = [](SaveStep step) {
                      if (step == SaveStep::Piece)
                          _exit(7);
                  };
                  SaveSheet(LineList(After()), file, Options(cache.Path(), &dying));
                  return 1;
              }),
              7);
    const QStringList copies = CopiesOf(cache.Path(), dir.PathOf("handling_v2.cfg"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(CopiesOf(cache.Path(), dir.PathOf("handling.cfg")), copies);

    file = Load(dir, "handling.cfg", text);
    const std::optional<QString> offered = CopyToOffer(cache.Path(), file.path, file.size, file.hash);
    ASSERT_EQ(offered, copies[0]);
    EXPECT_TRUE(BytesOf(*offered).toStdString() == Before());
    SaveOptions options = Options(cache.Path());
    options.offeredCopies = {*offered};
    ASSERT_EQ(SaveSheet(LineList(Before()), file, options), SaveResult::Saved);
    EXPECT_TRUE(dir.Read("backup.cfg") == Before());
    EXPECT_TRUE(QFileInfo(dir.PathOf("handling.cfg")).isSymLink());
    EXPECT_EQ(QDir(cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
#endif
}

} // namespace
