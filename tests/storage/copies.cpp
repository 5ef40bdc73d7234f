// The copy of a table's old bytes that a save in place keeps: as private as
// the table, complete under its final name, in a folder of the user's own,
// and offered back only while it may hold what was lost.

#include "core/storage/copies.h"
#include "core/storage/filelock.h"
#include "faulttables.h"
#include "tests/support/childprocess.h"
#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A table of two names, so that it is written in place, and what the save
// left in the copy folders.
struct TwoNames {
    TempFolder dir;
    TempFolder cache;
    LineList text;
    TableFile file;

    explicit TwoNames(unsigned mode = 0644)
    {
        dir.Write("handling.cfg", Old);
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("other.cfg"));
        SetMode(mode);
        file = Load(dir, "handling.cfg", text);
    }
    void SetMode([[maybe_unused]] unsigned mode) const
    {
#ifndef _WIN32
        chmod(QFile::encodeName(dir.PathOf("handling.cfg")).constData(), mode);
#endif
    }
    QStringList Copies() const
    {
        return CopiesOf(cache.Path(), dir.PathOf("handling.cfg"));
    }
    // A save that fails for good midway: the table is damaged, the copy kept.
    void Damage(const QString& folder, const std::string& newText = Longer)
    {
        FailingDisk full; // the copy fits, and half the new text
        full.failAfter = file.size + 500;
        full.failures = -1;
        ErrorOf([&] { SaveSheet(LineList(newText), file, Options(folder, &full, [] { return true; })); });
    }
};

#ifndef _WIN32
unsigned ModeOf(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}
#endif

struct ModeCase {
    unsigned table;
    unsigned copy;
};

class CopyMode : public testing::TestWithParam<ModeCase> {};

// Looked at while the save runs: the copy, its record and nothing else, in
// a folder made 0700, the copy no more open than the table.
TEST_P(CopyMode, IsTheTablesAndTheFolderIsPrivate)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0 && (GetParam().table & 0200) == 0)
        GTEST_SKIP() << "only root may write a table of this mode";
    TwoNames t(GetParam().table);
    const QString folder = QDir(t.cache.Path()).filePath("new/Plovik");
    FailingDisk disk;
    QStringList seen;
    disk.at = [&](SaveStep step) {
        if (step != SaveStep::Written)
            return;
        seen = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(seen.size(), 2);
        EXPECT_TRUE(seen[0].endsWith(".1.bak")) << seen[0].toStdString();
        EXPECT_TRUE(seen[1].endsWith(".1.bak.meant")) << seen[1].toStdString();
        EXPECT_EQ(ModeOf(QDir(folder).filePath(seen[0])), GetParam().copy);
    };
    ASSERT_EQ(SaveSheet(LineList(Shorter), t.file, Options(folder, &disk)), SaveResult::Saved);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(QDir(t.cache.Path()).filePath("new")), 0700u);
    EXPECT_TRUE(QDir(folder).isEmpty()) << "the copy outlived its save";
    EXPECT_EQ(ModeOf(t.dir.PathOf("handling.cfg")), GetParam().table);
#endif
}

INSTANTIATE_TEST_SUITE_P(Copies, CopyMode,
                         testing::Values(ModeCase{0644, 0600}, ModeCase{0640, 0600}, ModeCase{0604, 0600},
                                         ModeCase{0444, 0400}, ModeCase{0400, 0400}));

TEST(Copies, AnOlderCopyFolderIsMadePrivate)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    TwoNames t;
    ASSERT_EQ(chmod(QFile::encodeName(t.cache.Path()).constData(), 0755), 0);
    ASSERT_EQ(SaveSheet(LineList(Shorter), t.file, Options(t.cache.Path())), SaveResult::Saved);
    EXPECT_EQ(ModeOf(t.cache.Path()), 0700u);
#endif
}

// The cache folder cannot be used: the copy goes to a folder of the user's
// own in $TMPDIR, and is named there when the save fails.
struct Elsewhere {
    TempFolder tmp;
    QByteArray saved = qgetenv("TMPDIR");
    Elsewhere() { qputenv("TMPDIR", QFile::encodeName(tmp.Path())); }
    ~Elsewhere() { saved.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved); }
