// Faults while a table is replaced, and a table another program holds open.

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

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct ReplaceFault {
    const char* what;
    qint64 failAfter; // see FailingDisk
    bool failSync;
};

void PrintTo(const ReplaceFault& c, std::ostream* os)
{
    *os << c.what;
}

class ReplaceFaults : public testing::TestWithParam<ReplaceFault> {};

// The file-size limit of the other fault tests, through the seam, so that
// Windows runs them too.
TEST_P(ReplaceFaults, LeaveTheTableWhole)
{
    TempFolder dir;
    dir.Write("handling.cfg", Old);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.failAfter = GetParam().failAfter;
    disk.failSync = GetParam().failSync;
    const std::string error = ErrorOf([&] { SaveSheet(LineList(Longer), file, Options({}, &disk)); });
    EXPECT_NE(error.find(Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("handling.cfg"), Old);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Replacing, ReplaceFaults,
                         testing::Values(ReplaceFault{"the write fails midway", 300, false},
                                         ReplaceFault{"the write fails at once", 0, false},
                                         ReplaceFault{"the sync fails", -1, true}));

// Where the file system makes no unnamed files (exFAT, many network
// shares), the new file is made under a name of Plovik's own; any other
// refusal is the save's error, with nothing left.
class UnnamedRefused : public testing::TestWithParam<UnnamedCase> {};

TEST_P(UnnamedRefused, GivesANamedFileOrTheReason)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows always names its new file";
#endif
    TempFolder dir;
    dir.Write("handling.cfg", Old);
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.unnamed = false;
    disk.unnamedError = GetParam().error;
    QStringList written; // beside the table, once the new file is written
    disk.at = [&](SaveStep step) {
        if (step == SaveStep::Written)
            written = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden);
    };
    if (GetParam().saved) {
        ASSERT_EQ(SaveSheet(LineList(Shorter), file, Options({}, &disk)), SaveResult::Saved);
        ASSERT_EQ(written.size(), 2);
        EXPECT_TRUE(written[0].startsWith(".handling.cfg.plovik-")) << written[0].toStdString();
        EXPECT_EQ(dir.Read("handling.cfg"), Shorter);
    } else {
        EXPECT_EQ(ErrorOf([&] { SaveSheet(LineList(Shorter), file, Options({}, &disk)); }),
                  "Cannot create " + Native(dir.PathOf("handling.cfg")) + ": " + std::strerror(GetParam().error));
        EXPECT_EQ(dir.Read("handling.cfg"), Old);
    }
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Replacing, UnnamedRefused, testing::ValuesIn(UnnamedCases));

TEST(Replacing, ATableThatGoesDuringAReplacementIsNotMadeAgain)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.beforeSync = [&] { QFile::remove(dir.PathOf("handling.cfg")); };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file,
                        Options({}, &disk,
                                [&] {
                                    ++asked;
                                    return true;
                                })),
              SaveResult::Gone);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

#ifdef _WIN32

// Runs tests/holdopen.exe, which holds the file open as a game or a virus
// scanner may, for `ms` milliseconds; back once it holds it.
HANDLE HoldOpen(const QString& file, int ms)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const QString program = QFileInfo(QString::fromWCharArray(self)).absoluteDir().filePath("holdopen.exe");
    std::wstring command = (QDir::toNativeSeparators("\"" + program + "\" \"" + file + "\" ") + QString::number(ms))
                               .toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + program.toStdString());
    CloseHandle(process.hThread);
    const QString held = file + ".held";
    for (int i = 0; i < 500 && !QFileInfo::exists(held); ++i)
        Sleep(10);
    if (!QFileInfo::exists(held) || !QFile::remove(held))
        throw std::runtime_error("holdopen.exe did not hold " + file.toStdString());
    return process.hProcess;
}

void Wait(HANDLE process)
{
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
}

#endif

