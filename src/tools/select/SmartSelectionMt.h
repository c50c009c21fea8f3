#pragma once
// The selection brush: paints the selection with a brush. White dabs add to the selection's
// mask and black dabs take away from it, with the tip's soft edge. The brush strokes a hidden
// greyscale layer of the tool's own, and after every step the changed part of that layer is
// laid over the mask. A stroke is one "Selection Brush" step; Esc puts the selection back.
#include "src/tools/select/SelectionBrushBaseMt.h"

class CSmartSelectionMt : public CSelectionBrushBaseMt {
public:
    explicit CSmartSelectionMt(int commandId);
    ~CSmartSelectionMt() override;

    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;

protected:
    bool CannotPaint(const CTavrinDoc&) const override { return GetBrushTip() == nullptr; }
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    // Lays the painted layer over the selection's mask inside a rectangle of document pixels.
    void ApplyToSelection(CTavrinDoc& document, const CRect& rect);

    WinPaintContext* m_context = nullptr;
};
