/*
 * Builds a curve node by node from successive presses. BeginTracking picks what a press means from
 * the click count, the previous state and the end box under the pointer; OnBeginTrack and Track
 * record the node and its two handles; EndTrack commits the segment and makes the new node the
 * start of the next one. Points are held in document units, while end boxes are tested in view
 * pixels. The first press only records a node, as a segment needs two.
 */
#include "src/tools/vector/CurveMt.h"

#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/vector/PathCmds.h"
#include "src/tools/vector/PathEditCommit.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {
constexpr UINT kIdsCurveSection = 779; // "Preferences\\Curve", of the settings' module
constexpr int kSymmetric = O2DCornerKind::Symmetric;

CTavrinDoc* PenDocument()
{
    CTavrinView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CPoint ToUnits(CPoint viewPoint)
{
    if (const CTavrinView* view = GetActiveView()) view->GetViewToDocUnitsTransform().ApplyTo(viewPoint);
    return viewPoint;
}

// Whether the view point lies in the end box around a curve point (document units).
bool InEndBox(CPoint viewPoint, CPoint unitsPoint)
{
    const CTavrinView* view = GetActiveView();
    if (!view) return false;
    CPoint centre = unitsPoint;
    view->GetDocUnitsToViewTransform().ApplyTo(centre);
    // A size of 6 gives 3 pixels to each side; PtInRect leaves out the right and bottom edges, so
    // offsets from -3 to 2 hit.
    const int half = CCurveMt::kEndBoxSize / 2;
    return CRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half).PtInRect(viewPoint);
}
} // namespace

CCurveMt::CCurveMt(int commandId) : CShapeMt(commandId) {}

std::unique_ptr<CToolPreset> CCurveMt::CreatePreset() const
{
    auto preset = std::make_unique<CCurveToolPreset>();
    preset->m_mode = GetSettings().mode;
    preset->m_combineMode = static_cast<unsigned long>(GetSettings().combineMode);
    return preset;
}

// A preset of another type is ignored and leaves the settings as they were.
void CCurveMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* curve = dynamic_cast<const CCurveToolPreset*>(&preset);
    if (!curve) return;
    Settings().mode = curve->m_mode;
    Settings().combineMode = int(curve->m_combineMode);
}

std::string CCurveMt::GetDefaultKey() const { return OCResString(kIdsCurveSection, SettingsStrings::Module()).str(); }

// Forgets the construction but leaves the document's curve alone. Clearing the mode matters, since
// BeginTracking refuses a press in any other mode.
void CCurveMt::Reset()
{
    m_clicks = 0;
    m_lastState = 0;
    SetMode(kModeNone);
}

void CCurveMt::OnActivate()
{
    CShapeMt::OnActivate();
    Reset();
    m_busy = false;
}

void CCurveMt::OnDeactivate()
{
    CShapeMt::OnDeactivate();
    Reset();
}

// m_busy is set while EndTrack commits, so a hint raised by the tool's own edit doesn't reset the
// click count halfway through a construction.
void CCurveMt::OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject)
{
    // A path changed by something else ends the construction.
    if (!m_busy && hint == Hint::ActivePathChanged) Reset();
    CShapeMt::OnUpdate(sender, hint, hintObject);
}

O2DCurve* CCurveMt::SelectedOpenCurve() const
{
    const CTavrinDoc* document = PenDocument();
    auto* item = document ? dynamic_cast<CCurveItem*>(document->GetActivePathItem()) : nullptr;
    O2DCurve* curve = item ? item->GetCurve() : nullptr;
    return curve && !curve->IsClosed() && curve->GetPointCount() > 0 ? curve : nullptr;
}

void CCurveMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    m_hoveredEnd = -1;
    const O2DCurve* curve = SelectedOpenCurve();
    if (!curve || IsTracking()) return;
    // The first point is tested first, so it wins where both end boxes overlap.
    if (InEndBox(point, curve->GetPoint(0)))
        m_hoveredEnd = 0;
    else if (InEndBox(point, curve->GetPoint(curve->GetPointCount() - 1)))
        m_hoveredEnd = 1;
}

// Hovering again first makes m_hoveredEnd match this press. Two presses on empty canvas both count
// as kModeNewOutline; from the third on, the state is kModeAppend, or kModeClose on the first
// node. When prepending the ends swap roles, and the last node is the one that closes.
void CCurveMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() != kModeNone) return;
    OnHover(flags, point);
    int state = kModeNewOutline;
    if (m_clicks == 0)
        state = m_hoveredEnd == 0 ? kModePrepend : m_hoveredEnd == 1 ? kModeAppend : kModeNewOutline;
    else if (m_lastState == kModeNewOutline && m_clicks == 1)
        state = kModeNewOutline;
    else if (m_lastState == kModeNewOutline || m_lastState == kModeAppend)
        state = m_hoveredEnd == 0 ? kModeClose : kModeAppend;
    else if (m_lastState == kModePrepend)
        state = m_hoveredEnd == 1 ? kModeClose : kModePrepend;
    BeginTrackingInMode(state, flags, point);
}

