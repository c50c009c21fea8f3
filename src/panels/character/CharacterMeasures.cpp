/*
 * Translates between the text engine's attributes and the numbers the Character tab shows. Read
 * collects the selection's measures together with the units they are in, and GlyphChange needs
 * that same result to write an edit back in those units. Leading is a paragraph attribute, so it
 * has its own path in ApplyLeading. Lengths depend on the document's resolution, so pass the same
 * ppi both ways.
 */
#include "src/panels/character/CharacterMeasures.h"

#include "platform/prosel/Commands.h"

#include <cmath>

namespace CharacterMeasures {

namespace {
constexpr double kThousandthsPerInch = 72000;
constexpr double kEngineUnits = 32;
constexpr int kParagraphKindPlain = 0;

// Gives a value only when the whole range agrees on it; a mixed or absent attribute yields
// nothing, which leaves the edit blank.
template <class Map>
std::optional<typename Map::mapped_type> Single(const Map& values, const Map& mixed, int id)
{
    const auto it = values.find(id);
    if (mixed.contains(id) || it == values.end()) return std::nullopt;
    return it->second;
}
} // namespace

int RoundToInt(double value) { return int(std::floor(value + 0.5)); }

// At 96 ppi, 512 engine units are 16 pixels, or 12000 thousandths, which is 12 points. A
// resolution of zero or less gives 0 instead of a division by zero.
int EngineToThousandths(int length, double ppi) { return ppi > 0 ? RoundToInt(length * kThousandthsPerInch / (kEngineUnits * ppi)) : 0; }

int ThousandthsToEngine(double thousandths, double ppi) { return RoundToInt(thousandths * ppi * kEngineUnits / kThousandthsPerInch); }

Shown Read(const Prosel::CSelection& selection, double ppi)
{
    using namespace Prosel;
    Shown shown;
    AttMaps mixed;
    const AttMaps glyphs = selection.GetGlyphAttsRange(&mixed);
    auto points = [&](int id) -> std::optional<double> {
        const std::optional<int> v = Single(glyphs.ints, mixed.ints, id);
        return v ? std::optional<double>(EngineToThousandths(*v, ppi) / 1000.0) : std::nullopt;
    };
    shown.value[PointSize] = points(GlyphIntSize);
    shown.value[Advance] = points(GlyphIntAdvance);

    // An empty optional equals neither 1 nor 0, so a selection that mixes both kinds of width
    // skips both branches and leaves Width blank.
    const std::optional<int> absolute = Single(glyphs.ints, mixed.ints, GlyphIntWidthAbsolute);
    if (absolute == 1) {
        const std::optional<int> width = Single(glyphs.ints, mixed.ints, GlyphIntWidth);
        shown.widthAbsolute = true;
        if (width) shown.value[Width] = *width;
    } else if (absolute == 0) {
        if (const std::optional<double> width = Single(glyphs.floats, mixed.floats, GlyphFloatWidth)) shown.value[Width] = *width * 100;
    }

    // Compared with true and false explicitly for the same reason: a mixed flag must not count as
    // absolute spacing.
    const std::optional<bool> relative = Single(glyphs.bools, mixed.bools, GlyphBoolRelativeSpacing);
    if (relative == true) {
        shown.spacingRelative = true;
        if (const std::optional<double> spacing = Single(glyphs.floats, mixed.floats, GlyphFloatSpacing))
            shown.value[Spacing] = *spacing * 100;
    } else if (relative == false) {
        shown.value[Spacing] = points(GlyphIntSpacing);
    }

    AttMaps paraMixed;
    const AttMaps paras = selection.GetParaAttsRange(&paraMixed);
    // Leading is a factor held in single precision, so 1.2 reads back slightly off; rounding after
    // the multiplication shows a plain 120.
    if (const std::optional<double> leading = Single(paras.floats, paraMixed.floats, ParaFloatLeading))
        shown.value[Leading] = RoundToInt(*leading * 100);
    return shown;
}

Prosel::CGlyphAttsDelta GlyphChange(Field field, double value, const Shown& shown, double ppi)
{
    using namespace Prosel;
    switch (field) {
    case PointSize: {
        // Sizes keep tenths of a point.
        const double thousandths = std::trunc(value * 10) * 100;
        // Further digits are cut, not rounded: 12.37 becomes 123 tenths and so 12300 thousandths.
        return Delta(GlyphIntSize, ThousandthsToEngine(thousandths, ppi));
    }
    case Spacing:
        // The number typed has no unit of its own; it means percent or points according to what
        // the edit was showing. In percent, 5 is stored as 0.05.
        if (shown.spacingRelative) return Delta(GlyphFloatSpacing, value / 100);
        return Delta(GlyphIntSpacing, ThousandthsToEngine(value * 1000, ppi));
    case Width:
        if (shown.widthAbsolute) {
            // A width shown in points stays absolute.
            CGlyphAttsDelta delta = Delta(GlyphIntWidthAbsolute, 1);
            delta.values.ints[GlyphIntWidth] = int(std::lround(value));
            return delta;
        }
        return Delta(GlyphFloatWidth, value / 100);
    case Advance: return Delta(GlyphIntAdvance, ThousandthsToEngine(value * 1000, ppi));
    case Leading: break;
    }
    // Only Leading gets here, and its delta is empty; use ApplyLeading for it.
    return {};
}

void ApplyLeading(Prosel::CSelection& selection, double percent)
{
    Prosel::CParaAttsDelta delta;
    delta.values.ints[Prosel::ParaIntKind] = kParagraphKindPlain;
    delta.values.floats[Prosel::ParaFloatLeading] = double(float(percent / 100));
    // The command lives on the stack and is run directly, so nothing keeps it for undo. The layout
    // root is then updated by hand, if there is one.
    Prosel::CCmdApplyParaDelta(&selection, delta, true).Do();
    if (Prosel::CProsel* prosel = selection.GetProsel(); prosel && prosel->GetRoot()) prosel->GetRoot()->FastUpdate();
}

} // namespace CharacterMeasures
