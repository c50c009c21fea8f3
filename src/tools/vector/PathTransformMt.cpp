/*
 * Lays a quad around the active path item and turns a drag of that quad into a transform of the
 * item. Hovering decides whether the pointer is over the frame, and the resulting mode gates
 * tracking, cursor, status text and keys. A drag alters only the frame; on release ApplyFrame
 * compares its corners with those saved at the start and commits the difference through
 * CommitPathEdit. Document updates lay the frame anew, except while that commit runs.
 */
#include "src/tools/vector/PathTransformMt.h"

#include "platform/ui/core/VirtualKeys.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/tools/vector/PathEditCommit.h"
#include "src/tools/vector/PathBarCts.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {
constexpr double kFrameHandleSize = 10.0;

// The frame's corners are already in document space, so no object is passed.
O2DLtPlanar FrameDocToView(const CTavrinView& view) { return view.GetObjectToViewTransform(nullptr); }

// The document updates after which the frame is laid around the item again.
bool FrameFollowsHint(LPARAM hint)
{
    using namespace Hint;
    switch (hint) {
    case EverythingChanged: case FormatChanged: case PixelsChanged: case LayerChanged: case DocumentLoaded:
    case SelectionChanged: case SelectionMoved: case ViewZoomOrScrollChanged: case LayersAddedOrRemoved:
    case LayerSelectionChanged: case ActivePathChanged: case PathsAddedOrRemoved: case PathSelectionChanged:
        return true;
    default: return false;
    }
}
} // namespace

CPathTransformMt::CPathTransformMt(int commandId) : CNodeMt(commandId), m_frame(kFrameHandleSize, false, false) {}

void CPathTransformMt::SetUpFrame()
{
    const CTavrinDoc* document = GetActiveDocument();
    const CDrawObject* item = document ? document->GetActivePathItem() : nullptr;
    // Without an item the frame is left as it stands, so OnUpdate clears it before calling here,
    // and OnDeactivate leaves it cleared for the next activation.
    if (!item) return;
    O2DDblQuad quad;
    quad.SetQuad(item->GetLocalRect());
    // Mapping a quad instead of a rectangle lets the frame keep the slant of a rotated or skewed
    // item.
    item->GetWorldTransform().ApplyTo(quad);
    m_frame.SetPoints(quad);
    m_frame.ResetCentre();
    m_applying = false;
}

void CPathTransformMt::OnActivate()
{
    CNodeMt::OnActivate();
    SetUpFrame();
}

void CPathTransformMt::OnDeactivate()
{
    m_frame.Clear();
    CNodeMt::OnDeactivate();
}

void CPathTransformMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CNodeMt::OnUpdate(pSender, lHint, pHint);
    // While ApplyFrame commits, updates leave the frame alone: the commit puts the old path back
    // for a moment, and the frame would be laid around that.
    if (m_applying || !FrameFollowsHint(lHint)) return;
    // The frame is drawn with XOR, so it has to be erased with its old corners before they change
    // and drawn again afterwards.
    HideFeedback(0);
    m_frame.Clear();
    SetUpFrame();
    ShowFeedback(0);
}

void CPathTransformMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (dc && view && !m_frame.IsEmpty()) m_frame.DrawXor(dc, FrameDocToView(*view));
}

void CPathTransformMt::OnHover(UINT flags, CPoint point)
{
    // The base class sets its own mode first; the frame's mode then overrides it, so the frame
    // wins over an item beneath it.
    CNodeMt::OnHover(flags, point);
    CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = GetActiveDocument();
    if (view && document && document->GetActivePathItem() && !m_frame.IsEmpty()) {
        m_frame.UpdateStateForMouseOver(FrameDocToView(*view), point);
        if (m_frame.GetState() != OUITransformQuad::State::None) SetMode(kModeOverFrame);
    }
    if (view) view->UpdateCursor(3);
}

bool CPathTransformMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeOverFrame ? m_frame.GetCursor() : Qt::ArrowCursor;
    return true;
}

bool CPathTransformMt::GetStatusText(std::string& text)
{
    if (GetMode() != kModeOverFrame) return false;
    text = TransformToolStrings::QuadHint(int(m_frame.GetState()));
    return true;
}

