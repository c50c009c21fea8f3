/*
 * Answers the image view's questions and passes its edits on to the Corvane session and its
 * current photo. The photo is looked up afresh in each call that needs it, so a change of photo
 * needs no notice here; without one these calls return null, zero or do nothing. Pictures are
 * chosen by Processed and cut by Cropped, which keeps one cut for the current picture and one for
 * the original. For an undo step the view brings the earlier state and the present one is read
 * here, so the model must have been changed by then.
 */
#include "src/corvane/workspace/CorvaneViewSession.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CropConstraints.h"
#include "src/corvane/engine/CropRender.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/UndoStack.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

// Takes the most finished picture there is: the session's target, else the photo's modified image,
// else its original. The pointer is borrowed from its owner.
const LockedBitmap* CorvaneViewSession::Processed() const
{
    const PhotoResource* image = m_session.GetCurrentResource();
    if (!image) return nullptr;
    if (const LockedBitmap* target = m_session.GetTargetBitmap()) return target;
    if (const LockedBitmap* modified = image->GetModifiedImage()) return modified;
    return image->GetOriginalImage();
}

// Returns the source itself when there is nothing to cut, otherwise a cut held in the given copy.
// That cut is reused while the source pointer and the crop match; a new one replaces it, so a
// caller must not hold on to the pointer across calls.
const LockedBitmap* CorvaneViewSession::Cropped(const LockedBitmap* source, CroppedCopy& copy)
{
    const PhotoResource* image = m_session.GetCurrentResource();
    if (!source || !image || !image->IsCropped()) return source;
    const Crop& crop = image->GetCrop();
    // Turned and moved as the crop says, not only cut to its clip.
    if (copy.source != source || !(copy.crop == crop) || !copy.bitmap) copy = {source, crop, CropBitmap(*source, crop)};
    // If the cut could not be made, the uncropped source is shown, and the empty bitmap makes the
    // next call try again.
    return copy.bitmap ? copy.bitmap.get() : source;
}

const LockedBitmap* CorvaneViewSession::GetCurrentBitmap(bool cropped)
{
    return cropped ? Cropped(Processed(), m_croppedCurrent) : Processed();
}

const LockedBitmap* CorvaneViewSession::GetCroppedOriginalBitmap()
{
    const PhotoResource* image = m_session.GetCurrentResource();
    // Has a copy of its own, so that showing the original next to the current picture doesn't make
    // the two replace each other's cut on each draw.
    return image ? Cropped(image->GetOriginalImage(), m_croppedOriginal) : nullptr;
}

const LockedBitmap* CorvaneViewSession::GetSourceBitmap() { return m_session.GetSourceBitmap(false); }

const LockedBitmap* CorvaneViewSession::GetTargetBitmap() { return m_session.GetTargetBitmap(); }

const LockedBitmap* CorvaneViewSession::GetPreviewBitmap()
{
    // A change applied while drawing shows through the source instead.
    return m_session.GetRealtimeEffect() ? nullptr : m_session.GetTargetBitmap(true);
}

void CorvaneViewSession::SetPreviewScale(double scale)
{
    // The session is told only of a real change, so the view may call this on each draw without
    // setting the same scale again.
    if (m_session.GetLoResScale().GetM11() != scale) m_session.SetLoResScale(O2DLtScale(scale));
}

Kernel::CPtr<OndixGDI::CGDIColourTransform> CorvaneViewSession::GetScreenColourTransform() const
{
    return m_session.GetScreenColourTransform();
}

COLORREF CorvaneViewSession::GetBackgroundColour() const { return m_session.GetUISettings().m_clrViewBack; }

COLORREF CorvaneViewSession::GetCvnColour() const { return m_session.GetCvnColour(0); }

const UISettings* CorvaneViewSession::GetSettings() const { return &m_session.GetUISettings(); }

bool CorvaneViewSession::HasImage() const { return m_session.GetCurrentResource() != nullptr; }

CRect CorvaneViewSession::GetClip() const { return m_session.GetClip(); }

// Radians, as SetRotation takes them; a missing photo counts as not turned.
double CorvaneViewSession::GetRotation() const
{
    const PhotoResource* image = m_session.GetCurrentResource();
    return image ? image->GetCrop().GetRotation() : 0.0;
}

CPoint CorvaneViewSession::GetRotationCentre() const
{
    const PhotoResource* image = m_session.GetCurrentResource();
    return image ? image->GetCrop().GetRotationCentre() : CPoint();
}

CPoint CorvaneViewSession::GetTranslation() const
{
    const PhotoResource* image = m_session.GetCurrentResource();
    return image ? image->GetCrop().GetTranslation() : CPoint();
}

void CorvaneViewSession::StartTransforming() { m_session.StartTransforming(); }

void CorvaneViewSession::EndTransforming() { m_session.EndTransforming(); }

CRect CorvaneViewSession::GetOriginalClip() const { return m_session.GetOriginalClip(); }

void CorvaneViewSession::SetRotation(double radians) { m_session.SetRotation(radians); }

void CorvaneViewSession::SetTranslation(CPoint translation) { m_session.SetTranslation(translation); }

