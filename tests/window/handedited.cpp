// Lines edited by hand that the sheets do not model: fields past the last
// column, lines that begin with a space or a tab, record lines after the
// entry block. What Plovik does not show, it never throws away.

#include "tests/support/windowfixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Pedestrians: nine values, fields 2 to 10.
const std::vector<std::string> HandLines = {
    "# peds",                                                // line 1
    "STAT_PLAIN 10.0 9.0 50 40 80 40 0.8 1.2 0",             // 2, entry 0
    "STAT_LONG 8.0 7.0 30 20 60 30 0.9 0.7 2 EXTRA1 EXTRA2", // 3, entry 1
    "STAT_NOTE 8.0 7.0 30 20 60 30 0.9 0.7 2  ; note \t",    // 4, entry 2
    "  STAT_INDENTED 10.0 9.0 50 40 80 40 0.8 1.2 0",        // 5, entry 3
    "  \t ",                                                 // 6, entry 4
    "STAT_TABS\t5.0\t4.0\t20\t10\t50\t20\t0.5\t0.5\t1",      // 7, entry 5
    "STAT_SHORT 3.0 2.0 10",                                 // 8, entry 6
    "",                                                      // 9
    "STAT_AFTER 1 2 3 4 5 6 7 8 9",                          // 10
    "# not an entry either",                                 // 11
    "STAT_LATE 1 2 3 4 5 6 7 8 9 LATE",                      // 12
};

struct HandEdited : Editor {
    HandEdited()
    {
        dir.Write("pedstats.dat", Crlf(HandLines));
        Open();
        ShowPage(1);
    }

    // The table on disk after a Save, with the given lines (from 0) instead.
    std::string SavedWith(const std::map<int, std::string>& changed)
    {
        Click(form->Button2);
        std::vector<std::string> lines = HandLines;
        for (const auto& [line, text] : changed)
            lines[static_cast<size_t>(line)] = text;
        EXPECT_EQ(dir.Read("pedstats.dat"), Crlf(lines));
        return dir.Read("pedstats.dat");
    }
};

TEST(HandEdited, TheyAreListedAsTheyRead)
{
    HandEdited w;
    EXPECT_EQ(w.ListItems(), (QStringList{"PLAIN", "LONG", "NOTE", "", "", "TABS", "SHORT"}));
    w.Pick(3);
    EXPECT_EQ(w.FieldTexts(1)[0], "STAT_INDENTED"); // its name's word, one column early
    EXPECT_EQ(w.FieldTexts(1)[1], "10.0");
}

// The entry block ends at the first empty or comment line; the entry
// list's tooltip says so, and follows typing.
TEST(HandEdited, TheEntryListSaysWhereTheEntriesEnd)
{
    HandEdited w;
    EXPECT_EQ(w.Combo()->toolTip(), "Lines 10 to 12 are not entries: the entries end at the empty line 9");
    w.TypeInView(8, 0, Delete); // the empty line goes
    EXPECT_EQ(w.ListItems().size(), 8);
    EXPECT_EQ(w.Combo()->toolTip(), "Line 11 is not an entry: the entries end at the comment line 10");
    w.TypeInView(10, 0, ShiftDown + Backspace);
    EXPECT_EQ(w.Combo()->toolTip(), "");
    w.dialogs.Answer({false}); // not saved
    w.ShowPage(0);
    EXPECT_EQ(w.Combo()->toolTip(), "");
}

// No edit, or an edit of a plain line beside them: no other byte changes.
TEST(HandEdited, EveryLineNotEditedIsSavedByteForByte)
{
    HandEdited w;
    w.SavedWith({});
    w.Pick(0);
    w.Type(w.Field("pd"), "55");
    w.Click(w.form->Button1);
    w.Pick(5);
    w.Type(w.Field("pb"), "6.0");
    w.Click(w.form->Button1);
    EXPECT_TRUE(w.dialogs.Take().empty());
    w.SavedWith({{1, "STAT_PLAIN 10.0 9.0 55 40 80 40 0.8 1.2 0 "}, {6, "STAT_TABS 6.0 4.0 20 10 50 20 0.5 0.5 1 "}});
}

