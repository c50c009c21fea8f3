#pragma once
// CMeshMt: the mesh warp tool. It lays a setup mesh and an applied mesh over the active raster
// layer (a 2 x 2 grid, or the mesh the layer keeps) and renders the layer, and its mask, from
// an untouched copy of itself by warping each setup patch onto its applied patch. In Applied
// mode edits of the applied mesh warp at once; in Setup mode the picture shows unwarped while
// the setup mesh is edited. The whole warp of a layer is one undo step, "Mesh Warp", and the
// layer keeps the mesh.
#include "src/view/toolbase/BaseMt.h"

#include "platform/kernel/RefCount.h"
#include "platform/ui/view/DC.h"

#include <functional>
#include <memory>

class CCmd;
class CLayer;
class CMesh;
class CResampler;
class CTavrinDoc;
class CTavrinMesh;

class CMeshMt : public CBaseMt {
public:
    explicit CMeshMt(int commandId);
    ~CMeshMt() override;

    // --- The warp ---
    bool HasWarp() const { return m_layer != nullptr; }
    CLayer* GetLayer() const { return m_layer; }
    // The mesh of the current mode (the flags of both meshes follow it).
    CTavrinMesh* GetActiveMesh();
    CTavrinMesh* GetSetupMesh() const { return m_setup.get(); }
    CTavrinMesh* GetAppliedMesh() const { return m_applied.get(); }
    // Renders the applied mesh into the layer (Applied mode only) and records the undo step.
    void ApplyWarp(CTavrinMesh& mesh);
    // A mesh's edit ended: render when it is the applied mesh, store it in the layer.
    void OnMeshChanged(CTavrinMesh& mesh);

    // --- The context toolbar's commands ---
    bool IsSetupMode() const { return m_setupMode; }
    void SetMode(bool setup);
    // The active mesh takes the partner's positions; the picture shows unwarped.
    void Synchronize();
    // 0 nearest pixel, 2 bilinear, 3 bicubic; renders again.
    int GetResampleKind() const { return m_resampleKind; }
    void SetResampleKind(int kind);
    bool IsMeshShown() const { return m_meshShown; }
    void SetMeshShown(bool shown);
    void ResetMesh();
    // Deform Mesh: a transform quad around the selected nodes of the active mesh; dragging it
    // transforms them. While it is on, the mouse and the keys go to the quad, and Escape
    // during a drag puts the nodes back.
    bool IsQuadMode() const;
    void SetQuadMode(bool on);
    // Runs an edit of the active mesh (Add node, Delete node(s), the kind buttons) with the
    // feedback hidden around it.
    void EditActiveMesh(const std::function<void(CMesh&)>& edit);

    bool IsMaskPass() const { return m_maskPass; }
    // The active mesh's exclusive-or feedback: a context over a bitmap of the view's size
    // (null without a view or warp), told after each drawing; RefreshFeedback draws it anew.
    CDC* GetFeedbackDC();
    void OnFeedbackDrawn();
    void RefreshFeedback();
    // The layer's rectangle in the current view's client pixels; empty without warp.
    CRect GetViewRect() const;

    // --- CBaseMt ---
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDeactivate() override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    bool OnKeyUp(UINT key, UINT repeat, UINT keyFlags) override;
    bool OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    bool OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags) override;
    bool WantsFullCanvasLayer() const override { return true; }
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

private:
    void StartWarp(CTavrinDoc* document);
    void EndWarp();
    void CreateResampler();
    // Puts the layer back as it was when the warp began and stores the active mesh.
    void ShowUnwarped();
    void RecordUndo(bool commit);
    void SendToolsOwnUpdate();

    CTavrinDoc* m_document = nullptr;
    CLayer* m_layer = nullptr;
    std::unique_ptr<CLayer> m_source;
    std::unique_ptr<CTavrinMesh> m_setup;
    std::unique_ptr<CTavrinMesh> m_applied;
    std::unique_ptr<CResampler> m_resampler;
    Kernel::CPtr<CCmd> m_step; // the warp's undo step once committed
    int m_resampleKind = 2; // bilinear
    bool m_setupMode = false;
    bool m_initialising = false;
    bool m_maskPass = false;
    bool m_meshShown = true;
    CBitmap m_feedbackBitmap;
    CDC m_feedbackDC;
    CRect m_feedbackView; // the view rectangle the feedback was drawn for
    bool m_painting = false;
};
