#pragma once
// CAdjustmentLayer: a layer without pixels of its own that applies one adjustment (a filter
// parameter object) to what is composited beneath it, then blends the adjusted picture back
// with its opacity, blend mode, masks and blend ranges. As an overlay (the quick mask, the
// view's mask display) its parameters paint a colour through its mask.
//
// Rendering is in AdjustmentLayerRender.cpp, the archive record and property list in
// AdjustmentLayerPersist.cpp.
#include "platform/raster/filters/FilterParams.h"
#include "src/document/layer/Layer.h"

#include <memory>

class CAdjustmentLayer : public CLayer {
    DECLARE_SERIAL(CAdjustmentLayer)
public:
    static constexpr int kSchema = 11;

    // No parameters, not an overlay, transparent.
    CAdjustmentLayer();
    ~CAdjustmentLayer() override;

    // Takes the parameters (or none); neither re-renders nor records undo.
    void SetParams(std::unique_ptr<CFilterParams> params) { m_params = std::move(params); }
    const CFilterParams* GetParams() const { return m_params.get(); }
    CFilterParams* GetParams() { return m_params.get(); }
    bool IsOverlay() const { return m_overlay; }
    void SetOverlay(bool overlay) { m_overlay = overlay; }

    // Runs the adjustment over the whole bitmap in place; nothing without a filter to run.
    void ApplyTo(Kernel::CBaseBitmap* bitmap) const;

    // --- Layer kind ---
    void Serialize(CArchive& ar) override;
    // The canvas of the owning document; the base's answer without one.
    CRect GetLocalRect() const override;
    // The base's copy, then a clone of the other's parameters and its overlay flag.
    CLayer& CopyFrom(const CLayer& other) override;
    CRect GetContentBounds(int plane = LayerPlane::Pixels, bool withEffects = false) const override;
    // Converts only the mask to the new depth.
    bool ConvertFormat(int colourMode, int bitsPerChannel) override;
    bool IsAdjustmentLayer() const override { return true; }
    bool IsRasterLayer() const override { return false; }
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // --- Rendering: an adjustment layer without parameters renders nothing ---
    void RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY) override;
    void RenderIntoLayer(CLayer& target) override;
    void RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment) override;

private:
    // True when the adjustment may go straight into the target, with no copy and no blend.
    bool IsDirect(bool checkClipping, bool checkVectorMask, bool checkChannels);
    // A copy of the target's pixels with the adjustment applied; null when there is none.
    std::unique_ptr<CLayer> AdjustedCopy(const CLayer& target, bool opaque) const;

    std::unique_ptr<CFilterParams> m_params;
    bool m_overlay = false;
};
