// Captions show whole beside their controls, and name them for screen readers.

#include "tests/support/windowfixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The control a caption names: the nearest field or list to its right on
// the same row.
QWidget* CaptionedControl(const QLabel* label)
{
    QWidget* best = nullptr;
    for (QWidget* control : label->parentWidget()->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control))
            continue;
        if (control->parentWidget() != label->parentWidget())
            continue; // a combo's own parts
        const bool sameRow = std::abs(control->geometry().center().y() - label->geometry().center().y()) <= 4;
        if (sameRow && control->x() > label->x() && (!best || control->x() < best->x()))
            best = control;
    }
    return best;
}

// Every caption shows whole, in the font it is drawn with, and stands clear
// of its control: the ink of the text lies inside the label, placed as the
// style places it, and the label ends 3 pixels or more before the control.
TEST(Captions, EveryCaptionShowsWholeBesideItsControl)
{
    Editor w;
    w.Open();
    for (int page = 0; page < SheetCount; ++page) {
        const QList<QLabel*> labels = w.form->TabSheets[static_cast<size_t>(page)]->findChildren<QLabel*>();
        EXPECT_EQ(labels.size(), static_cast<qsizetype>(w.form->ValueFields(page).size()) + 1) << "page " << page;
        for (const QLabel* label : labels) {
            const std::string caption = label->text().toStdString();
            const QWidget* control = CaptionedControl(label);
            ASSERT_TRUE(control) << caption;
            EXPECT_LE(label->geometry().right() + 1 + 3, control->x()) << caption;

            const QFontMetrics metrics(label->font());
            const QRect box = label->style()->itemTextRect(metrics, label->contentsRect(),
                                                           static_cast<int>(label->alignment()), true, label->text());
            const QRect ink = metrics.tightBoundingRect(label->text()).translated(box.left(), box.top() + metrics.ascent());
            EXPECT_TRUE(label->rect().contains(ink))
                << caption << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
                << label->width() << "x" << label->height();
            EXPECT_GE(QFontInfo(label->font()).pixelSize(), 9) << caption << " is too small to read";
        }
    }
}

// A screen reader names each field by its caption, those of one caption
// with their field numbers, and a tooltip gives the field number the
// tables' own comments count by.
TEST(Captions, FieldsAreNamedByTheirCaptions)
{
    Editor w;
    w.Open();
    for (int page = 0; page < SheetCount; ++page) {
        const Sheet& sheet = SheetSettings(page);
        for (size_t i = 0; i < sheet.columns.size(); ++i) {
            const QLineEdit* field = w.form->ValueFields(page)[i];
            EXPECT_EQ(field->accessibleName().toStdString(), DistinctCaption(sheet.columns, i));
            EXPECT_EQ(field->toolTip(), QString("field %1").arg(i + 2));
            const QList<QLabel*> labels = w.form->TabSheets[static_cast<size_t>(page)]->findChildren<QLabel*>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) { return l->buddy() == field; }))
                << sheet.columns[i].control;
        }
    }
    EXPECT_EQ(w.Field("wl")->accessibleName(), "Fire offset vector (12)");
    EXPECT_EQ(w.Field("wn")->accessibleName(), "Fire offset vector (14)");
    EXPECT_EQ(w.Field("wc")->accessibleName(), "Range");
    EXPECT_EQ(w.form->Memo2->accessibleName(), "Pedestrians table text");
    EXPECT_EQ(w.form->cbFit->accessibleName(), "Fist Fight entries");
}

} // namespace