#ifndef _WIN32
    QString Folder() const
    {
        return QDir(tmp.Path()).filePath("plovik-" + QString::number(geteuid()));
    }
#endif
};

struct UnusableCase {
    const char* what;
    void (*make)(const TempFolder& base, const QString& cache);
    bool root; // only root can make it
};

void PrintTo(const UnusableCase& c, std::ostream* os)
{
    *os << c.what;
}

void PlantLink(const TempFolder& base, const QString& cache)
{
    ASSERT_TRUE(QDir(base.Path()).mkdir("target"));
    ASSERT_TRUE(QFile::link(base.PathOf("target"), cache));
}

void OfAnotherUser([[maybe_unused]] const TempFolder& base, [[maybe_unused]] const QString& cache)
{
#ifndef _WIN32
    ASSERT_TRUE(QDir().mkdir(cache));
    Own(cache, Nobody, 0777);
#endif
}

void FileInTheWay(const TempFolder& base, const QString&)
{
    base.Write("Plovik", "not a folder");
}

class UnusableCacheFolder : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableCacheFolder, IsPassedOverForOneOfTheUsersOwn)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (GetParam().root && geteuid() != 0)
        GTEST_SKIP() << "only root makes folders of other owners";
    TwoNames t;
    Elsewhere elsewhere;
    const QString cache = QDir(t.cache.Path()).filePath("Plovik");
    GetParam().make(t.cache, cache);
    t.Damage(cache);
    const QStringList copies = t.Copies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(QFileInfo(copies[0]).absolutePath(), elsewhere.Folder());
    EXPECT_EQ(ModeOf(elsewhere.Folder()), 0700u);
    EXPECT_EQ(QDir(t.cache.PathOf("target")).entryList(QDir::Files | QDir::Hidden), QStringList{})
        << "written through the link";
#endif
}

INSTANTIATE_TEST_SUITE_P(Copies, UnusableCacheFolder,
                         testing::Values(UnusableCase{"a link planted in its place", PlantLink, false},
                                         UnusableCase{"another user's folder", OfAnotherUser, true},
                                         UnusableCase{"none can be made: a file in the way", FileInTheWay, false}));

