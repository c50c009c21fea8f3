#pragma once
// CDeformMt: moves, scales, rotates and shears the selected layers, the selected pixels of
// the current layer, the active path or (the selection-only tool) the selection through an
// on-canvas quadrilateral. Each drag that changes the quadrilateral re-applies the whole
// transform from the saved state; the drags until the next document change are one undo step
// "Deform". The bar sets the resampling method and whether selected pixels are cut or copied.
#include "platform/common/OCConfigurable.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/ui/view/OUITransformQuad.h"
#include "src/view/toolbase/BaseMt.h"

class CCmd;
class CTavrinDoc;
class CUndoTransform;

class CDeformMt : public CBaseMt, public OCConfigurable {
public:
    static constexpr int kModeOverQuad = 15;

    CDeformMt(int commandId, bool selectionOnly);
    ~CDeformMt() override;

    // "Preferences\DeformTool": "ResampleMethod" and "Selection Mode".
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    int GetResampleOption() const { return m_resampleOption; }
    int GetSelectionMode() const { return m_selectionMode; }
    // Store the option; a changed one redoes the current deformation from the saved state.
    void SetResampleOption(int option);
    void SetSelectionMode(int mode);
    const OUITransformQuad& GetQuad() const { return m_quad; }

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void OnActivate() override;
    void OnDeactivate() override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;
    bool OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags) override;
    bool OnSysModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags) override;
    bool WantsFullCanvasLayer() const override;

private:
    // Escape cancels; any other key (system: with Alt held) goes to the quad.
    bool QuadKey(bool system, bool down, UINT key, UINT repeat, UINT keyFlags);
    void Prepare(CTavrinDoc* document);
    void Release();
    void ApplyTransform(CTavrinDoc* document);
    // True while the step made by the first apply is still the document's latest undo step.
    bool OwnsLatestStep(const CTavrinDoc& document) const;

    bool m_selectionOnly;
    OUITransformQuad m_quad;
    O2DDblQuad m_startQuad{};
    Kernel::CPtr<CUndoTransform> m_record;
    Kernel::CPtr<CCmd> m_step;
    bool m_newRecord = true;
    bool m_busy = false;
    int m_resampleOption = 2;
    int m_selectionMode = 0;
};
