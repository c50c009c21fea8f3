// Spot repairs on the picture: selecting, moving, resizing, creating and deleting spots, each
// change one undo step of the session, and the spot mode's picture with their marks.
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/util/bitmap/LockedBitmap.h"

#include <cmath>

namespace OndixCorvane {

namespace {

// Width in client pixels of the band outside a circle where a press resizes it instead of moving
// it.
constexpr int kRimReach = 10;
// Client pixels the pointer must exceed on one axis before a press counts as a drag: 4 is still a
// click, 5 moves the spot.
constexpr int kMoveThreshold = 4;

LONG Distance(CPoint a, CPoint b) { return LONG(std::lround(std::hypot(double(a.x - b.x), double(a.y - b.y)))); }

// The model's index of the spot, or of the last spot whose target holds the point.
std::optional<size_t> IndexOf(const OndixCorvane::Spot* model, const SpotElement& spot)
{
    if (!model) return std::nullopt;
    const auto& spots = model->GetSpots();
    // Counts down with the test before the decrement, so the unsigned index ends at zero and an
    // empty list is never read. Of equal spots the last one is found.
    for (size_t i = spots.size(); i-- > 0;)
        if (spots[i] == spot) return i;
    return std::nullopt;
}

std::optional<size_t> TargetSpotFromPoint(const OndixCorvane::Spot* model, CPoint p)
{
    if (!model) return std::nullopt;
    const auto& spots = model->GetSpots();
    // Later spots are drawn over earlier ones, so the search from the end picks the one on top.
    for (size_t i = spots.size(); i-- > 0;)
        if (Distance(spots[i].target, p) <= spots[i].radius) return i;
    return std::nullopt;
}

} // namespace

// Decides what a press begins. The hovered spot is tried first, else the selected one; a press
// that misses both its circles and their rims creates a new spot. SpotMove then edits
// m_selectedSpot, the view's own copy, and SpotRelease puts it into the model.
void CCorvaneScrollView::SpotPress(CPoint p)
{
    const OndixCorvane::Spot* model = m_cvn->GetSpot();
    // Copied before DetachSpot changes the live model, as SpotRelease needs the earlier state for
    // its undo step.
    m_spotBefore = model ? std::make_unique<OndixCorvane::Spot>(*model) : nullptr;
    std::optional<SpotElement> considered = m_selectedSpot;
    // The index dates from the last hover and the list may have become shorter since, so it is
    // checked before use.
    if (m_hoverSpot && model && *m_hoverSpot < model->GetSpots().size()) considered = model->GetSpots()[*m_hoverSpot];
    m_requestStart = p;
    if (considered) {
        const O2DLtGeneral toClient = GetCroppedImageToPixel();
        CPoint source = considered->source, target = considered->target;
        toClient.ApplyTo(source);
        toClient.ApplyTo(target);
        O2DDblSize radius(considered->radius, considered->radius);
        toClient.ApplyTo(radius);
        const double r = radius.cx;
        const double ds = Distance(p, source), dt = Distance(p, target);
        ViewOperation operation = None;
        // Tested in client pixels, so the rim is equally easy to grab at each zoom. With a radius
        // of 30, a press 29 away moves, 30 to 39 resizes and 40 misses. Insides go before rims, so
        // one circle's rim can't take a press inside the other. Where both circles lie on one
        // spot, the source wins.
        if (ds < r) operation = SpotSourceMove;
        else if (dt < r) operation = SpotTargetMove;
        else if (ds < r + kRimReach) operation = SpotSourceResize;
        else if (dt < r + kRimReach) operation = SpotTargetResize;
        if (operation != None) {
            // The spot leaves the model while it is dragged, otherwise its old version would stay
            // on show beside the edited one. SpotRelease adds it again.
            if (const auto index = IndexOf(model, *considered)) m_cvn->DetachSpot(*index);
            m_cvn->SetCurrentSpot(*considered);
            m_hoverSpot.reset();
            m_selectedSpot = considered;
            m_operation = operation;
            Invalidate();
            return;
        }
    }
    const CPoint at = ToImage(GetCroppedImageToPixel(), p);
    // Source and target begin at the same point, with the size, opacity and type now set in the
    // session. SpotMove moves only the source of a new spot, so the repair stays where the user
    // pressed.
    m_selectedSpot = SpotElement{at, at, m_cvn->GetSpotSize(), m_cvn->GetSpotOpacity(), m_cvn->GetSpotType()};
    m_operation = SpotNew;
    Invalidate();
}

void CCorvaneScrollView::SpotMove(CPoint p)
{
    if (!m_selectedSpot) return;
    SpotElement& spot = *m_selectedSpot;
    const CPoint at = ToImage(GetCroppedImageToPixel(), p);
    switch (m_operation) {
    case SpotTargetMove:
    case SpotTargetMoveNew:
    case SpotSourceMove:
    case SpotNew:
        // Measured from the press on each axis, so a slightly shaky click on a spot doesn't shift
        // it.
        if (std::abs(p.x - m_requestStart.x) <= kMoveThreshold && std::abs(p.y - m_requestStart.y) <= kMoveThreshold) return;
        (m_operation == SpotTargetMove || m_operation == SpotTargetMoveNew ? spot.target : spot.source) = at;
        break;
    case SpotTargetResize:
    case SpotSourceResize:
        // The radius is the pointer's distance from the centre of the circle being resized,
        // rounded to whole image pixels. The session gets it too, so the next new spot starts with
        // this size.
        spot.radius = int(Distance(at, m_operation == SpotTargetResize ? spot.target : spot.source));
        m_cvn->SetSpotSize(spot.radius);
        break;
    default: break;
    }
}

// Ends a drag by storing the edited spot. It reads m_operation to tell a new spot from an existing
// one, so the operation must still be set when this is called.
void CCorvaneScrollView::SpotRelease()
{
    if (!m_selectedSpot) return;
    // Only a new spot asks the session to find a source; for a moved or resized one the user's own
    // choice of source stands.
    m_cvn->AddSpot(*m_selectedSpot, m_operation == SpotNew || m_operation == SpotTargetMoveNew);
    // The model may have moved the source to the patch it found: select the spot as kept.
    if (const OndixCorvane::Spot* model = m_cvn->GetSpot(); model && !model->GetSpots().empty()) m_selectedSpot = model->GetSpots().back();
    // Must follow AddSpot: AddSpotUndo takes the model as it is now for the state after the
    // change.
    if (m_spotBefore) m_cvn->AddSpotUndo(*m_spotBefore);
    m_spotBefore.reset();
    m_cvn->RefreshToolPanels();
}

void CCorvaneScrollView::SpotHover(CPoint p)
{
    const CRect client = ClientRect();
    if (!client.PtInRect(p)) {
        Invalidate();
        return;
    }
    m_hoverSpot.reset();
    m_hoverImagePoint = ToImage(GetCroppedImageToPixel(), p);
    const OndixCorvane::Spot* model = m_cvn->GetSpot();
    // An index is found only when there is a model, so the pointer can be used here. The selected
    // spot is left out because its marks are drawn anyway.
    if (const auto index = TargetSpotFromPoint(model, m_hoverImagePoint))
        if (!m_selectedSpot || model->GetSpots()[*index] != *m_selectedSpot) m_hoverSpot = index;
    Invalidate();
}

void CCorvaneScrollView::DeleteCurSpot()
{
    if (!m_selectedSpot || !m_cvn) return;
    const OndixCorvane::Spot* model = m_cvn->GetSpot();
    if (!model) return;
    // A copy, not a reference: DetachSpot changes the model that the pointer leads to.
    const OndixCorvane::Spot before = *model;
    if (const auto index = IndexOf(model, *m_selectedSpot)) m_cvn->DetachSpot(*index);
    m_selectedSpot.reset();
    // Recorded, so that one Undo brings the spot back.
    m_cvn->AddSpotUndo(before);
    ResetHandles();
    Invalidate();
}

void CCorvaneScrollView::ResetSpot()
{
    m_selectedSpot.reset();
    m_hoverSpot.reset();
    ResetHandles();
    Invalidate();
}

// Changes only the view's copy of the spot, as the setters for opacity and type do. The model
// receives the new values when EndAlterSpot adds the copy back.
void CCorvaneScrollView::SetSpotSize(int size)
{
    if (m_selectedSpot) m_selectedSpot->radius = size;
    Invalidate();
}

void CCorvaneScrollView::SetSpotOpacity(int opacity)
{
    if (m_selectedSpot) m_selectedSpot->opacity = opacity;
    Invalidate();
}

void CCorvaneScrollView::SetSpotType(SpotType type)
{
    if (m_selectedSpot) m_selectedSpot->type = type;
    Invalidate();
}

void CCorvaneScrollView::StartAlterSpot()
{
    // A repeated start during one alteration is ignored; it would replace the snapshot with a
    // model that already lacks the spot.
    if (!m_selectedSpot || !m_cvn || m_operation == SpotAlter) return;
    const OndixCorvane::Spot* model = m_cvn->GetSpot();
    if (!model) return;
    m_spotBefore = std::make_unique<OndixCorvane::Spot>(*model);
    // The spot is looked up by its values, so it has to be detached before a setter changes the
    // copy.
    if (const auto index = IndexOf(model, *m_selectedSpot)) m_cvn->DetachSpot(*index);
    m_operation = SpotAlter;
}

void CCorvaneScrollView::EndAlterSpot()
{
    if (!m_selectedSpot || !m_cvn || m_operation != SpotAlter) return;
    m_operation = None;
    // The source isn't searched for again; a change of size or opacity leaves it where it was. The
    // undo step comes after this, as in SpotRelease.
    m_cvn->AddSpot(*m_selectedSpot, false);
    if (m_spotBefore) m_cvn->AddSpotUndo(*m_spotBefore);
    m_spotBefore.reset();
    Invalidate();
}

void CCorvaneScrollView::DrawSpot()
{
    const CRect rect = ClientRect();
    m_screenRC.SetRect(rect);
    m_screenRC.Clear(m_cvn->GetBackgroundColour());
    const O2DLtGeneral toSpread = GetCroppedImageToSpread();
    const CRect clip = m_cvn->GetClip();
    // Limits the picture to the cropped frame, whose corner is the origin here; without this,
    // parts outside the crop would show.
    m_screenRC.SetDeviceClipRect(GetImageToPixel().ApplyToMaxRect(CRect(0, 0, clip.Width(), clip.Height())));
    m_screenRC.PushWorldTransform(GetLtPaperToDevice());
    m_screenRC.PushWorldTransform(m_spreadTransform);
    m_screenRC.PushWorldTransform(m_cvn->GetCropTransform());
    if (const LockedBitmap* source = m_cvn->GetSourceBitmap()) {
        // The spot being dragged shows its repair already.
        Kernel::CPtr<LockedBitmap> preview;
        if (m_selectedSpot && m_operation != None && (preview = source->Clone())) {
            OndixCorvane::Spot edited;
            // A model holding just the dragged spot is applied to a copy, so the source bitmap
            // stays unchanged until the spot is released.
            edited.AddSpot(*m_selectedSpot);
            edited.Apply(*preview, *source);
        }
        const LockedBitmap* shown = preview ? preview.get() : source;
        DrawThroughScreen(m_screenRC, *shown, O2DDblRect(0, 0, shown->Width(), shown->Height()));
    }
    // Two of the three transforms go, leaving paper to device: the marks are placed in spread
    // coordinates through toSpread. The last one is popped after the marks.
    m_screenRC.PopWorldTransform();
    m_screenRC.PopWorldTransform();
    // The clip opens to the whole client area again, so circles reaching over the crop's edge are
    // drawn whole.
    m_screenRC.SetDeviceClipRect(rect);
    if (const OndixCorvane::Spot* model = m_cvn->GetSpot()) {
        const auto& spots = model->GetSpots();
        for (size_t i = 0; i < spots.size(); ++i) DrawSpotMarks(toSpread, spots[i], false, m_hoverSpot == i);
    }
    // Drawn after the loop, so that the selected look covers the plain ring of the same spot.
    if (m_selectedSpot) DrawSpotMarks(toSpread, *m_selectedSpot, true, false);
    // With no drag going on, a ring of the current size follows the pointer to show what a press
    // would cover. An x of -1 turns it off.
    if (m_operation == None && m_hoverImagePoint.x != -1)
        DrawSpotCircle(toSpread, m_hoverImagePoint, m_cvn->GetSpotSize(), false, true);
    m_screenRC.PopWorldTransform();
    m_backBuffer.BitBlt(0, 0, rect.Width(), rect.Height(), m_screenRC, 0, 0);
}

void CCorvaneScrollView::DrawSpotMarks(const O2DLtGeneral& toSpread, const SpotElement& spot, bool selected, bool highlighted)
{
    // The target ring is hidden during a drag, so that it doesn't cover the repair being
    // previewed.
    if (!(selected && m_operation != None)) DrawSpotCircle(toSpread, spot.target, spot.radius, selected, false);
    if (selected || highlighted) DrawSpotCircle(toSpread, spot.source, spot.radius, selected, false);
    if (!selected && !highlighted) return;
    O2DDblPoint s(spot.source), t(spot.target);
    toSpread.ApplyTo(s);
    toSpread.ApplyTo(t);
    O2DDblSize radius(spot.radius, spot.radius);
    toSpread.ApplyTo(radius);
    const double r = radius.cx;
    const double d = std::hypot(t.x - s.x, t.y - s.y);
    // Touching or overlapping circles leave no gap for a link. This also keeps the division by the
    // distance below away from zero.
    if (d <= 2 * r) return;
    // The link runs between the circles; its target end carries the arrow head.
    const O2DDblPoint unit((t.x - s.x) / d, (t.y - s.y) / d);
    // Moves both ends inwards by one radius: for centres at 0 and 100 on a line and a radius of
    // 20, the link runs from 20 to 80.
    const O2DDblPoint a(s.x + unit.x * r, s.y + unit.y * r), b(s.x + unit.x * (d - r), s.y + unit.y * (d - r));
    // One device pixel expressed in paper units, which keeps the lines equally thin on the screen
    // at each zoom.
    O2DDblSize pixel(1, 1);
    GetLtDeviceToPaper().ApplyTo(pixel);
    m_screenRC.PushPen({m_cvn->GetCvnColour(), pixel.cx});
    m_screenRC.LineTo(a, b);
    m_screenRC.PopPen();
    m_screenRC.PushPen({highlighted ? kGrey : kBlack, 2 * pixel.cx, true});
    m_screenRC.LineTo(a, b);
    m_screenRC.PopPen();
}

void CCorvaneScrollView::DrawSpotCircle(const O2DLtGeneral& toSpread, CPoint centre, int radius, bool selected, bool crosshair)
{
    O2DDblRect box(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    toSpread.ApplyTo(box);
    O2DDblSize pixel(1, 1);
    GetLtDeviceToPaper().ApplyTo(pixel);
    const double p = pixel.cx;
    const COLORREF dark = selected ? kBlack : kGrey;
    const auto ring = [&](COLORREF colour, double width, double grow) {
        // The box itself grows, so the rings add up: a selected spot gets rings at 0, 2 and 3
        // pixels outside the radius, another one at 0, 1 and 2. Their order can't be changed
        // without moving them.
        box = O2DDblRect(box.left - grow, box.top - grow, box.right + grow, box.bottom + grow);
        m_screenRC.PushPen({colour, width});
        m_screenRC.Ellipse(box, 0, 36000);
        m_screenRC.PopPen();
    };
    const double light = selected ? 2 * p : p;
    ring(dark, p, 0);
    ring(m_cvn->GetCvnColour(), light, light);
    ring(dark, p, p);
    O2DDblSize r(radius, radius);
    toSpread.ApplyTo(r);
    // The cross reaches 4 pixels each way from the centre; in a circle of 8 pixels' radius or less
    // it would fill too much, so it is left out. The box grew evenly, so its middle is still the
    // centre.
    if (crosshair && r.cx > 8 * p) {
        const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        m_screenRC.PushPen({m_cvn->GetCvnColour(), 2 * p});
        m_screenRC.LineTo(O2DDblPoint(cx - 4 * p, cy), O2DDblPoint(cx + 4 * p, cy));
        m_screenRC.LineTo(O2DDblPoint(cx, cy - 4 * p), O2DDblPoint(cx, cy + 4 * p));
        m_screenRC.PopPen();
    }
}

} // namespace OndixCorvane
