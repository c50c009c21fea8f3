/*
 * Heals round spots on the active raster layer and keeps the last heal adjustable until it is made
 * final. Hovering picks a mode from the pointer's place on the target and source circles, a press
 * turns that into a dragging mode, Track changes the circles and EndTrack runs Heal. Each
 * adjustment first calls Restore to take the previous result out, so that healing starts from the
 * unhealed pixels. Restore works from m_step, or from m_backup when there is no undo record;
 * dropping both makes a heal final.
 */
#include "src/tools/retouch/BlemishRemovalMt.h"

#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/filters/BlemishRemovalFilter.h"
#include "src/tools/retouch/RetouchControls.h"
#include "src/tools/retouch/RetouchToolStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/progress/FilterProgress.h"
#include "src/util/progress/ProgressSink.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr UINT kBlemishSection = 16389;
constexpr COLORREF kBrFeedbackColour = 0x808080;
// The test against this is strict, so a rim is two document pixels wide each way: with radius 20,
// distances 18 to 22 hit it.
constexpr int kBrRimTolerance = 3;
// In view pixels, so that a circle stays visible when the picture is zoomed far out.
constexpr int kBrMinScreenRadius = 3;
// How far (view pixels, each way) the pointer may stray from the press point and still choose
// no source: a press held past the wait, or a hand that shook, heals as a click does.
constexpr int kBrStillPointer = 2;

// Rounds to the nearest whole pixel: offsets of 2 and 2 are 2.83 apart and give 3, while 1 and 2
// give 2.
int BrDistance(CPoint a, CPoint b) { return int(std::floor(std::hypot(double(a.x - b.x), double(a.y - b.y)) + 0.5)); }

// A point is unset only when both coordinates are kNone; one that happens to equal it still
// belongs to a real place.
bool BrIsPoint(CPoint p) { return p.x != CBlemishRemovalMt::kNone || p.y != CBlemishRemovalMt::kNone; }

void BrCircle(CDC* dc, CPoint centre, int radius)
{
    // The right and bottom edges of a CRect lie outside it, hence the added 1: radius 3 around 10
    // runs from 7 up to 14, seven pixels with the centre in the middle.
    dc->EllipseOutline(CRect(centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1));
}

} // namespace

CBlemishRemovalMt::CBlemishRemovalMt(int commandId) : CBaseMt(commandId), CToolSettings(kBlemishSection) {}

CBlemishRemovalMt::~CBlemishRemovalMt() = default;

void CBlemishRemovalMt::SetSize(int size) { m_size = std::clamp(size, kMinSize, kMaxSize); }

bool CBlemishRemovalMt::CanHeal(const CTavrinDoc& document)
{
    CLayer* layer = document.GetActiveLayer();
    if (!layer || !layer->IsVisible() || !layer->IsRasterLayer() || document.GetEditTarget() != EditTarget::LayerPixels ||
        layer->ArePixelsLocked())
        return false;
    // The healing filter takes RGB and grey pixels of either depth, not CMYK.
    const LockedBitmap* pixels = layer->GetBitmap(EditTarget::LayerPixels);
    return pixels && CBlemishRemovalFilter().HandlesFormat(*pixels);
}

CPoint CBlemishRemovalMt::DocPoint(CPoint viewPoint) const
{
    const CTavrinView* view = GetActiveView();
    return view ? view->ViewToDoc(viewPoint) : viewPoint;
}

// --- Hover, cursor and feedback ---

void CBlemishRemovalMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinDoc* document = GetActiveDocument();
    if (!document || !CanHeal(*document)) {
        SetMode(kModeCannotAct);
        return CBaseMt::OnHover(flags, point);
    }
    // The old outline goes before the fields that DrawFeedback reads are changed, and the new one
    // is shown after that.
    HideFeedback(0);
    m_sizeCircleShown = false;
    const CPoint q = DocPoint(point);
    const int r = m_healRadius;
    const auto onRim = [&](CPoint centre) { return BrIsPoint(centre) && std::abs(BrDistance(q, centre) - r) < kBrRimTolerance; };
    const auto inside = [&](CPoint centre) {
        return BrIsPoint(centre) && (q.x - centre.x) * (q.x - centre.x) + (q.y - centre.y) * (q.y - centre.y) < r * r;
    };
    int mode = kModeNone;
    // Rims are tried before insides because they overlap: with radius 20, a distance of 19 is
    // both, and resizing must win or the inner half of the rim could not be gripped. Where the two
    // circles overlap, the target is preferred to the source within each pair of tests.
    if (onRim(m_target)) mode = kModeTargetRim;
    else if (onRim(m_source)) mode = kModeSourceRim;
    else if (inside(m_target)) mode = kModeInTarget;
    else if (inside(m_source)) mode = kModeInSource;
    SetMode(mode);
    if (mode == kModeNone) {
        m_cursorPoint = point;
        m_sizeCircleShown = true;
    }
    ShowFeedback(0);
    CBaseMt::OnHover(flags, point);
}

bool CBlemishRemovalMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; break;
    case kModeTargetRim:
    case kModeResizeTarget:
    case kModeSourceRim:
    case kModeResizeSource: {
        const CPoint centre = GetMode() == kModeTargetRim || GetMode() == kModeResizeTarget ? m_target : m_source;
        const CPoint at = DocPoint(GetCurrentPoint());
        const double a = std::atan2(double(at.y - centre.y), double(at.x - centre.x));
        // View and document y grow downwards, so the angle is turned to run anticlockwise. It is
        // then rounded to eighths of a circle, and opposite directions share a cursor. Up and to
        // the right, a is -45 degrees and b is 45, which gives index 1, the rising diagonal;
        // straight up gives 2, the vertical one.
        const double b = a < 0 ? -a : 2 * std::numbers::pi - a;
        static constexpr Qt::CursorShape kResize[] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                                      Qt::SizeFDiagCursor};
        cursor = kResize[int((b + std::numbers::pi / 8) / (std::numbers::pi / 4)) % 4];
        break;
    }
    case kModeChooseSource:
    case kModeInTarget:
    case kModeInSource:
    case kModeMoveTarget:
    case kModeMoveSource: cursor = Qt::SizeAllCursor; break;
    // On free ground the size circle shows where the pointer is, so the cursor itself is hidden.
    default: cursor = Qt::BlankCursor; break;
    }
    return true;
}

void CBlemishRemovalMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc) return;
    CPen pen(kBrFeedbackColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // An outline drawn twice with XOR gives the pixels back, so it can be removed without
    // repainting the view, provided the circles have not changed in between.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    // Measured over 1000 document pixels because DocToView returns whole pixels: at a third of
    // full size one pixel would become 0 or 1, while 1000 become about 333. The subtraction
    // removes the scroll position.
    const double scale = double(view->DocToView(CPoint(1000, 0)).x - view->DocToView(CPoint(0, 0)).x) / 1000.0;
    if (HasHeal() && m_healRadius >= 0) {
        const int r = std::max(kBrMinScreenRadius, int(m_healRadius * scale));
        const CPoint t = view->DocToView(m_target);
        BrCircle(dc, t, r);
        if (BrIsPoint(m_source)) {
            const CPoint s = view->DocToView(m_source);
            BrCircle(dc, s, r);
            const double m = std::hypot(double(s.x - t.x), double(s.y - t.y));
            // Coinciding centres give no direction and would divide by zero.
            if (m > 0) {
                // The line ends just outside circles that lie apart and just inside ones that
                // touch or overlap. With radius 10 and centres 50 apart the offset is 11; at 15
                // apart it is 9.
                const double offset = 2 * r < m ? r + 1 : r - 1;
                const double ex = (s.x - t.x) / m, ey = (s.y - t.y) / m;
                dc->MoveTo(int(t.x + offset * ex), int(t.y + offset * ey));
                dc->LineTo(int(s.x - offset * ex), int(s.y - offset * ey));
            }
        }
    }
    // -1000 is the mark that OnActivate and OnUpdate leave until the pointer is seen again.
    if (m_sizeCircleShown && m_cursorPoint.x != -1000) BrCircle(dc, m_cursorPoint, std::max(kBrMinScreenRadius, int(m_size * scale)));
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

// --- Activation and document changes ---

void CBlemishRemovalMt::OnActivate()
{
    CBaseMt::OnActivate();
    m_target = m_source = CPoint(kNone, kNone);
    m_cursorPoint = CPoint(-1000, -1000);
}

void CBlemishRemovalMt::OnDeactivate()
{
    // The last heal becomes final.
    m_backup.reset();
    // Only the means of taking the heal back are dropped here; the healed pixels stay.
    m_step = nullptr;
}

void CBlemishRemovalMt::OnMouseLeave()
{
    if (IsTracking()) return;
    HideFeedback(0);
    m_sizeCircleShown = false;
    ShowFeedback(0);
}

void CBlemishRemovalMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    const auto* layers = dynamic_cast<const CDocumentLayer*>(pHint);
    // The tool's own changes arrive here as well: Heal marks its hint, and Restore sets
    // m_ownChange around Undo. Without this test the tool would forget the heal it has just made.
    // Other changes to the document do end the adjusting.
    if (IsTracking() || m_ownChange || (layers && layers->m_fromBlemishTool)) return;
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    HideFeedback(0);
    Forget();
    m_cursorPoint = CPoint(-1000, -1000);
    ShowFeedback(0);
}

