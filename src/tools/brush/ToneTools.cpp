/*
 * Builds three retouching brushes on one base that holds a range index and an exposure percentage.
 * The base lays out the option bar, fills the range combo and copies both values into and out of
 * presets through two templates, which dodge, burn and sponge instantiate with their own preset
 * classes. PrepareBrush is where the settings take effect: dodge and burn use white paint at
 * reduced opacity with a blend mode picked by the range, while the sponge reads the range as a
 * choice of colour under one fixed mode and leaves the exposure out.
 */
#include "src/tools/brush/ToneTools.h"

#include "platform/raster/BlendMode.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"

#include <initializer_list>

namespace {

constexpr COLORREF kTtWhite = 0xFFFFFF;
constexpr COLORREF kTtRed = 0x0000FF;
constexpr int kTtRanges = 3;
constexpr int kTtToneControls[] = {int(ID_LABEL_TONES), int(ID_TONE_RANGE), int(ID_LABEL_EXPOSURE),
                                   int(ID_TONE_EXPOSURE), int(ID_LABEL_PERCENT), 0, int(ID_BRUSH_AIRBRUSH)};
// The sponge reuses the range combo for its mode and shows the opacity control under the flow
// label; it has no exposure control.
constexpr int kTtSpongeControls[] = {int(ID_LABEL_MODE), int(ID_TONE_RANGE), int(ID_LABEL_FLOW),
                                     int(ID_BRUSH_OPACITY), int(ID_LABEL_PERCENT), 0, int(ID_BRUSH_AIRBRUSH)};

std::unique_ptr<VirUVBrush> TtBrush() { return std::make_unique<VirUVBrush>(CBrushMt::CreateDefaultBrushTip().get()); }


} // namespace

CToneMt::CToneMt(int commandId, const BrushToolTexts& texts) : CBrushMt(commandId, texts, TtBrush()) {}

void CToneMt::FillContextToolbar()
{
    AddBarControls(*this, kTipControls);
    AddContextControl(0);
    AddBarControls(*this, kTtToneControls);
}

void CToneMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    SetBrushControlTips(request);
    FillBarCombo(request, ID_TONE_RANGE, {BrushToolStrings::Shadows, BrushToolStrings::Midtones, BrushToolStrings::Highlights});
}

void CToneMt::PrepareToneBrush(VirUVBrush& brush, int shadowsMode)
{
    brush.SetColour(kTtWhite);
    // Multiplying before the integer division keeps low settings alive: 40 gives 1000 / 100 = 10,
    // while an exposure below 4 rounds down to 0.
    brush.m_opacity = m_exposure * 25 / 100;
    // The range is an offset from the shadows mode, so the three modes must stay consecutive in
    // shadows, midtones, highlights order, as the combo lists them; an index outside 0 to 2 leaves
    // the blend mode as it was.
    if (m_range >= 0 && m_range < kTtRanges) SetBlendMode(shadowsMode + m_range);
}

template <class Preset>
std::unique_ptr<CToolPreset> CToneMt::MakeTonePreset() const
{
    auto preset = std::make_unique<Preset>();
    FillBrushPreset(*preset);
    preset->m_range = m_range;
    preset->m_exposure = m_exposure;
    return preset;
}

template <class Preset>
bool CToneMt::TakeTonePreset(const CToolPreset& preset)
{
    const auto* tone = dynamic_cast<const Preset*>(&preset);
    // The class check comes before any assignment, so a refused preset leaves the tool untouched.
    if (!tone) return false;
    TakeBrushPreset(preset);
    m_range = tone->m_range;
    m_exposure = tone->m_exposure;
    return true;
}

CDodgeMt::CDodgeMt(int commandId)
    : CToneMt(commandId, {kSectionDodgeBrush.id, BrushToolStrings::DodgeUndo, BrushToolStrings::DodgeFile})
{
}

void CDodgeMt::PrepareBrush(VirUVBrush& brush) { PrepareToneBrush(brush, BlendMode::DodgeShadows); }

std::unique_ptr<CToolPreset> CDodgeMt::MakePreset() const { return MakeTonePreset<CDodgeToolPreset>(); }

bool CDodgeMt::TakePreset(const CToolPreset& preset) { return TakeTonePreset<CDodgeToolPreset>(preset); }

CBurnMt::CBurnMt(int commandId)
    : CToneMt(commandId, {kSectionBurnBrush.id, BrushToolStrings::BurnUndo, BrushToolStrings::BurnFile})
{
}

void CBurnMt::PrepareBrush(VirUVBrush& brush) { PrepareToneBrush(brush, BlendMode::BurnShadows); }

std::unique_ptr<CToolPreset> CBurnMt::MakePreset() const { return MakeTonePreset<CBurnToolPreset>(); }

bool CBurnMt::TakePreset(const CToolPreset& preset) { return TakeTonePreset<CBurnToolPreset>(preset); }

CSpongeMt::CSpongeMt(int commandId)
    : CToneMt(commandId, {kSectionSpongeBrush.id, BrushToolStrings::SpongeUndo, BrushToolStrings::SpongeFile})
{
}

// Saturation mode takes the saturation of the paint: white has none and drains the colour, pure
// red has the full amount and raises it.
void CSpongeMt::PrepareBrush(VirUVBrush& brush)
{
    SetBlendMode(BlendMode::Saturation);
    if (GetRange() == kDesaturate) brush.SetColour(kTtWhite);
    else if (GetRange() == kSaturate) brush.SetColour(kTtRed);
}

void CSpongeMt::FillContextToolbar()
{
    AddBarControls(*this, kTipControls);
    AddContextControl(0);
    AddBarControls(*this, kTtSpongeControls);
}

void CSpongeMt::InitContextControl(XTPCreateControlRequest* request)
{
    CToneMt::InitContextControl(request);
    // The base call has already put three tonal names in this combo, so this must follow it; the
    // order matches kDesaturate = 0 and kSaturate = 1.
    FillBarCombo(request, ID_TONE_RANGE, {BrushToolStrings::Desaturate, BrushToolStrings::Saturate});
}

bool CSpongeMt::CannotPaint(const CTavrinDoc& document) const
{
    return document.GetColourMode() != 0 || document.GetEditTarget() != EditTarget::LayerPixels ||
           CToneMt::CannotPaint(document);
}

std::unique_ptr<CToolPreset> CSpongeMt::MakePreset() const { return MakeTonePreset<CSpongeToolPreset>(); }

bool CSpongeMt::TakePreset(const CToolPreset& preset) { return TakeTonePreset<CSpongeToolPreset>(preset); }
