#include "tints.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

int HueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

int HueOf(Mark mark, const QColor& highlight);

// Whatever the highlight, the hue farthest from those of the marks given.
int Farthest(std::initializer_list<Mark> others, const QColor& highlight)
{
    int best = 0;
    int farthest = -1;
    for (int hue = 0; hue < 360; hue += 5) {
        int nearest = 360;
        for (const Mark other : others)
            nearest = std::min(nearest, HueDistance(hue, HueOf(other, highlight)));
        if (nearest > farthest) {
            farthest = nearest;
            best = hue;
        }
    }
    return best;
}

// A hue as far from the highlight's as the marks need: the current cell's
// is the highlight's own, the others turn away from it.
int HueOf(Mark mark, const QColor& highlight)
{
    const int own = highlight.hslHue() >= 0 ? highlight.hslHue() : 210;
    switch (mark) {
    case Mark::Current:
        return own;
    case Mark::Changed:
        return (own + 120) % 360;
    case Mark::Differs:
        return (own + 60) % 360;
    case Mark::Here:
        return (own + 180) % 360;
    case Mark::Unlike:
        return Farthest({Mark::Current, Mark::Changed, Mark::Differs, Mark::Unapplied}, highlight);
    case Mark::Conflict:
        // Shown with a base, where no value is unlike: apart from the
        // comparison's other marks and the selection.
        return Farthest({Mark::Current, Mark::Changed, Mark::Differs, Mark::Here}, highlight);
    case Mark::Unapplied:
        break;
    }
    return 45; // warm, as a marker pen
}

struct Bounds {
    QColor base, text, highlight;
    bool Readable(const QColor& c) const { return Contrast(c, text) >= TextContrast; }
    bool Apart(const QColor& c) const { return Contrast(c, base) >= TintContrast; }
    bool ApartFromHighlight(const QColor& c) const { return Contrast(c, highlight) >= TintContrast; }
};

// Of the colours of the hue, from black to white, the one nearest the
// base's luminance that passes, preferring those on the text's side of it.
std::optional<QColor> Nearest(int hue, const Bounds& bounds, bool (*passes)(const Bounds&, const QColor&))
{
    constexpr float Saturation = 0.7f;
    const double base = Luminance(bounds.base);
    const bool towardDark = Luminance(bounds.text) < base;
    std::optional<QColor> best;
    double bestDistance = 0;
    for (int step = 0; step <= 255; ++step) {
        const QColor c = QColor::fromHslF(static_cast<float>(hue) / 360.0f, Saturation, static_cast<float>(step) / 255.0f)
                             .toRgb();
        const QColor rounded(c.red(), c.green(), c.blue());
        if (!passes(bounds, rounded))
            continue;
        const double luminance = Luminance(rounded);
        const bool textSide = towardDark ? luminance <= base : luminance >= base;
        const double distance = std::abs(luminance - base) + (textSide ? 0 : 2);
        if (!best || distance < bestDistance) {
            best = rounded;
            bestDistance = distance;
        }
    }
    return best;
}

QColor Search(const Bounds& bounds, Mark mark)
{
    const int hue = HueOf(mark, bounds.highlight);
    // All the bounds; then readable and apart from the base; then readable.
    const auto all = [](const Bounds& b, const QColor& c) { return b.Readable(c) && b.Apart(c) && b.ApartFromHighlight(c); };
    const auto fromBase = [](const Bounds& b, const QColor& c) { return b.Readable(c) && b.Apart(c); };
    const auto readable = [](const Bounds& b, const QColor& c) { return b.Readable(c); };
    for (const auto passes : {+all, +fromBase, +readable}) {
        if (const std::optional<QColor> tint = Nearest(hue, bounds, passes))
            return *tint;
    }
    return bounds.base;
}

} // namespace

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Tint(const QPalette& palette, Mark mark, QPalette::ColorGroup group)
{
    const Bounds bounds{palette.color(group, QPalette::Base), palette.color(group, QPalette::Text),
                        palette.color(group, QPalette::Highlight)};
    // Asked for every cell drawn, of a palette or two.
    static std::map<std::tuple<QRgb, QRgb, QRgb, Mark>, QColor> known;
    const auto key = std::tuple(bounds.base.rgba(), bounds.text.rgba(), bounds.highlight.rgba(), mark);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    return known[key] = Search(bounds, mark);
}
