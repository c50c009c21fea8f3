/*
 * Traces a selection outline along image edges and hands the collected points to the polygon
 * selection of the lasso it derives from. A press in shape mode creates a flattened source bitmap,
 * an edge searcher over it and a path of fixed points. Mouse moves search from the last fixed
 * point to the pointer, and when the path fixes part of that wire the search seed moves forward.
 * The handlers tell a running trace by the searcher or the path being set, not by the mode. The
 * trace is drawn by XOR, so changes to it are put between HideFeedback and ShowFeedback.
 */
#include "src/tools/select/MagneticLassoMt.h"

#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/smartselect/EdgeSearcher.h"
#include "src/smartselect/MagneticPath.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/docview/TavrinView.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kIdsMagneticLassoSection = 16219;
constexpr int kMagneticEdgeModel = 6;
constexpr int kWindowMargin = 100;
// White under R2_XORPEN inverts the pixels it crosses, so drawing the same line twice restores the
// picture.
constexpr COLORREF kMagneticPathColour = 0xFFFFFF;
constexpr int kMagneticControls[] = {0,
                                     int(ID_LABEL_FREQUENCY),
                                     int(ID_MAGNETIC_FREQUENCY),
                                     int(ID_LABEL_CONTRAST),
                                     int(ID_MAGNETIC_CONTRAST),
                                     0,
                                     int(ID_MODIFY_SELECTION)};

CSelectToolSettings::ValueName MagneticValue(UINT id) { return {SelectToolStrings::Module(), id}; }

// False without a document: the press then goes on to OnBeginTrack, which ends the tracking
// itself. Groups are not refused here.
bool MagneticCannotAct(const CTavrinDoc* document)
{
    const CLayer* layer = document ? document->GetCurrentLayer() : nullptr;
    return document && (!layer || layer->IsAdjustmentLayer());
}

} // namespace

CMagneticLassoMt::CMagneticLassoMt(int commandId) : CStoredLassoMt(commandId, kIdsMagneticLassoSection) {}

CMagneticLassoMt::CMagneticLassoMt() : CStoredLassoMt(0, 0) {}

std::unique_ptr<CToolPreset> CMagneticLassoMt::CreatePreset() const
{
    auto preset = std::make_unique<CMagneticLassoToolPreset>();
    FillLassoPreset(*preset);
    preset->m_frequency = m_frequency;
    preset->m_contrast = m_contrast;
    return preset;
}

void CMagneticLassoMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* magnetic = dynamic_cast<const CMagneticLassoToolPreset*>(&preset);
    if (!magnetic) return;
    TakeLassoPreset(*magnetic);
    SetFrequency(magnetic->m_frequency);
    SetContrast(magnetic->m_contrast);
}

// Defined here because the searcher and the path are only forward-declared in the header, and
// unique_ptr needs the complete types to destroy them.
CMagneticLassoMt::~CMagneticLassoMt() = default;

int CMagneticLassoMt::GetAnchorCount() const { return m_path ? m_path->GetAnchorCount() : 0; }

void CMagneticLassoMt::SaveConfiguration(std::string_view section)
{
    CStoredLassoMt::SaveConfiguration(section);
    WriteInt(section, MagneticValue(SelectToolStrings::FrequencyValue), m_frequency);
    WriteInt(section, MagneticValue(SelectToolStrings::ContrastValue), m_contrast);
}

void CMagneticLassoMt::LoadConfiguration(std::string_view section)
{
    CStoredLassoMt::LoadConfiguration(section);
    // Both values pass through their setters, which limit them to 0..200 and 0..15 whatever was
    // stored.
    SetFrequency(ReadInt(section, MagneticValue(SelectToolStrings::FrequencyValue), kDefaultFrequency));
    SetContrast(ReadInt(section, MagneticValue(SelectToolStrings::ContrastValue), kDefaultContrast));
}

// The clamp gives the searcher and the path a point within the image even when the pointer is
// dragged outside it.
CPoint CMagneticLassoMt::ClampedDocPoint(CPoint viewPoint) const
{
    CPoint point = ToDocPixel(viewPoint);
    ClampToImageInclusive(point);
    return point;
}

void CMagneticLassoMt::OnHover(UINT flags, CPoint point)
{
    if (MagneticCannotAct(GetActiveDocument())) return SetMode(kModeCannotAct);
    // Clears a refusal left by an earlier hover, so that the tool works again once a usable layer
    // is current.
    SetMode(kModeNone);
    CLassoMt::OnHover(flags, point);
}

void CMagneticLassoMt::BeginTracking(UINT flags, CPoint point)
{
    // Tested again at the press, because the current layer can change after the last hover.
    if (MagneticCannotAct(GetActiveDocument())) return SetMode(kModeCannotAct);
    CLassoMt::BeginTracking(flags, point);
}

