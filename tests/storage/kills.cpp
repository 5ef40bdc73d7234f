// A save killed midway: what the next start offers, and what the next
// save leaves.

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

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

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