// Modify and Paste write the values and then, exactly, what the old line
// held past the last column; Paste keeps the target's own.
TEST(HandEdited, ModifyAndPasteKeepWhatLiesPastTheColumns)
{
    HandEdited w;
    const std::string longLine = "STAT_LONG 8.0 7.0 31 20 60 30 0.9 0.7 2 EXTRA1 EXTRA2";
    w.Pick(1);
    w.Type(w.Field("pd"), "31");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(2), longLine);
    w.Click(w.form->Button1); // the same edit again changes nothing
    EXPECT_EQ(w.ViewLine(2), longLine);
    w.Pick(2);
    w.Click(w.form->Button1);
    EXPECT_EQ(w.ViewLine(3), "STAT_NOTE 8.0 7.0 30 20 60 30 0.9 0.7 2 ; note \t"); // a ";" is a field

    w.Pick(0);
    w.Click(w.form->Button5);
    w.Pick(1);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.ViewLine(2), "STAT_LONG 10.0 9.0 50 40 80 40 0.8 1.2 0 EXTRA1 EXTRA2");
    w.Click(w.form->Button5);
    w.Pick(5);
    w.Click(w.form->Button6); // the copy's extra fields are not the target's
    EXPECT_EQ(w.ViewLine(6), "STAT_TABS 10.0 9.0 50 40 80 40 0.8 1.2 0 ");
    EXPECT_TRUE(w.dialogs.Take().empty());
    w.SavedWith({{2, "STAT_LONG 10.0 9.0 50 40 80 40 0.8 1.2 0 EXTRA1 EXTRA2"},
                 {3, "STAT_NOTE 8.0 7.0 30 20 60 30 0.9 0.7 2 ; note \t"},
                 {6, "STAT_TABS 10.0 9.0 50 40 80 40 0.8 1.2 0 "}});
}

// An empty value would read the kept fields one column to the left.
TEST(HandEdited, AnEmptyValueOnALineThatGoesOnIsRefused)
{
    HandEdited w;
    w.Pick(1);
    w.Type(w.Field("pj"), "");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "\"Stat flags\" is empty while line 3 holds fields past"
                                                               " its last value: they would move one column left."
                                                               " Fill it in; nothing was changed."}}));
    w.Pick(6);
    w.Click(w.form->Button5);
    w.Pick(1);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "The copied line has no \"Temper\" while line 3 holds fields past its last"
                                             " value: they would move one column left, so nothing was pasted."}}));
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(w.ViewText(), Crlf(HandLines));
}

// Which word is the name cannot be told: Modify and Paste refuse the line
// before anything changes, and say where it is. Copy from it works, but
// its copy is refused as well.
TEST(HandEdited, ALineThatBeginsWithASpaceOrATabIsRefused)
{
    HandEdited w;
    const Shown indented{"inform", "Line 5 (STAT_INDENTED) begins with a space or a tab, so its name and values cannot"
                                   " be told apart: edit that line in the text."};
    w.Pick(3);
    w.Type(w.Field("pb"), "STAT_INDENTED");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{indented});
    w.Pick(4);
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "Line 6 begins with a space or a tab, so its name and values cannot be told"
                                             " apart: edit that line in the text."}}));

    w.Pick(0);
    w.Click(w.form->Button5);
    w.Pick(3);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>{indented});
    w.Click(w.form->Button5);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_TRUE(w.form->Button6->isEnabled());
    w.Pick(0);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.dialogs.Take(),
              (std::vector<Shown>{{"inform", "The copied line begins with a space or a tab, so its name and values"
                                             " cannot be told apart: edit that line in the text and copy it again."}}));
    EXPECT_FALSE(w.form->Modified);
    w.SavedWith({});
}

} // namespace
