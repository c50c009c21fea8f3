/*
 * Holds the pages of a layer effects dialog and turns their edits into previews and finally into
 * one undoable command. A top page owns a copy of an effect, and its sub-pages reach it through
 * parent indices. An edit changes that copy and goes through PageEdited and Changed, which set a
 * due time that Tick compares with the caller's clock. Preview gathers the effects with Edited and
 * runs them on the layer or starts a worker, whose result arrives in OnPreviewComposed. Previews
 * change the real layer, so Ok and Cancel both put the saved set back.
 */
#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/Gradient.h"
#include "platform/kernel/Spline.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/dialogs/controls/SliderEditMapping.h"
#include "src/dialogs/layereffects/EffectsPreviewThread.h"
#include "src/dialogs/layereffects/LayerEffectsStrings.h"
#include "src/dialogs/layereffects/PhongEffectPages.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerEffectsComposition.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/EffectConverters.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"
#include "src/undo/core/CmdSession.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <utility>

using namespace EffectConverters;

// Effect kinds in the order of their pages. A kind is not a page index: the order differs from the
// numbers, and the phong effect adds several pages.
const int CLayerEffectsDialogModel::kPageOrder[8] = {0, 1, 2, 3, 4, 6, 8, 5};

namespace {
// The cast is unchecked, so the caller must know the type from the page's kind; a wrong one is
// undefined behaviour, not a null result.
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

// The Style row uses the index of the chosen name as the style number, so the names must stand in
// style order.
std::vector<std::string> BevelStyleNames()
{
    std::vector<std::string> names;
    for (int style = CBevelEmbossEffect::Outer; style <= CBevelEmbossEffect::Pillow; ++style)
        names.push_back(CBevelEmbossEffect::GetBevelName(style));
    return names;
}

// The three rows shared by the glows and the shadows. Callers append their own rows, so these keep
// the indices 0 to 2.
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
    // The effect stores radians; the row shows whole degrees from 0 to 359.
    controls.push_back({"Angle:", 0, 359, [](const CLayerEffect& e) { return WholeDegrees(As<CShadowEffect>(e).GetAngle()); },
                        [](CLayerEffect& e, int v) { As<CShadowEffect>(e).SetAngle(DegreesToRadians(v)); }, true,
                        EffectControlKind::Angle});
    return controls;
}

// The rows of a page that owns a two-dimensional effect. Other kinds get an empty list here; the
// phong pages take theirs from PhongPageControls.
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
                     // Depth is stored as a length but shown as a percentage of the blur, so the
                     // percentage is taken before the blur changes and applied to the new blur.
                     // Blur 10 with depth 5 is 50 percent; setting the blur to 20 makes the depth
                     // 10.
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
                     // The reverse of the getter above: 50 percent of a blur of 20 stores a depth
                     // of 10. The Blur row starts at 1, so a blur set there can be divided by.
                     bevel.SetDepth(std::lround(v * 0.01 * bevel.GetBlur()));
                 }},
                {"Soften:", 0, 20, [](const CLayerEffect& e) { return int(std::lround(As<CBevelEmbossEffect>(e).GetSoften())); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetSoften(v); }},
                {"Angle:", 0, 359, [](const CLayerEffect& e) { return WholeDegrees(As<CBevelEmbossEffect>(e).GetAngle()); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetAngle(DegreesToRadians(v)); }},
                {"Elevation:", 1, 90, [](const CLayerEffect& e) { return WholeDegrees(As<CBevelEmbossEffect>(e).GetElevation()); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetElevation(DegreesToRadians(v)); }},
                {"Style:", 0, 3, [](const CLayerEffect& e) { return As<CBevelEmbossEffect>(e).GetStyle(); },
                 [](CLayerEffect& e, int v) { As<CBevelEmbossEffect>(e).SetStyle(v); }, false, EffectControlKind::Choice,
                 BevelStyleNames()}};
    case CLayerEffect::ColourFill: return {kOpacity};
    case CLayerEffect::Stroke:
        // Rows that end in PlacesGradient or PaintsGradient are shown only while that test holds,
        // so a new fill type changes which rows are visible. Hidden rows keep their values in the
        // effect.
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
                {"Angle:", 0, 359, [](const CLayerEffect& e) { return WholeDegrees(As<CStrokeEffect>(e).GetAngle()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetAngle(DegreesToRadians(v)); }, true, EffectControlKind::Angle,
                 {}, PlacesGradient},
                {"&Reverse", 0, 1, [](const CLayerEffect& e) { return int(As<CStrokeEffect>(e).GetReverse()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetReverse(v != 0); }, true, EffectControlKind::Check, {},
                 PaintsGradient},
                {"&Transparency", 0, 1, [](const CLayerEffect& e) { return int(As<CStrokeEffect>(e).GetTransparency()); },
                 [](CLayerEffect& e, int v) { As<CStrokeEffect>(e).SetTransparency(v != 0); }, true, EffectControlKind::Check, {},
                 PaintsGradient}};
    default: return {};
    }
}

