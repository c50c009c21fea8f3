/*
 * Edits curves with a variable number of knots, one per channel, by dragging the curve, typing a
 * knot's input and output, moving the black and white pointers or picking colours from the
 * picture. Knots hold fractions of kCurveTop, while m_black and m_white mirror the first and last
 * knot's x as levels. Edits that end in OnSettingChanged mark the panel as changed, refresh the
 * knot fields and tell the stack. The changed mark makes AddEffects attach a hook that posts the
 * effect's picture to LivePanels under this panel's id.
 */
#include "src/corvane/panels/PluginCurvesParametric.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/KnotSpacing.h"
#include "src/corvane/panels/SplineProperties.h"
#include "src/corvane/panels/LivePanels.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

using namespace CurvesIds;
using Knot = Kernel::CSpline::Knot;
// The colour channels a picked colour's red, green and blue set.
constexpr int kPickedChannels = 3;

Kernel::CSpline Identity() { return Kernel::CSpline(); }

// A knot's place in the curve by x.
void InsertInOrder(Kernel::CSpline& curve, const Knot& knot, size_t at)
{
    // The caller must pick a position that keeps the knots in order of x; nothing is sorted here.
    std::vector<Knot>& knots = curve.GetKnots();
    knots.insert(knots.begin() + std::ptrdiff_t(at), knot);
}

} // namespace

PluginCurvesParametric::PluginCurvesParametric()
    : CvnPlugin(IDS_PANEL_CURVES, nullptr, IDD_PANEL_CURVES_PARAMETRIC), m_liveId(LivePanels::NewId())
{
    // Both fields have slider id 0, so they are looked up by their box ids.
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, kCurveTop, 0, 0, kInputBox, std::string()));
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, kCurveTop, 0, 0, kOutputBox, std::string()));
    SetIdentity(m_channels);
    EnableUI(false);
}

PluginCurvesParametric::PluginCurvesParametric(const CCurvesParams& params, int colourOrder) : PluginCurvesParametric()
{
    SetColourSpace(ColourSpaceFromColourOrder(colourOrder));
    // Colour space 1 has four channels, the composite and three colours. The count must be set
    // before SetFilterParams, which cuts or pads the curves to it.
    m_channels = GetColourSpace() == 1 ? 4 : kMaxChannels;
    SetIdentity(m_channels);
    SetFilterParams(params);
}

// The copy gets a live id of its own, so that destroying one panel does not remove the other's
// entry. The channel and knot selection are not taken over from the source.
PluginCurvesParametric::PluginCurvesParametric(const PluginCurvesParametric& other)
    : CvnPlugin(other), m_channels(other.m_channels), m_curves(other.m_curves), m_black(other.m_black),
      m_white(other.m_white), m_liveId(LivePanels::NewId())
{
}

PluginCurvesParametric::~PluginCurvesParametric() { LivePanels::Remove(m_liveId); }

void PluginCurvesParametric::SetIdentity(int channels)
{
    // Curves and levels are reset together, since the levels must agree with the end knots.
    m_curves.assign(size_t(channels), Identity());
    m_black.fill(0);
    m_white.fill(kCurveTop);
}

std::unique_ptr<CFilterParams> PluginCurvesParametric::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CCurvesParams>();
    for (int i = 0; i < m_channels && i < CCurvesParams::kChannels; ++i) params->m_curves[size_t(i)] = m_curves[size_t(i)];
    params->m_parametric = true;
    return params;
}

bool PluginCurvesParametric::SetFilterParams(const CFilterParams& params)
{
    const auto* curves = dynamic_cast<const CCurvesParams*>(&params);
    // Parameters of another kind are not refused: they give identity curves, and the call still
    // returns true.
    if (!curves) {
        SetIdentity(m_channels);
    } else {
        m_curves.assign(curves->m_curves.begin(), curves->m_curves.end());
        m_curves.resize(size_t(m_channels), Identity());
        for (size_t i = 0; i < m_curves.size(); ++i) {
            std::vector<Knot>& knots = m_curves[i].GetKnots();
            // Fewer than two knots cannot supply separate black and white ends, which MovePointer
            // and CallbackColour rely on.
            if (knots.size() < 2) m_curves[i] = Identity();
            // A stored curve may hold more knots than the panel keeps apart.
            if (knots.size() > size_t(kMaxCurveKnots)) {
                // Drops the knots just before the last one, so that the white end survives. Were
                // the limit 8, a curve of ten knots would lose indices 7 and 8 and keep 0 to 6 and
                // 9.
                knots.erase(knots.begin() + kMaxCurveKnots - 1, knots.end() - 1);
                m_curves[i].UpdateFromKnots();
            }
            m_black[i] = KnotLevel(m_curves[i].GetKnots().front().x);
            m_white[i] = KnotLevel(m_curves[i].GetKnots().back().x);
        }
    }
    // The old selection indexed the curves just replaced, so channel and knot are both deselected.
    m_current = -1;
    m_selectedKnot = -1;
    SetEnabled(!params.IsMuted());
    return true;
}

