// A table whose link leads elsewhere since it was loaded: never written into
// another sheet's table, and elsewhere only when the user says so. Another
// sheet's table is a file, whatever name or link leads to it.

#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// handling.cfg, a link to mods/handling.cfg, loaded; then the link is made
// to lead to `target`.
struct Relinked {
    TempFolder dir;
    LineList text;
    TableFile file;

    explicit Relinked(const std::string& target)
    {
        dir.Write("mods/handling.cfg", "; mod\r\nA 1\r\n");
        dir.Write("pedstats.dat", "# peds\r\nSTAT_P 1\r\n");
        dir.Write("other/handling.cfg", "; other\r\nB 1\r\n");
        Link("mods/handling.cfg");
        file = Load(dir, "handling.cfg", text);
        text.Put(1, "A 2");
        QFile::remove(dir.PathOf("handling.cfg"));
        Link(target);
    }
    void Link([[maybe_unused]] const std::string& target)
    {
#ifndef _WIN32
        ASSERT_EQ(symlink(target.c_str(), QFile::encodeName(dir.PathOf("handling.cfg")).constData()), 0);
#endif
    }
    QString Real(const std::string& relative) const
    {
        return QFileInfo(dir.PathOf(relative)).canonicalFilePath();
    }
};

TEST(Links, ALinkThatNowLeadsToAnotherSheetsTableIsNeverWrittenThrough)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
    Relinked r("pedstats.dat");
    SaveOptions options;
    options.otherTables = {r.Real("pedstats.dat")};
    bool asked = false;
    options.writeWhereItLeads = [&](const QString&) { return asked = true; };
    EXPECT_EQ(SaveSheet(r.text, r.file, options), SaveResult::OtherTable);
    EXPECT_FALSE(asked);
    EXPECT_EQ(r.dir.Read("pedstats.dat"), "# peds\r\nSTAT_P 1\r\n");
    EXPECT_EQ(r.dir.Read("mods/handling.cfg"), "; mod\r\nA 1\r\n");
}

TEST(Links, ALinkThatNowLeadsElsewhereIsWrittenThereOnlyWhenTheUserSaysSo)
{
    SKIP_WITHOUT(Needs::SymbolicLink);
    Relinked r("other/handling.cfg");
    QStringList asked;
    bool answer = false;
    SaveOptions options;
    options.otherTables = {r.Real("pedstats.dat")};
    options.writeWhereItLeads = [&](const QString& target) {
        asked.append(target);
        return answer;
    };
    EXPECT_EQ(SaveSheet(r.text, r.file, options), SaveResult::Declined);
    EXPECT_EQ(asked, QStringList{r.Real("other/handling.cfg")});
    EXPECT_EQ(r.dir.Read("other/handling.cfg"), "; other\r\nB 1\r\n");

    // A copy the user was offered is of the file it was loaded from: a save
    // to another file leaves it.
    r.dir.Write("offered.bak", "the old bytes of mods/handling.cfg");
    options.offeredCopies = {r.dir.PathOf("offered.bak")};
    answer = true;
    EXPECT_EQ(SaveSheet(r.text, r.file, options), SaveResult::Saved);
    EXPECT_TRUE(r.dir.Exists("offered.bak"));
    EXPECT_EQ(r.dir.Read("other/handling.cfg"), "; mod\r\nA 2\r\n");
    EXPECT_EQ(r.dir.Read("mods/handling.cfg"), "; mod\r\nA 1\r\n");
    EXPECT_TRUE(QFileInfo(r.dir.PathOf("handling.cfg")).isSymLink());
    // Where it leads now is what the next save compares with.
    EXPECT_EQ(SaveSheet(r.text, r.file, options), SaveResult::Saved);
    EXPECT_EQ(asked.size(), 2);
}

// ---- another sheet's file, by any name ---------------------------------------

const std::string Loaded = "; cars\r\nA 1\r\n";
const std::string Peds = "# peds\r\nSTAT_P 1\r\n";

// What each name in the folder holds, links followed; Plovik's own files
// (".handling.cfg.plovik-…") are looked for apart.
std::map<std::string, std::string> Names(const TempFolder& dir)
{
    std::map<std::string, std::string> names;
    QDirIterator it(dir.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith('.'))
            continue;
        const std::string relative = QDir(dir.Path()).relativeFilePath(path).toStdString();
        names[relative] = dir.Read(relative);
    }
    return names;
}