// The trackbar positions of a row's steps (Plain and None have none).
CSliderEditMapping StepsOf(EffectSliderSteps steps)
{
    switch (steps) {
    case EffectSliderSteps::Percent: return MappingOf(PercentSteps());
    case EffectSliderSteps::Wide: return MappingOf(WidePercentSteps());
    case EffectSliderSteps::Large: return MappingOf(LargeSteps());
    case EffectSliderSteps::LargeFromZero: return MappingOf(LargeStepsFromZero());
    case EffectSliderSteps::Hundred: return MappingOf(OneToHundredSteps());
    case EffectSliderSteps::Persistence: return MappingOf(FiveToThreeHundredSteps()); // hundredths
    default: return {};
    }
}

// A light's place on the position control, for the bevel's light, a stripe's plane and a point
// light: the angle, and the distance from the centre (0 straight above, 1 at the rim).
using Place = CLayerEffectsDialogModel::LightPlace;
// Linear in the elevation, which is in radians: a quarter turn gives 0, 45 degrees give 0.5 and a
// light at the horizon gives 1.
double DistanceOf(double elevation)
{
    return 1.0 - elevation * 2.0 / std::numbers::pi;
}
Place PlaceOf(const CBevelEmbossEffect& bevel)
{
    return {bevel.GetAngle(), DistanceOf(bevel.GetElevation())};
}
void SetPlace(CBevelEmbossEffect& bevel, Place place)
{
    bevel.SetAngle(place.angle);
    bevel.SetElevation(ElevationFromRatio(place.distance));
}
Place PlaceOf(const CTextureFunctionParams& stripe)
{
    return {stripe.angle, DistanceOf(stripe.elevation)};
}
void SetPlace(CTextureFunctionParams& stripe, Place place)
{
    stripe.angle = place.angle;
    // The inverse of DistanceOf. The distance is first kept in 0 to 1, so a point beyond the rim
    // counts as on it; 0.25 gives 0.75 of a quarter turn, 67.5 degrees.
    stripe.elevation = (1.0 - std::clamp(place.distance, 0.0, 1.0)) * std::numbers::pi / 2.0;
}
// A point light's angle runs the other way round.
Place PlaceOf(const C3DLight& light)
{
    // Taking the angle from pi is its own inverse, so SetPlace uses the same expression: 30
    // degrees become 150, and 150 become 30 again.
    return {std::numbers::pi - light.angle, DistanceOf(light.elevation)};
}
void SetPlace(C3DLight& light, Place place)
{
    light.angle = std::numbers::pi - place.angle;
    light.elevation = ElevationFromRatio(place.distance);
}

bool HasCheckOf(EffectPagePart part)
{
    // Function and advanced pages only refine the texture of the map page above them, so they have
    // no switch of their own.
    return part != EffectPagePart::Function && part != EffectPagePart::Advanced;
}

// Runs the set on the layer directly, recording no undo; the layer holds a composition of it
// when one is given.
void PutEffects(CTavrinDoc& document, const CLayerEffects& effects, std::shared_ptr<const CLayer> composed = nullptr)
{
    // The command gets its own copy of the set and is run by calling Do directly instead of
    // through a CmdSession. Whoever previews this way has to put the saved set back later.
    CSetLayerEffectsCmd command(std::make_unique<CLayerEffects>(effects), false, false);
    command.SetDocument(&document);
    command.SetComposed(std::move(composed));
    command.Do();
}
} // namespace

CLayerEffectsDialogModel::CLayerEffectsDialogModel(CTavrinDoc& document, bool automatic)
    : m_document(document), m_layer(document.GetActiveLayer()), m_automatic(automatic)
{
    // Without an active layer no pages are added, so no page index is valid; Preview, Ok and
    // Cancel test m_layer for this case.
    if (!m_layer) return;
    // The set as the dialog found it. Ok and Cancel return the layer to it, and Edited starts from
    // it.
    m_saved = std::make_unique<CLayerEffects>(m_layer->GetLayerEffects());
    for (int kind : kPageOrder) AddPages(kind, m_saved->GetEffect(kind));
    m_selected = GetFirstPage();
}

// Adds the page of one kind and, for the phong effect, eleven sub-pages below it. With no effect
// of that kind on the layer, own is null and a new effect is created, so the page has something to
// edit.
void CLayerEffectsDialogModel::AddPages(int kind, const CLayerEffect* own)
{
    // The index the page is about to get, which the sub-pages name as their parent.
    const int top = GetPageCount();
    CEffectPage page;
    page.kind = kind;
    page.effect = own ? own->Clone() : CreateLayerEffect(kind);
    if (kind != CLayerEffect::PhongBevel) {
        page.controls = ControlsOf(kind);
        m_pages.push_back(std::move(page));
        return;
    }
    // The effect lives behind a pointer, so this reference outlasts the move of the page into
    // m_pages.
    const auto& phong = Phong(*page.effect);
    page.state = NewPhongPageState(EffectPagePart::Effect, phong);
    page.controls = PhongPageControls(EffectPagePart::Effect, page.state);
    m_pages.push_back(std::move(page));

    using namespace LayerEffectsStrings;
    const auto name = [](UINT id) { return OCResString(id, Module()); };
    const auto textured = [&](EffectPagePart part, UINT id, C3DTexture CPhongBevelLayerEffect::*texture) {
        auto state = NewPhongPageState(part, phong, texture);
        // Each call returns the index of the new page, which the next call takes as its parent:
        // map, function and advanced page each sit one indent deeper.
        const int map = AddSubPage(top, part, name(id), state);
        const int function = AddSubPage(map, EffectPagePart::Function, name(IDS_FUNCTION), state);
        AddSubPage(function, EffectPagePart::Advanced, name(IDS_ADVANCED), state);
    };
    const auto plain = [&](EffectPagePart part, UINT id) { AddSubPage(top, part, name(id), NewPhongPageState(part, phong)); };
    textured(EffectPagePart::Bump3D, IDS_3D_BUMP_MAP, &CPhongBevelLayerEffect::surface);
    plain(EffectPagePart::Bump2D, IDS_2D_BUMP_MAP);
    textured(EffectPagePart::Pattern3D, IDS_3D_PATTERN_MAP, &CPhongBevelLayerEffect::pattern);
    plain(EffectPagePart::Pattern2D, IDS_2D_PATTERN_MAP);
    plain(EffectPagePart::Reflection, IDS_REFLECTION_MAP);
    plain(EffectPagePart::Transparency, IDS_TRANSPARENCY);
    plain(EffectPagePart::Lighting, IDS_3D_LIGHTING);
}