// Unlike Restore, this leaves the pixels as they are and merely ends the adjusting.
void CBlemishRemovalMt::Forget()
{
    m_target = m_source = CPoint(kNone, kNone);
    m_backup.reset();
    m_step = nullptr;
}

bool CBlemishRemovalMt::OnMouseWheel(UINT flags, int delta, CPoint)
{
    if (!(flags & MK_CONTROL)) return false;
    HideFeedback(0);
    // One pixel a call, whatever the size of delta. This is the size for the next spot; the
    // circles of the present heal keep m_healRadius.
    SetSize(m_size + (delta < 0 ? -1 : 1));
    ShowFeedback(0);
    return true;
}

void CBlemishRemovalMt::CancelTracking()
{
    if (IsTracking() || !HasHeal()) return CBaseMt::CancelTracking();
    HideFeedback(0);
    // The target is cleared only after the square has been invalidated, as the square is built
    // from it.
    Restore();
    InvalidateSquare(m_target, m_healRadius);
    m_target = m_source = CPoint(kNone, kNone);
    ShowFeedback(0);
}

void CBlemishRemovalMt::FillContextToolbar()
{
    AddContextControl(int(ID_RETOUCH_LABEL_SIZE));
    AddContextControl(int(ID_RETOUCH_SIZE));
}

// --- Pressing and dragging ---

void CBlemishRemovalMt::BeginTracking(UINT flags, CPoint point)
{
    switch (GetMode()) {
    case kModeNone:
        HideFeedback(0);
        m_sizeCircleShown = false;
        ShowFeedback(0);
        m_pressPoint = point;
        // A press on free ground may become a click or a drag, and OnPressWaitEnded is told which.
        return WaitForMouseMove(flags, point);
    case kModeInTarget: return BeginTrackingInMode(kModeMoveTarget, flags, point);
    case kModeInSource: return BeginTrackingInMode(kModeMoveSource, flags, point);
    case kModeTargetRim: return BeginTrackingInMode(kModeResizeTarget, flags, point);
    case kModeSourceRim: return BeginTrackingInMode(kModeResizeSource, flags, point);
    case kModeCannotAct: return;
    default: return CBaseMt::BeginTracking(flags, point);
    }
}

void CBlemishRemovalMt::OnPressWaitEnded(bool dragged, UINT flags, CPoint)
{
    // The drag starts from the stored press point, so the target lies where the button went down
    // and not where the movement was noticed.
    if (dragged) return BeginTrackingInMode(kModeChooseSource, flags, m_pressPoint);
    // A click: the previous heal becomes final and the filter finds the source.
    m_backup.reset();
    // Heal begins with Restore, which would take the previous heal out again if either of these
    // were still held.
    m_step = nullptr;
    Heal(DocPoint(m_pressPoint), CPoint(kNone, kNone), m_size);
    // Heal uses the radius it is given without storing it, so it is set here for the circles to
    // match the healed spot.
    m_healRadius = m_size;
}