void CPathTransformMt::BeginTracking(UINT flags, CPoint point)
{
    // Hovering is repeated at the press point so that the mode and the frame's state belong to
    // this point and not to the last mouse move.
    OnHover(flags, point);
    CTavrinView* view = GetActiveView();
    if (GetMode() == kModeOverFrame && view) {
        m_frame.UpdateStateForMouseDown(FrameDocToView(*view), point, false);
        StartTracking(flags, point);
    } else {
        SelectItemAt(point);
    }
    if (view) view->UpdateCursor(3);
}

void CPathTransformMt::OnBeginTrack()
{
    const CTavrinView* view = GetActiveView();
    if (GetMode() != kModeOverFrame || !view) return;
    // ApplyFrame measures the whole drag from these corners, so they are saved before the frame
    // starts to move.
    m_start = m_frame.GetPoints();
    m_frame.OnDragStart(FrameDocToView(*view), GetStartPoint());
}

void CPathTransformMt::Track(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (GetMode() != kModeOverFrame || !view) return;
    m_frame.OnDragChange(FrameDocToView(*view), GetCurrentPoint(), flags);
    view->UpdateCursor(3);
}

void CPathTransformMt::EndTrack(UINT flags)
{
    const CTavrinView* view = GetActiveView();
    if (GetMode() != kModeOverFrame || !view) return;
    m_frame.OnDragEnd(FrameDocToView(*view), GetCurrentPoint(), flags);
    // A press and release that leaves the frame unaltered commits nothing and so adds no undo
    // step.
    if (m_frame.IsDragAltered()) ApplyFrame();
}

void CPathTransformMt::OnCancelTrack()
{
    if (GetMode() == kModeOverFrame) m_frame.OnDragCancel();
}

bool CPathTransformMt::OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags)
{
    return FrameKey(false, down, key, repeat, keyFlags);
}

bool CPathTransformMt::OnSysModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags)
{
    return FrameKey(true, down, key, repeat, keyFlags);
}

bool CPathTransformMt::FrameKey(bool system, bool down, UINT key, UINT repeat, UINT keyFlags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return false;
    // Escape is taken before the mode is looked at, so it cancels tracking whether or not the
    // pointer is over the frame.
    if (key == UINT(VK_ESCAPE)) {
        CancelTracking();
        return true;
    }
    if (GetMode() != kModeOverFrame)
        return system ? CNodeMt::OnSysModifierKey(down, key, repeat, keyFlags) : CNodeMt::OnModifierKey(down, key, repeat, keyFlags);
    // The key may alter the frame, so the XOR drawing is removed first, as in OnUpdate.
    HideFeedback(0);
    const auto docToView = FrameDocToView(*view);
    const int used = system ? m_frame.OnSysKeyChange(docToView, key, repeat, keyFlags)
                            : m_frame.OnKeyChange(docToView, key, repeat, keyFlags);
    view->UpdateCursor(3);
    ShowFeedback(0);
    return used != 0;
}

void CPathTransformMt::FillContextToolbar()
{
    // The combine controls are added by counting through their ids, both ends included, so these
    // must stay one unbroken run.
    for (UINT id = CPathTransformCt::kFirstCombine; id <= CPathTransformCt::kLastCombine; ++id) AddContextControl(int(id));
}

void CPathTransformMt::ApplyFrame()
{
    CTavrinDoc* document = GetActiveDocument();
    CDrawObject* item = document ? document->GetActivePathItem() : nullptr;
    if (!item || !document->GetActivePath()) return;
    m_applying = true;
    // The transform leads from the saved corners to the present ones: a frame dragged 10 pixels to
    // the right gives a shift by 10.
    const O2DLtPlanar frame = m_frame.GetPlanarTransform(m_start);
    // The callback runs before CommitPathEdit returns, so it can hold the local transform by
    // reference. It asks the document for the active item again instead of keeping the pointer.
    CommitPathEdit(*document, [document, &frame] {
        // In document space: through the enclosing objects, the frame's move, and back.
        document->GetActivePathItem()->Transform(frame, true);
        document->NotifyActivePathChanged();
    });
    m_applying = false;
}
