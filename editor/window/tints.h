#pragma once

#include <QColor>
#include <QPalette>

// The WCAG 2 relative luminance of a colour: 0 for black, 1 for white.
double Luminance(const QColor& colour);
// The WCAG 2 contrast ratio of two colours: 1 for the same luminance, 21
// for black and white.
double Contrast(const QColor& a, const QColor& b);

// What a tint keeps from what it is drawn among: the palette's text on it
// stays readable, and it stands apart from the base and from the highlight.
constexpr double TextContrast = 4.5;
constexpr double TintContrast = 1.3;

// What a tint marks; each has a hue of its own.
enum class Mark {
    Current,   // the grid's selection while the grid has no focus: the highlight's hue
    Changed,   // a cell changed since the last load or save
    Unapplied, // a value typed in a field and not yet applied
    Differs,   // a cell that differs from the table it is compared with; with a base, changed there only
    Unlike,    // a value unlike the others of its column, or a line short of values
    Here,      // with a base: a value changed here only
    Conflict,  // with a base: a value changed on both sides to different values
};

// The tint of the mark on the palette's base, for the group it is drawn
// in: of its hue, as near the base as the bounds above let it be. Where a
// palette leaves no room for them all, the text is kept readable first.
QColor Tint(const QPalette& palette, Mark mark, QPalette::ColorGroup group = QPalette::Active);
