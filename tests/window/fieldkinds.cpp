// In the main window, a value field showing or holding a value unlike its
// column carries a mark of its own and says why in its tooltip; Modify
// writes what was typed all the same, as it always has.

#include "editor/window/tints.h"
#include "tests/support/gridfixture.h"

#include <gtest/gtest.h>

namespace {

bool MarkedUnlike(const QLineEdit* field)
{
    const QPalette plain = field->parentWidget()->palette();
    return field->palette().color(QPalette::Base) == Tint(plain, Mark::Unlike);
}

TEST(FieldKinds, AFieldShowingOrHoldingAValueUnlikeItsColumnIsMarked)
{
    Editor w;
    w.dir.Write("handling.cfg", KindCars);
    w.Open();
    w.Pick(3); // CAR04, whose Dim.x is 3,1
    QLineEdit* dimX = w.Field("c");
    QLineEdit* dimY = w.Field("d");
    EXPECT_TRUE(MarkedUnlike(dimX));
    EXPECT_EQ(dimX->toolTip().toStdString(),
              "field 3\nDim.x holds numbers with a decimal point, such as 1.5; 3,1 is not one");
    EXPECT_EQ(dimX->accessibleDescription(), "Dim.x holds numbers with a decimal point, such as 1.5; 3,1 is not one");
    EXPECT_FALSE(MarkedUnlike(dimY));
    EXPECT_EQ(dimY->toolTip(), "field 4");

    // Typed: marked at once, before Modify, which refuses nothing.
    w.Type(dimY, "2,5");
    EXPECT_TRUE(MarkedUnlike(dimY));
    EXPECT_TRUE(dimY->font().bold()); // and not applied
    EXPECT_EQ(dimY->toolTip().toStdString(),
              "field 4\nDim.y holds numbers with a decimal point, such as 1.5; 2,5 is not one");
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), std::vector<ScriptedDialogs::Shown>{});
    EXPECT_EQ(w.ViewLine(4).substr(0, 17), "CAR04 8.5 3,1 2,5");
    EXPECT_TRUE(MarkedUnlike(dimY));
    EXPECT_FALSE(dimY->font().bold());

    // Put right: the mark goes, as it does for another entry.
    w.Type(dimX, "3.1");
    EXPECT_FALSE(MarkedUnlike(dimX));
    EXPECT_EQ(dimX->toolTip(), "field 3");
    w.Pick(0);
    EXPECT_FALSE(MarkedUnlike(dimY));
}

} // namespace