void CBlemishRemovalMt::OnBeginTrack()
{
    switch (GetMode()) {
    case kModeChooseSource:
        m_backup.reset();
        m_step = nullptr;
        m_healRadius = m_size;
        m_target = DocPoint(GetStartPoint());
        m_source = CPoint(kNone, kNone);
        break;
    case kModeMoveTarget:
        // The heal is taken out at the press, so the unhealed picture shows during the drag until
        // EndTrack heals again. The same holds for the other moving and resizing modes.
        Restore();
        m_targetAtStart = m_target;
        break;
    case kModeMoveSource:
        Restore();
        m_sourceAtStart = m_source;
        break;
    case kModeResizeTarget:
    case kModeResizeSource:
        Restore();
        m_radiusAtStart = m_healRadius;
        break;
    default: break;
    }
}

void CBlemishRemovalMt::Track(UINT)
{
    const CPoint s = DocPoint(GetStartPoint()), m = DocPoint(GetCurrentPoint());
    switch (GetMode()) {
    case kModeChooseSource: {
        const CPoint start = GetStartPoint(), current = GetCurrentPoint();
        // Measured in view pixels, so the allowance is the same at each zoom: 2 pixels still count
        // as still, 3 choose a source. It is tested on each move, so dragging back to the start
        // drops the source again.
        const bool still = std::abs(current.x - start.x) <= kBrStillPointer && std::abs(current.y - start.y) <= kBrStillPointer;
        m_source = still ? CPoint(kNone, kNone) : m;
        break;
    }
    // Moves by the pointer's way since the press, so the circle does not jump to the pointer: a
    // target at 100, gripped at 95 and dragged to 105, ends at 110.
    case kModeMoveTarget: m_target = CPoint(m_targetAtStart.x + m.x - s.x, m_targetAtStart.y + m.y - s.y); break;
    case kModeMoveSource: m_source = CPoint(m_sourceAtStart.x + m.x - s.x, m_sourceAtStart.y + m.y - s.y); break;
    case kModeResizeTarget:
    case kModeResizeSource: {
        const CPoint k = GetMode() == kModeResizeTarget ? m_target : m_source;
        // The radius changes by as much as the pointer's distance from the centre, not to that
        // distance: radius 20, gripped at 21 and dragged to 30, becomes 29. The lower limit is 0
        // here, not kMinSize.
        m_healRadius = std::clamp(m_radiusAtStart + BrDistance(m, k) - BrDistance(s, k), 0, kMaxSize);
        RefreshCursorAndPrompt();
        break;
    }
    default: break;
    }
}

void CBlemishRemovalMt::EndTrack(UINT)
{
    switch (GetMode()) {
    case kModeChooseSource:
    case kModeMoveTarget:
    case kModeMoveSource:
    case kModeResizeTarget:
    // After a press that stayed still m_source is unset, which leaves the choice of source to the
    // filter.
    case kModeResizeSource: Heal(m_target, m_source, m_healRadius); break;
    default: break;
    }
}

void CBlemishRemovalMt::OnCancelTrack()
{
    // OnBeginTrack has already restored or let go of the earlier heal, so there is normally
    // nothing left to take back. Cancelling an adjustment therefore leaves the spot unhealed and
    // does not bring the old result back.
    Restore();
    InvalidateSquare(m_target, m_healRadius);
    m_target = m_source = CPoint(kNone, kNone);
}

// --- Healing ---

