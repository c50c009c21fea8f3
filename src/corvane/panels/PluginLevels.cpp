/*
 * Edits black, white and gamma levels for a master channel and the colour channels, and hands them
 * to the filter as parameters. The levels of all channels live in m_levels; the number boxes show
 * only the channel m_current, so LoadBoxes must follow a change to that channel's levels, and
 * OnSettingChanged copies the boxes back only when a box was edited. AddEffects hangs a counting
 * hook on the render, whose histograms return through TakeHistograms and feed AutoLevel and
 * AutoContrast. The colour pickers work through the host: PickBlack or PickWhite asks for a
 * colour, and CallbackColour or CallbackCancel answers.
 */
#include "src/corvane/panels/PluginLevels.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "platform/raster/filters/LevelsEffect.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/panels/LivePanels.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr UINT kLevelsName = 3004;
constexpr int kGammaMinimum = 0; // the box's; parameters hold at least 0.1
// The gamma box goes down to 0, so values taken from the box or from parameters are raised to this
// before they are kept.
constexpr double kLowestGamma = 0.1;
// The key of the stored channel levels and its entries' names.
constexpr const char* kLevelsKey = "ChannelLevels";

// Counts of the 8-bit channels of a picture: 0 the master (the mean of the colour channels),
// then red, green, blue, or for CMYK the four inks; nothing for other depths.
PluginLevels::Histograms CountLevels(const Kernel::CBaseBitmap& picture)
{
    PluginLevels::Histograms counts{};
    const int bytes = picture.GetBytesPerPixel();
    const int order = picture.GetColourOrder();
    const bool cmyk = order == Kernel::ColourOrder::CMYK;
    // Returning the zeroed counts lets callers go on without a special case for pictures that
    // cannot be counted.
    if ((bytes != 3 && bytes != 4) || !picture.HasPixels() || (!cmyk && order != Kernel::ColourOrder::RGB && order != Kernel::ColourOrder::BGR))
        return counts;
    // Byte offsets of channels 1.. in the pixel.
    const std::array<int, 4> offsets = cmyk ? std::array<int, 4>{0, 1, 2, 3}
                                            : order == Kernel::ColourOrder::BGR ? std::array<int, 4>{2, 1, 0, -1} : std::array<int, 4>{0, 1, 2, -1};
    const int colours = cmyk ? 4 : 3;
    for (int y = 0; y < picture.Height(); ++y) {
        // Rows are found by the row increment, not width times bytes, because a row may carry
        // padding.
        const BYTE* pixel = picture.GetBits() + size_t(y) * size_t(picture.GetRowIncrement());
        for (int x = 0; x < picture.Width(); ++x, pixel += bytes) {
            int sum = 0;
            // The offset test keeps the read inside the pixel; the -1 of the three-colour orders
            // is not reached, since the loop stops after three channels.
            for (int c = 0; c < colours && offsets[size_t(c)] < bytes; ++c) {
                const BYTE level = pixel[offsets[size_t(c)]];
                ++counts[size_t(c) + 1][level];
                sum += level;
            }
            // A pixel of 10, 20 and 33 sums to 63 and counts as master level 21; the division
            // drops any remainder.
            ++counts[0][size_t(sum / colours)];
        }
    }
    return counts;
}

} // namespace

PluginLevels::PluginLevels() : CvnPlugin(kLevelsName, nullptr, IDD_PANEL_LEVELS), m_liveId(LivePanels::NewId()) { AddFaders(); }

PluginLevels::PluginLevels(const CLevelsParams& params, int colourOrder) : PluginLevels()
{
    // The colour space and channel count come before SetFilterParams, whose ShowChannel clamps to
    // that count. Four entries are the master and three colours, five the master and four inks.
    SetColourSpace(ColourSpaceFromColourOrder(colourOrder));
    m_channelCount = GetColourSpace() == 1 ? 4 : 5;
    SetFilterParams(params);
}

// The copy takes a live id of its own; with a shared one, destroying the copy would remove the
// original from LivePanels. It starts not live, whatever the original was.
PluginLevels::PluginLevels(const PluginLevels& other)
    : CvnPlugin(other), m_levels(other.m_levels), m_auto(other.m_auto), m_shown(other.m_shown), m_channelCount(other.m_channelCount),
      m_liveId(LivePanels::NewId())
{
}

