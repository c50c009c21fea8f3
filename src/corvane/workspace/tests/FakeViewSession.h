/*
 * Stands in for the session behind the image view, with all its state in public members that a
 * test can set beforehand and inspect afterwards. Edits of the crop, spots and red-eye areas go to
 * real engine objects, so the getters return what the view has just changed. Most other requests
 * are appended to lists in the order they arrive. No crop constraints are applied here: a clip,
 * turn or shift is stored without being fitted to the picture.
 */
#pragma once
// A session for the image view's tests: two pictures (the original as "Before", the render as
// "After"), a crop, spot repairs, and a record of what the view asked.
#include "src/corvane/engine/Crop.h"
#include "src/corvane/workspace/ImageViewSession.h"
#include "src/util/bitmap/LockedLTB.h"

#include <string>
#include <vector>

namespace OndixCorvane {

// Inline because the header may be included by several test sources of one program.
inline Kernel::CPtr<LockedBitmap> Picture(int width, int height, DWORD colour)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, true, colour);
    return bitmap;
}

class FakeViewSession : public ImageViewSession {
public:
    // The two default colours differ, so a pixel of the view's output tells which picture was
    // drawn.
    FakeViewSession(int width, int height, DWORD before = 0xFF0000FF, DWORD after = 0xFFFF0000)
        : original(Picture(width, height, before)), target(Picture(width, height, after))
    {
        // The clip becomes the whole picture and the rotation centre half its size in whole
        // pixels: a 5 x 3 picture gets the centre (2, 1).
        crop.Reset(CSize(width, height));
    }

    // The argument is ignored: the "After" picture is returned either way.
    const LockedBitmap* GetCurrentBitmap(bool) override { return target.get(); }
    const LockedBitmap* GetCroppedOriginalBitmap() override { return original.get(); }
    const LockedBitmap* GetSourceBitmap() override { return original.get(); }
    const LockedBitmap* GetTargetBitmap() override { return target.get(); }
    // Null until a test assigns a preview.
    const LockedBitmap* GetPreviewBitmap() override { return preview.get(); }
    void SetPreviewScale(double scale) override { previewScale = scale; }
    COLORREF GetBackgroundColour() const override { return 0xFFFFFF; }
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetScreenColourTransform() const override { return screen; }
    COLORREF GetCvnColour() const override { return 0x00FF00; }

    bool HasImage() const override { return true; }
    CRect GetClip() const override { return crop.GetClip(); }
    double GetRotation() const override { return crop.GetRotation(); }
    CPoint GetRotationCentre() const override { return crop.GetRotationCentre(); }
    CPoint GetTranslation() const override { return crop.GetTranslation(); }
    // Keeps the clip as it was when the drag began. SetClip changes the crop but not this copy, so
    // GetOriginalClip gives the same starting rectangle until the next StartTransforming.
    void StartTransforming() override { calls.push_back("StartTransforming"); startClip = crop.GetClip(); }
    void EndTransforming() override { calls.push_back("EndTransforming"); }
    CRect GetOriginalClip() const override { return startClip; }
    // Turns and shifts are not written to the call log; a test reads them from the crop.
    void SetRotation(double radians) override { crop.SetRotation(radians); }
    void SetTranslation(CPoint translation) override { crop.SetTranslation(translation); }
    // The corner is only logged, as "SetClip 7" for corner 7, and has no effect on the stored
    // clip. Crop puts inverted sides in order, so (10, 20, 5, 8) is kept as (5, 8, 10, 20).
    void SetClip(const CRect& clip, int corner) override
    {
        crop.SetClip(clip);
        calls.push_back("SetClip " + std::to_string(corner));
    }
    void StartStraighten() override { calls.push_back("StartStraighten"); }
    void EndStraighten() override { calls.push_back("EndStraighten"); }
    void EndAspect() override { calls.push_back("EndAspect"); }
    void CancelAspect() override { calls.push_back("CancelAspect"); }
    // A request is recorded even when it is refused. Only mode 4 can be refused, by clearing
    // maskAllowed.
    bool SetMode(int mode, int) override
    {
        modes.push_back(mode);
        return mode != 4 || maskAllowed;
    }

