#pragma once
// CDeformer: resamples bitmaps through a 2-D transform. The transform, the background colour
// (used where the result reaches outside the source), the resampling method, the selection
// mode (whether moved selected pixels leave a hole), the division count and the progress
// callback are pushed before an Apply and popped after it. Multi-step operations set a
// number of divisions; each Apply or Skip completes one and reports the share done to the
// progress sink and the callback. Each thread has its own instance.
#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/EffectFilter.h"

#include <functional>
#include <vector>

class CDeformer {
public:
    // Resampling methods.
    static constexpr int kNearest = 0;
    static constexpr int kBilinear = 2;
    static constexpr int kBicubic = 3;
    // Selection modes: moved selected pixels leave the background behind, or stay as well.
    static constexpr int kSelectionCut = 0;
    static constexpr int kSelectionCopy = 1;
    // Receives the progress, 0 to 100; answers 1 to go on.
    using ProgressCallback = std::function<int(BYTE)>;

    static CDeformer& Instance();

    void PushTransform(const O2DLtBase& transform) { m_transforms.push_back(transform); }
    void PopTransform();
    void PushBackgroundColour(DWORD colour) { m_backgrounds.push_back(colour); }
    void PopBackgroundColour();
    // The top of each stack: the identity and 0 when empty.
    O2DLtGeneral GetTransform() const;
    DWORD GetBackgroundColour() const;

    void PushResampleOption(int option) { m_resampleOptions.push_back(option); }
    void PopResampleOption();
    // Bilinear when none is pushed.
    int GetResampleOption() const { return m_resampleOptions.empty() ? kBilinear : m_resampleOptions.back(); }
    void PushSelectionMode(int mode) { m_selectionModes.push_back(mode); }
    void PopSelectionMode();
    // Cut when none is pushed.
    int GetSelectionMode() const { return m_selectionModes.empty() ? kSelectionCut : m_selectionModes.back(); }
    // Sets the division count and keeps the count before it for the pop.
    void PushDivisions(int divisions);
    void PopDivisions();
    void PushCallback(ProgressCallback callback) { m_callbacks.push_back(std::move(callback)); }
    void PopCallback();

    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    void SetDivisions(int divisions);
    // Counts one division as done without work.
    void Skip();

    // Makes dest the image of the source's rectangle under the transform: dest is created in
    // the source's depth and colour order with the size of the image's bounding box, whose
    // top-left (in the rectangle's coordinates) is kept as the result origin. False when the
    // transform cannot be inverted, the image is empty or dest cannot be created.
    bool Apply(Kernel::CBaseBitmap* dest, const Kernel::CBaseBitmap* source, const CRect& rect);
    CPoint GetResultOrigin() const { return m_resultOrigin; }

    // Fills the rectangle of the existing dest from two sources placed at their rectangles
    // (in dest coordinates before the transform): the first where a pixel maps into its
    // rectangle, else the second, else the background. All three share one layout.
    bool Apply(Kernel::CBaseBitmap* dest, const CRect& destRect, const Kernel::CBaseBitmap* first,
               const Kernel::CBaseBitmap* second, const CRect& firstRect, const CRect& secondRect);

private:
    void CompleteDivision();

    std::vector<O2DLtGeneral> m_transforms;
    std::vector<DWORD> m_backgrounds;
    std::vector<int> m_resampleOptions;
    std::vector<int> m_selectionModes;
    std::vector<int> m_divisionStack;
    std::vector<ProgressCallback> m_callbacks;
    CEffectFilterProgress* m_progress = nullptr;
    int m_divisions = 1;
    int m_done = 0;
    CPoint m_resultOrigin;
};
