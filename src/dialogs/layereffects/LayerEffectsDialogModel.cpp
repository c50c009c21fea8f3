#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include "platform/kernel/Colour.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/EffectConverters.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"
#include "src/undo/core/CmdSession.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace EffectConverters;

const int CLayerEffectsDialogModel::kPageOrder[8] = {0, 1, 2, 3, 4, 6, 8, 5};

namespace {
template <class E>
const E& As(const CLayerEffect& effect)
{
    return static_cast<const E&>(effect);
}
template <class E>
E& As(CLayerEffect& effect)
{
    return static_cast<E&>(effect);
}
int Degrees(double radians)
{
    return int(std::lround(RadiansToDegrees(radians))) % 360;
}

// Opacity in percent: every two-dimensional page has it.
const CEffectPageControl kOpacity{"Opacity:", 0, 100,
    [](const CLayerEffect& e) { return PercentFromOpacity(e.GetOpacity()); },
    [](CLayerEffect& e, int v) { e.SetOpacity(OpacityFromPercent(v)); }};

// A stroke paints with its gradient for fill types 1-5; a contour runs across the band, with
// no angle or scale.
bool PaintsGradient(const CLayerEffect& e)
{
    const int fill = As<CStrokeEffect>(e).GetFillType();
    return fill != CStrokeFillPlace::Solid && fill != CStrokeFillPlace::Pattern;
}
bool PlacesGradient(const CLayerEffect& e)
{
    return PaintsGradient(e) && As<CStrokeEffect>(e).GetFillType() != CStrokeFillPlace::Contour;
}

std::vector<std::string> BevelStyleNames()
{
    std::vector<std::string> names;
    for (int style = CBevelEmbossEffect::Outer; style <= CBevelEmbossEffect::Pillow; ++style)
        names.push_back(CBevelEmbossEffect::GetBevelName(style));
    return names;
}

std::vector<CEffectPageControl> BlurredControls()
{
    return {kOpacity,
            {"Blur:", 0, 500, [](const CLayerEffect& e) { return int(As<CBlurredAlphaEffect>(e).GetRadius()); },
             [](CLayerEffect& e, int v) { As<CBlurredAlphaEffect>(e).SetRadius(v); }},
            {"Intensity:", 0, 100,
             [](const CLayerEffect& e) { return ControlFromIntensity(As<CBlurredAlphaEffect>(e).GetIntensity()); },
             [](CLayerEffect& e, int v) { As<CBlurredAlphaEffect>(e).SetIntensity(IntensityFromControl(v)); }}};
}

std::vector<CEffectPageControl> ShadowControls()
{
    auto controls = BlurredControls();
    controls.push_back({"Distance:", 0, 1000, [](const CLayerEffect& e) { return int(std::lround(As<CShadowEffect>(e).GetDistance())); },
                        [](CLayerEffect& e, int v) { As<CShadowEffect>(e).SetDistance(v); }});
    controls.push_back({"Angle:", 0, 359, [](const CLayerEffect& e) { return Degrees(As<CShadowEffect>(e).GetAngle()); },
                        [](CLayerEffect& e, int v) { As<CShadowEffect>(e).SetAngle(DegreesToRadians(v)); }, true,
                        EffectControlKind::Angle});
    return controls;
}

std::vector<CEffectPageControl> ControlsOf(int kind)
{
    switch (kind) {
    case CLayerEffect::DropShadow:
    case CLayerEffect::InnerShadow: return ShadowControls();
    case CLayerEffect::OuterGlow: return BlurredControls();
    case CLayerEffect::InnerGlow: {
        auto controls = BlurredControls();
        controls.push_back({"", 0, 1, [](const CLayerEffect& e) { return As<CInnerGlowEffect>(e).GetSource(); },
                            [](CLayerEffect& e, int v) { As<CInnerGlowEffect>(e).SetSource(v); }, false,
                            EffectControlKind::Radio, {"Centre", "&Edge"}});
        return controls;
    }
    case CLayerEffect::BevelEmboss:
        return {kOpacity,
                {"Highlight opacity:", 0, 100, [](const CLayerEffect& e) { return PercentFromOpacity(As<CBevelEmbossEffect>(e).GetHighlightOpacity()); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetHighlightOpacity(OpacityFromPercent(v)); }},
                {"Blur:", 1, 500, [](const CLayerEffect& e) { return int(std::lround(As<CBevelEmbossEffect>(e).GetBlur())); },
                 [](CLayerEffect& e, int v) {
                     auto& bevel = As<CBevelEmbossEffect>(e);
                     const double percent = bevel.GetDepth() * 100.0 / bevel.GetBlur();
                     bevel.SetBlur(v);
                     bevel.SetDepth(std::lround(percent * 0.01 * v));
                 }},
                {"Depth:", 0, 1000, [](const CLayerEffect& e) {
                     const auto& bevel = As<CBevelEmbossEffect>(e);
                     return int(std::lround(bevel.GetDepth() * 100.0 / bevel.GetBlur()));
                 },
                 [](CLayerEffect& e, int v) {
                     auto& bevel = As<CBevelEmbossEffect>(e);
                     bevel.SetDepth(std::lround(v * 0.01 * bevel.GetBlur()));
                 }},
                {"Soften:", 0, 20, [](const CLayerEffect& e) { return int(std::lround(As<CBevelEmbossEffect>(e).GetSoften())); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetSoften(v); }},
                {"Angle:", 0, 359, [](const CLayerEffect& e) { return Degrees(As<CBevelEmbossEffect>(e).GetAngle()); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetAngle(DegreesToRadians(v)); }},
                {"Elevation:", 1, 90, [](const CLayerEffect& e) { return Degrees(As<CBevelEmbossEffect>(e).GetElevation()); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetElevation(DegreesToRadians(v)); }},
                {"Style:", 0, 3, [](const CLayerEffect& e) { return As<CBevelEmbossEffect>(e).GetStyle(); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetStyle(v); }, false, EffectControlKind::Choice,
                 BevelStyleNames()}};
    case CLayerEffect::ColourFill: return {kOpacity};
    case CLayerEffect::Stroke:
        return {kOpacity,
                {"Width:", 1, 250, [](const CLayerEffect& e) { return int(As<CStrokeEffect>(e).GetWidth()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetWidth(v); }},
                {"", 0, 2, [](const CLayerEffect& e) { return As<CStrokeEffect>(e).GetAlignment(); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetAlignment(v); }, true, EffectControlKind::Radio,
                 {"Outside", "Centre", "Inside"}},
                {"Scale:", 10, 200, [](const CLayerEffect& e) { return int(std::lround(As<CStrokeEffect>(e).GetScale() * 100)); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetScale(v / 100.0); }, true, EffectControlKind::Number, {},
                 PlacesGradient},
                {"Fill type:", 0, 6, [](const CLayerEffect& e) { return As<CStrokeEffect>(e).GetFillType(); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetFillType(v); }, true, EffectControlKind::Choice,
                 {"Solid", "Linear", "Radial", "Conical", "Square", "Contour", "Pattern"}},
                {"Angle:", 0, 359, [](const CLayerEffect& e) { return Degrees(As<CStrokeEffect>(e).GetAngle()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetAngle(DegreesToRadians(v)); }, true, EffectControlKind::Angle,
                 {}, PlacesGradient},
                {"&Reverse", 0, 1, [](const CLayerEffect& e) { return int(As<CStrokeEffect>(e).GetReverse()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetReverse(v != 0); }, true, EffectControlKind::Check, {},
                 PaintsGradient},
                {"&Transparency", 0, 1, [](const CLayerEffect& e) { return int(As<CStrokeEffect>(e).GetTransparency()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetTransparency(v != 0); }, true, EffectControlKind::Check, {},
                 PaintsGradient}};
    case CLayerEffect::PhongBevel:
        return {{"Blur:", 0, 500, [](const CLayerEffect& e) { return int(std::lround(As<CPhongBevelLayerEffect>(e).blur)); },
                 [](CLayerEffect& e, int v) { As<CPhongBevelLayerEffect>(e).blur = v; }},
                {"Depth:", 0, 500, [](const CLayerEffect& e) { return int(std::lround(As<CPhongBevelLayerEffect>(e).depth)); },
                 [](CLayerEffect& e, int v) { As<CPhongBevelLayerEffect>(e).depth = v; }},
                {"Diffuse:", 0, 100, [](const CLayerEffect& e) { return int(std::lround(As<CPhongBevelLayerEffect>(e).diffuse * 100)); },
                 [](CLayerEffect& e, int v) { As<CPhongBevelLayerEffect>(e).diffuse = v / 100.0; }},
                {"Specular:", 0, 100, [](const CLayerEffect& e) { return int(std::lround(As<CPhongBevelLayerEffect>(e).specular * 100)); },
                 [](CLayerEffect& e, int v) { As<CPhongBevelLayerEffect>(e).specular = v / 100.0; }},
                {"Shininess:", 0, 100, [](const CLayerEffect& e) { return ShininessFromExponent(As<CPhongBevelLayerEffect>(e).exponent); },
                 [](CLayerEffect& e, int v) { As<CPhongBevelLayerEffect>(e).exponent = ExponentFromShininess(v); }},
                {"Ambient:", 0, 100, [](const CLayerEffect& e) { return int(std::lround(As<CPhongBevelLayerEffect>(e).ambient * 100)); },
                 [](CLayerEffect& e, int v) { As<CPhongBevelLayerEffect>(e).ambient = v / 100.0; }}};
    default: return {};
    }
}

// Runs the set on the layer directly, recording no undo.
void PutEffects(CTavrinDoc& document, const CLayerEffects& effects)
{
    CSetLayerEffectsCmd command(std::make_unique<CLayerEffects>(effects), false, false);
    command.SetDocument(&document);
    command.Do();
}
} // namespace

CLayerEffectsDialogModel::CLayerEffectsDialogModel(CTavrinDoc& document, bool automatic)
    : m_document(document), m_layer(document.GetActiveLayer()), m_automatic(automatic)
{
    if (!m_layer) return;
    m_saved = std::make_unique<CLayerEffects>(m_layer->GetLayerEffects());
    for (int kind : kPageOrder) {
        const CLayerEffect* own = m_saved->GetEffect(kind);
        CEffectPage page;
        page.kind = kind;
        page.effect = own ? own->Clone() : CreateLayerEffect(kind);
        page.controls = ControlsOf(kind);
        m_pages.push_back(std::move(page));
    }
    m_selected = GetFirstPage();
}

CLayerEffectsDialogModel::~CLayerEffectsDialogModel() = default;

int CLayerEffectsDialogModel::GetColourMode() const
{
    return m_document.GetColourMode();
}

std::string CLayerEffectsDialogModel::GetPageName(int index) const
{
    return m_pages[size_t(index)].effect->GetName();
}

int CLayerEffectsDialogModel::GetFirstPage() const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].effect->IsEnabled()) return int(i);
    return 0;
}

void CLayerEffectsDialogModel::Select(int page, long long now)
{
    if (page < 0 || page >= GetPageCount()) return;
    m_selected = page;
    // Every preview carries every page's effect, so a pending one may wait for its time.
    if (!m_automatic && m_pending) Preview();
    (void)now;
}

bool CLayerEffectsDialogModel::IsPageEnabled(int page) const
{
    return m_pages[size_t(page)].effect->IsEnabled();
}

void CLayerEffectsDialogModel::SetPageEnabled(int page, bool enabled, long long now)
{
    if (IsPageEnabled(page) == enabled) return;
    m_pages[size_t(page)].effect->SetEnabled(enabled);
    Changed(false, now);
}

int CLayerEffectsDialogModel::GetValue(int page, int control) const
{
    const CEffectPage& p = m_pages[size_t(page)];
    return p.controls[size_t(control)].get(*p.effect);
}

int CLayerEffectsDialogModel::SetValue(int page, int control, int value, long long now)
{
    CEffectPage& p = m_pages[size_t(page)];
    const CEffectPageControl& c = p.controls[size_t(control)];
    value = ClampEdit(value, c.lowest, c.highest);
    c.set(*p.effect, value);
    PageEdited(page, c.delayed, now);
    return value;
}

int CLayerEffectsDialogModel::GetAngleControl(int page) const
{
    const auto& controls = m_pages[size_t(page)].controls;
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].kind == EffectControlKind::Angle) return int(i);
    return -1;
}