    void CallbackPoint(const O2DDblPoint& point) override { points.push_back(point); }
    void CallbackColour(COLORREF colour) override { colours.push_back(colour); }
    void CallbackRect(const O2DDblRect& rect) override { rects.push_back(rect); }
    // Paths are dropped, so a test cannot see them through this session.
    void CallbackPath(const O2DDblPoint&, const O2DDblPoint&) override {}
    void CallbackPan(const O2DDblSize& offset) override { pans.push_back(offset); }
    void AngleDistanceCallback(int angle, double distance) override { angles.push_back({angle, distance}); }
    void CallbackCancel() override { calls.push_back("CallbackCancel"); }

    // Points at the live object, so spots added or detached later show through a pointer obtained
    // earlier.
    const Spot* GetSpot() const override { return &spot; }
    void DetachSpot(size_t index) override { spot.DetachSpot(index); }
    // No source is searched for: the element is stored as given, and the view's wish for a search
    // goes into searches, one entry for each call.
    void AddSpot(const SpotElement& element, bool findSource) override
    {
        spot.AddSpot(element);
        searches.push_back(findSource);
    }
    // Only the radius is kept, in the same field that SetSpotSize writes, so the later of the two
    // calls decides what GetSpotSize returns.
    void SetCurrentSpot(const SpotElement& element) override { spotSize = element.radius; }
    int GetSpotSize() const override { return spotSize; }
    void SetSpotSize(int size) override { spotSize = size; }
    int GetSpotOpacity() const override { return 100; }
    SpotType GetSpotType() const override { return SpotHeal; }
    // Undo as the session does it: the spots put back as they were.
    void AddSpotUndo(const Spot& before) override { spotUndo.push_back(before); }
    // Takes back the latest recorded state, so calling it twice goes back two steps. At least one
    // AddSpotUndo must be outstanding, since back() on an empty vector is undefined.
    void Undo()
    {
        spot = spotUndo.back();
        spotUndo.pop_back();
    }

    const RedEyeReduction* GetRedEyeReduction() const override { return &redEye; }
    void DetachRedEyeRect(size_t index) override { redEye.DetachRect(index); }
    // Detection looks at the original, as the session looks at its source.
    bool AddRedEyeRect(const CRect& rect, bool detect) override { return redEye.AddRect(rect, detect ? original.get() : nullptr); }
    // These copies are only recorded; Undo restores spots and leaves the red-eye areas alone.
    void AddRedEyeUndo(const RedEyeReduction& before) override { redEyeUndo.push_back(before); }

    Kernel::CPtr<LockedBitmap> original;
    Kernel::CPtr<LockedBitmap> target;
    Kernel::CPtr<LockedBitmap> preview;
    double previewScale = 1.0;
    Crop crop;
    // Empty until the first StartTransforming.
    CRect startClip;
    Spot spot;
    int spotSize = 10;
    // Cleared by a test to make the session refuse mode 4.
    bool maskAllowed = true;
    // Modes have a list of their own and do not appear in calls, so the order between a mode
    // change and a logged call cannot be read back.
    std::vector<int> modes;
    std::vector<std::string> calls;
    Kernel::CPtr<OndixGDI::CGDIColourTransform> screen; // null: the screen is not corrected
    std::vector<O2DDblPoint> points;
    std::vector<COLORREF> colours;
    std::vector<O2DDblRect> rects;
    std::vector<O2DDblSize> pans;
    std::vector<std::pair<int, double>> angles;
    std::vector<bool> searches;
    std::vector<Spot> spotUndo;
    RedEyeReduction redEye;
    std::vector<RedEyeReduction> redEyeUndo;
};

} // namespace OndixCorvane