PluginLevels::~PluginLevels() { LivePanels::Remove(m_liveId); }

void PluginLevels::AddFaders()
{
    using OndixUiGdi::Fader;
    using namespace OndixUiGdi::FaderUnit;
    AddFader(std::make_unique<Fader>(Clipping, 0, 10, 0, LevelsIds::kClipBlacksSlider, LevelsIds::kClipBlacksBox, "ClipBlacks")).SetSteps(10);
    AddFader(std::make_unique<Fader>(Clipping, 0, 10, 0, LevelsIds::kClipWhitesSlider, LevelsIds::kClipWhitesBox, "ClipWhites")).SetSteps(10);
    // These five faders have 0 as slider id and are looked up by their box ids. They hold only the
    // shown channel's values; GetProperties stores the levels of all channels from m_levels.
    AddFader(std::make_unique<Fader>(Plain, 0, 255, 0, 0, LevelsIds::kInputBlackBox, std::string()));
    AddFader(std::make_unique<Fader>(Plain, 0, 255, 255, 0, LevelsIds::kInputWhiteBox, std::string()));
    AddFader(std::make_unique<Fader>(Plain, 0, 255, 0, 0, LevelsIds::kOutputBlackBox, std::string()));
    AddFader(std::make_unique<Fader>(Plain, 0, 255, 255, 0, LevelsIds::kOutputWhiteBox, std::string()));
    AddFader(std::make_unique<Fader>(Count, kGammaMinimum, 8, 1, 0, LevelsIds::kGammaBox, std::string())).SetSteps(100);
}

std::unique_ptr<CFilterParams> PluginLevels::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CLevelsParams>(FilterType::Levels);
    // Taken from m_levels, not from the boxes, which know one channel only. Channels past
    // m_channelCount keep what the new parameters start with.
    for (int i = 0; i < m_channelCount; ++i) {
        const Channel& channel = m_levels[size_t(i)];
        params->SetInput1(i, channel.inputBlack);
        params->SetInput2(i, channel.inputWhite);
        params->m_gamma[size_t(i)] = channel.gamma;
        params->m_outputBlack[size_t(i)] = channel.outputBlack;
        params->m_outputWhite[size_t(i)] = channel.outputWhite;
    }
    params->m_clipBlacks = GetFader(LevelsIds::kClipBlacksSlider)->GetValue();
    params->m_clipWhites = GetFader(LevelsIds::kClipWhitesSlider)->GetValue();
    params->KeepInRange();
    return params;
}

void PluginLevels::TakeLevels(const CLevelsParams& params, bool levelsOnly)
{
    // Copies every channel, also those beyond m_channelCount, so no old value is left behind in a
    // channel that is not in use.
    for (size_t i = 0; i < size_t(kChannels); ++i)
        m_levels[i] = {params.m_inputBlack[i], params.m_inputWhite[i], std::max(kLowestGamma, params.m_gamma[i]), params.m_outputBlack[i],
                       params.m_outputWhite[i]};
    // SetProperties passes true because the base class has already dealt with the clip faders.
    if (levelsOnly) return;
    GetFader(LevelsIds::kClipBlacksSlider)->SetValue(params.m_clipBlacks);
    GetFader(LevelsIds::kClipWhitesSlider)->SetValue(params.m_clipWhites);
}

bool PluginLevels::SetFilterParams(const CFilterParams& params)
{
    const auto* levels = dynamic_cast<const CLevelsParams*>(&params);
    // The class alone is not enough: CLevelsParams is built with a filter type, so one of another
    // type is refused too, before anything is changed.
    if (!levels || levels->GetType() != FilterType::Levels) return false;
    m_pickingBlack = m_pickingWhite = m_changed = false;
    TakeLevels(*levels, false);
    // The counts are dropped with the old settings; AutoLevel and AutoContrast have zeros to work
    // from until a render delivers new ones.
    m_auto = {};
    m_shown = {};
    SetEnabled(!params.IsMuted());
    ShowChannel(0);
    return true;
}

void PluginLevels::ResetParams() { SetFilterParams(CLevelsParams(FilterType::Levels)); }

