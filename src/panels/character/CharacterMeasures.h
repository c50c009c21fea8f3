#pragma once
// The measures the Character tab shows and edits, without its window: point size, leading,
// spacing, width and advance of a text selection, and the engine changes an edit makes.
// Lengths pass in thousandths of a point (72000 per inch); the engine's are 1/32 pixel at the
// document's resolution.
#include "platform/prosel/GlyphAtts.h"

#include <optional>

namespace Prosel {
class CSelection;
}

namespace CharacterMeasures {

enum Field { PointSize, Leading, Spacing, Width, Advance };

// What the edits show; an empty value is a measure the selection mixes.
struct Shown {
    std::optional<double> value[5]; // points, percent, points or percent, percent or points, points
    bool spacingRelative = false;
    bool widthAbsolute = false;
};

// Rounds to the nearest whole number, an exact half upwards (2.5 to 3, -2.5 to -2).
int RoundToInt(double value);
int EngineToThousandths(int length, double ppi);
int ThousandthsToEngine(double thousandths, double ppi);

Shown Read(const Prosel::CSelection& selection, double ppi);
// The change an edit of a glyph measure makes (all but leading), from the value as shown.
Prosel::CGlyphAttsDelta GlyphChange(Field field, double value, const Shown& shown, double ppi);
// Leading in percent for every paragraph of the selection's layout, outside the undo list.
void ApplyLeading(Prosel::CSelection& selection, double percent);

} // namespace CharacterMeasures
