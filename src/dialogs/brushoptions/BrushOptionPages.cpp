/*
 * Describes the brush options as a table built once and shared by its callers. Each row pairs
 * control ids, a label and a range with small functions that read or write one value of the tip
 * they are given. The table therefore holds no tip and no current values, and the same rows serve
 * any tip. Null functions and empty lists mark what a page or control lacks.
 */
#include "src/dialogs/brushoptions/BrushOptionPages.h"

#include "src/dialogs/brushoptions/BrushOptionsStrings.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"

namespace {

using Tip = VirUVBrushTip;

// The controller combos' quantities.
constexpr int kBopSize = Tip::SizeQuantity;
// The quantities come from the tip's own constants, so the rows follow if those are renumbered.
constexpr int kBopAngle = Tip::AngleQuantity;
constexpr int kBopScatter = Tip::ScatterQuantity;
constexpr int kBopDabCount = Tip::DabCountQuantity;
constexpr int kBopOpacity = Tip::OpacityQuantity;

// The lambdas capture nothing, which is what lets them become the plain function pointers of the
// row types. Their return type is deduced and must match exactly: a get for a field that isn't an
// int, or a bool for check boxes, needs a cast.
std::vector<BrushOptionPage> BopMakePages()
{
    using namespace BrushOptionsStrings;
    // Entries are matched by position: title, the two functions of the list's check box, then
    // values, controllers and checks, so an unused list still needs its empty braces. Ids are
    // unique only within a page: 1736 is a combo on the Size page and a slider on the Spacing
    // page, and 1853 is the fade edit of both Size and Opacity. Where a row calls a setter such as
    // SetTextureDepth, keep that call, as assigning the field would skip the setter's work. A
    // controller without fade has null fade functions, so test withFade before calling them.
    return {
        {IDS_SIZE, nullptr, nullptr,
         {{1117, 1119, "&Diameter", 1, 1000, [](const Tip& t) { return t.GetDiameter(); },
           [](Tip& t, int v) { t.SetDiameter(v); }},
          {1011, 1037, "&Min Diameter (%)", 1, 100, [](const Tip& t) { return t.m_MinDiameter; },
           [](Tip& t, int v) { t.SetMinDiameter(v); }}},
         {{1736, "&Controller:", kBopSize, true, 1853, [](const Tip& t) { return t.m_SizeFade; },
           [](Tip& t, int v) { t.m_SizeFade = v; }}},
         {}},
        {IDS_SPACING, nullptr, nullptr,
         {{1014, 1039, "&Spacing", 1, 500, [](const Tip& t) { return t.m_Spacing; }, [](Tip& t, int v) { t.m_Spacing = v; }},
          {1735, 1737, "Sc&atter", 0, 1000, [](const Tip& t) { return t.m_Scatter; }, [](Tip& t, int v) { t.m_Scatter = v; }},
          {1734, 1051, "&Dab Count", 1, 20, [](const Tip& t) { return t.m_DabCount; }, [](Tip& t, int v) { t.m_DabCount = v; }},
          {1736, 1738, "&Min Dab Count (%)", 0, 100, [](const Tip& t) { return t.m_DabCountJitter; },
           [](Tip& t, int v) { t.m_DabCountJitter = v; }}},
         {{1004, "&Controller:", kBopScatter, false, 0, nullptr, nullptr},
          {1005, "C&ontroller:", kBopDabCount, false, 0, nullptr, nullptr}},
         {}},
        {IDS_SHAPE, nullptr, nullptr,
         {{1010, 1036, "&Hardness", 0, 100, [](const Tip& t) { return t.GetHardness(); }, [](Tip& t, int v) { t.SetHardness(v); }},
          {1019, 2105, "&Angle", 0, 360, [](const Tip& t) { return t.GetAngle(); }, [](Tip& t, int v) { t.SetAngle(v); }},
          {1020, 1044, "A&ngle Range", 0, 360, [](const Tip& t) { return t.GetAngleRange(); },
           [](Tip& t, int v) { t.SetAngleRange(v); }},
          {1023, 1047, "&Roundness", 0, 100, [](const Tip& t) { return t.GetRoundness(); },
           [](Tip& t, int v) { t.SetRoundness(v); }}},
         {{1002, "&Controller:", kBopAngle, false, 0, nullptr, nullptr}},
         {}},
        {IDS_OPACITY, nullptr, nullptr,
         {},
         {{1003, "&Controller:", kBopOpacity, true, 1853, [](const Tip& t) { return t.m_OpacityFade; },
           [](Tip& t, int v) { t.m_OpacityFade = v; }}},
         {}},
        {IDS_MISC, nullptr, nullptr,
         {},
         {},
         {{4213, "&Airbrush", [](const Tip& t) { return t.m_Airbrush; }, [](Tip& t, bool on) { t.m_Airbrush = on; }},
          {1452, "&Wet Edges", [](const Tip& t) { return t.m_WetEdges; }, [](Tip& t, bool on) { t.m_WetEdges = on; }}}},
        {IDS_COLOUR, [](const Tip& t) { return t.m_ColourVariationEnabled; },
         [](Tip& t, bool on) { t.m_ColourVariationEnabled = on; },
         {{1024, 1048, "&Hue Deviation", 0, 100, [](const Tip& t) { return t.m_HueDeviation; },
           [](Tip& t, int v) { t.m_HueDeviation = v; }},
          {1025, 1049, "&Saturation Deviation", 0, 100, [](const Tip& t) { return t.m_SaturationDeviation; },
           [](Tip& t, int v) { t.m_SaturationDeviation = v; }},
          {1733, 1050, "&Brightness Deviation", 0, 100, [](const Tip& t) { return t.m_LightnessDeviation; },
           [](Tip& t, int v) { t.m_LightnessDeviation = v; }}},
         {},
         {}},
        {IDS_TEXTURE, [](const Tip& t) { return t.m_TextureEnabled; }, [](Tip& t, bool on) { t.m_TextureEnabled = on; },
         {{1810, 1808, "&Scale", 1, 1000, [](const Tip& t) { return t.m_Scale; }, [](Tip& t, int v) { t.m_Scale = v; }},
          {1604, 1605, "&Depth", 1, 100, [](const Tip& t) { return t.m_Depth; }, [](Tip& t, int v) { t.SetTextureDepth(v); }}},
         {},
         {{2101, "&Invert", [](const Tip& t) { return t.m_Invert; }, [](Tip& t, bool on) { t.SetTextureInvert(on); }}}},
    };
}

} // namespace

const std::vector<BrushOptionPage>& BrushOptionPages()
{
    // Filled on the first call only; later calls return the same vector, so references to its rows
    // stay valid until the program ends.
    static const std::vector<BrushOptionPage> pages = BopMakePages();
    return pages;
}