// Turns a dragged rectangle into the photo's clip; the corner isn't used. In a photo of 400 by
// 300, a drag from (350, 250) to (500, 100) is first ordered to (350, 100, 500, 250), then cut to
// (350, 100, 400, 250).
void CorvaneViewSession::SetClip(const CRect& clip, int)
{
    PhotoResource* image = m_session.GetCurrentResource();
    if (!image) return;
    CRect rect = clip;
    rect.NormalizeRect();
    rect.IntersectRect(rect, image->GetImageRect());
    // A rectangle wholly outside the photo, or without area, leaves the present clip as it was.
    if (rect.IsRectEmpty()) return;
    Crop& crop = image->GetCrop();
    // The constraints have the last word on the shape, so the clip set may differ from the
    // rectangle dragged. They are used without a test, so InstallCorvaneWorkspace must have set
    // them.
    crop.SetClip(CurrentCropConstraints()->ConstrainDragAspect(crop, image->GetImageRect(), rect));
}

// The view's straighten and aspect drags begin: the crop's transform starts.
void CorvaneViewSession::StartStraighten() { m_session.StartTransforming(); }

// Both drags begin with the plain transform, but each ends in its own session call, so
// EndTransforming can't stand in for these.
void CorvaneViewSession::EndStraighten() { m_session.EndStraighten(); }

void CorvaneViewSession::EndAspect() { m_session.EndAspect(); }

void CorvaneViewSession::CancelAspect() { m_session.CancelAspect(); }

ToolHandler* CorvaneViewSession::GetToolEventHandler() const { return m_session.GetToolEventHandler(); }

bool CorvaneViewSession::SetMode(int mode, int keep)
{
    // The view's interface carries plain numbers; they must be values of the session's two enums,
    // as the casts don't check them.
    return m_session.SetMode(Corvane::OpMode(mode), Corvane::KeepMode(keep));
}

void CorvaneViewSession::CallbackPoint(const O2DDblPoint& point) { m_session.CallbackPoint(point); }

void CorvaneViewSession::CallbackColour(COLORREF colour) { m_session.CallbackColour(colour); }

void CorvaneViewSession::CallbackRect(const O2DDblRect& rect) { m_session.CallbackRect(rect); }

void CorvaneViewSession::CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end)
{
    m_session.CallbackPath(start, end);
}

void CorvaneViewSession::CallbackPan(const O2DDblSize& offset) { m_session.CallbackPan(offset); }

void CorvaneViewSession::AngleDistanceCallback(int angle, double distance)
{
    m_session.AngleDistanceCallback(angle, distance);
}

void CorvaneViewSession::CallbackCancel() { m_session.CallbackCancel(nullptr); }

// A pointer to the photo's live model, not a snapshot. Callers that need the state before an edit
// copy it first, as SpotPress does.
const Spot* CorvaneViewSession::GetSpot() const
{
    const PhotoResource* image = m_session.GetCurrentResource();
    return image ? &image->GetSpot() : nullptr;
}

void CorvaneViewSession::DetachSpot(size_t index) { m_session.DetachSpot(index); }

void CorvaneViewSession::AddSpot(const SpotElement& spot, bool findSource) { m_session.AddSpot(spot, findSource); }

void CorvaneViewSession::SetCurrentSpot(const SpotElement& spot) { m_session.SetCurrentSpot(spot); }

int CorvaneViewSession::GetSpotSize() const { return m_session.GetSpotSize(); }

// From the view: the spot panel shows the size, the view is not told back.
void CorvaneViewSession::SetSpotSize(int size) { m_session.SetSpotSize(size, m_session.GetView()); }

int CorvaneViewSession::GetSpotOpacity() const { return m_session.GetSpotOpacity(); }

SpotType CorvaneViewSession::GetSpotType() const { return m_session.GetSpotType(); }

// Call it after the edit: the present model is copied as the state to redo, and the one passed in
// is the state to go back to. Called too early, both would be the same and the step would do
// nothing.
void CorvaneViewSession::AddSpotUndo(const Spot& before)
{
    if (const Spot* now = GetSpot()) m_session.AddUndo(std::make_unique<UndoSpot>(m_session, before, *now));
}

const RedEyeReduction* CorvaneViewSession::GetRedEyeReduction() const
{
    const PhotoResource* image = m_session.GetCurrentResource();
    return image ? &image->GetRedEyeReduction() : nullptr;
}

void CorvaneViewSession::DetachRedEyeRect(size_t index) { m_session.DetachRedEyeRect(index); }

bool CorvaneViewSession::AddRedEyeRect(const CRect& rect, bool detect) { return m_session.AddRedEyeRect(rect, detect); }

// Follows the same order as AddSpotUndo: first the change, then this call with the state from
// before it.
void CorvaneViewSession::AddRedEyeUndo(const RedEyeReduction& before)
{
    if (const RedEyeReduction* now = GetRedEyeReduction())
        m_session.AddUndo(std::make_unique<UndoRedEye>(m_session, before, *now));
}

// Refreshes both panels, so the view needn't say which kind of repair was just edited.
void CorvaneViewSession::RefreshToolPanels()
{
    m_session.RefreshSpot();
    m_session.RefreshRedEye();
}

} // namespace OndixCorvane