// The first press sets every point to the same place, so a click without a drag gives handles of
// zero length. Later presses keep m_segmentStart and m_startHandle, which EndTrack carried over
// from the previous node.
void CCurveMt::OnBeginTrack()
{
    const CPoint press = ToUnits(GetStartPoint());
    if (m_clicks == 0) m_segmentStart = m_dragHandle = press;
    m_newNode = m_mirrorHandle = press;
    if (m_clicks == 0) m_startHandle = press;
}

void CCurveMt::Track(UINT)
{
    m_dragHandle = ToUnits(GetCurrentPoint());
    // Reflects the dragged handle through the node: with the node at x 100 and the drag at 130,
    // the mirror lies at 70.
    m_mirrorHandle = CPoint(2 * m_newNode.x - m_dragHandle.x, 2 * m_newNode.y - m_dragHandle.y);
}

// Takes the release position first, then commits by state. The first press matches no branch below
// and is only counted.
void CCurveMt::EndTrack(UINT flags)
{
    Track(flags);
    const int state = GetMode();
    CTavrinDoc* document = PenDocument();
    if (!document) return;
    m_busy = true;
    if (state == kModeNewOutline && m_clicks >= 1) {
        auto curve = std::make_unique<O2DCurve>();
        curve->StartCurve(m_segmentStart);
        curve->AddCubic(m_startHandle, m_mirrorHandle, m_newNode, kSymmetric, kSymmetric, true);
        PlaceAndSelectItem(*document, std::make_unique<CCurveItem>(std::move(curve)));
    } else if (state == kModePrepend && m_clicks >= 1 && SelectedOpenCurve()) {
        CommitPathEdit(*document, [this] {
            O2DCurve& curve = *SelectedOpenCurve();
            // Each insertion at index 0 pushes the earlier ones back, so the points go in
            // reversed. The curve then begins with the new node, m_mirrorHandle, m_startHandle and
            // the old first node.
            curve.InsertPoint(0, m_startHandle, std::uint16_t(O2DPointType::Control2 | kSymmetric));
            curve.InsertPoint(0, m_mirrorHandle, std::uint16_t(O2DPointType::Control1 | kSymmetric));
            curve.InsertPoint(0, m_newNode, O2DPointType::Node);
        });
    } else if (state == kModeAppend && m_clicks >= 1 && SelectedOpenCurve()) {
        CommitPathEdit(*document, [this] {
            SelectedOpenCurve()->AddCubic(m_startHandle, m_mirrorHandle, m_newNode, kSymmetric, kSymmetric, true);
        });
    } else if (state == kModeClose && SelectedOpenCurve()) {
        CommitPathEdit(*document, [this] {
            O2DCurve& curve = *SelectedOpenCurve();
            const bool before = m_lastState == kModePrepend;
            // The closing segment runs from the last point to the first. After prepending, the
            // press was on the last node, so its mirrored handle leaves the segment's start and
            // m_startHandle arrives at the first node; otherwise the roles are the other way
            // round. Ending on GetPoint(0) instead of the press position makes the ends meet
            // exactly.
            curve.AddCubic(before ? m_mirrorHandle : m_startHandle, before ? m_startHandle : m_mirrorHandle,
                           curve.GetPoint(0), kSymmetric, kSymmetric, true);
            curve.AddClose();
        });
    }
    m_busy = false;
    // A closed outline has no end to continue, so the next press starts from zero clicks.
    if (state == kModeClose) {
        m_clicks = m_lastState = 0;
        return;
    }
    ++m_clicks;
    m_lastState = state;
    // The dragged handle points away from the new node and so becomes the outgoing handle of the
    // next segment.
    m_segmentStart = m_newNode;
    m_startHandle = m_dragHandle;
}

// Previews the segment from the previous node to the one being placed. It uses a temporary curve,
// so the document stays unchanged until the button is released.
void CCurveMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc || !IsTracking() || m_clicks == 0) return;
    O2DCurve pending;
    pending.StartCurve(m_segmentStart);
    pending.AddCubic(m_startHandle, m_mirrorHandle, m_newNode, O2DCornerKind::Sharp, O2DCornerKind::Sharp, true);
    O2DArrayPoint points;
    const O2DLtGeneral toView = view->GetDocUnitsToViewTransform();
    pending.Expand(points, &toView, -1, 0, 64);
    DrawXorPolyline(dc, points, false);
}