// Adds a page that owns no effect and returns its index. The parent must already be in m_pages; it
// is kept as an index because the vector may move its elements as it grows.
int CLayerEffectsDialogModel::AddSubPage(int parent, EffectPagePart part, std::string name,
                                         std::shared_ptr<CEffectPageState> state)
{
    CEffectPage page;
    page.kind = m_pages[size_t(parent)].kind;
    page.parent = parent;
    page.indent = m_pages[size_t(parent)].indent + 1;
    page.part = part;
    page.name = std::move(name);
    // This has to come before the state is moved into the page, since the rows need the same
    // shared object.
    page.controls = PhongPageControls(part, state);
    page.state = std::move(state);
    m_pages.push_back(std::move(page));
    return GetPageCount() - 1;
}

// Climbs the parent links to the top page, the one that owns an effect. All the sub-pages of the
// phong effect thus edit the same object.
CLayerEffect& CLayerEffectsDialogModel::Effect(int page)
{
    while (m_pages[size_t(page)].parent >= 0) page = m_pages[size_t(page)].parent;
    return *m_pages[size_t(page)].effect;
}

const CLayerEffect& CLayerEffectsDialogModel::GetEffect(int page) const
{
    // Borrows the climb of the non-const version, which itself writes nothing.
    return const_cast<CLayerEffectsDialogModel&>(*this).Effect(page);
}

CLayerEffectsDialogModel::~CLayerEffectsDialogModel() { StopPreviewWorkers(); }

std::string CLayerEffectsDialogModel::GetPageName(int index) const
{
    const CEffectPage& page = m_pages[size_t(index)];
    // A page that owns an effect takes the effect's name; a sub-page carries its own.
    return page.effect ? page.effect->GetName() : page.name;
}

CEffectListItem CLayerEffectsDialogModel::GetListItem(int page) const
{
    return {GetPageName(page), m_pages[size_t(page)].indent, HasEnableCheck(page), IsPageEnabled(page)};
}

int CLayerEffectsDialogModel::GetFirstPage() const
{
    // Sub-pages own no effect and are passed over. With no effect enabled the dialog opens on page
    // 0.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].effect && m_pages[i].effect->IsEnabled()) return int(i);
    return 0;
}

// An index out of range is ignored. With automatic preview off, a change of page is one of the
// moments when pending edits are shown.
void CLayerEffectsDialogModel::Select(int page, long long now)
{
    if (page < 0 || page >= GetPageCount()) return;
    m_selected = page;
    // The lighting page shows at least one light: a default one when the effect has none.
    if (HasLights(page) && GetLightCount(page) == 0) Phong(Effect(page)).lights.emplace_back();
    // Every preview carries every page's effect, so a pending one may wait for its time.
    if (!m_automatic && m_pending) Preview();
    (void)now;
}

bool CLayerEffectsDialogModel::HasEnableCheck(int page) const
{
    return HasCheckOf(m_pages[size_t(page)].part);
}

// Reads the flag behind a page's check box. An ordinary effect has one flag, while the parts of
// the phong effect have one each; function and advanced pages have no box and report true.
bool CLayerEffectsDialogModel::IsPageEnabled(int page) const
{
    const CLayerEffect& effect = GetEffect(page);
    if (m_pages[size_t(page)].kind != CLayerEffect::PhongBevel) return effect.IsEnabled();
    const auto& phong = Phong(effect);
    switch (m_pages[size_t(page)].part) {
    case EffectPagePart::Effect: return phong.IsEnabled();
    case EffectPagePart::Bump3D: return phong.bump3DEnabled;
    case EffectPagePart::Bump2D: return phong.bumpMap.enabled;
    case EffectPagePart::Pattern3D: return phong.pattern3DEnabled;
    case EffectPagePart::Pattern2D: return phong.patternMap.enabled;
    case EffectPagePart::Reflection: return phong.reflectionEnabled;
    case EffectPagePart::Transparency: return phong.transparencyEnabled;
    case EffectPagePart::Lighting: return phong.lightingEnabled;
    case EffectPagePart::Function:
    case EffectPagePart::Advanced: return true;
    }
    return true;
}