void CMagneticLassoMt::OnBeginTrack()
{
    if (GetMode() != kModeShape) return CLassoMt::OnBeginTrack();
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return EndTrackingNow();
    // Held in a member because the searcher is given a bare pointer to the bitmap; OnEndTrack
    // releases it after the searcher.
    m_source = CDocumentFlattener(document).GetSourceBitmap(true);
    if (!m_source) return EndTrackingNow();
    const CPoint start = ClampedDocPoint(GetStartPoint());
    m_searcher = std::make_unique<CFibEdgeSearcher>(m_source.get());
    m_searcher->SetLevel(m_contrast);
    m_searcher->SetEdgeModel(kMagneticEdgeModel);
    // The third argument is a quarter of the frequency in integer division: 45 gives 11, and a
    // frequency below 4 gives 0.
    m_path = std::make_unique<MagneticPath>(start, m_frequency, m_frequency / 4);
    // The window is set before the seed here, as in the other places that change both.
    m_searcher->SetWindowSize({CFibEdgeSearcher::kDefaultWindow, CFibEdgeSearcher::kDefaultWindow});
    m_searcher->SetSeedPoint(start);
    m_liveWire.clear();
}

// Rebuilds the live wire from the last fixed point to the given one and lets the path fix what it
// can of it. It needs a running trace, since neither the path nor the searcher is tested here; the
// callers test the searcher.
void CMagneticLassoMt::TraceTo(CPoint point, bool straight)
{
    const CPoint seed = m_path->GetLastPoint();
    std::vector<CPoint> wire;
    if (straight) {
        // The end point is enough for a straight segment, since DrawFeedback starts its line at
        // the last fixed point.
        wire = {point};
    } else {
        // A negative result means no path was found in the present window. The search is then
        // repeated once in a window sized to the distance, and if that fails too the wire becomes
        // a straight segment.
        if (m_searcher->FindPath(point, wire) < 0) {
            // With the seed at x 100 and the target at x 400 this gives 301, if the default window
            // is no larger, and a width of 2 * 301 + 100 = 702. Twice the distance reaches the
            // target on either side of a seed in the middle.
            const LONG a = std::max<LONG>(std::abs(seed.x - point.x) + 1, CFibEdgeSearcher::kDefaultWindow);
            const LONG b = std::max<LONG>(std::abs(seed.y - point.y) + 1, CFibEdgeSearcher::kDefaultWindow);
            m_searcher->SetWindowSize({2 * a + kWindowMargin, 2 * b + kWindowMargin});
            m_searcher->SetSeedPoint(seed);
            if (m_searcher->FindPath(point, wire) < 0) wire = {point};
        }
    }
    // The wire runs from the last fixed point's neighbour to the pointer.
    m_liveWire.assign(wire.begin(), wire.end());
    // Once points have been fixed, the search continues from the new last one with the default
    // window. Until then a widened window stays in use for the following moves.
    if (m_path->Update(m_liveWire) > 0 && !m_liveWire.empty()) {
        m_searcher->SetWindowSize({CFibEdgeSearcher::kDefaultWindow, CFibEdgeSearcher::kDefaultWindow});
        m_searcher->SetSeedPoint(m_path->GetLastPoint());
    }
}

void CMagneticLassoMt::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsTracking() || GetMode() == kModeDragOutline || !m_searcher) return CLassoMt::OnMouseMove(flags, point);
    if (GetMode() == kModeCannotAct) return;
    HideFeedback(0);
    // Ctrl is read at each move, so one trace can mix straight segments with wires that follow
    // edges.
    TraceTo(ClampedDocPoint(point), (CToolManager::Instance().GetKeyState() & CToolManager::kCtrl) != 0);
    ShowFeedback(0);
    const CPoint start = GetStartPoint();
    // Measured in view pixels, so the zoom does not change it. With the start at (100, 100) the
    // pointer at (103, 97) closes the outline and (104, 100) does not.
    const bool close = std::abs(point.x - start.x) <= kCloseDistance && std::abs(point.y - start.y) <= kCloseDistance;
    // The first move replaces the shape mode with one of these two, which is why later handlers
    // ask for the searcher and not for kModeShape.
    const int mode = close ? kModeClose : kModeNone;
    const bool changed = mode != GetMode();
    SetMode(mode);
    if (changed) RefreshCursorAndPrompt();
}

