// A table whose link leads elsewhere since it was loaded: never written into
// another sheet's table, and elsewhere only when the user says so.

#include "tests/support/needs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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

} // namespace