// A copy folder on a file system that links no file and renames none
// without replacing (FUSE exFAT): the copy goes to the next folder that
// can hold one, and the save works. Where none can, nothing is written,
// and the cache folder's refusal is named.
TEST(Copies, AFolderThatTakesNoLinkIsPassedOver)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names its copy with a rename, which the seam does not refuse";
#else
    for (const auto& [unnamed, anywhere] : {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}}) {
        SCOPED_TRACE(std::string(unnamed ? "written without a name" : "written under a temporary name")
                     + (anywhere ? ", refused everywhere" : ""));
        TwoNames t;
        Elsewhere elsewhere;
        FailingDisk disk;
        disk.unnamed = unnamed;
        disk.linkError = EPERM;
        disk.linkErrorIn = anywhere ? QString() : t.cache.Path();
        QStringList during;
        disk.at = [&, &t = t](SaveStep step) {
            if (step == SaveStep::Written)
                during = t.Copies();
        };
        if (anywhere) {
            // Every folder is tried: the last is the system's, which is left as it was.
            const QString system = "/var/tmp/plovik-" + QString::number(geteuid());
            const bool there = QFileInfo::exists(system);
            const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)); });
            if (!there)
                QDir().rmdir(system);
            const std::string start = "Cannot save " + Native(t.dir.PathOf("handling.cfg"))
                                      + " in place: cannot write a copy of its old bytes to " + Native(t.cache.Path());
            EXPECT_EQ(error.substr(0, start.size()), start) << error;
            EXPECT_NE(error.find(std::string(": ") + std::strerror(EPERM) + "; nothing was written"), std::string::npos)
                << error;
            EXPECT_EQ(t.dir.Read("handling.cfg"), Old);
        } else {
            ASSERT_EQ(SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)), SaveResult::Saved);
            ASSERT_EQ(during.size(), 1);
            EXPECT_EQ(QFileInfo(during[0]).absolutePath(), elsewhere.Folder());
            EXPECT_EQ(t.dir.Read("handling.cfg"), Longer);
        }
        EXPECT_EQ(QDir(t.cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        EXPECT_EQ(QDir(elsewhere.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
#endif
}

// An empty or relative copy folder names none: a copy is never written
// into the working folder, nor looked for or removed there.
TEST(Copies, NoCopyIsEverKeptInTheWorkingFolder)
{
    for (const QString& folder : {QString(), QString("."), QString("Plovik")}) {
        SCOPED_TRACE(folder.toStdString());
        TwoNames t;
        Elsewhere elsewhere;
        t.Damage(t.cache.Path());
        const QString copy = t.Copies().value(0);
        ASSERT_FALSE(copy.isEmpty());
        TempFolder work;
        const QString name = QFileInfo(copy).fileName();
        ASSERT_TRUE(QFile::copy(copy, work.PathOf(name.toStdString())));
        work.Write((name + ".part").toStdString(), Old);
        const QStringList before = QDir(work.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString was = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work.Path()));
        t.file = Load(t.dir, "handling.cfg", t.text);
        const std::string error = ErrorOf(
            [&] { SaveSheet(LineList(Shorter), t.file, Options(folder, nullptr, [] { return true; })); });
        const QStringList found = CopiesOf(folder, t.dir.PathOf("handling.cfg"));
        const std::optional<QString> offered = CopyToOffer(folder, t.file.path, t.file.size, t.file.hash);
        RemoveCopiesCutShort(folder, t.dir.PathOf("handling.cfg"));
        ASSERT_TRUE(QDir::setCurrent(was));
        EXPECT_EQ(error, "Cannot save " + Native(t.dir.PathOf("handling.cfg"))
                             + " in place: no folder was given for a copy of its old bytes; nothing was written");
        EXPECT_TRUE(found.isEmpty()) << found.join(", ").toStdString();
        EXPECT_FALSE(offered);
        EXPECT_EQ(QDir(work.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(t.Copies(), QStringList{copy});
    }
}

// As a service account without a home: the save in place still works.
TEST(Copies, WithoutAHomeASaveInPlaceKeepsItsCopyInTheTemporaryFolder)
{
    SKIP_WITHOUT(Needs::Owners);
#ifndef _WIN32
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs a child as another user";
    TempFolder dir;
    TempFolder tmp;
    dir.Write("game/handling.cfg", "; h\r\nA 1\r\n");
    MakeHardLink(dir.PathOf("game/handling.cfg"), dir.PathOf("game/other.cfg"));
    Own(dir.Path(), 0, 0755);
    Own(dir.PathOf("game"), Nobody, 0755);
    Own(dir.PathOf("game/handling.cfg"), Nobody, 0644);
    Own(tmp.Path(), Nobody, 0755);
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.Path()));
    const int code = AsNobody([&] { return SaveChanged(dir.PathOf("game"), "/nonexistent/.cache/Plovik"); });
    saved.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.Read("game/other.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(ModeOf(tmp.PathOf("plovik-65534")), 0700u);
#endif
}

// Killed while its copy is written, a save leaves no copy under a copy's
// name: nothing is taken for complete that is not.
TEST(Copies, ACopyCutShortIsNeverTakenForComplete)
{
    SKIP_WITHOUT(Needs::Fork);
#ifndef _WIN32
    TwoNames t;
    const int code = InChild([&] {
        // Ends half way through the copy, as a kill would.
        struct Dying : Disk {
            bool Write(QFileDevice& file, const char* data, qint64 size) override
            {
                Disk::Write(file, data, size / 2);
                _exit(7);
            }
        } dying;
        SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &dying));
        return 1;
    });
    EXPECT_EQ(code, 7);
    EXPECT_TRUE(t.Copies().isEmpty());
    EXPECT_FALSE(CopyToOffer(t.cache.Path(), t.dir.PathOf("handling.cfg"), t.file.size, t.file.hash));
    EXPECT_EQ(t.dir.Read("handling.cfg"), Old);
#endif
}

// Where the file system makes no unnamed files (exFAT, many network
// shares), the copy is written under a temporary name, and the save works
// as elsewhere; any other refusal stops the save before anything is
// written.
class UnnamedCopy : public testing::TestWithParam<UnnamedCase> {};

TEST_P(UnnamedCopy, RefusedIsWrittenUnderATemporaryName)
{
#ifdef _WIN32
    if (!GetParam().saved)
        GTEST_SKIP() << "Windows always names its copy of the old bytes";
#endif
    TwoNames t;
    FailingDisk disk;
    disk.unnamed = false;
    disk.unnamedError = GetParam().error;
    QStringList during; // the cache while the copy is written
    disk.beforeWrite = [&] {
        if (during.isEmpty())
            during = QDir(t.cache.Path()).entryList(QDir::Files | QDir::Hidden);
    };
    if (GetParam().saved) {
        ASSERT_EQ(SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)), SaveResult::Saved);
        ASSERT_EQ(during.size(), 1);
        EXPECT_TRUE(during[0].endsWith(".1.bak.part")) << during[0].toStdString();
        EXPECT_EQ(t.dir.Read("handling.cfg"), Longer);
    } else {
        const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)); });
        EXPECT_NE(error.find(": " + std::string(std::strerror(GetParam().error)) + "; nothing was written"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find("for a copy of its old bytes"), std::string::npos) << error;
        EXPECT_EQ(t.dir.Read("handling.cfg"), Old);
    }
    EXPECT_EQ(QDir(t.cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Copies, UnnamedCopy, testing::ValuesIn(UnnamedCases));

// Copies cut short under their temporary names go with the next save that
// works: not one a running save still holds (on Windows, not one written
// within the last minute), nor another table's.
TEST(Copies, CopiesCutShortGoWithTheNextSave)
{
    TwoNames t;
    t.Damage(t.cache.Path());
    const QStringList kept = t.Copies();
    ASSERT_EQ(kept.size(), 1);
    const QString stem = kept[0].chopped(QString("1.bak").size());
    const QString free = stem + "7.bak.part";
    const QString held = stem + "8.bak.part";
    const QString other = QDir(t.cache.Path()).filePath("weapon.dat.0123456789ab.1.bak.part");
    for (const QString& part : {free, held, other}) {
        QFile file(part);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("cut short");
    }
    for (const QString& part : {free, other}) {
        QFile file(part);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    QFile holding(held);
    ASSERT_TRUE(holding.open(QIODevice::ReadOnly));
#ifndef _WIN32
    ASSERT_EQ(Lock(holding, true), LockState::Taken);
#endif
    t.file = Load(t.dir, "handling.cfg", t.text);
    SaveOptions options = Options(t.cache.Path());
    options.offeredCopies = kept;
    ASSERT_EQ(SaveSheet(LineList(Shorter), t.file, options), SaveResult::Saved);
    EXPECT_FALSE(QFileInfo::exists(free));
    EXPECT_TRUE(QFileInfo::exists(held));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(QDir(t.cache.Path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Another window's save ends, and clears up, while this one writes its copy
// under a temporary name: the copy is held, so it stays, and the save works.
TEST(Copies, ACopyBeingWrittenIsNoCopyCutShort)
{
    SKIP_WITHOUT(Needs::FileLocks);
    TwoNames t;
    FailingDisk disk;
    disk.unnamed = false;
    int writes = 0;
    disk.beforeWrite = [&] {
        if (++writes == 1)
            RemoveCopiesCutShort(t.cache.Path(), t.dir.PathOf("handling.cfg"));
    };
    EXPECT_EQ(SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)), SaveResult::Saved);
    EXPECT_EQ(t.dir.Read("handling.cfg"), Longer);
}

// A clean-up of another window's takes the copy's temporary name in the
// moment between its making and its holding: it removed it, or holds it to
// remove it. The copy is made again under another name.
class TakenName : public testing::TestWithParam<bool> {};

TEST_P(TakenName, TheCopyIsMadeUnderAnother)
{
    SKIP_WITHOUT(Needs::FileLocks);
    TwoNames t;
    struct Taking : FailingDisk {
        QString cache;
        bool removed = false; // or held
        bool done = false;
        bool TryLock(const QFileDevice& file, bool exclusive) override
        {
            const QDir folder(cache);
            if (done || folder.entryList({"*.part"}, QDir::Files).isEmpty())
                return FailingDisk::TryLock(file, exclusive);
            done = true;
            if (!removed) {
                errno = EWOULDBLOCK;
                return false;
            }
            QFile::remove(folder.filePath(folder.entryList({"*.part"}, QDir::Files)[0]));
            return FailingDisk::TryLock(file, exclusive);
        }
    } disk;
    disk.cache = t.cache.Path();
    disk.removed = GetParam();
    disk.unnamed = false;
    QStringList copies;
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Copied)
            copies = t.Copies();
    };
    EXPECT_EQ(SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)), SaveResult::Saved);
    EXPECT_TRUE(disk.done);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].endsWith(".2.bak")) << copies[0].toStdString();
    EXPECT_EQ(QDir(t.cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Copies, TakenName, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Removed" : "Held"; });

// A clean-up holds a copy cut short, and another save makes its own under
// that name meanwhile: the clean-up leaves that one be.
TEST(Copies, ACleanUpRemovesOnlyTheCopyCutShortItHolds)
{
    SKIP_WITHOUT(Needs::FileLocks);
    TwoNames t;
    t.Damage(t.cache.Path());
    const QString part = t.Copies().value(0) + ".part";
    {
        QFile cutShort(part);
        ASSERT_TRUE(cutShort.open(QIODevice::WriteOnly));
    }
    FailingDisk disk;
    disk.at = [&](SaveStep step) {
        if (step != SaveStep::Clearing || !QFileInfo::exists(part))
            return;
        QFile::remove(part);
        QFile theirs(part);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("another save's copy");
    };
    RemoveCopiesCutShort(t.cache.Path(), t.dir.PathOf("handling.cfg"), disk);
    QFile left(part);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), "another save's copy");
}

