// Faults while a table is replaced, and a table another program holds open.

#include "diskfixture.h"
#include "faulttables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct ReplaceFault {
    const char* what;
    qint64 failAfter; // see FailingDisk
    bool failSync;
};

void PrintTo(const ReplaceFault& c, std::ostream* os) { *os << c.what; }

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

INSTANTIATE_TEST_SUITE_P(Files, ReplaceFaults, testing::Values(
    ReplaceFault{"the write fails midway", 300, false},
    ReplaceFault{"the write fails at once", 0, false},
    ReplaceFault{"the sync fails", -1, true}));

TEST(Files, ATableThatGoesDuringAReplacementIsNotMadeAgain)
{
    TempFolder dir;
    dir.Write("handling.cfg", "; h\r\nA 1\r\n");
    LineList text;
    TableFile file = Load(dir, "handling.cfg", text);
    FailingDisk disk;
    disk.beforeSync = [&] { QFile::remove(dir.PathOf("handling.cfg")); };
    int asked = 0;
    EXPECT_EQ(SaveSheet(text, file, Options({}, &disk, [&] { ++asked; return true; })), SaveResult::Gone);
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
TEST(Files, ATableHeldOpenForAMomentIsReplacedOnceFree)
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

TEST(Files, ATableHeldOpenTooLongIsLeftWhole)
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