// Writes the flag that IsPageEnabled reads, for this page alone. Ancestors and the preview are
// left to the callers.
void CLayerEffectsDialogModel::SetPartEnabled(int page, bool enabled)
{
    CLayerEffect& effect = Effect(page);
    const EffectPagePart part = m_pages[size_t(page)].part;
    if (part == EffectPagePart::Effect) {
        effect.SetEnabled(enabled);
        return;
    }
    auto& phong = Phong(effect);
    switch (part) {
    case EffectPagePart::Bump3D:
        phong.bump3DEnabled = enabled;
        if (enabled) phong.bumpMap.enabled = false; // one bump map at a time
        break;
    case EffectPagePart::Bump2D:
        phong.bumpMap.enabled = enabled;
        if (enabled) phong.bump3DEnabled = false;
        break;
    case EffectPagePart::Pattern3D: phong.pattern3DEnabled = enabled; break;
    case EffectPagePart::Pattern2D: phong.patternMap.enabled = enabled; break;
    case EffectPagePart::Reflection: phong.reflectionEnabled = enabled; break;
    case EffectPagePart::Transparency: phong.transparencyEnabled = enabled; break;
    case EffectPagePart::Lighting: phong.lightingEnabled = enabled; break;
    default: break;
    }
}

void CLayerEffectsDialogModel::SetPageEnabled(int page, bool enabled, long long now)
{
    // A state that is already set counts as no edit, so no preview follows.
    if (!HasEnableCheck(page) || IsPageEnabled(page) == enabled) return;
    SetPartEnabled(page, enabled);
    // A page has no visible result while one above it is off, so turning it on also turns on those
    // above. Turning it off leaves them alone.
    if (enabled)
        for (int above = m_pages[size_t(page)].parent; above >= 0; above = m_pages[size_t(above)].parent)
            if (HasEnableCheck(above)) SetPartEnabled(above, true);
    // Goes to Changed and not through PageEdited, whose TurnOn would switch a page just turned off
    // on again.
    Changed(0, now);
}

int CLayerEffectsDialogModel::GetValue(int page, int control) const
{
    return m_pages[size_t(page)].controls[size_t(control)].get(GetEffect(page));
}

// Returns the value actually stored, which may differ from the one passed in: 700 for a Blur row
// of 0 to 500 is stored as 500.
int CLayerEffectsDialogModel::SetValue(int page, int control, int value, long long now)
{
    const CEffectPageControl& c = m_pages[size_t(page)].controls[size_t(control)];
    // A colour keeps its three low bytes, as the colour wells do.
    value = c.kind == EffectControlKind::Colour ? int(unsigned(value) & 0xFFFFFFu) : ClampEdit(value, c.lowest, c.highest);
    c.set(Effect(page), value);
    RowEdited(page, control, c.delayed, now);
    return value;
}

int CLayerEffectsDialogModel::GetSliderLast(int page, int control) const
{
    const EffectSliderSteps steps = m_pages[size_t(page)].controls[size_t(control)].slider;
    if (steps == EffectSliderSteps::None) return 0;
    // Plain sliders have no step table and run from 0 to 100; their rows bring their own sliderGet
    // and sliderSet.
    return steps == EffectSliderSteps::Plain ? 100 : StepsOf(steps).GetLastPosition();
}

int CLayerEffectsDialogModel::GetSliderPosition(int page, int control) const
{
    const CEffectPageControl& c = m_pages[size_t(page)].controls[size_t(control)];
    if (c.slider == EffectSliderSteps::None) return 0;
    if (c.slider == EffectSliderSteps::Plain) return c.sliderGet(GetEffect(page));
    // A stepped slider keeps no position of its own; it is derived from the row's value, so a
    // typed value moves it too.
    return StepsOf(c.slider).ValueToPosition(GetValue(page, control));
}

// Moves a row's slider and returns the row's value afterwards. For a stepped slider the position
// is turned into a value, rounded, and held in the row's own range, which can be narrower than
// that of the steps.
int CLayerEffectsDialogModel::SetSliderPosition(int page, int control, int position, long long now)
{
    const CEffectPageControl& c = m_pages[size_t(page)].controls[size_t(control)];
    if (c.slider == EffectSliderSteps::None) return GetValue(page, control);
    position = std::clamp(position, 0, GetSliderLast(page, control));
    if (c.slider == EffectSliderSteps::Plain)
        c.sliderSet(Effect(page), position);
    else
        c.set(Effect(page), ClampEdit(int(std::lround(StepsOf(c.slider).PositionToValue(position))), c.lowest, c.highest));
    // A slider counts as delayed whatever the row says, so a drag leads to one preview after it
    // rests and not to one per position.
    RowEdited(page, control, true, now);
    return GetValue(page, control);
}

// Sends an edit one of three ways. An ordinary row is previewed as its delay asks, a Delayed
// function row waits for kFunctionDelay, and a Now row first has the kept function parameters
// copied into the effect, since the preview reads only the effect.
void CLayerEffectsDialogModel::RowEdited(int page, int control, bool delayed, long long now)
{
    switch (m_pages[size_t(page)].controls[size_t(control)].function) {
    case FunctionRefresh::None: PageEdited(page, delayed, now); break;
    case FunctionRefresh::Delayed: FunctionEdited(page, now); break;
    case FunctionRefresh::Now:
        ApplyFunctions();
        PageEdited(page, delayed, now);
        break;
    }
}

// Each edit restarts the delay, so a run of edits is applied once, after it ends. The page is
// noted once, to be turned on when the functions are applied.
void CLayerEffectsDialogModel::FunctionEdited(int page, long long now)
{
    if (std::find(m_functionPages.begin(), m_functionPages.end(), page) == m_functionPages.end())
        m_functionPages.push_back(page);
    m_functionDue = now + kFunctionDelay;
}

