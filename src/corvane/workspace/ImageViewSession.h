#pragma once
// ImageViewSession: what the image view asks of its session: the pictures to show, the current
// image's crop and its edits, the spot repairs and red-eye corrections, the tool modes, and the answers to a filter
// panel's request for input in the image. The program's session answers through
// CorvaneViewSession; tests give the view a session of their own.
#include "platform/geom2d/O2DTransform.h"
#include "platform/gdi/colour/ColourTransform.h"
#include "src/corvane/engine/RedEyeModel.h"
#include "src/corvane/engine/SpotModel.h"
#include "src/corvane/engine/SpotRepair.h"

class LockedBitmap;

namespace OndixCorvane {

class ToolHandler;
struct UISettings;

class ImageViewSession {
public:
    virtual ~ImageViewSession() = default;

    // The session's settings, which decide the buttons of the tools-and-views bar; null shows
    // them all.
    virtual const UISettings* GetSettings() const { return nullptr; }

    // --- Pictures (not owned; null without a current image) ---
    // What the view shows now: the render, else the original; cropped or not.
    virtual const LockedBitmap* GetCurrentBitmap(bool cropped) = 0;
    // The original, cropped: the "Before" of the comparisons.
    virtual const LockedBitmap* GetCroppedOriginalBitmap() = 0;
    // The picture the spot and red-eye tools work on (uncropped).
    virtual const LockedBitmap* GetSourceBitmap() = 0;
    // The last full render (uncropped); may be null.
    virtual const LockedBitmap* GetTargetBitmap() = 0;
    // The low-resolution render of the latest change (cropped as the image is), shown until its
    // full render comes; null when there is none.
    virtual const LockedBitmap* GetPreviewBitmap() { return nullptr; }
    // The scale the view shows the picture at, at which changes are previewed.
    virtual void SetPreviewScale(double) {}
    // The view's background and the session's colour (dividers, labels), 0x00BBGGRR.
    virtual COLORREF GetBackgroundColour() const = 0;
    virtual COLORREF GetCvnColour() const = 0;
    // The transform the pictures reach the screen through (the colour manager's display
    // transform); null when the screen is not corrected.
    virtual Kernel::CPtr<OndixGDI::CGDIColourTransform> GetScreenColourTransform() const { return nullptr; }

    // --- The current image's crop (image pixels) ---
    virtual bool HasImage() const = 0;
    virtual CRect GetClip() const = 0;
    virtual double GetRotation() const = 0; // radians, anticlockwise
    virtual CPoint GetRotationCentre() const = 0;
    virtual CPoint GetTranslation() const = 0;
    // Image pixels to cropped-image pixels: about the centre by the rotation, then the
    // translation, then the clip's top-left to the origin; the identity without image.
    O2DLtGeneral GetCropTransform() const;
    virtual void StartTransforming() = 0;
    // Records one crop undo step for everything since StartTransforming.
    virtual void EndTransforming() = 0;
    // The clip when the transform started.
    virtual CRect GetOriginalClip() const = 0;
    virtual void SetRotation(double radians) = 0;
    virtual void SetTranslation(CPoint translation) = 0;
    // A new clip dragged by a corner or side (0 to 7; 8 for a whole rectangle).
    virtual void SetClip(const CRect& clip, int corner) = 0;
    virtual void StartStraighten() = 0;
    virtual void EndStraighten() = 0;
    // The aspect drag ended with a clip / was given up.
    virtual void EndAspect() = 0;
    virtual void CancelAspect() = 0;

    // --- Tool modes: 0 none, 1 crop, 2 spot, 3 red eye, 4 mask; keep 0 keep, 1 discard, 2 ask ---
    virtual bool SetMode(int mode, int keep) = 0;
    // The tool that takes the mouse and draws in the mask mode (null: none).
    virtual ToolHandler* GetToolEventHandler() const { return nullptr; }

    // --- Answers to a panel's request (image pixels) ---
    virtual void CallbackPoint(const O2DDblPoint& point) = 0;
    virtual void CallbackColour(COLORREF colour) = 0;
    virtual void CallbackRect(const O2DDblRect& rect) = 0;
    virtual void CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end) = 0;
    virtual void CallbackPan(const O2DDblSize& offset) = 0;
    // Angle in hundredths of a degree, distance in image pixels.
    virtual void AngleDistanceCallback(int angle, double distance) = 0;
    // The requesting panel's request ends.
    virtual void CallbackCancel() = 0;

    // --- Spot repairs of the current image (null without one) ---
    virtual const Spot* GetSpot() const = 0;
    virtual void DetachSpot(size_t index) = 0;
    // Gives a spot to the model; with findSource a source that overlaps the target is searched.
    virtual void AddSpot(const SpotElement& spot, bool findSource) = 0;
    // The brush takes the spot's size, opacity and type.
    virtual void SetCurrentSpot(const SpotElement& spot) = 0;
    virtual int GetSpotSize() const = 0;
    virtual void SetSpotSize(int size) = 0;
    virtual int GetSpotOpacity() const = 0;
    virtual SpotType GetSpotType() const = 0;
    // One undo step from the spots as they were to the spots as they are.
    virtual void AddSpotUndo(const Spot& before) = 0;

    // --- Red-eye corrections of the current image (null without one) ---
    virtual const RedEyeReduction* GetRedEyeReduction() const = 0;
    virtual void DetachRedEyeRect(size_t index) = 0;
    // Gives a rectangle to the model; with detect one smaller than the model's minimum is
    // replaced by the eye found around it, and refused (false) when there is none.
    virtual bool AddRedEyeRect(const CRect& rect, bool detect) = 0;
    // One undo step from the corrections as they were to the corrections as they are.
    virtual void AddRedEyeUndo(const RedEyeReduction& before) = 0;
    // The view's selected spot or rectangle changed: the tool panels show it again.
    virtual void RefreshToolPanels() {}
};

} // namespace OndixCorvane
