#pragma once
// CorvaneViewSession: the image view's session over the program's Corvane session. Pictures
// shown cropped are cut from the current image by its clip (moved by the translation); the
// cut is kept until the picture or the crop changes. The answers to a panel's request go to
// the session, which hands them to the panel.
#include "platform/kernel/RefCount.h"
#include "src/corvane/engine/Crop.h"
#include "src/corvane/workspace/ImageViewSession.h"

#include <functional>

namespace OndixCorvane {

class Corvane;

class CorvaneViewSession : public ImageViewSession {
public:
    explicit CorvaneViewSession(Corvane& session) : m_session(session) {}

    const UISettings* GetSettings() const override;

    const LockedBitmap* GetCurrentBitmap(bool cropped) override;
    const LockedBitmap* GetCroppedOriginalBitmap() override;
    const LockedBitmap* GetSourceBitmap() override;
    const LockedBitmap* GetTargetBitmap() override;
    const LockedBitmap* GetPreviewBitmap() override;
    void SetPreviewScale(double scale) override;
    COLORREF GetBackgroundColour() const override;
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetScreenColourTransform() const override;
    COLORREF GetCvnColour() const override;

    bool HasImage() const override;
    CRect GetClip() const override;
    double GetRotation() const override;
    CPoint GetRotationCentre() const override;
    CPoint GetTranslation() const override;
    void StartTransforming() override;
    void EndTransforming() override;
    CRect GetOriginalClip() const override;
    void SetRotation(double radians) override;
    void SetTranslation(CPoint translation) override;
    void SetClip(const CRect& clip, int corner) override;
    void StartStraighten() override;
    void EndStraighten() override;
    void EndAspect() override;
    void CancelAspect() override;
    bool SetMode(int mode, int keep) override;
    ToolHandler* GetToolEventHandler() const override;

    void CallbackPoint(const O2DDblPoint& point) override;
    void CallbackColour(COLORREF colour) override;
    void CallbackRect(const O2DDblRect& rect) override;
    void CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end) override;
    void CallbackPan(const O2DDblSize& offset) override;
    void AngleDistanceCallback(int angle, double distance) override;
    void CallbackCancel() override;

    const Spot* GetSpot() const override;
    void DetachSpot(size_t index) override;
    void AddSpot(const SpotElement& spot, bool findSource) override;
    void SetCurrentSpot(const SpotElement& spot) override;
    int GetSpotSize() const override;
    void SetSpotSize(int size) override;
    int GetSpotOpacity() const override;
    SpotType GetSpotType() const override;
    void AddSpotUndo(const Spot& before) override;

    const RedEyeReduction* GetRedEyeReduction() const override;
    void DetachRedEyeRect(size_t index) override;
    bool AddRedEyeRect(const CRect& rect, bool detect) override;
    void AddRedEyeUndo(const RedEyeReduction& before) override;
    void RefreshToolPanels() override;

private:
    // One picture cut by the crop, kept while its source and the crop stay the same.
    struct CroppedCopy {
        const LockedBitmap* source = nullptr;
        Crop crop;
        Kernel::CPtr<LockedBitmap> bitmap;
    };
    const LockedBitmap* Cropped(const LockedBitmap* source, CroppedCopy& copy);
    const LockedBitmap* Processed() const;

    Corvane& m_session;
    CroppedCopy m_croppedCurrent;
    CroppedCopy m_croppedOriginal;
};

} // namespace OndixCorvane