CEffectFilter* PluginLevels::AddEffects(CCompositeEffectFilter& composite, const O2DLtScale& scale)
{
    auto* effect = dynamic_cast<CCurvesEffect*>(CvnPlugin::AddEffects(composite, scale));
    if (!effect) return nullptr;
    // Counting costs a pass over the whole picture, so a scaled render does it only for the first
    // effect after a change; m_changed is cleared once the hook is set.
    if (scale.IsIdentity() || m_changed) {
        // Counted on the render thread; only the UI thread touches the panel.
        const int id = m_liveId;
        // The hook must not use this pointer itself, as the panel may be destroyed while the
        // effect still exists. It tests the id, held by value and removed by the destructor, and
        // leaves the pointer to the function given to RunWhenLive. The counts travel as a copy, so
        // the two threads share no array.
        PluginLevels* panel = this;
        effect->SetHistogramHook([id, panel](const Kernel::CBaseBitmap& picture) {
            if (!LivePanels::IsLive(id)) return;
            const Histograms counts = CountLevels(picture);
            LivePanels::RunWhenLive(id, [panel, counts] { panel->TakeHistograms(counts); });
        });
        m_changed = false;
    }
    return effect;
}

void PluginLevels::SetLive(bool live)
{
    if (live == m_live) return;
    m_live = live;
    if (live)
        LivePanels::Add(m_liveId, {});
    else
        LivePanels::Remove(m_liveId);
}

void PluginLevels::TakeHistograms(const Histograms& counts)
{
    m_auto = counts;
    m_shown = counts;
    TellWindow();
}

void PluginLevels::ShowChannel(int index)
{
    // m_current must be set before LoadBoxes, which reads it. With four channels an index of 9
    // shows channel 3.
    m_current = std::clamp(index, 0, m_channelCount - 1);
    LoadBoxes();
    TellWindow();
}

void PluginLevels::LoadBoxes()
{
    const Channel& channel = m_levels[size_t(m_current)];
    GetFader(LevelsIds::kInputBlackBox)->SetValue(channel.inputBlack);
    GetFader(LevelsIds::kInputWhiteBox)->SetValue(channel.inputWhite);
    GetFader(LevelsIds::kOutputBlackBox)->SetValue(channel.outputBlack);
    GetFader(LevelsIds::kOutputWhiteBox)->SetValue(channel.outputWhite);
    GetFader(LevelsIds::kGammaBox)->SetValue(channel.gamma);
}

void PluginLevels::OnSettingChanged(int controlId)
{
    // Set before the base class passes the change on, so that a render started by it already asks
    // for new counts.
    m_changed = true;
    Channel& channel = m_levels[size_t(m_current)];
    const bool box = controlId == int(LevelsIds::kInputBlackBox) || controlId == int(LevelsIds::kInputWhiteBox) || controlId == int(LevelsIds::kOutputBlackBox) ||
                     controlId == int(LevelsIds::kOutputWhiteBox) || controlId == int(LevelsIds::kGammaBox);
    // The pointers, the pickers and the automatic levels write m_levels first and come here with
    // another id; copying the boxes back for them would only overwrite the exact values with the
    // shown ones.
    if (box) {
        channel.inputBlack = GetFader(LevelsIds::kInputBlackBox)->GetIntValue();
        channel.inputWhite = GetFader(LevelsIds::kInputWhiteBox)->GetIntValue();
        channel.outputBlack = GetFader(LevelsIds::kOutputBlackBox)->GetIntValue();
        channel.outputWhite = GetFader(LevelsIds::kOutputWhiteBox)->GetIntValue();
        channel.gamma = std::max(kLowestGamma, GetFader(LevelsIds::kGammaBox)->GetValue());
    }
    CvnPlugin::OnSettingChanged(controlId);
}

int PluginLevels::MidPoint(const Channel& channel)
{
    // Finds the input level that gamma maps to half. For black 0, white 255 and gamma 2 that is
    // 0.25 * 255 = 63.75, and the added 0.5 rounds it to 64.
    return channel.inputBlack + int(std::pow(0.5, channel.gamma) * (channel.inputWhite - channel.inputBlack) + 0.5);
}