void CLayerEffectsDialogModel::SetAngleFromControl(int page, double controlDegrees, bool dragging, long long now)
{
    const int row = GetAngleControl(page);
    if (row < 0) return;
    CEffectPage& p = m_pages[size_t(page)];
    p.controls[size_t(row)].set(*p.effect, AngleFromControl(int(controlDegrees)));
    PageEdited(page, !dragging, now);
}

bool CLayerEffectsDialogModel::HasLightPosition(int page) const
{
    return m_pages[size_t(page)].kind == CLayerEffect::BevelEmboss;
}

double CLayerEffectsDialogModel::GetLightAngle(int page) const
{
    return HasLightPosition(page) ? As<CBevelEmbossEffect>(*m_pages[size_t(page)].effect).GetAngle() : 0.0;
}

double CLayerEffectsDialogModel::GetLightDistance(int page) const
{
    if (!HasLightPosition(page)) return 0.0;
    return 1.0 - As<CBevelEmbossEffect>(*m_pages[size_t(page)].effect).GetElevation() * 2.0 / std::numbers::pi;
}

void CLayerEffectsDialogModel::SetLightPosition(int page, double angle, double distance, bool released, long long now)
{
    if (!HasLightPosition(page)) return;
    auto& bevel = As<CBevelEmbossEffect>(*m_pages[size_t(page)].effect);
    bevel.SetAngle(angle);
    bevel.SetElevation(ElevationFromRatio(distance));
    PageEdited(page, !released, now);
}

