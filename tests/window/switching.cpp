// Switching sheets: every switch loads the table afresh, and offers to save
// the one left first.

#include "tests/support/failingdisk.h"
#include "tests/support/needs.h"
#include "tests/support/windowfixture.h"

#include <gtest/gtest.h>

namespace {

// The file is changed behind the editor's back, and a switch away and back must show the new text.
// The entry fields are not part of the load and keep what they showed.
TEST(Switching, EverySwitchReloadsFromDiskAndKeepsTheFields)
{
    Editor w;
    w.Open();
    w.Pick(1);
    const std::vector<std::string> shown = w.FieldTexts(0);
    EXPECT_EQ(shown.front(), "b2");

    w.dir.Write("handling.cfg", Crlf({"; cars", Record("CHANGED", 31)}));
    w.ShowPage(2);
    EXPECT_EQ(w.form->FileName, "weapon.dat");
    EXPECT_EQ(w.form->CommentChar, '#');
    w.ShowPage(0);
    EXPECT_EQ(w.ListItems(), QStringList{"CHANGED"});
    EXPECT_EQ(w.form->cbCar->currentIndex(), -1);
    // No entry is picked any more, and BRAVO is gone from the table, yet its values stay in the
    // fields.
    EXPECT_EQ(w.FieldTexts(0), shown);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

TEST(Switching, SwitchingWithChangesAndAnsweringYesSavesTheSheetLeft)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "999");
    w.Click(w.form->Button1);
    // Queued before the switch, because the question is asked while the switch is under way.
    w.dialogs.Answer({true});
    w.ShowPage(1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, no Escape", "Save changes ?"}}));
    // The 19 bytes are the comment line's 8 and the 11 of "ALPHA 999 a": the new value, then the
    // start of the next one.
    EXPECT_EQ(w.dir.Read("handling.cfg").substr(0, 19), "; cars\r\nALPHA 999 a");
    // The save must go to the sheet being left; the one being opened keeps its bytes.
    EXPECT_EQ(w.dir.Read("pedstats.dat"), Peds);
    EXPECT_EQ(w.ListItems(), (QStringList{"WALKER", "RUNNER"}));
    EXPECT_FALSE(w.form->Modified);
}

TEST(Switching, SwitchingWithChangesAndAnsweringNoLosesThem)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "999");
    w.Click(w.form->Button1);
    w.dialogs.Answer({false});
    w.ShowPage(3);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    // Coming back reads the disk again, so the refused change is gone from the view as well.
    w.ShowPage(0);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.dialogs.Take().empty());
}

// The parameter says whether a line was copied before the switch, so that Paste is checked both on
// and off.
class FailedSwitch : public testing::TestWithParam<bool> {};

// GoogleTest allows only letters, digits and underscores in these names, and each must be unique.
std::string CopiedOrNot(const testing::TestParamInfo<bool>& param)
{
    return param.param ? "Copied" : "NotCopied";
}

INSTANTIATE_TEST_SUITE_P(Switching, FailedSwitch, testing::Bool(), CopiedOrNot);

// The save fails, so the switch must be undone in full: page, file name, text, picked entry and
// buttons are all as before, and neither file is touched.
TEST_P(FailedSwitch, StaysOnTheSheetItCouldNotSave)
{
    SKIP_WITHOUT(Needs::FileSizeLimit);
    const bool copied = GetParam();
    Editor w;
    w.Open();
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    if (copied)
        w.Click(w.form->Button5);
    // Kept to compare with after the failed switch, as the text exists nowhere on disk.
    const std::string changed = w.ViewText();
    w.dialogs.Answer({true});
    {
        FileSizeLimit limit(10);
        w.ShowPage(2);
    }
    const std::vector<Shown> shown = w.dialogs.Take();
    // The question and then the error; the count is asserted because the second message is indexed
    // next.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, "error");
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.form->FileName, "handling.cfg");
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(w.ViewText(), changed);
    EXPECT_EQ(w.form->cbCar->currentIndex(), 0); // still picked
    EXPECT_TRUE(w.form->Button1->isEnabled());
    EXPECT_EQ(w.form->Button6->isEnabled(), copied); // Paste as it was before the switch
    EXPECT_EQ(w.dir.Read("weapon.dat"), Weps);

    // The next switch offers the save again.
    w.dialogs.Answer({true});
    w.ShowPage(1);
    // The question alone, with no error after it: this time the save worked and the switch went
    // through.
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, no Escape", "Save changes ?"}}));
    EXPECT_NE(w.dir.Read("handling.cfg"), Cars);
    EXPECT_EQ(w.form->FileName, "pedstats.dat");
}

} // namespace
