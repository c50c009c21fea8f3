#pragma once
// CutoutSegmenter: Cutout Studio's cut of a picture into what to keep and what to drop. The
// user's keep and drop marks are hard constraints of a graph cut over the picture's colours;
// without drop marks the picture's outer frame, or the outside of the selection the studio
// started from, counts as dropped. A matte then solves the cover of a band about the cut's
// edge, so soft edges and strands keep their partial cover.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "src/smartselect/GraphCut.h"
#include "src/smartselect/Trimap.h"

#include <cstdint>
#include <vector>

class CutoutSegmenter {
public:
    // False (and no picture) for a layout graph cut cannot segment.
    bool SetImage(const Kernel::CPtr<Kernel::CBaseBitmap>& image);
    CSize GetSize() const { return {m_marks.GetWidth(), m_marks.GetHeight()}; }
    // Pixels where the mask, placed with its top-left at the offset, is 0 or that it does not
    // reach are dropped unless marked to keep.
    void SetSelection(const Kernel::CBaseBitmap& mask, CPoint offset);
    // A disc of keep or drop marks; a later mark replaces an earlier one under it.
    void Mark(CPoint centre, int radius, bool keep);
    void ClearMarks();
    bool HasKeepMarks() const { return m_marks.HasLabel(TrimapForeground); }
    // The cover of every pixel, 0 dropped to 255 kept, row by row; empty without keep marks.
    // Smoothness 0 to 1 weighs how much the cut follows colour edges against the colour models;
    // an edge width above 0 solves a matte over a band of that many pixels each side of the cut.
    std::vector<std::uint8_t> Cut(float smoothness, int edgeWidth);

private:
    // The marks with the implicit drop area (the frame or the outside of the selection).
    Trimap Constraints() const;
    void Histogram(const Trimap& labels, int label, std::vector<int>& bins, int& count) const;
    void SolveEdge(const Trimap& cut, int edgeWidth, std::vector<std::uint8_t>& cover) const;

    Kernel::CPtr<Kernel::CBaseBitmap> m_image;
    GraphCut m_cut;
    Trimap m_marks;
    // The outside of the selection, label 2; empty without a selection.
    Trimap m_outside;
};
