#pragma once
// The selection brush: paints the selection with a brush. White dabs add to the selection's
// mask and black dabs take away from it, with the tip's soft edge. The brush strokes a hidden
// greyscale layer of the tool's own, and after every step the changed part of that layer is
// laid over the mask. A stroke is one "Selection Brush" step; Esc puts the selection back.
#include "platform/kernel/RefCount.h"
#include "src/tools/brush/BrushMt.h"

#include <memory>

class CUndoSelectionEdit;

class CSmartSelectionMt : public CBrushMt {
public:
    static constexpr int kAdd = 0;
    static constexpr int kSubtract = 1;

    explicit CSmartSelectionMt(int commandId);
    ~CSmartSelectionMt() override;

    int GetSelectionMode() const { return m_selectionMode; }
    void SetSelectionMode(int mode) { m_selectionMode = mode; }
    // Shift adds and Alt subtracts whatever mode is stored.
    int GetEffectiveMode() const;

    void PrepareBrush(VirUVBrush& brush) override;
    bool UsesStrokeLayer() const override { return false; }
    bool RecordsUndo() const override { return false; }
    void OnActivate() override;
    void OnDeactivate() override;
    void FillContextToolbar() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;

protected:
    bool CannotPaint(const CTavrinDoc&) const override { return GetBrushTip() == nullptr; }
    void OnFirstIdle() override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    // Lays the painted layer over the selection's mask inside a rectangle of document pixels.
    void ApplyToSelection(CTavrinDoc& document, const CRect& rect);

    int m_selectionMode = kAdd;
    bool m_clearLayer = true;
    std::unique_ptr<CLayer> m_layer;
    WinPaintContext* m_context = nullptr;
    Kernel::CPtr<CUndoSelectionEdit> m_undo;
};