// A release during a trace fixes the wire and keeps the tracking alive, so that the next moves
// continue with the button up. The base class gets the release only when there is no trace, when
// the outline is dragged or when the shape has been closed.
void CMagneticLassoMt::OnLButtonUp(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    if (!m_searcher || GetMode() == kModeDragOutline) return CLassoMt::OnLButtonUp(flags, point);
    HideFeedback(0);
    m_path->CommitAll(m_liveWire);
    m_searcher->SetWindowSize({CFibEdgeSearcher::kDefaultWindow, CFibEdgeSearcher::kDefaultWindow});
    m_searcher->SetSeedPoint(m_path->GetLastPoint());
    ShowFeedback(0);
    // Being near the start is not enough by itself: the path must also have more than one anchor.
    if (GetMode() == kModeClose && m_path->GetAnchorCount() > 1) {
        Finish();
        CLassoMt::OnLButtonUp(flags, point);
    }
}

void CMagneticLassoMt::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!m_searcher) return CLassoMt::OnLButtonDblClk(flags, point);
    Finish();
}

void CMagneticLassoMt::Finish()
{
    // The old drawing has to be erased while the path still exists, because DrawFeedback draws
    // nothing without one. The points are copied out before the path is destroyed for the same
    // reason of order.
    HideFeedback(0);
    std::vector<CPoint> points;
    if (m_path) m_path->GetPoints(points);
    m_path.reset();
    m_searcher.reset();
    m_liveWire.clear();
    ShowFeedback(0);
    if (!points.empty()) SelectPolygon(points);
}

void CMagneticLassoMt::StepLevel(int step)
{
    if (!m_searcher) return;
    // The level is read back after it is set, so the stored contrast is the one the searcher
    // accepted.
    m_searcher->SetLevel(m_searcher->GetLevel() + step);
    m_contrast = m_searcher->GetLevel();
    if (m_liveWire.empty()) return;
    HideFeedback(0);
    // A key brings no pointer position, so the end of the present wire serves as the target. It is
    // passed by value, which lets TraceTo replace the list it came from.
    TraceTo(m_liveWire.back(), false);
    ShowFeedback(0);
}

bool CMagneticLassoMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    if (m_path && (key == UINT(VK_DELETE) || key == UINT(VK_UP) || key == UINT(VK_DOWN))) return true;
    return CLassoMt::OnKeyDown(key, repeat, keyFlags);
}

bool CMagneticLassoMt::OnKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    // The path and the searcher are created and reset together, so this test also covers the
    // searcher used below.
    if (!m_path) return CLassoMt::OnKeyUp(key, repeat, keyFlags);
    if (key == UINT(VK_DELETE)) {
        HideFeedback(0);
        m_path->RemoveLastAnchor();
        // The old wire began at a point that may be gone now; the next mouse move builds a new one
        // from the new seed.
        m_liveWire.clear();
        m_searcher->SetSeedPoint(m_path->GetLastPoint());
        ShowFeedback(0);
        return true;
    }
    if (key == UINT(VK_UP) || key == UINT(VK_DOWN)) {
        StepLevel(key == UINT(VK_UP) ? 1 : -1);
        return true;
    }
    return CLassoMt::OnKeyUp(key, repeat, keyFlags);
}

bool CMagneticLassoMt::OnMouseWheel(UINT, int delta, CPoint)
{
    // Only the direction counts, so a delta of 360 is one step just like 120. The event is
    // consumed even without a trace.
    if (delta != 0) StepLevel(delta > 0 ? 1 : -1);
    return true;
}

void CMagneticLassoMt::OnEndTrack()
{
    // Hides the trace while it can still be drawn, then drops the searcher before the bitmap it
    // was built on. After Finish the first three are already empty and resetting them again
    // changes nothing.
    HideFeedback(0);
    m_path.reset();
    m_searcher.reset();
    m_liveWire.clear();
    m_source = nullptr;
    ShowFeedback(0);
    CLassoMt::OnEndTrack();
}

void CMagneticLassoMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!dc || !view || !m_path) return;
    CPen pen(kMagneticPathColour, 1);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    // The points are kept in document pixels and converted at each drawing, so the trace follows
    // scrolling and zooming.
    m_path->Draw([view](CPoint p) { return view->DocToView(p); }, dc, 0);
    CPoint at = view->DocToView(m_path->GetLastPoint());
    dc->MoveTo(at.x, at.y);
    for (CPoint point : m_liveWire) {
        at = view->DocToView(point);
        dc->LineTo(at.x, at.y);
    }
    // The context belongs to the caller: its mode and pen are put back, and the pen must be
    // deselected before the local one is destroyed.
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

bool CMagneticLassoMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; return true;
    case kModeClose: cursor = Qt::PointingHandCursor; return true;
    default: return LassoCursor(cursor);
    }
}

void CMagneticLassoMt::FillContextToolbar()
{
    CLassoMt::FillContextToolbar();
    AddBarControls(*this, kMagneticControls);
}

void CMagneticLassoMt::AddCombineModeControls()
{
    for (UINT id : kMagneticLassoCombineButtons) AddContextControl(int(id));
}