// Copies the parameters kept for each texture's current function from the page state into the
// effect. The three pages of a texture share one state, so visiting the advanced pages alone
// handles each texture once.
void CLayerEffectsDialogModel::ApplyFunctions()
{
    for (CEffectPage& page : m_pages)
        if (page.part == EffectPagePart::Advanced) {
            // The distance between the addresses is the page's index, which Effect needs for its
            // climb.
            auto& phong = Phong(Effect(int(&page - m_pages.data())));
            (phong.*(page.state->texture)).function = page.state->Kept(phong);
        }
}

// The first row of kind Angle, or -1 for a page without one, which SetAngleFromControl takes as
// nothing to do.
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
    const CEffectPageControl& control = m_pages[size_t(page)].controls[size_t(row)];
    // The cast drops the fraction before the conversion, so 45.9 degrees count as 45.
    control.set(Effect(page), AngleFromControl(int(controlDegrees)));
    // A drag is previewed at once on rows with dragPreviews. A release, or a row without that
    // flag, takes the delay.
    PageEdited(page, !dragging || !control.dragPreviews, now);
}

// Tells which pages have a position to set. On an advanced page the answer depends on the function
// chosen at the time, so it has to be asked again after that changes.
bool CLayerEffectsDialogModel::HasLightPosition(int page) const
{
    const CEffectPage& p = m_pages[size_t(page)];
    switch (p.part) {
    case EffectPagePart::Effect: return p.kind == CLayerEffect::BevelEmboss;
    case EffectPagePart::Lighting: return true;
    case EffectPagePart::Advanced: return p.state->FunctionKind(Phong(GetEffect(page))) == 5; // stripes
    default: return false;
    }
}

CLayerEffectsDialogModel::LightPlace CLayerEffectsDialogModel::GetLightPlace(int page) const
{
    if (!HasLightPosition(page)) return {};
    const CEffectPage& p = m_pages[size_t(page)];
    if (p.part == EffectPagePart::Effect) return PlaceOf(As<CBevelEmbossEffect>(*p.effect));
    const auto& phong = Phong(GetEffect(page));
    if (p.part == EffectPagePart::Advanced) return PlaceOf(p.state->Kept(phong));
    // Without lights the place is that of a default light, so the control has something to show.
    return PlaceOf(phong.lights.empty() ? C3DLight() : phong.lights[size_t(GetSelectedLight(page))]);
}

void CLayerEffectsDialogModel::SetLightPosition(int page, double angle, double distance, bool released, long long now)
{
    if (!HasLightPosition(page)) return;
    CEffectPage& p = m_pages[size_t(page)];
    const LightPlace place{angle, distance};
    // A stripe's place belongs to the function parameters. While it is dragged it waits as other
    // function edits do; on release it is copied into the effect and previewed at once.
    if (p.part == EffectPagePart::Advanced) {
        SetPlace(p.state->Kept(Phong(Effect(page))), place);
        if (!released) {
            FunctionEdited(page, now);
            return;
        }
        ApplyFunctions();
        PageEdited(page, false, now);
        return;
    }
    if (p.part == EffectPagePart::Effect)
        SetPlace(As<CBevelEmbossEffect>(*p.effect), place);
    else if (GetLightCount(page) > 0)
        SetPlace(Phong(Effect(page)).lights[size_t(GetSelectedLight(page))], place);
    else
        return; // no light to place: nothing edited
    // A drag is previewed after the delay, the release at once.
    PageEdited(page, !released, now);
}

bool CLayerEffectsDialogModel::HasLights(int page) const
{
    return m_pages[size_t(page)].part == EffectPagePart::Lighting;
}

int CLayerEffectsDialogModel::GetLightCount(int page) const
{
    return HasLights(page) ? int(Phong(GetEffect(page)).lights.size()) : 0;
}

// The kept index is limited on reading, so it names an existing light even when the list has
// become shorter. With no lights it is 0, which must not be used as an index.
int CLayerEffectsDialogModel::GetSelectedLight(int page) const
{
    if (GetLightCount(page) == 0) return 0;
    return std::clamp(m_pages[size_t(page)].state->light, 0, GetLightCount(page) - 1);
}

// Only the page state changes, so no preview is asked for; an index that names no light is
// ignored.
void CLayerEffectsDialogModel::SelectLight(int page, int light)
{
    if (HasLights(page) && light >= 0 && light < GetLightCount(page)) m_pages[size_t(page)].state->light = light;
}

// Does nothing once kMostLights is reached. The new light becomes the selected one, so the next
// edits go to it.
void CLayerEffectsDialogModel::AddLight(int page, long long now)
{
    if (!HasLights(page) || GetLightCount(page) >= CPhongBevelLayerEffect::kMostLights) return;
    auto& lights = Phong(Effect(page)).lights;
    lights.emplace_back();
    m_pages[size_t(page)].state->light = int(lights.size()) - 1;
    PageEdited(page, true, now);
}

// The last light cannot be deleted.
bool CLayerEffectsDialogModel::CanDeleteLight(int page) const
{
    return GetLightCount(page) > 1;
}