// A copy given the name this one was to have while it was written (where
// there are no locks, another window's) is not written over: this one
// takes the next name.
TEST(Copies, ACopyNamedMeanwhileIsNotWrittenOver)
{
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "written without a name" : "written under a temporary name");
        TwoNames t;
        t.Damage(t.cache.Path());
        const QString first = t.Copies().value(0);
        const QString taken = first.chopped(QString("1.bak").size()) + "2.bak";
        FailingDisk disk;
        disk.unnamed = unnamed;
        int writes = 0;
        disk.beforeWrite = [&] {
            if (++writes != 1)
                return;
            QFile theirs(taken);
            ASSERT_TRUE(theirs.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            theirs.write("another copy");
        };
        QStringList during;
        disk.at = [&](SaveStep step) {
            if (step == SaveStep::Copied)
                during = t.Copies();
        };
        t.file = Load(t.dir, "handling.cfg", t.text);
        ASSERT_EQ(SaveSheet(LineList(Shorter), t.file, Options(t.cache.Path(), &disk)), SaveResult::Saved);
        EXPECT_EQ(during.size(), 3);
        EXPECT_TRUE(during.contains(taken.chopped(QString("2.bak").size()) + "3.bak"));
        EXPECT_EQ(BytesOf(taken), "another copy");
        EXPECT_EQ(BytesOf(first).toStdString(), Old);
    }
}

