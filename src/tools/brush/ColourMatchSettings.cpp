/*
 * Holds the tolerance, limit and sampling settings of the colour-matching brushes and moves them
 * between memory and the user's registry. Save writes the three values as they are, while Load
 * passes what it reads through ReadToolInt and a clamp, so bad stored data can't leave the ranges.
 */
#include "src/tools/brush/ColourMatchSettings.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "src/tools/brush/BrushToolStrings.h"

#include <algorithm>

// Red and blue swap ends and green stays: 0x00332211 gives 0x110000 | 0x2200 | 0x33 = 0x00112233.
DWORD ToPixelOrder(COLORREF colour) { return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF); }

int ReadToolInt(std::string_view section, UINT name, int defaultValue)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    return registry ? registry->GetInt(section, BrushToolStrings::Text(name), defaultValue) : defaultValue;
}

void ColourMatchSettings::Save(std::string_view section) const
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::ToleranceValue), DWORD(tolerance));
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::LimitTypeValue), DWORD(limits));
    registry->Set(section, BrushToolStrings::Text(BrushToolStrings::SamplingTypeValue), DWORD(sampling));
}

void ColourMatchSettings::Load(std::string_view section)
{
    // A stored 300 becomes 255 and a missing value 50.
    tolerance = std::clamp(ReadToolInt(section, BrushToolStrings::ToleranceValue, kDefaultTolerance), 0, kMaxTolerance);
    limits = std::clamp(ReadToolInt(section, BrushToolStrings::LimitTypeValue, 0), 0, kMaxChoice);
    sampling = std::clamp(ReadToolInt(section, BrushToolStrings::SamplingTypeValue, 0), 0, kMaxChoice);
}