void CLayerEffectsDialogModel::DeleteLight(int page, long long now)
{
    if (!CanDeleteLight(page)) return;
    auto& lights = Phong(Effect(page)).lights;
    lights.erase(lights.begin() + GetSelectedLight(page));
    // The index is limited again, now against the shorter list: deleting number 2 of three lights
    // leaves 0 and 1, so the selection becomes 1.
    m_pages[size_t(page)].state->light = GetSelectedLight(page); // past the end: the previous one
    PageEdited(page, true, now);
}

// Also the guard for code that reads the page's own effect pointer, as GetColour does: pages of
// other kinds own their effect, while most phong pages have none.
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
    // The top byte is ignored in the comparison, so a colour that differs only there is no edit.
    if (!HasColour(page) || GetColour(page) == (colour & 0xFFFFFFu)) return;
    // Windows red, 0x0000FF, is stored as 0xFF0000.
    m_pages[size_t(page)].effect->SetColour(Kernel::ReverseColour(colour) & 0xFFFFFFu);
    PageEdited(page, true, now);
}

bool CLayerEffectsDialogModel::HasBlendMode(int page) const
{
    const EffectPagePart part = m_pages[size_t(page)].part;
    return HasColour(page) || part == EffectPagePart::Pattern2D || part == EffectPagePart::Reflection ||
           part == EffectPagePart::Pattern3D;
}

BlendModeOptions CLayerEffectsDialogModel::GetBlendModeOptions(int page) const
{
    // The reflection page takes the default options; the others follow the document's colour mode
    // and leave the paint modes out.
    if (m_pages[size_t(page)].part == EffectPagePart::Reflection) return {};
    return {.colourMode = m_document.GetColourMode(), .showPaintModes = false};
}

int CLayerEffectsDialogModel::GetBlendMode(int page) const
{
    // The 3D pattern has a mode of its own. The 2D pattern and reflection pages share the effect's
    // mode, so a change on one shows on the other.
    if (m_pages[size_t(page)].part == EffectPagePart::Pattern3D) return Phong(GetEffect(page)).patternBlendMode;
    return GetEffect(page).GetBlendMode();
}

void CLayerEffectsDialogModel::SetBlendMode(int page, int mode, long long now)
{
    if (!HasBlendMode(page) || GetBlendMode(page) == mode) return;
    if (m_pages[size_t(page)].part == EffectPagePart::Pattern3D)
        Phong(Effect(page)).patternBlendMode = mode;
    else
        Effect(page).SetBlendMode(mode);
    PageEdited(page, false, now);
}

// Checks the range itself, so an index that names no page gives false.
bool CLayerEffectsDialogModel::IsStrokePage(int page) const
{
    return page >= 0 && page < GetPageCount() && m_pages[size_t(page)].kind == CLayerEffect::Stroke;
}

void CLayerEffectsDialogModel::SetGradient(int page, const Kernel::CGradient& gradient, long long now)
{
    if (IsStrokePage(page)) {
        // A stroke takes only solid gradients. Another kind is dropped without turning the page on
        // or previewing.
        if (const auto* solid = dynamic_cast<const Kernel::CGradientSolid*>(&gradient)) {
            As<CStrokeEffect>(*m_pages[size_t(page)].effect).SetGradient(*solid);
            PageEdited(page, true, now);
        }
        return;
    }
    if (m_pages[size_t(page)].part != EffectPagePart::Pattern3D) return;
    // The pattern's colours wait as a function does and leave the page as it is.
    Phong(Effect(page)).pattern.SetGradient(&gradient);
    Changed(kFunctionDelay, now);
}

// The gradient belongs to the page's effect and the caller only looks at it; null means the page
// has none.
const Kernel::CGradient* CLayerEffectsDialogModel::GetGradient(int page) const
{
    if (IsStrokePage(page)) return &As<CStrokeEffect>(*m_pages[size_t(page)].effect).GetGradient();
    if (m_pages[size_t(page)].part == EffectPagePart::Pattern3D) return Phong(GetEffect(page)).pattern.GetGradient();
    return nullptr;
}

void CLayerEffectsDialogModel::SetPattern(int page, const Kernel::CBaseBitmap& pattern, long long now)
{
    if (IsStrokePage(page)) {
        As<CStrokeEffect>(*m_pages[size_t(page)].effect).SetPattern(pattern);
    } else {
        auto& phong = Phong(Effect(page));
        switch (m_pages[size_t(page)].part) {
        case EffectPagePart::Bump2D: phong.SetBumpBitmap(pattern); break;
        case EffectPagePart::Pattern2D: phong.SetTextureBitmap(pattern); break;
        case EffectPagePart::Reflection: phong.SetReflectionBitmap(pattern); break;
        // Returns before PageEdited, so a page without a bitmap is neither turned on nor
        // previewed.
        default: return;
        }
    }
    PageEdited(page, true, now);
}

const CFXTextureBitmap& CLayerEffectsDialogModel::GetPattern(int page) const
{
    // Lets the function return a reference even for pages without a pattern; it lasts as long as
    // the program.
    static const CFXTextureBitmap kNone;
    if (IsStrokePage(page)) return As<CStrokeEffect>(*m_pages[size_t(page)].effect).GetPattern();
    if (m_pages[size_t(page)].kind != CLayerEffect::PhongBevel) return kNone;
    const auto& phong = Phong(GetEffect(page));
    switch (m_pages[size_t(page)].part) {
    case EffectPagePart::Bump2D: return phong.bumpBitmap;
    case EffectPagePart::Pattern2D: return phong.patternBitmap;
    case EffectPagePart::Reflection: return phong.reflectionBitmap;
    default: return kNone;
    }
}

