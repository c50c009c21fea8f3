/*
 * Filters one constant table by the owner's options, and uses that same filtered order both to
 * fill a list and to translate between list positions and blend-mode ids. No position is stored:
 * the selection methods build the offered ids afresh and index into them. They therefore agree
 * with the visible list only while it was last filled with the current options.
 */
#include "src/dialogs/controls/BlendModeList.h"

#include "platform/common/ResString.h"
#include "platform/raster/BlendMode.h"
#include "src/dialogs/controls/ControlsStrings.h"

#include <algorithm>

namespace {

// The order here is the order in the list. With the default options Crossfade is left out, so
// position 0 is Normal and position 1 Dissolve; with crossfade shown, each moves down by one.
constexpr BlendModeRecord kBlendModes[] = {
    {BlendMode::Crossfade, 61233, false, false, true},  {BlendMode::Normal, 252, false, false, false},
    {BlendMode::Dissolve, 253, false, false, false},    {BlendMode::Multiply, 266, false, false, false},
    {BlendMode::Burn, 258, false, false, false},        {BlendMode::Darken, 256, false, false, false},
    {BlendMode::DarkerColour, 61236, false, false, false}, {BlendMode::Screen, 259, false, false, false},
    {BlendMode::Dodge, 257, false, false, false},       {BlendMode::Add, 862, false, false, false},
    {BlendMode::Lighten, 255, false, false, false},     {BlendMode::LighterColour, 61235, false, false, false},
    {BlendMode::Overlay, 267, false, false, false},     {BlendMode::SoftLight, 263, false, false, false},
    {BlendMode::HardLight, 264, false, false, false},   {BlendMode::Difference, 265, false, false, false},
    {BlendMode::Exclusion, 254, false, false, false},   {BlendMode::Hue, 260, false, true, false},
    {BlendMode::Saturation, 261, false, true, false},   {BlendMode::Colour, 530, false, true, false},
    {BlendMode::Lightness, 531, false, true, false},    {BlendMode::Behind, 985, true, false, false},
    {BlendMode::Clear, 248, true, false, false},
};

// A record must pass every test. For example, Hue is dropped in colour mode 0 when channel is 2,
// because it needs the composite, while Multiply stays.
bool IsOffered(const BlendModeRecord& mode, const BlendModeOptions& options)
{
    if (mode.paintOnly && !options.showPaintModes) return false;
    if (mode.crossfade && !options.showCrossfade) return false;
    const bool fullColour = (options.colourMode == 0 || options.colourMode == 1) && options.channel == -1;
    return !mode.needsFullColour || fullColour;
}

} // namespace

std::span<const BlendModeRecord> BlendModeTable() { return kBlendModes; }

std::vector<int> OfferedBlendModes(const BlendModeOptions& options)
{
    std::vector<int> ids;
    for (const BlendModeRecord& mode : kBlendModes)
        if (IsOffered(mode, options)) ids.push_back(mode.id);
    return ids;
}

void CBlendModeCBBase::FillList()
{
    ResetListContent();
    for (const BlendModeRecord& mode : kBlendModes)
        if (IsOffered(mode, m_options)) AddListString(OCResString(mode.nameId, ControlsStrings::Module()).str());
}

int CBlendModeCBBase::GetSelectedBlendMode() const
{
    const int index = GetListCurSel();
    const std::vector<int> ids = OfferedBlendModes(m_options);
    // A position of -1, or one past the offered ids, gives -1 instead of indexing the vector.
    return index >= 0 && index < int(ids.size()) ? ids[size_t(index)] : -1;
}

void CBlendModeCBBase::SelectBlendMode(int id)
{
    const std::vector<int> ids = OfferedBlendModes(m_options);
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) SetListCurSel(int(it - ids.begin()));
}

void CBlendModeCBBase::SetColourMode(int mode)
{
    // std::exchange stores the new mode and yields the old one, so FillList already filters by the
    // new value. An unchanged mode skips the refill and so keeps the selection.
    if (std::exchange(m_options.colourMode, mode) != mode) FillList();
}

void CBlendModeCBBase::SetChannel(int channel)
{
    if (std::exchange(m_options.channel, channel) != channel) FillList();
}

void CBlendModeCBBase::SetShowCrossfade(bool show)
{
    if (std::exchange(m_options.showCrossfade, show) != show) FillList();
}