void PluginCurvesParametric::ResetParams() { SetFilterParams(CCurvesParams()); }

CEffectFilter* PluginCurvesParametric::AddEffects(CCompositeEffectFilter& composite, const O2DLtScale& scale)
{
    auto* effect = dynamic_cast<CCurvesEffect*>(CvnPlugin::AddEffects(composite, scale));
    if (!effect) return nullptr;
    // The hook is attached at full scale, or once at another scale after a change. Clearing
    // m_changed keeps further scaled passes from posting until the next edit.
    if (scale.IsIdentity() || m_changed) {
        // The hook captures the id by value and not the panel, so an effect that outlives the
        // panel holds no dangling pointer; the destructor removes the id.
        const int id = m_liveId;
        effect->SetHistogramHook([id](const Kernel::CBaseBitmap& picture) { LivePanels::Post(id, picture); });
        m_changed = false;
    }
    return effect;
}

void PluginCurvesParametric::SetCurrentCurve(const Kernel::CSpline& curve)
{
    if (m_current < 0) return;
    m_curves[size_t(m_current)] = curve;
    OnSettingChanged(int(kSpline));
}

bool PluginCurvesParametric::InsertKnot(double x, double y)
{
    if (m_current < 0) return false;
    Kernel::CSpline& curve = m_curves[size_t(m_current)];
    // At the knot limit, or with no channel chosen, the curve is left alone and false is returned.
    // The stack is not told of an added knot here.
    if (curve.GetKnots().size() >= size_t(kMaxCurveKnots)) return false;
    curve.AddKnot(x, y);
    curve.UpdateFromKnots();
    return true;
}

void PluginCurvesParametric::ShowSelectedKnot()
{
    OndixUiGdi::Fader& input = *GetFader(kInputBox);
    OndixUiGdi::Fader& output = *GetFader(kOutputBox);
    // The index is checked against the present knot count because a replaced curve may have fewer
    // knots than when the knot was selected.
    const bool selected = m_current >= 0 && m_selectedKnot >= 0 &&
                          m_selectedKnot < int(m_curves[size_t(m_current)].GetKnots().size());
    input.Enable(selected);
    output.Enable(selected);
    if (!selected) return;
    const Knot& knot = m_curves[size_t(m_current)].GetKnots()[size_t(m_selectedKnot)];
    input.SetValue(KnotLevel(knot.x));
    output.SetValue(KnotLevel(knot.y));
}

void PluginCurvesParametric::OnSettingChanged(int controlId)
{
    const bool selected = m_current >= 0 && m_selectedKnot >= 0 &&
                          m_selectedKnot < int(m_curves[size_t(m_current)].GetKnots().size());
    // Only the two fields write to the knot. For other ids the curve was changed elsewhere and the
    // fields still hold old values, which would undo that change; ShowSelectedKnot refreshes them
    // below.
    if (selected && (controlId == int(kInputBox) || controlId == int(kOutputBox))) {
        Kernel::CSpline& curve = m_curves[size_t(m_current)];
        Knot& knot = curve.GetKnots()[size_t(m_selectedKnot)];
        knot.x = GetFader(kInputBox)->GetValue() / kCurveTop;
        knot.y = GetFader(kOutputBox)->GetValue() / kCurveTop;
        curve.UpdateFromKnots();
    }
    m_changed = true;
    ShowSelectedKnot();
    CvnPlugin::OnSettingChanged(controlId);
}

int PluginCurvesParametric::MovePointer(int pointer, int level)
{
    if (m_current < 0) return level;
    Kernel::CSpline& curve = m_curves[size_t(m_current)];
    std::vector<Knot>& knots = curve.GetKnots();
    constexpr double g = double(kKnotGap) / kCurveTop;
    double b = level / double(kCurveTop);
    if (pointer == 0) {
        // The black end stops one gap short of its neighbour, which in a two-knot curve is the
        // white end. With the neighbour at 0.5, dragging further right leaves it at 0.5 - g.
        b = std::min(b, knots[1].x - g);
        knots.front().x = b;
        m_black[size_t(m_current)] = KnotLevel(b);
    } else {
        b = std::max(b, knots[knots.size() - 2].x + g);
        knots.back().x = b;
        m_white[size_t(m_current)] = KnotLevel(b);
    }
    curve.UpdateFromKnots();
    OnSettingChanged(int(kRange));
    // Returns the level the pointer really got, which may differ from the one asked for; with no
    // channel chosen the request comes back unchanged.
    return pointer == 0 ? m_black[size_t(m_current)] : m_white[size_t(m_current)];
}

void PluginCurvesParametric::ClickPicker(int pickerId)
{
    // A second click cancels whichever picker is pressed; it does not switch to the other one. The
    // id is set before the host is asked, because CallbackColour ignores colours while m_picker is
    // -1.
    if (m_picker == -1) {
        m_picker = pickerId;
        if (PluginHostLink* host = GetHost()) host->RequestColour();
    } else {
        if (PluginHostLink* host = GetHost()) host->CancelRequest();
        m_picker = -1;
    }
}

