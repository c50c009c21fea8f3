#pragma once
// What the brushes that paint the selection share: an add or subtract mode that Shift and Alt
// override while held, a hidden greyscale layer of the tool's own that the brush strokes, and
// the selection edit of a stroke: opened at the press, committed as one step at the release, or
// put back when the stroke is cancelled.
#include "platform/kernel/RefCount.h"
#include "src/tools/brush/BrushMt.h"

#include <memory>

class CUndoSelectionEdit;

class CSelectionBrushBaseMt : public CBrushMt {
public:
    static constexpr int kAdd = 0;
    static constexpr int kSubtract = 1;

    CSelectionBrushBaseMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush);
    ~CSelectionBrushBaseMt() override;

    int GetSelectionMode() const { return m_selectionMode; }
    virtual void SetSelectionMode(int mode) { m_selectionMode = mode; }
    // Shift adds and Alt subtracts whatever mode is stored.
    int GetEffectiveMode() const;

    bool UsesStrokeLayer() const override { return false; }
    bool RecordsUndo() const override { return false; }
    void OnActivate() override;
    void OnDeactivate() override;
    // The brush-tip preview (2663) of the bar.
    bool CreateContextControl(XTPCreateControlRequest* request) override;
    // Edit > Undo asks first: a step the tool has begun but not committed yet (its result still
    // to be worked out) is taken back, and true tells Undo to take back nothing more.
    virtual bool TakeBackOpenStep() { return false; }

protected:
    void OnFirstIdle() override;
    // The layer's paint context, set up for a stroke of this tool's brush over the document
    // (the layer cleared first when it must be); null when there is no layer to paint.
    WinPaintContext* PrepareLayer(CTavrinDoc& document);
    CLayer* GetLayer() const { return m_layer.get(); }
    // The layer is cleared before the next stroke.
    void ClearLayerBeforeNextStroke() { m_clearLayer = true; }
    // Records the selection as it is (in a record of the undo type, a selection edit or one
    // derived from it) and makes its mask cover the whole document for editing.
    void OpenSelectionEdit(CTavrinDoc& document, int undoType);
    // The record of the stroke under way; null between strokes and while undo is off.
    CUndoSelectionEdit* GetSelectionRecord() const { return m_undo.get(); }
    // Crops the selection to its content and runs it as one step of the tool's undo name.
    void CommitSelectionEdit();
    // Puts the selection back as it was at OpenSelectionEdit.
    void RestoreSelection();

private:
    int m_selectionMode = kAdd;
    bool m_clearLayer = true;
    std::unique_ptr<CLayer> m_layer;
    Kernel::CPtr<CUndoSelectionEdit> m_undo;
};