bool CLayerEffectsDialogModel::HasColour(int page) const
{
    return m_pages[size_t(page)].kind != CLayerEffect::PhongBevel;
}

// Effects keep red in bits 16-23, a Windows colour value in the low byte: each transfer swaps them.
COLORREF CLayerEffectsDialogModel::GetColour(int page) const
{
    return COLORREF(Kernel::ReverseColour(m_pages[size_t(page)].effect->GetColour()) & 0xFFFFFFu);
}

void CLayerEffectsDialogModel::SetColour(int page, COLORREF colour, long long now)
{
    if (!HasColour(page) || GetColour(page) == (colour & 0xFFFFFFu)) return;
    m_pages[size_t(page)].effect->SetColour(Kernel::ReverseColour(colour) & 0xFFFFFFu);
    PageEdited(page, true, now);
}

int CLayerEffectsDialogModel::GetBlendMode(int page) const
{
    return m_pages[size_t(page)].effect->GetBlendMode();
}

void CLayerEffectsDialogModel::SetBlendMode(int page, int mode, long long now)
{
    if (!HasColour(page) || GetBlendMode(page) == mode) return;
    m_pages[size_t(page)].effect->SetBlendMode(mode);
    PageEdited(page, false, now);
}

bool CLayerEffectsDialogModel::IsStrokePage(int page) const
{
    return page >= 0 && page < GetPageCount() && m_pages[size_t(page)].kind == CLayerEffect::Stroke;
}