QStringList OwnFiles(const TempFolder& dir)
{
    QStringList own;
    QDirIterator it(dir.Path(), {".*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        own.append(it.next());
    return own;
}

// What another program does: `ln -f pedstats.dat handling.cfg`; the link
// handling.cfg made to lead to peds2.dat, a second name of pedstats.dat;
// `ln -f handling.cfg pedstats.dat`.
enum class Act { HardLink, SecondName, HardLinkBack };

const char* ActName(Act act)
{
    const char* names[] = {"HardLink", "SecondName", "HardLinkBack"};
    return names[static_cast<int>(act)];
}

void Do(Act act, const TempFolder& dir)
{
    switch (act) {
    case Act::HardLink:
        ASSERT_TRUE(QFile::remove(dir.PathOf("handling.cfg")));
        MakeHardLink(dir.PathOf("pedstats.dat"), dir.PathOf("handling.cfg"));
        break;
    case Act::SecondName:
        ASSERT_TRUE(QFile::remove(dir.PathOf("handling.cfg")));
#ifndef _WIN32
        ASSERT_EQ(symlink("peds2.dat", QFile::encodeName(dir.PathOf("handling.cfg")).constData()), 0);
#endif
        break;
    case Act::HardLinkBack:
        ASSERT_TRUE(QFile::remove(dir.PathOf("pedstats.dat")));
        MakeHardLink(dir.PathOf("handling.cfg"), dir.PathOf("pedstats.dat"));
        break;
    }
}

// handling.cfg loaded and changed, and pedstats.dat, another sheet's table,
// with a second name, peds2.dat. For a link to be made to lead elsewhere,
// handling.cfg is a link to mods/handling.cfg; to be written in place, the
// table has a second name of its own.
struct Tables {
    TempFolder dir;
    TempFolder cache;
    LineList text;
    TableFile file;
    QString found; // the other table the save names
    int asked = 0; // questions of the save

    Tables(Act act, bool inPlace)
    {
        dir.Write("pedstats.dat", Peds);
        MakeHardLink(dir.PathOf("pedstats.dat"), dir.PathOf("peds2.dat"));
        const bool linked = act == Act::SecondName;
        const std::string own = linked ? "mods/handling.cfg" : "handling.cfg";
        dir.Write(own, Loaded);
        if (inPlace)
            MakeHardLink(dir.PathOf(own), dir.PathOf(linked ? "mods/other.cfg" : "other.cfg"));
#ifndef _WIN32
        if (linked) {
            EXPECT_EQ(symlink("mods/handling.cfg", QFile::encodeName(dir.PathOf("handling.cfg")).constData()), 0);
        }
#endif
        file = Load(dir, "handling.cfg", text);
        text.Put(1, "A 2");
    }
    SaveOptions Options(Disk* disk = nullptr)
    {
        SaveOptions options = ::Options(cache.Path(), disk, [this] {
            ++asked;
            return true;
        });
        options.writeWhereItLeads = [this](const QString&) {
            ++asked;
            return true;
        };
        options.otherTables = {dir.PathOf("pedstats.dat")};
        options.otherTable = &found;
        return options;
    }
    void ExpectRefused(const std::map<std::string, std::string>& names)
    {
        EXPECT_EQ(found, dir.PathOf("pedstats.dat")); // the table the window names
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(Names(dir), names);
        EXPECT_EQ(OwnFiles(dir), QStringList{});
        EXPECT_EQ(QDir(cache.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(file.hash, HashOf(QByteArray::fromStdString(Loaded))); // unsaved: what was loaded
    }
};

class AnotherSheetsFile : public testing::TestWithParam<Act> {};

// Made so between the load and the save: refused before the way is chosen,
// and before any question.
TEST_P(AnotherSheetsFile, IsNeverWrittenWhateverLeadsToIt)
{
    const Act act = GetParam();
    if (act == Act::SecondName) {
        SKIP_WITHOUT(Needs::SymbolicLink);
    }
    Tables t(act, false);
    Do(act, t.dir);
    const std::map<std::string, std::string> names = Names(t.dir);
    EXPECT_EQ(SaveSheet(t.text, t.file, t.Options()), SaveResult::OtherTable);
    t.ExpectRefused(names);
}

INSTANTIATE_TEST_SUITE_P(Links, AnotherSheetsFile, testing::Values(Act::HardLink, Act::SecondName, Act::HardLinkBack),
                         [](const testing::TestParamInfo<Act>& param) { return ActName(param.param); });

// How the save goes: replacing through an exchange, replacing with a rename
// where the system has none, or in place.
enum class Way { Exchange, Rename, InPlace };

using MidwayCase = std::tuple<Act, SaveStep, Way>;

// The steps this file acts at; a step added to the disk's list has a number.
std::string StepName(SaveStep step)
{
    const std::pair<SaveStep, const char*> names[] = {{SaveStep::Chosen, "Chosen"},
                                                      {SaveStep::Checked, "Checked"},
                                                      {SaveStep::Written, "Written"},
                                                      {SaveStep::Exchanging, "Exchanging"}};
    for (const auto& [known, name] : names) {
        if (known == step)
            return name;
    }
    return "Step" + std::to_string(static_cast<int>(step));
}

std::string MidwayName(const testing::TestParamInfo<MidwayCase>& param)
{
    const char* ways[] = {"Exchange", "Rename", "InPlace"};
    const auto& [act, step, way] = param.param;
    return std::string(ActName(act)) + "At" + StepName(step) + ways[static_cast<int>(way)];
}

class AnotherSheetsFileMidway : public testing::TestWithParam<MidwayCase> {};

// Made so at a step of the save: refused at the next look at which file it
// writes. In place, once the new bytes are in the table's own file, the name
// that leads elsewhere is said as a replacement.
TEST_P(AnotherSheetsFileMidway, IsNeverWritten)
{
    const auto& [act, step, way] = GetParam();
    if (act == Act::SecondName) {
        SKIP_WITHOUT(Needs::SymbolicLink);
    }
    if (way == Way::Exchange || step == SaveStep::Exchanging) {
        SKIP_WITHOUT(Needs::Exchange);
    }
#ifdef _WIN32
    if (way == Way::InPlace && step != SaveStep::Chosen)
        GTEST_SKIP() << "Windows lets no other program delete a table this save holds open";
#endif
    Tables t(act, way == Way::InPlace);
    FailingDisk disk;
    disk.exchangeError = way == Way::Rename ? EINVAL : 0;
    std::map<std::string, std::string> names;
    bool done = false;                               // an exchange back comes to the step again
    disk.at = [&, s = step, a = act](SaveStep now) { // clang 14 captures no structured binding
        if (now == s && !std::exchange(done, true)) {
            Do(a, t.dir);
            names = Names(t.dir);
        }
    };
    // Past the check, in place writes into the table's own file.
    if (way == Way::InPlace && step != SaveStep::Chosen && step != SaveStep::Checked) {
        const std::string error = ErrorOf([&] { SaveSheet(t.text, t.file, t.Options(&disk)); });
        EXPECT_NE(error.find("another program replaced it"), std::string::npos) << error;
        EXPECT_EQ(Names(t.dir), names);
        EXPECT_EQ(t.dir.Read("pedstats.dat"), Peds);
        return;
    }
    EXPECT_EQ(SaveSheet(t.text, t.file, t.Options(&disk)), SaveResult::OtherTable);
    EXPECT_EQ(t.dir.Read("pedstats.dat"), Peds);
    t.ExpectRefused(names);
}

// Each link at each step of each way; in place has no exchange.
std::vector<MidwayCase> MidwayCases()
{
    std::vector<MidwayCase> cases;
    for (const Act act : {Act::HardLink, Act::SecondName}) {
        for (const SaveStep step : {SaveStep::Chosen, SaveStep::Checked, SaveStep::Written, SaveStep::Exchanging}) {
            for (const Way way : {Way::Exchange, Way::Rename, Way::InPlace}) {
                if (way != Way::InPlace || step != SaveStep::Exchanging)
                    cases.emplace_back(act, step, way);
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Links, AnotherSheetsFileMidway, testing::ValuesIn(MidwayCases()), MidwayName);

} // namespace