double PluginLevels::GammaAt(const Channel& channel, int position)
{
    // The inverse of MidPoint: 64 between 0 and 255 gives about 1.99, not exactly 2, as the
    // position was rounded. The position must lie strictly between black and white: on black the
    // logarithm is infinite, and on white gamma comes out as 0.
    return float(std::log10(double(position - channel.inputBlack) / (channel.inputWhite - channel.inputBlack)) / std::log10(0.5));
}

int PluginLevels::MoveInputPointer(int pointer, int position)
{
    Channel& channel = m_levels[size_t(m_current)];
    if (pointer == 0) {
        // The gap of two levels leaves room for the middle pointer between black and white.
        position = std::min(position, channel.inputWhite - 2);
        channel.inputBlack = std::max(position, 0);
    } else if (pointer == 1) {
        // Keeps GammaAt inside its range. With black 10 and white 20, a drag to 3 is moved to 11,
        // a tenth of the way, which gives a gamma of about 3.32.
        if (position <= channel.inputBlack)
            position = channel.inputBlack + 1;
        else if (position >= channel.inputWhite)
            position = channel.inputWhite - 1;
        channel.gamma = GammaAt(channel, position);
    } else {
        position = std::max(position, channel.inputBlack + 2);
        channel.inputWhite = std::min(position, 255);
    }
    LoadBoxes();
    TellWindow();
    // The slider's id, not a box's, so OnSettingChanged leaves the levels just set as they are.
    OnSettingChanged(int(LevelsIds::kInputSlider));
    return position;
}

int PluginLevels::MoveOutputPointer(int pointer, int position)
{
    Channel& channel = m_levels[size_t(m_current)];
    // With output white at 150, a drag of black to 200 stops at 148; the white pointer likewise
    // stays two levels above black.
    if (pointer == 0)
        channel.outputBlack = position = std::clamp(position, 0, channel.outputWhite - 2);
    else
        channel.outputWhite = position = std::clamp(position, channel.outputBlack + 2, 255);
    LoadBoxes();
    TellWindow();
    OnSettingChanged(int(LevelsIds::kOutputSlider));
    return position;
}

void PluginLevels::PickBlack()
{
    if (m_pickingBlack) return;
    PluginHostLink* host = GetHost();
    // Only one picker waits at a time. The flags are set after the cancel, so a CallbackCancel
    // made during it, which clears both, cannot undo the new pick. Without a host the flags still
    // change, but no colour is asked for.
    if (m_pickingWhite && host) host->CancelRequest();
    m_pickingWhite = false;
    m_pickingBlack = true;
    if (host) host->RequestColour();
    TellWindow();
}

void PluginLevels::PickWhite()
{
    if (m_pickingWhite) return;
    PluginHostLink* host = GetHost();
    if (m_pickingBlack && host) host->CancelRequest();
    m_pickingBlack = false;
    m_pickingWhite = true;
    if (host) host->RequestColour();
    TellWindow();
}