void CLayerEffectsDialogModel::SetStrokeGradient(int page, const Kernel::CGradientSolid& gradient, long long now)
{
    if (!IsStrokePage(page)) return;
    As<CStrokeEffect>(*m_pages[size_t(page)].effect).SetGradient(gradient);
    PageEdited(page, true, now);
}

void CLayerEffectsDialogModel::SetStrokePattern(int page, const Kernel::CBaseBitmap& pattern, long long now)
{
    if (!IsStrokePage(page)) return;
    As<CStrokeEffect>(*m_pages[size_t(page)].effect).SetPattern(pattern);
    PageEdited(page, true, now);
}

const CFXTextureBitmap& CLayerEffectsDialogModel::GetStrokePattern(int page) const
{
    static const CFXTextureBitmap kNone;
    return IsStrokePage(page) ? As<CStrokeEffect>(*m_pages[size_t(page)].effect).GetPattern() : kNone;
}

bool CLayerEffectsDialogModel::IsWellShown(int page, Well well) const
{
    if (!HasColour(page)) return false;
    if (!IsStrokePage(page)) return well == Well::Colour;
    const CLayerEffect& stroke = *m_pages[size_t(page)].effect;
    switch (well) {
    case Well::Colour: return As<CStrokeEffect>(stroke).GetFillType() == CStrokeFillPlace::Solid;
    case Well::Pattern: return As<CStrokeEffect>(stroke).GetFillType() == CStrokeFillPlace::Pattern;
    case Well::Gradient: return PaintsGradient(stroke);
    }
    return false;
}

bool CLayerEffectsDialogModel::IsControlShown(int page, int control) const
{
    const CEffectPage& p = m_pages[size_t(page)];
    const CEffectPageControl& c = p.controls[size_t(control)];
    return !c.shown || c.shown(*p.effect);
}

void CLayerEffectsDialogModel::PageEdited(int page, bool delayed, long long now)
{
    m_pages[size_t(page)].effect->SetEnabled(true);
    Changed(delayed, now);
}

void CLayerEffectsDialogModel::SetAutomatic(bool automatic, long long now)
{
    if (automatic == m_automatic) return;
    m_automatic = automatic;
    if (automatic && m_pending) Preview();
    else if (!automatic) m_due.reset();
    (void)now;
}

void CLayerEffectsDialogModel::Changed(bool delayed, long long now)
{
    m_pending = true;
    if (!m_automatic) return;
    m_due = now + (delayed ? kPreviewDelay : 0);
    Tick(now);
}

void CLayerEffectsDialogModel::Tick(long long now)
{
    if (m_due && *m_due <= now) Preview();
}

CLayerEffects CLayerEffectsDialogModel::Edited() const
{
    CLayerEffects edited = m_saved ? *m_saved : CLayerEffects();
    for (const CEffectPage& page : m_pages) edited.SetEffect(*page.effect);
    return edited;
}

void CLayerEffectsDialogModel::Preview()
{
    m_due.reset();
    m_pending = false;
    if (!m_layer) return;
    PutEffects(m_document, Edited());
    ++m_previews;
}

void CLayerEffectsDialogModel::Ok()
{
    if (!m_layer) return;
    m_due.reset();
    m_pending = false;
    const CLayerEffects edited = Edited();
    PutEffects(m_document, *m_saved);
    Kernel::CPtr<CCmd> command(new CSetLayerEffectsCmd(std::make_unique<CLayerEffects>(edited), false, true));
    command->SetDocument(&m_document);
    CmdSession session(&m_document);
    session.Execute(command);
}

void CLayerEffectsDialogModel::Cancel()
{
    if (!m_layer) return;
    m_due.reset();
    m_pending = false;
    PutEffects(m_document, *m_saved);
}