// Decides between the colour, gradient and pattern wells. Phong pages go by their part and show at
// most one. Other effects show the colour, except a stroke, which shows the well of what its fill
// type paints with.
bool CLayerEffectsDialogModel::IsWellShown(int page, Well well) const
{
    if (!HasColour(page)) {
        const EffectPagePart part = m_pages[size_t(page)].part;
        if (well == Well::Gradient) return part == EffectPagePart::Pattern3D;
        return well == Well::Pattern &&
               (part == EffectPagePart::Bump2D || part == EffectPagePart::Pattern2D || part == EffectPagePart::Reflection);
    }
    if (!IsStrokePage(page)) return well == Well::Colour;
    const CLayerEffect& stroke = *m_pages[size_t(page)].effect;
    switch (well) {
    case Well::Colour: return As<CStrokeEffect>(stroke).GetFillType() == CStrokeFillPlace::Solid;
    case Well::Pattern: return As<CStrokeEffect>(stroke).GetFillType() == CStrokeFillPlace::Pattern;
    case Well::Gradient: return PaintsGradient(stroke);
    }
    return false;
}

bool CLayerEffectsDialogModel::HasContour(int page) const
{
    return m_pages[size_t(page)].part == EffectPagePart::Bump3D;
}

// Empty for a page without a contour; SetContour ignores an empty list in turn.
std::vector<Kernel::CSpline> CLayerEffectsDialogModel::GetContour(int page) const
{
    if (!HasContour(page)) return {};
    return SurfaceContour(Phong(GetEffect(page)));
}

void CLayerEffectsDialogModel::SetContour(int page, const std::vector<Kernel::CSpline>& curves, long long now)
{
    if (!HasContour(page) || curves.empty()) return;
    SetSurfaceContour(Phong(Effect(page)), curves);
    PageEdited(page, true, now);
}

int CLayerEffectsDialogModel::GetContourChannel(int page) const
{
    return HasContour(page) ? m_pages[size_t(page)].state->contourChannel : 0;
}

void CLayerEffectsDialogModel::SetContourChannel(int page, int channel)
{
    if (HasContour(page)) m_pages[size_t(page)].state->contourChannel = std::clamp(channel, 0, 3);
}

bool CLayerEffectsDialogModel::IsControlShown(int page, int control) const
{
    const CEffectPageControl& c = m_pages[size_t(page)].controls[size_t(control)];
    // A row without a test of its own is shown in every case.
    return !c.shown || c.shown(GetEffect(page));
}

// Turns on the page and its ancestors where they have a box that is off. An edit on a function
// page, which has no box, thus still switches on the map page above it.
void CLayerEffectsDialogModel::TurnOn(int page)
{
    for (int on = page; on >= 0; on = m_pages[size_t(on)].parent)
        if (HasEnableCheck(on) && !IsPageEnabled(on)) SetPartEnabled(on, true);
}

// The common end of most edits. The page is turned on first because Changed may run the preview
// within the call, and that preview must already see it enabled.
void CLayerEffectsDialogModel::PageEdited(int page, bool delayed, long long now)
{
    TurnOn(page);
    Changed(delayed ? kPreviewDelay : 0, now);
}

// Turning previews on shows what was edited meanwhile. Turning them off clears the due time but
// not m_pending, so the edits are still shown at the next change of page.
void CLayerEffectsDialogModel::SetAutomatic(bool automatic, long long now)
{
    if (automatic == m_automatic) return;
    m_automatic = automatic;
    if (automatic && m_pending) Preview();
    else if (!automatic) m_due.reset();
    (void)now;
}

// Records the edit even while previews are not automatic. Otherwise it replaces the due time, so
// edits that follow each other within the delay share one preview; with a delay of 0, Tick runs it
// before this returns.
void CLayerEffectsDialogModel::Changed(int delay, long long now)
{
    m_pending = true;
    if (!m_automatic) return;
    m_due = now + delay;
    Tick(now);
}

// The earlier of the two waiting times, or nothing when neither is set. The caller must call Tick
// by then for the delays to end.
std::optional<long long> CLayerEffectsDialogModel::GetPreviewDue() const
{
    if (m_due && m_functionDue) return std::min(*m_due, *m_functionDue);
    return m_due ? m_due : m_functionDue;
}

// The time must come from the same clock as the one given to the edits. Waiting functions are
// applied first, so the preview that follows contains them.
void CLayerEffectsDialogModel::Tick(long long now)
{
    if (m_functionDue && *m_functionDue <= now) {
        ApplyWaitingFunctions();
        // With automatic previews this calls Tick again. The function time was cleared just above,
        // so it goes one level deep, and the inner preview clears m_due before the test below.
        Changed(0, now);
    }
    if (m_due && *m_due <= now) Preview();
}

void CLayerEffectsDialogModel::ApplyWaitingFunctions()
{
    m_functionDue.reset();
    ApplyFunctions();
    // exchange empties the list as it hands the pages over, so each waiting page is turned on
    // once.
    for (int page : std::exchange(m_functionPages, {})) TurnOn(page);
}