void PluginLevels::CallbackColour(COLORREF colour)
{
    if (!m_pickingBlack && !m_pickingWhite) return;
    const int picked[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    // Red, green and blue go to channels 1 to 3; the master in channel 0 keeps its levels. The
    // picking flag stays set, so further colours are taken until the pick is cancelled or
    // replaced.
    for (size_t i = 1; i <= 3; ++i) (m_pickingBlack ? m_levels[i].inputBlack : m_levels[i].inputWhite) = picked[i - 1];
    KeepPickedApart(m_pickingBlack);
    LoadBoxes();
    TellWindow();
    OnSettingChanged(int(m_pickingBlack ? LevelsIds::kBlackPicker : LevelsIds::kWhitePicker));
}

void PluginLevels::KeepPickedApart(bool black)
{
    for (size_t i = 1; i < size_t(m_channelCount); ++i) {
        Channel& channel = m_levels[i];
        // Restores the gap of two levels that the input pointers rely on, moving the end that was
        // not picked where it can. Black picked at 120 under white 121 moves white to 122; white
        // picked at 100 over black 100 moves black to 98. At the ends of the scale the picked
        // value gives way as well: black 254 becomes 253 with white 255, and white 1 becomes 2
        // with black 0.
        if (channel.inputWhite >= channel.inputBlack + 2) continue;
        if (black && channel.inputBlack > 253) {
            channel.inputWhite = 255;
            channel.inputBlack = 253;
        } else if (black) {
            channel.inputWhite = channel.inputBlack + 2;
        } else if (channel.inputWhite < 2) {
            channel.inputWhite = 2;
            channel.inputBlack = 0;
        } else {
            channel.inputBlack = channel.inputWhite - 2;
        }
    }
}

void PluginLevels::CallbackCancel()
{
    m_pickingBlack = m_pickingWhite = false;
    TellWindow();
}

void PluginLevels::AutoLevel()
{
    const std::unique_ptr<CFilterParams> params = GetFilterParams();
    const CLevelsEffect effect(static_cast<const CLevelsParams&>(*params));
    // The present settings, clip values included, go in with the counts of channels 1 to 3; the
    // master's counts are not used. The cast holds because this class's GetFilterParams makes a
    // CLevelsParams.
    const CLevelsEffect::Result result = effect.AutoLevels({m_auto[1], m_auto[2], m_auto[3]});
    for (size_t i = 0; i < size_t(m_channelCount) && i < result.size(); ++i)
        m_levels[i] = {result[i].inputBlack, result[i].inputWhite, result[i].gamma, result[i].outputBlack, result[i].outputWhite};
    // Loads the boxes from the new levels first; the -1 then reports the panel as a whole and
    // copies no box back.
    ShowChannel(m_current);
    OnSettingChanged(-1);
}

void PluginLevels::AutoContrast()
{
    const std::unique_ptr<CFilterParams> params = GetFilterParams();
    const CLevelsEffect effect(static_cast<const CLevelsParams&>(*params));
    // Same path as AutoLevel; only the effect's calculation differs.
    const CLevelsEffect::Result result = effect.AutoContrast({m_auto[1], m_auto[2], m_auto[3]});
    for (size_t i = 0; i < size_t(m_channelCount) && i < result.size(); ++i)
        m_levels[i] = {result[i].inputBlack, result[i].inputWhite, result[i].gamma, result[i].outputBlack, result[i].outputWhite};
    ShowChannel(m_current);
    OnSettingChanged(-1);
}

bool PluginLevels::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    IClassProperty& stored = *list.AddChild(kLevelsKey);
    // All channels are written whatever the channel count, with the index in the name, as in
    // InputBlack0.
    for (int i = 0; i < kChannels; ++i) {
        const Channel& channel = m_levels[size_t(i)];
        const std::string n = std::to_string(i);
        stored.SetValue("InputBlack" + n, CVariant(channel.inputBlack));
        stored.SetValue("InputWhite" + n, CVariant(channel.inputWhite));
        stored.SetValue("Gamma" + n, CVariant(channel.gamma));
        stored.SetValue("OutputBlack" + n, CVariant(channel.outputBlack));
        stored.SetValue("OutputWhite" + n, CVariant(channel.outputWhite));
    }
    return true;
}

bool PluginLevels::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    const IClassProperty* stored = list.GetChild(kLevelsKey);
    if (!stored) return true; // the older form keeps the levels it has
    // Read into parameters, which keep every value inside their ranges.
    const std::unique_ptr<CFilterParams> read = GetFilterParams();
    auto& levels = static_cast<CLevelsParams&>(*read);
    for (size_t i = 0; i < size_t(kChannels); ++i) {
        const std::string n = std::to_string(i);
        GetPropInt(*stored, "InputBlack" + n, levels.m_inputBlack[i]);
        GetPropInt(*stored, "InputWhite" + n, levels.m_inputWhite[i]);
        double gamma = levels.m_gamma[i];
        // A gamma that is infinite or not a number is dropped here and the earlier one stays.
        if (GetPropDouble(*stored, "Gamma" + n, gamma) && std::isfinite(gamma)) levels.m_gamma[i] = gamma;
        GetPropInt(*stored, "OutputBlack" + n, levels.m_outputBlack[i]);
        GetPropInt(*stored, "OutputWhite" + n, levels.m_outputWhite[i]);
    }
    levels.KeepInRange();
    // Only after KeepInRange, so that stored numbers outside their ranges do not reach m_levels.
    TakeLevels(levels, true);
    ShowChannel(0);
    return true;
}

} // namespace OndixCorvane
