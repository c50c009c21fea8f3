/*
 * Holds the text names of enumerated settings and translates adjustment kinds between name and
 * number. The plain name arrays carry no numbers, so an entry is identified by its position alone,
 * and inserting or reordering names shifts those behind it. The adjustment table pairs each name
 * with an explicit number instead, and the two lookup functions scan it in opposite directions.
 */
#include "src/util/enums/EnumTables.h"

namespace EnumTables {

const char* const kBgEraserLimit[] = {"LimitContiguous", "LimitDiscontiguous", "LimitEdgedetect", ""};
const char* const kBgEraserSampling[] = {"SampleContinuous", "SampleOnce", "SampleBgswatch", ""};
const char* const kShapeCombineMode[] = {"Add", "Subtract", "Intersect", "Exclude", "None", ""};
// Stored presets depend on these exact spellings (capital M in the first name only).
const char* const kSelectionMode[] = {"SelModeClear",     "SelmodeAdditive", "SelmodeSubtractive",
                                      "SelmodeIntersect", "SelmodeUnion",    "SelmodeExclude",
                                      ""};
const char* const kWarpMode[] = {"Warp_Elastic", "Warp_ThickThin", "Warp_Reflect",  "Warp_Punch",
                                 "Warp_Pinch",   "Warp_TwirlCW",   "Warp_TwirlACW", "Warp_Reconstruct",
                                 ""};
const char* const kColourMode[] = {"RGB", "CMYK", "HSV", "Greyscale", "HSB", ""};
// Counting from 0, "Cm" is at 4 and "Pixel" at 11.
const char* const kUnit[] = {"None",     "MeasureV", "MeasureH", "Unknown",  "Cm",       "Inch",    "Mm",
                             "Point",    "Pica",     "Didot",    "Cicero",   "Pixel",    "Deg100",  "Radian",
                             "PercentI", "PercentF", "Integer",  "Float",    "Inch10",   "Feet",    "Yard",
                             "Meter",    "Kilometer", "Mile",    "App",      "Gradian",  "Relative", ""};
const char* const kBrushController[] = {"None", "Direction", "Pressure", "Random", "Fade", "Source", ""};
const char* const kMeshInterpolator[] = {"Bilinear", "Bicubic", "LocalisedBicubic", ""};
const char* const kMeshExtrapolator[] = {"Constant", "Linear", "Quadratic", "Symmetric", "Zero", "Mean", ""};

// The numbers do not follow the row order: "Colourize" is the sixth row but has 103. Rows and
// kAdjustmentKindCount must change together, since a count that is too large leaves
// zero-initialized rows for the lookups to scan.
const AdjustmentKind kAdjustmentKinds[kAdjustmentKindCount] = {
    {"Levels", 16},         {"Curves", 7},       {"ColourBalance", 6},     {"BrightnessContrast", 4},
    {"HSL", 14},            {"Colourize", 103},  {"Vibrance", 104},        {"SelectiveColour", 20},
    {"ChannelMixer", 5},    {"GradientMap", 13}, {"Lens", 55},             {"BlackAndWhiteFilm", 28},
    {"Threshold", 21},      {"Invert", 15},      {"Posterize", 19},
};

bool AdjustmentKindName(int filterType, std::string& name)
{
    for (const auto& kind : kAdjustmentKinds)
        if (kind.filterType == filterType) {
            name = kind.name;
            return true;
        }
    // The caller's string is left as it was when no row matches, for example for 17.
    return false;
}

int AdjustmentKindType(const std::string& name)
{
    for (const auto& kind : kAdjustmentKinds)
        if (name == kind.name) return kind.filterType;
    // No row uses 0, which keeps it free to mean "not found"; a new kind must not take it. The
    // comparison is case-sensitive, so "levels" also ends here.
    return 0;
}

} // namespace EnumTables