// The game holds the table open for a moment: Save tries the replacement
// again, not the whole write, until it is free.
TEST(Replacing, ATableHeldOpenForAMomentIsReplacedOnceFree)
{
    SKIP_WITHOUT(Needs::SharingLocks);
#ifdef _WIN32
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    const HANDLE holder = HoldOpen(dir.PathOf("handling.cfg"), 300);
    EXPECT_EQ(SaveSheet(text, file), SaveResult::Saved);
    Wait(holder);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "left: " << QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
#endif
}

TEST(Replacing, ATableHeldOpenTooLongIsLeftWhole)
{
    SKIP_WITHOUT(Needs::SharingLocks);
#ifdef _WIN32
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    const HANDLE holder = HoldOpen(dir.PathOf("handling.cfg"), 4000);
    const std::string error = ErrorOf([&] { SaveSheet(text, file); });
    EXPECT_NE(error.find(Native(dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "the new file was left";
    Wait(holder);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\n");
#endif
}

} // namespace

namespace {

// ---- what saves cut short leave beside the table -----------------------------------

TEST(Replacing, WhatSavesCutShortLeftBesideTheTableTheNextSaveRemoves)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    dir.Write(".handling.cfg.plovik-Ab12Cd", "left by a save cut short");
    dir.Write(".handling.cfg.plovik-Held01", "another window's save is writing it");
    dir.Write(".handling.cfg.plovik-other", "not one of Plovik's names");
    dir.Write(".weapon.dat.plovik-Ab12Cd", "another table's");
    // Older than a minute: on Windows a younger one may still be put in
    // place by the save that wrote it.
    for (const char* name : {".handling.cfg.plovik-Ab12Cd", ".handling.cfg.plovik-Held01", ".handling.cfg.plovik-other",
                             ".weapon.dat.plovik-Ab12Cd"}) {
        QFile file(dir.PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    dir.Write(".handling.cfg.plovik-Xy34Zw", "written a moment ago");
    QFile held(dir.PathOf(".handling.cfg.plovik-Held01"));
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
#ifndef _WIN32
    ASSERT_EQ(Lock(held, true), LockState::Taken);
#endif
    EXPECT_EQ(Locate(dir.Path(), "handling.cfg"), dir.PathOf("handling.cfg"));
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    ASSERT_EQ(SaveSheet(text, file), SaveResult::Saved);
    QStringList left{".handling.cfg.plovik-Held01", ".handling.cfg.plovik-other", ".weapon.dat.plovik-Ab12Cd",
                     "handling.cfg"};
#ifdef _WIN32
    left.insert(1, ".handling.cfg.plovik-Xy34Zw");
#endif
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 2\r\n");
}

struct KilledCase {
    bool unnamed; // the file system makes unnamed files
    int left;     // files of Plovik's beside the table afterwards
};

class KilledReplacement : public testing::TestWithParam<KilledCase> {};

// Killed once all of it is written: where files can be made unnamed, nothing
// is left; where not (exFAT, network shares), the next save clears it.
TEST_P(KilledReplacement, LeavesNothingTheNextSaveKeeps)
{
    SKIP_WITHOUT(Needs::Fork);
#ifndef _WIN32
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    text.Put(1, "A 2");
    const int code = InChild([&] {
        FailingDisk dying;
        dying.unnamed = GetParam().unnamed;
        dying.at = [](SaveStep step) {
            if (step == SaveStep::Written)
                _exit(7);
        };
        SaveSheet(text, file, Options({}, &dying));
        return 1;
    });
    ASSERT_EQ(code, 7);
    EXPECT_EQ(dir.Read("handling.cfg"), "; h\r\nA 1\r\n");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1 + GetParam().left);
    FailingDisk named;
    named.unnamed = GetParam().unnamed;
    ASSERT_EQ(SaveSheet(text, file, Options({}, &named)), SaveResult::Saved);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
#endif
}

INSTANTIATE_TEST_SUITE_P(Replacing, KilledReplacement, testing::Values(KilledCase{true, 0}, KilledCase{false, 1}));

} // namespace