void PluginCurvesParametric::CallbackCancel() { m_picker = -1; }

void PluginCurvesParametric::CallbackColour(COLORREF colour)
{
    if (m_picker == -1) return;
    // A COLORREF holds red in its low byte: 0x00204080 gives 128, 64 and 32, which go to channels
    // 1, 2 and 3. The composite, channel 0, is not set.
    const int components[kPickedChannels] = {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
    // A fifth channel (black ink) has no component in a picked colour and is left as it is.
    const int last = std::min(m_channels - 1, kPickedChannels);
    for (int c = 1; c <= last; ++c) {
        int& black = m_black[size_t(c)];
        int& white = m_white[size_t(c)];
        const int component = components[c - 1];
        if (m_picker == int(kBlackPicker)) {
            black = component;
            // Black and white must stay kKnotGap apart. White is pushed up to make room, and where
            // the top leaves none, white takes the top and black is held one gap below it. The
            // white picker mirrors this at the bottom.
            if (white - kKnotGap < black) {
                if (black > kCurveTop - kKnotGap) {
                    black = kCurveTop - kKnotGap;
                    white = kCurveTop;
                } else {
                    white = black + kKnotGap;
                }
            }
        } else if (m_picker == int(kWhitePicker)) {
            white = component;
            if (white < black + kKnotGap) {
                if (white < kKnotGap) {
                    white = kKnotGap;
                    black = 0;
                } else {
                    black = white - kKnotGap;
                }
            }
        } else {
            int h = component;
            if (h > white - kKnotGap) {
                if (white > kCurveTop - kKnotGap) h = white - kKnotGap;
                else white = h + kKnotGap;
            }
            if (h < black + kKnotGap) {
                if (black < kKnotGap) h = black + kKnotGap;
                else black = h - kKnotGap;
            }
            // This picker maps the picked component to an output of one half, by placing a knot at
            // (u, 0.5).
            const double u = h / double(kCurveTop);
            Kernel::CSpline& curve = m_curves[size_t(c)];
            std::vector<Knot>& knots = curve.GetKnots();
            // With a single inner knot, that knot is moved, so repeated picks on a plain curve do
            // not pile up knots.
            if (knots.size() == 3) {
                knots[1] = {u, 0.5};
            } else {
                // The search leaves out both ends. A two-knot curve has nothing to search, so near
                // is the last knot and the new one is inserted at index 1.
                auto near = std::find_if(knots.begin() + 1, knots.end() - 1,
                                         [&](const Knot& k) { return std::abs(k.x - u) <= double(kKnotGap) / kCurveTop; });
                if (near != knots.end() - 1) {
                    *near = {u, 0.5};
                } else if (knots.size() < size_t(kMaxCurveKnots)) {
                    // Finds the place after the last inner knot left of u, staying between the
                    // ends. For knots at 0, 0.3, 0.6 and 1 and u = 0.5, at becomes 2, giving 0,
                    // 0.3, 0.5, 0.6, 1.
                    size_t at = 1;
                    for (size_t j = 1; j + 1 < knots.size(); ++j)
                        if (knots[j].x < u) at = j + 1;
                    InsertInOrder(curve, {u, 0.5}, at);
                }
            }
        }
    }
    // The levels are settled first and written to the end knots here. They are read back after
    // SpaceKnots so that they match the knots as it leaves them.
    for (int c = 1; c <= last; ++c) {
        Kernel::CSpline& curve = m_curves[size_t(c)];
        curve.GetKnots().front().x = m_black[size_t(c)] / double(kCurveTop);
        curve.GetKnots().back().x = m_white[size_t(c)] / double(kCurveTop);
        SpaceKnots(curve);
        m_black[size_t(c)] = KnotLevel(curve.GetKnots().front().x);
        m_white[size_t(c)] = KnotLevel(curve.GetKnots().back().x);
    }
    // The picker stays armed: a further colour is applied the same way until CallbackCancel or
    // another click.
    OnSettingChanged(m_picker);
}

bool PluginCurvesParametric::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    IClassProperty& splines = *list.AddChild("Splines");
    for (const Kernel::CSpline& curve : m_curves) WriteSplineKnots(*splines.AddChild(IClassProperty::ITEM_TAG), curve);
    return true;
}

bool PluginCurvesParametric::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    const IClassProperty* splines = list.GetChild("Splines");
    if (!splines) return true;
    const std::vector<IClassProperty*> items = splines->GetItems();
    // Curves go by position, and those beyond the panel's channel count are ignored.
    for (size_t i = 0; i < items.size() && i < m_curves.size(); ++i) {
        // A curve of fewer than two readable knots keeps what the panel had.
        if (!ReadSplineKnots(*items[i], m_curves[i], kMaxCurveKnots)) continue;
        // The levels are not stored by this class, so they are derived again from the loaded end
        // knots.
        m_black[i] = KnotLevel(m_curves[i].GetKnots().front().x);
        m_white[i] = KnotLevel(m_curves[i].GetKnots().back().x);
    }
    return true;
}

} // namespace OndixCorvane
