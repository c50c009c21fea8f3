/*
 * Holds a shift and a fill mode, and converts the shift between fractions, which it stores and
 * hands to the effect, and image pixels, which the view uses while panning. Pan() sends the
 * current shift out in pixels and CallbackPan divides each answer by the image size again. There
 * are no faders: m_offset and m_mode are the whole setting, and m_panning only tells whether the
 * next Pan() starts or ends a request.
 */
#include "src/corvane/panels/PluginOffset.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/ImagePlaces.h"

#include <algorithm>

namespace OndixCorvane {

namespace {
constexpr UINT kOffsetName = 3067;
constexpr UINT kOffsetTemplate = 4041;
constexpr std::string_view kOffsetPlaceKey = "Offset";
constexpr std::string_view kOffsetModeKey = "Mode";
// The offsets handed over are fractions of the picture.
constexpr int kOffsetFractions = 1;
} // namespace

UINT PluginOffset::ModeNameId(int row)
{
    // Wrap Around, Repeat Edges, Background Colour, Transparent.
    static constexpr UINT kNames[kModes] = {3094, 3096, 3095, 3097};
    // The row is also the mode number, so the table must keep this order although its ids are not
    // ascending. A row of -1 gives the first name, 9 the last.
    return kNames[std::clamp(row, 0, kModes - 1)];
}

PluginOffset::PluginOffset() : CvnPlugin(kOffsetName, nullptr, int(kOffsetTemplate)) {}

PluginOffset::PluginOffset(const COffsetParams& params) : PluginOffset() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginOffset::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<COffsetParams>();
    params->m_horizontal = m_offset.x;
    params->m_vertical = m_offset.y;
    params->m_undefinedAreas = m_mode;
    params->m_further = kOffsetFractions;
    return params;
}

bool PluginOffset::SetFilterParams(const CFilterParams& params)
{
    const auto* offset = dynamic_cast<const COffsetParams*>(&params);
    if (!offset) return false;
    m_offset = {offset->m_horizontal, offset->m_vertical};
    // The mode is clamped because it is an index into the list; the offset is taken as it comes. A
    // pan in progress is left running.
    m_mode = std::clamp(offset->m_undefinedAreas, 0, kModes - 1);
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginOffset::ResetParams() { SetFilterParams(COffsetParams()); }

std::string PluginOffset::GetOffsetLabel() const { return PointLabel(m_offset, OriginalImageSize(*this)); }

void PluginOffset::ChooseMode(int mode)
{
    // A choice outside the list, such as -1, changes nothing and sends no notice.
    if (mode < 0 || mode >= kModes) return;
    m_mode = mode;
    OnSettingChanged();
}

void PluginOffset::Pan()
{
    m_panning = !m_panning;
    if (PluginHostLink* host = GetHost()) {
        if (m_panning) {
            const CSize size = OriginalImageSize(*this);
            // An offset of 0.5 by 0.5 in an 800 by 600 image starts the pan at 400 by 300 pixels.
            host->StartPanRequest(O2DDblSize{m_offset.x * double(size.cx), m_offset.y * double(size.cy)});
        } else {
            host->EndPanRequest();
        }
    }
    TellWindow();
}

void PluginOffset::CallbackPan(const O2DDblSize& offset)
{
    const CSize size = OriginalImageSize(*this);
    // An empty image would mean a division by zero, so the earlier offset stays. Otherwise 200
    // pixels of a width of 800 become 0.25.
    if (size.cx <= 0 || size.cy <= 0) return;
    m_offset = {offset.cx / double(size.cx), offset.cy / double(size.cy)};
    TellWindow();
    OnSettingChanged(int(kOffsetButton));
}

void PluginOffset::CallbackCancel()
{
    m_panning = false;
    TellWindow();
}

bool PluginOffset::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    WritePoint(list, kOffsetPlaceKey, m_offset);
    list.SetValue(kOffsetModeKey, CVariant(m_mode));
    return true;
}

bool PluginOffset::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    ReadPoint(list, kOffsetPlaceKey, m_offset);
    int mode = 0;
    // A stored mode of 7 becomes 3. A missing key keeps the current mode, unless the list resets
    // missing values.
    if (GetPropInt(list, kOffsetModeKey, mode))
        m_mode = std::clamp(mode, 0, kModes - 1);
    else if (list.ResetsMissing())
        m_mode = 0;
    return true;
}

} // namespace OndixCorvane
