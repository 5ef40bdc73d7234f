// The tints of the window and the grid come from the palette: the text on
// each stays readable, and each stands apart from the base and from the
// highlight, on a light palette and on a dark one.

#include "editor/window/tints.h"
#include "tests/support/gridfixture.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

std::string Name(const QColor& colour)
{
    return colour.name().toStdString();
}

// ---- the rules ---------------------------------------------------------------

TEST(Colours, LuminanceAndContrastAreWcags)
{
    const struct {
        QColor colour;
        double luminance;
    } luminances[] = {
        {Qt::black, 0.0},
        {Qt::white, 1.0},
        {QColor(128, 128, 128), 0.2159},
        {QColor(255, 0, 0), 0.2126},
        {QColor(0, 255, 0), 0.7152},
        {QColor(0, 0, 255), 0.0722},
        {QColor(10, 10, 10), 0.0030}, // below the curve's knee: linear
    };
    for (const auto& c : luminances)
        EXPECT_NEAR(Luminance(c.colour), c.luminance, 0.0001) << Name(c.colour);

    const struct {
        QColor a, b;
        double contrast;
    } contrasts[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, // grey text just short of 4.5
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6), 1.0},
    };
    for (const auto& c : contrasts)
        EXPECT_NEAR(Contrast(c.a, c.b), c.contrast, 0.01) << Name(c.a) << " on " << Name(c.b);
}

QPalette PaletteOf(const char* base, const char* text, const char* highlight)
{
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, QColor(base));
        palette.setColor(group, QPalette::Text, QColor(text));
        palette.setColor(group, QPalette::Highlight, QColor(highlight));
    }
    return palette;
}

// A dark palette, as a desktop's dark mode gives one.
QPalette Dark()
{
    QPalette dark = PaletteOf("#2a2a2a", "#ffffff", "#2a82da");
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor("#353535"));
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Button, QColor("#353535"));
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::AlternateBase, QColor("#424242"));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return dark;
}

// The bounds every tint keeps on the palette it was made for.
void ExpectBounds(const QColor& tint, const QPalette& palette, const std::string& what)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    EXPECT_GE(Contrast(tint, text), TextContrast) << what << ": " << Name(tint) << " under " << Name(text);
    EXPECT_GE(Contrast(tint, base), TintContrast) << what << ": " << Name(tint) << " on " << Name(base);
    EXPECT_GE(Contrast(tint, highlight), TintContrast) << what << ": " << Name(tint) << " by " << Name(highlight);
}

int HueDistance(const QColor& a, const QColor& b)
{
    const int d = std::abs(a.hslHue() - b.hslHue()) % 360;
    return std::min(d, 360 - d);
}

TEST(Colours, EachTintKeepsItsBoundsOnEveryPalette)
{
    const std::map<std::string, QPalette> palettes = {
        {"default", QApplication::palette()},
        {"dark", Dark()},
        {"light grey", PaletteOf("#d4d0c8", "#000000", "#0a246a")},
        {"high contrast", PaletteOf("#000000", "#ffffff", "#1aebff")},
        {"grey highlight", PaletteOf("#ffffff", "#000000", "#c0c0c0")},
        {"green highlight", PaletteOf("#ffffff", "#202020", "#3a9a3a")},
        {"light highlight", PaletteOf("#ffffff", "#000000", "#cce8ff")},
    };
    for (const auto& [name, palette] : palettes) {
        const double base = Luminance(palette.color(QPalette::Base));
        const double text = Luminance(palette.color(QPalette::Text));
        for (const Mark mark : {Mark::Current, Mark::Changed, Mark::Unapplied, Mark::Differs, Mark::Unlike, Mark::Here, Mark::Conflict}) {
            const QColor tint = Tint(palette, mark);
            ExpectBounds(tint, palette, name + ", mark " + std::to_string(static_cast<int>(mark)));
            // A tint of the base toward the text: lighter on a dark palette.
            EXPECT_LT(std::abs(Luminance(tint) - base) + std::abs(Luminance(tint) - text), std::abs(base - text) + 1e-9)
                << name << ": " << Name(tint);
        }
        // The current cell and a changed one are told apart at a glance.
        EXPECT_GE(HueDistance(Tint(palette, Mark::Current), Tint(palette, Mark::Changed)), 60) << name;
        EXPECT_GE(HueDistance(Tint(palette, Mark::Changed), Tint(palette, Mark::Unapplied)), 60) << name;
        for (const Mark other : {Mark::Current, Mark::Changed})
            EXPECT_GE(HueDistance(Tint(palette, Mark::Differs), Tint(palette, other)), 50) << name;
        // A value unlike its column stands apart from every other mark,
        // in the grid and in the main window's fields.
        for (const Mark other : {Mark::Current, Mark::Changed, Mark::Differs, Mark::Unapplied})
            EXPECT_GE(HueDistance(Tint(palette, Mark::Unlike), Tint(palette, other)), 50) << name;
        // With a base, a value changed here, there or on both sides is told
        // from the others, from a changed one and from the selection.
        for (const Mark one : {Mark::Differs, Mark::Here, Mark::Conflict}) {
            for (const Mark other : {Mark::Current, Mark::Changed, Mark::Differs, Mark::Here, Mark::Conflict}) {
                if (one != other) {
                    EXPECT_GE(HueDistance(Tint(palette, one), Tint(palette, other)), 40) << name << " " << int(one);
                }
            }
        }
    }
}