// Lays the effects of the pages over the saved set, so effects without a page here are carried
// along unchanged. Sub-pages are passed over, since their edits are already in the effect of their
// top page.
CLayerEffects CLayerEffectsDialogModel::Edited() const
{
    CLayerEffects edited = m_saved ? *m_saved : CLayerEffects();
    for (const CEffectPage& page : m_pages)
        if (page.effect) edited.SetEffect(*page.effect);
    return edited;
}

void CLayerEffectsDialogModel::Preview()
{
    // Cleared before the tests below, so a return on any path leaves nothing waiting.
    m_due.reset();
    m_pending = false;
    if (!m_layer) return;
    // Other layer kinds draw their pixels their own way, and a clipping group's base composes
    // with layers of the document: those previews run here.
    if (!m_notify || typeid(*m_layer) != typeid(CLayer) || m_layer->IsClippingBase()) {
        PutEffects(m_document, Edited());
        ++m_previews;
        return;
    }
    // The former worker is only told to stop. It stays in m_workers until its notification
    // arrives, so this thread does not wait for it.
    if (m_current) m_current->Abort();
    // The layer and the set are copied here, on the calling thread, so later edits do not reach a
    // running worker. The serial number tells its notification from those of others.
    auto worker = std::make_unique<CEffectsPreviewThread>(*m_layer, Edited(), ++m_serials);
    // Set before Start, because a short run may notify straight away.
    worker->m_pNotifyWnd = m_notify;
    m_current = worker.get();
    m_workers.push_back(std::move(worker));
    // A worker that did not start sends no notification to have it removed, so it is cleared away
    // here.
    if (!m_current->Start()) StopPreviewWorkers();
}

// Takes in the end of a run, aborted or not. A serial that is not in the list belongs to a worker
// StopPreviewWorkers has already dropped.
void CLayerEffectsDialogModel::OnPreviewComposed(int serial)
{
    const auto owned =
        std::find_if(m_workers.begin(), m_workers.end(), [serial](const auto& w) { return w->GetSerial() == serial; });
    if (owned == m_workers.end()) return;
    // Held until the function returns, whichever way, because the composition is still needed
    // below. Its destructor then waits for the thread to finish.
    const std::unique_ptr<CEffectsPreviewThread> ended = std::move(*owned);
    m_workers.erase(owned);
    // A newer preview has taken its place, so this result is dropped.
    if (ended.get() != m_current) return;
    m_current = nullptr;
    // A run that failed with an exception also counts as aborted; the layer keeps what it showed
    // before.
    if (ended->WasAborted()) return;
    // A layer whose pixels have no effects drawn shows the set without a composition.
    PutEffects(m_document, ended->GetEffects(), ended->GetComposed());
    ++m_previews;
}

void CLayerEffectsDialogModel::StopPreviewWorkers()
{
    // All of them are told to stop before clear waits for the first, so they wind down side by
    // side and not one after another.
    for (const auto& worker : m_workers) worker->Abort();
    m_workers.clear();
    m_current = nullptr;
}

// Finds a composition that already matches the set, first with the current worker and then with
// the layer. Null means there is none, and the command then runs without one.
std::shared_ptr<const CLayer> CLayerEffectsDialogModel::CompositionOf(const CLayerEffects& effects)
{
    // The composition under way for the set is finished rather than made again on the
    // user-interface thread by the first render after OK.
    if (m_current && m_current->GetEffects() == effects) {
        // Blocks the calling thread until the worker ends. The result is read from it directly,
        // without waiting for its notification.
        m_current->WaitUntilFinished(OCWorkerThread::INFINITE);
        if (!m_current->WasAborted()) return m_current->GetComposed();
    }
    // A composition found for the layer fits only while the layer holds this very set, as it does
    // after a preview of the last edit.
    if (!(m_layer->GetLayerEffects() == effects)) return nullptr;
    return FindEffectsComposition(*m_layer, m_layer->GetEffectsBounds());
}

void CLayerEffectsDialogModel::Ok()
{
    if (!m_layer) {
        StopPreviewWorkers();
        return;
    }
    if (m_functionDue) ApplyWaitingFunctions(); // a function edit still waiting is kept
    m_due.reset();
    m_pending = false;
    const CLayerEffects edited = Edited();
    // Taken before the next two steps, which destroy the worker and put the saved set back on the
    // layer: both places CompositionOf looks in would be lost.
    const std::shared_ptr<const CLayer> composed = CompositionOf(edited);
    StopPreviewWorkers();
    // The layer has to be in its starting state when the command runs, so that undo leads back to
    // that and not to the last preview.
    PutEffects(m_document, *m_saved);
    Kernel::CPtr<CSetLayerEffectsCmd> command(new CSetLayerEffectsCmd(std::make_unique<CLayerEffects>(edited), false, true));
    command->SetDocument(&m_document);
    command->SetComposed(composed);
    CmdSession session(&m_document);
    session.Execute(command.get());
}

void CLayerEffectsDialogModel::Cancel()
{
    // With the workers gone, a notification still on its way carries an unknown serial, and
    // OnPreviewComposed ignores it. No late preview can then replace the saved set put back below.
    StopPreviewWorkers();
    if (!m_layer) return;
    m_due.reset();
    // Edits still waiting are dropped here, unlike in Ok, so a later Tick finds nothing due.
    m_functionDue.reset();
    m_functionPages.clear();
    m_pending = false;
    PutEffects(m_document, *m_saved);
}