void CBlemishRemovalMt::InvalidateSquare(CPoint centre, int radius) const
{
    CTavrinView* view = GetActiveView();
    if (!view || !BrIsPoint(centre) || radius < 0) return;
    const CRect square(centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
    view->InvalidateDocRect(&square, false);
}

void CBlemishRemovalMt::Restore()
{
    CTavrinDoc* document = GetActiveDocument();
    LumivexCmdStack* stack = document ? GetCommandStack(document) : nullptr;
    // The step is undone only while it is the newest in the history, since Undo would otherwise
    // take back another command. If it is not, and there is no backup, the pixels stay and only
    // the hold on the step is dropped.
    if (m_step && stack && stack->CanUndo() && stack->GetUndo(0) == m_step.get()) {
        // The heal's own step is taken back, so that the history and the pixels agree.
        m_ownChange = true;
        stack->Undo();
        m_ownChange = false;
    } else if (m_backup && document && document->GetActiveLayer()) {
        const CRect r = m_backup->GetBounds();
        document->GetActiveLayer()->CopyRectFromLayer(r.left, r.top, r.Width(), r.Height(), *m_backup, r.left, r.top);
        document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    }
    m_backup.reset();
    m_step = nullptr;
}

void CBlemishRemovalMt::Heal(CPoint target, CPoint source, int radius)
{
    CTavrinDoc* document = GetActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    LockedBitmap* bitmap = layer ? layer->GetBitmap(EditTarget::LayerPixels) : nullptr;
    // Leaves before anything is opened, so the wait cursor and BeginEdit below need no closing
    // here, and an earlier heal stays in place.
    if (!bitmap || radius < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This must come before the record or the backup is made, or they would keep healed pixels as
    // the original ones.
    Restore();
    m_target = target;
    document->BeginEdit();
    Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    const CRect square(target.x - radius, target.y - radius, target.x + radius + 1, target.y + radius + 1);
    if (record) {
        record->BeginLayerEdit(layer, EditTarget::LayerPixels, -1, -1);
    } else {
        // Without undo the pixels are kept to take the heal back.
        m_backup = std::make_unique<CLayer>();
        if (m_backup->CreateBitmap(square.Size(), document->GetColourMode(), document->GetBitsPerChannel(), true)) {
            m_backup->MoveTo(square.TopLeft());
            m_backup->CopyRectFromLayer(square.left, square.top, square.Width(), square.Height(), *layer, square.left,
                                        square.top);
        } else {
            // The heal goes on without a backup; Restore then has nothing to put back.
            m_backup.reset();
        }
    }
    const CPoint origin = layer->GetTopLeft();
    CBlemishRemovalParams params;
    // The filter counts from the layer's corner and the tool from the document's: with the layer
    // at (30, 10), a target at (50, 40) becomes the spot (20, 30). The origin is added back when
    // the source is read below.
    params.AddSpot(CPoint(target.x - origin.x, target.y - origin.y), radius);
    if (BrIsPoint(source)) params.SetSpotSource(0, CPoint(source.x - origin.x, source.y - origin.y));
    CBlemishRemovalFilter filter;
    params.SetIntoFilter(filter);
    // Searching a large picture for a source takes a while: the status bar shows how far it is.
    CFilterProgress progress;
    progress.SetFrame(GetProgressSink(), RetouchToolStrings::Text(RetouchToolStrings::BlemishProgress));
    progress.Start();
    filter.SetProgress(&progress);
    filter.Do(bitmap);
    progress.Finish();
    // The source the filter used; none when it found nothing to heal from.
    BlemishSpot used;
    const bool sourced = filter.GetSpot(0, used) && used.sourceX != -1;
    // The source found by the filter is kept, so that its circle can be drawn and dragged after a
    // simple click too.
    m_source = sourced ? CPoint(used.sourceX + origin.x, used.sourceY + origin.y) : CPoint(kNone, kNone);
    if (record) {
        // The changed area is given relative to the layer, like the spot.
        const CRect changed = square - origin;
        record->EndLayerEdit(layer, &changed);
        Kernel::CPtr<CCmd> step(new DummyCmd(record.get(), RetouchToolStrings::Text(RetouchToolStrings::BlemishUndo)));
        step->SetDocument(document);
        record = nullptr;
        CmdSession(document).Execute(step);
        // This has to be the very object that was executed, because Restore compares it by pointer
        // with the top of the undo stack.
        m_step = step;
    }
    CDocumentLayer hint;
    hint.AddLayer(layer);
    hint.m_fromBlemishTool = true;
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document->EndEdit();
    QApplication::restoreOverrideCursor();
}