// Where a palette leaves no room for all the bounds, the text stays
// readable and the tint apart from the base.
TEST(Colours, ATightPaletteKeepsTheTextReadableFirst)
{
    // Grey text asks for a light tint; a light highlight stands just there.
    const QPalette tight = PaletteOf("#ffffff", "#595959", "#d8d8d8");
    for (const Mark mark : {Mark::Current, Mark::Changed, Mark::Unapplied, Mark::Differs, Mark::Unlike, Mark::Here, Mark::Conflict}) {
        const QColor tint = Tint(tight, mark);
        EXPECT_GE(Contrast(tint, QColor("#595959")), TextContrast) << Name(tint);
        EXPECT_GE(Contrast(tint, Qt::white), TintContrast) << Name(tint);
    }
    // A text hardly apart from its base: readable as far as it goes.
    const QPalette flat = PaletteOf("#808080", "#909090", "#000080");
    const QColor tint = Tint(flat, Mark::Changed);
    EXPECT_TRUE(tint.isValid());
}

// ---- what is painted -----------------------------------------------------------

// The colour painted most in a small block at the right end of a rect,
// away from its text.
QColor PaintedAt(QWidget* widget, const QRect& rect)
{
    const QImage image = widget->grab().toImage();
    std::map<QRgb, int> counts;
    const qreal scale = image.devicePixelRatio();
    for (int x = rect.right() - 6; x <= rect.right() - 3; ++x) {
        for (int y = rect.center().y() - 2; y <= rect.center().y() + 2; ++y)
            ++counts[image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale))];
    }
    return QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                  })->first);
}

class Painted : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        before_ = QApplication::palette();
        if (std::string(GetParam()) == "dark")
            QApplication::setPalette(Dark());
    }
    void TearDown() override { QApplication::setPalette(before_); }

private:
    QPalette before_;
};

TEST_P(Painted, AValueNotAppliedIsOnATintOfThePalette)
{
    Editor w;
    w.Open();
    w.Pick(0);
    QLineEdit* mass = w.Field("b");
    const QPalette palette = w.form->palette();
    const QColor plain = PaintedAt(mass, mass->rect());
    EXPECT_EQ(Name(plain), Name(palette.color(QPalette::Base)));
    w.Type(mass, "1500");
    const QColor tint = PaintedAt(mass, mass->rect());
    ExpectBounds(tint, palette, "the field");
    EXPECT_EQ(Name(tint), Name(Tint(palette, Mark::Unapplied)));
    w.Click(w.form->Button1); // applied: the field's own colours again
    EXPECT_EQ(Name(PaintedAt(mass, mass->rect())), Name(plain));
}

TEST_P(Painted, TheGridsMarksAreOnTintsOfThePalette)
{
    Grid w;
    w.dir.Write("handling.cfg", Cars);
    w.Open();
    w.OpenGrid();
    GridView* view = w.View();
    const auto cell = [&](int row, int column) { return view->visualRect(w.Model()->index(row, column)); };
    w.ClickCell(0, 1);
    w.TypeInCell("7");
    ASSERT_EQ(w.ViewLine(1).substr(0, 8), "ALPHA 7 ");
    w.ClickCell(1, 2);
    const QPalette palette = view->palette();
    const QColor changed = PaintedAt(view->viewport(), cell(0, 1));
    ExpectBounds(changed, palette, "a changed cell");
    EXPECT_EQ(Name(changed), Name(Tint(palette, Mark::Changed)));
    EXPECT_EQ(Name(PaintedAt(view->viewport(), cell(0, 2))), Name(palette.color(QPalette::Base)));

    // Back in the main window the grid's current cell stays in sight.
    w.Activate(w.form.get());
    w.form->Button2->setFocus();
    const QColor current = PaintedAt(view->viewport(), cell(1, 2));
    ExpectBounds(current, palette, "the current cell away from the grid");
    EXPECT_GE(HueDistance(current, changed), 60);
    EXPECT_EQ(Name(PaintedAt(view->viewport(), cell(0, 1))), Name(changed));
}

// A cell unlike its column is on its own tint, a changed one too: that
// tint comes first, and the change shows in italics.
TEST_P(Painted, AValueUnlikeItsColumnIsOnItsOwnTintBeforeAChangesOne)
{
    Grid w;
    w.dir.Write("handling.cfg", KindCars);
    w.Open();
    w.OpenGrid();
    GridView* view = w.View();
    const auto cell = [&](int row, int column) { return view->visualRect(w.Model()->index(row, column)); };
    w.ClickCell(0, 3);
    w.dialogs.AnswerOrCancel({Dialogs::Answer::No});
    w.TypeInCell("4,5"); // CAR01's Dim.y, unlike and changed
    w.ClickCell(1, 5);
    const QPalette palette = view->palette();
    const QColor unlike = Tint(palette, Mark::Unlike);
    for (const auto& [row, column] : {std::pair{3, 2}, std::pair{6, 0}, std::pair{0, 3}}) {
        const QColor painted = PaintedAt(view->viewport(), cell(row, column));
        ExpectBounds(painted, palette, "a cell unlike its column");
        EXPECT_EQ(Name(painted), Name(unlike)) << row << ", " << column;
    }
    EXPECT_TRUE(w.Model()->index(0, 3).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(Name(PaintedAt(view->viewport(), cell(0, 2))), Name(palette.color(QPalette::Base)));
}

INSTANTIATE_TEST_SUITE_P(Colours, Painted, testing::Values("default", "dark"));

} // namespace
