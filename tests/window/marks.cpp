// Values typed and not yet applied are marked.

#include "tests/support/windowfixture.h"

#include <gtest/gtest.h>

namespace {

bool Marked(const QLineEdit* field)
{
    return field->font().bold();
}

// A value typed and not applied is marked, and closing asks for it.
TEST(Marks, AValueNotYetAppliedIsMarkedUntilModifyOrAPick)
{
    Editor w;
    w.Open();
    w.Pick(0);
    EXPECT_FALSE(Marked(w.Field("b")));
    w.Type(w.Field("b"), "1500");
    EXPECT_TRUE(Marked(w.Field("b")));
    EXPECT_FALSE(Marked(w.Field("c")));
    EXPECT_FALSE(w.form->Modified);

    w.dialogs.Answer({false});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, No by Return", "Exit without saving ?"}}));
    EXPECT_TRUE(w.form->isVisible());

    w.Click(w.form->Button1); // applied
    EXPECT_FALSE(Marked(w.Field("b")));
    w.Type(w.Field("c"), "9");
    w.Pick(1); // refilled
    EXPECT_FALSE(Marked(w.Field("c")));
    EXPECT_EQ(w.Field("c")->text(), "b3");
    w.Type(w.Field("b"), "a2"); // back to the value it was filled with
    w.Type(w.Field("b"), "b2");
    EXPECT_FALSE(Marked(w.Field("b")));
}

// Marks belong to their page: a sheet change leaves them, and closing
// still asks.
TEST(Marks, MarksStayOnTheirPageThroughSheetChanges)
{
    Editor w;
    w.Open();
    w.ShowPage(2);
    w.Pick(0);
    w.Type(w.Field("wb"), "NEW");
    w.ShowPage(0);
    EXPECT_TRUE(w.dialogs.Take().empty()); // nothing is unsaved, only unapplied
    w.ShowPage(2);
    EXPECT_EQ(w.Field("wb")->text(), "NEW");
    EXPECT_TRUE(Marked(w.Field("wb")));
    w.ShowPage(1);
    w.dialogs.Answer({true});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, No by Return", "Exit without saving ?"}}));
    EXPECT_FALSE(w.form->isVisible());
}

} // namespace
