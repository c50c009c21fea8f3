/*
 * Registers the texts of effect panel names and choices in the caller's string table, as one list
 * of id and text pairs.
 */
#include "src/corvane/engine/EffectPanelStrings.h"

namespace OndixCorvane {

void InstallEffectPanelStrings(OCStringTable& table)
{
    // Entries with a named id follow a change of the constant in the header. A plain number has to
    // match the one used wherever the text is asked for.
    table.Install({
        {3040, "Average Colour"},
        {3073, "Remove Matte"},
        {3083, "Tile Maker"},
        {3092, "Rectangular to Polar"},
        {3093, "Polar to Rectangular"},
        {3095, "Background Colour"},
        {3098, "Foreground Colour"},
        {3099, "Inverse Image"},
        {3100, "Image"},
        {3121, "White"},
        {3122, "Odd Scanlines"},
        {3123, "Even Scanlines"},
        {3124, "Duplication"},
        {3125, "Interpolation"},
        {IDS_ENHANCE_HIGH, "High"},
        {IDS_MEDIUM, "Medium"},
        {IDS_ENHANCE_LOW, "Low"},
        {IDS_ENHANCE_OFF, "Off"},
        {3167, "Thin"},
        {3168, "Thick"},
        {IDS_EDGE_LOWER, "Lower"},
        {IDS_EDGE_UPPER, "Upper"},
        {IDS_MODE_HORIZONTAL, "Horizontal"},
        {IDS_MODE_VERTICAL, "Vertical"},
        {IDS_CURVE_FOLLOW, "Follow Image"},
        {IDS_CURVE_STATIC, "Static"},
    });
}

} // namespace OndixCorvane
