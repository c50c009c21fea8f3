#pragma once
// Mask: the mask brush in the image view. It hands the selection engine the picture (reduced
// to about five million pixels at most), the strokes in the engine's pixels and the brush;
// it takes the painted regions back as polygons in image pixels into the mask being edited,
// and draws the engine's preview, the regions' animated outline and the brush circle over the
// picture. Each stroke is one undoable step of the mask session. The mask dialog owns it.
#include "platform/geom2d/O2DTransform.h"
#include "src/corvane/workspace/SelectionEngine.h"
#include "src/corvane/workspace/ToolHandler.h"
#include "platform/raster/filters/FilterParamsMask.h"

namespace OndixCorvane {

class Corvane;
class MaskDialog;

class Mask : public ToolHandler, public OndixCrop::SelectionEngineCallback {
public:
    // The engine never works on more pixels than this.
    static constexpr double kMaxWorkPixels = 5000000;
    // Render flags of the engine for the two modes.
    static int RenderFlag(int selectMode) { return selectMode == 1 ? OndixCrop::SelectionEngineBase::kSelectFlag : OndixCrop::SelectionEngineBase::kProtectFlag; }
    // Engine pixels per image pixel for a picture of that size.
    static double WorkScale(int width, int height);

    Mask(Corvane& session, MaskDialog* dialog) : m_session(session), m_dialog(dialog) {}
    ~Mask() override;

    // 0 when the picture is taken, 1 for none or when the engine refuses it.
    int Init(const LockedBitmap* source);
    double GetWorkScale() const { return m_workScale; }
    const LockedBitmap* GetWorkBitmap() const { return m_workBitmap.get(); }
    const LockedBitmap* GetPreviewBitmap() const { return m_previewBitmap.get(); }
    OndixCrop::SelectionEngineBase* GetEngine() const { return m_engine.get(); }

    // ToolHandler.
    void Draw(CCorvaneScrollView& view, OndixGDI::CScreenRC& rc, const CRect& area, bool drawBrush) override;
    void OnMouseMove(CCorvaneScrollView& view, UINT flags, CPoint point) override;
    void OnLButtonDown(CCorvaneScrollView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(CCorvaneScrollView& view, UINT flags, CPoint point) override;
    void OnZoomChange(CCorvaneScrollView& view) override;

    // 0 add regions, 1 remove them.
    void SetBrushMode(int mode);
    int GetBrushMode() const { return m_brushMode; }
    // 1 Select, 0 Protect: how the preview shows the regions.
    void SetSelectMode(int mode);
    int GetSelectMode() const { return m_selectMode; }
    // 0 quick preview, 1 refined (feather, expansion, opacity applied).
    void SetRefined(int refined) { m_refined = refined; }
    // Brush diameter in image pixels.
    void SetBrushSize(int size);
    void SetGrow(int grow);
    // The mask being edited (shared with the dialog): its regions go to the engine.
    void SetMaskParams(Kernel::CPtr<CFilterParamsMask> params);
    const Kernel::CPtr<CFilterParamsMask>& GetMaskParams() const { return m_params; }
    // The engine's regions in image pixels; nothing while no mask is loaded.
    void GetRegions(O2DPolyPolygon* regions) const;
    void SetOutline(O2DPolyPolygon outline) { m_outline = std::move(outline); }
    const O2DPolyPolygon& GetOutline() const { return m_outline; }
    void SetShowOutline(bool show) { m_showOutline = show; }
    void StepOutline();
    int GetAntsPhase() const { return m_antsPhase; }
    void Clear();
    void UpdatePreview();
    // For the worker: a refined rendering into out.
    void RenderRefined(Kernel::CPtr<LockedBitmap>& out, int feather, int expand, int opacity);
    // The worker's rendering becomes the preview.
    void AcceptRefined(const Kernel::CPtr<LockedBitmap>& bitmap);
    // SelectionEngineCallback: the preview again and the outline to the dialog.
    void OnSelectionChanged() override;

private:
    void Invalidate();
    CCorvaneScrollView* View() const;
    // Client pixels to engine pixels.
    CPoint ToEngine(CCorvaneScrollView& view, CPoint client) const;
    void DrawOutline(CCorvaneScrollView& view, OndixGDI::CScreenRC& rc) const;

    Corvane& m_session;
    MaskDialog* m_dialog;
    double m_workScale = 1.0;
    Kernel::CPtr<OndixCrop::SelectionEngineBase> m_engine;
    CPoint m_cursorPoint;
    CRect m_cursorRect;
    CPoint m_enginePoint;
    Kernel::CPtr<LockedBitmap> m_workBitmap;
    Kernel::CPtr<LockedBitmap> m_previewBitmap;
    bool m_selectionSeen = false;
    int m_brushMode = 0;
    int m_selectMode = 1;
    int m_refined = 1;
    Kernel::CPtr<CFilterParamsMask> m_params;
    int m_antsPhase = 0;
    bool m_showOutline = false;
    O2DPolyPolygon m_outline;
};

} // namespace OndixCorvane
