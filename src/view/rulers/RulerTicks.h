#pragma once
// The scale of a ruler: which tick step suits a unit at a zoom, and where its ticks and
// labels fall. Plain arithmetic, kept apart from the window so that it can be checked alone.
#include "platform/win/Geometry.h"

#include <string>
#include <vector>

namespace RulerTicks {

// Tick lengths in pixels, by index.
constexpr int kTickLength[7] = {9, 9, 8, 7, 5, 3, 2};
constexpr int kMaxLevels = 6;

struct Spacing {
    int step = 1;          // major step in units
    int subdivisions = 1;  // parts of a major step
    int levels = 0;        // extra halving levels below the subdivisions
};

// Document pixels per unit: for percent the extent along the axis ÷ 100; for pixels 1;
// otherwise the resolution (pixels per inch, -1 for the base unit's) ÷ the unit's count per inch.
double DocumentUnitsPerUnit(int unit, int resolution, double extent);
// The first pair of the unit's row (pixels' row for units without one) that puts a major step
// at least 12 and a subdivision at least 5 screen pixels apart, else the last step multiplied
// by 2 and 5 in turn; p is screen pixels per unit.
Spacing GetTickSpacing(int unit, double p);

struct Tick {
    int at;      // ruler coordinate along the axis
    int length;  // pixels, ending at 19 across the ruler
};
struct Label {
    int at;  // ruler coordinate of its tick
    std::string text;
};
struct Marks {
    std::vector<Tick> ticks;
    std::vector<Label> labels;
};

// The ticks and labels over the document range a..b. e: document pixels per unit; offset:
// the tile's content offset less the origin; scale and translation: the document-to-ruler
// mapping along the axis; tileStart: where labels may begin (document pixels).
Marks ComputeMarks(const Spacing& spacing, double e, double offset, double a, double b, double scale,
                   double translation, double tileStart);

} // namespace RulerTicks