// The copy's name is synced with its folder before the table is touched:
// where that fails, nothing is written, and no copy stays.
TEST(Copies, ACopyWhoseFolderCannotBeSyncedStopsTheSave)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no sync of a folder";
#endif
    TwoNames t;
    FailingDisk disk;
    disk.failFolderSync = true;
    const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)); });
    const std::string start = "Cannot save " + Native(t.dir.PathOf("handling.cfg"))
                              + " in place: cannot write a copy of its old bytes to ";
    EXPECT_EQ(error.substr(0, start.size()), start) << error;
    EXPECT_NE(error.find(std::string(": ") + std::strerror(EIO) + "; nothing was written"), std::string::npos) << error;
    EXPECT_EQ(t.dir.Read("handling.cfg"), Old);
    EXPECT_EQ(QDir(t.cache.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// The first copy may hold the only good bytes: a second failed save leaves
// it whole.
TEST(Copies, TwoFailedSavesInARowKeepTheFirstCopyWhole)
{
    TwoNames t;
    t.Damage(t.cache.Path());
    const QStringList first = t.Copies();
    ASSERT_EQ(first.size(), 1);
    const std::string damaged = t.dir.Read("handling.cfg");
    ASSERT_NE(damaged, Old);

    FailingDisk full; // now even a copy finds no room
    full.failAfter = 10;
    full.failures = -1;
    const std::string error = ErrorOf(
        [&] { SaveSheet(LineList(Shorter), t.file, Options(t.cache.Path(), &full, [] { return true; })); });
    EXPECT_NE(error.find("nothing was written"), std::string::npos) << error;
    EXPECT_EQ(t.Copies(), first);
    QFile copy(first[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().toStdString(), Old);
    EXPECT_EQ(t.dir.Read("handling.cfg"), damaged);
}

// ---- offered back ---------------------------------------------------------------

std::optional<QString> Offered(TwoNames& t)
{
    const TableFile now = Load(t.dir, "handling.cfg", t.text);
    return CopyToOffer(t.cache.Path(), now.path, now.size, now.hash);
}

TEST(Copies, ACopyIsOfferedWhileTheTableIsDamaged)
{
    TwoNames t;
    t.Damage(t.cache.Path());
    EXPECT_EQ(Offered(t), t.Copies().value(0));
    EXPECT_EQ(BytesOf(*Offered(t)).toStdString(), Old);
    EXPECT_EQ(t.Copies().size(), 1); // offering takes nothing away
}

TEST(Copies, OfTwoCopiesTheNewestIsOffered)
{
    TwoNames t;
    t.Damage(t.cache.Path());
    const QString older = t.Copies().value(0);
    QFile aged(older);
    ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    aged.close();
    t.file = Load(t.dir, "handling.cfg", t.text);
    t.Damage(t.cache.Path(), "; other\r\n" + std::string(900, 'q') + "\r\n");
    ASSERT_EQ(t.Copies().size(), 2);
    EXPECT_NE(Offered(t), older);
    EXPECT_EQ(Offered(t), t.Copies().value(0));
}

TEST(Copies, ACopyOfWhatTheTableHoldsIsRemovedNotOffered)
{
    TwoNames t;
    FailingDisk once; // fails midway, and the old bytes go back
    once.failAfter = Size + 5;
    once.failures = 1;
    ErrorOf([&] { SaveSheet(LineList(Shorter), t.file, Options(t.cache.Path(), &once)); });
    ASSERT_EQ(t.Copies().size(), 1);
    ASSERT_EQ(t.dir.Read("handling.cfg"), Old);
    EXPECT_FALSE(Offered(t));
    EXPECT_TRUE(QDir(t.cache.Path()).isEmpty());
}

// Killed after the new bytes were all written: the table holds what that
// save meant to write, and nothing was lost.
TEST(Copies, ACopyOfASaveThatWroteAllItMeantIsRemovedNotOffered)
{
    SKIP_WITHOUT(Needs::Fork);
#ifndef _WIN32
    TwoNames t;
    const int code = InChild([&] {
        FailingDisk dying;
        dying.at = [](SaveStep step) {
            if (step == SaveStep::Written)
                _exit(7);
        };
        SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &dying));
        return 1;
    });
    ASSERT_EQ(code, 7);
    ASSERT_EQ(t.Copies().size(), 1);
    EXPECT_EQ(t.dir.Read("handling.cfg"), Longer);
    EXPECT_FALSE(Offered(t));
    EXPECT_TRUE(QDir(t.cache.Path()).isEmpty());
#endif
}

// While its save runs, another window looking at the table finds the copy
// held: not offered, and not removed, though the table already holds what
// the save meant to write.
TEST(Copies, ACopyItsSaveStillHoldsIsLeftAlone)
{
    TwoNames t;
    FailingDisk disk;
    bool offered = true;
    QStringList during;
    disk.at = [&](SaveStep step) {
        if (step != SaveStep::Written)
            return;
        offered = Offered(t).has_value();
        during = t.Copies();
    };
    ASSERT_EQ(SaveSheet(LineList(Longer), t.file, Options(t.cache.Path(), &disk)), SaveResult::Saved);
    EXPECT_FALSE(offered);
    EXPECT_EQ(during.size(), 1);
}

TEST(Copies, ACopyAnotherWindowsSaveHoldsIsNotOffered)
{
    TwoNames t;
    t.Damage(t.cache.Path());
    QFile held(t.Copies().value(0));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(Lock(held, true), LockState::Taken);
    EXPECT_FALSE(Offered(t));
    held.close();
    EXPECT_TRUE(Offered(t));
}

} // namespace
