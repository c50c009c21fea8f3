#pragma once
// PaintSelectionSession: what the smart selection brush knows of one picture. The seed trimap
// mirrors the selection (1 selected, 2 not), two colour histograms count the selected and the
// unselected pixels, and the finished add and subtract strokes are kept as hard constraints
// for later strokes. The dabs of the stroke being painted collect in a pending trimap; a pass
// segments them against the picture (graph cut), and its result, the part connected to the
// stroke, is merged into the seed and the histograms. A stroke across an earlier stroke of the
// other kind first runs an editing pass that takes the pixels it wins out of that stroke.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "src/smartselect/GraphCut.h"

#include <cstddef>
#include <memory>
#include <vector>

// One change of a stroke list: the entry at index of the add or the subtract list as it was
// and as it became (null: no stroke there, or one undone).
struct StrokeListChange {
    bool addList = true;
    std::size_t index = 0;
    std::unique_ptr<Trimap> before, after;
};

// One segmentation pass: what it decides and with which colour models, made by NextPass on
// the session's thread; Segment may run it on another.
struct PaintSelectionPass {
    Trimap work;
    // The stroke's label and the other side's, and the session's values when the pass began.
    int label = 0, opposite = 0;
    float smoothness = 0, tolerance = 0;
    std::vector<int> strokeModel, oppositeModel;
    int strokeCount = 0, oppositeCount = 0;
    CRect workingRect;
    // The first pending pixel on the other side, from which the result is merged.
    CPoint overlap;
    // An editing pass takes pixels out of this earlier stroke of the other kind.
    bool editing = false;
    std::size_t edited = 0;
};

class PaintSelectionSession {
public:
    // The label of a dab's fully covered pixels and of a merged result's connected part.
    static constexpr int kMark = 3;

    PaintSelectionSession();
    ~PaintSelectionSession();
    PaintSelectionSession(const PaintSelectionSession&) = delete;
    PaintSelectionSession& operator=(const PaintSelectionSession&) = delete;

    // Takes the picture; the seed starts with nothing selected. False (and unbound) for a
    // picture graph cut cannot segment.
    bool Bind(const Kernel::CPtr<Kernel::CBaseBitmap>& image);
    // Forgets the picture, the seed, the strokes and the histograms, and starts a new
    // generation: stroke changes recorded under an earlier one no longer apply.
    void Reset();
    int GetGeneration() const { return m_generation; }
    bool IsBound() const { return m_image != nullptr; }
    const Kernel::CPtr<Kernel::CBaseBitmap>& GetImage() const { return m_image; }
    CSize GetSize() const { return {m_seed.GetWidth(), m_seed.GetHeight()}; }
    // The seed, which the caller may fill from a selection before RebuildHistograms.
    Trimap& GetSeed() { return m_seed; }
    const Trimap& GetSeed() const { return m_seed; }
    void RebuildHistograms();
    int GetSelectedCount() const { return m_selectedCount; }
    int GetUnselectedCount() const { return m_unselectedCount; }

    void SetSmoothness(float smoothness) { m_smoothness = smoothness; }
    float GetSmoothness() const { return m_smoothness; }
    void SetGrowTolerance(float tolerance) { m_tolerance = tolerance; }
    float GetGrowTolerance() const { return m_tolerance; }
    // Regions touching a result whose bounding box has a diagonal under a fifth of this are
    // absorbed by it.
    void SetTipDiameter(int diameter) { m_tipDiameter = diameter; }

    // Starts a stroke that adds (label 1) or subtracts (label 2); the label holds for the
    // whole stroke whatever keys change on the way.
    void BeginStroke(bool subtract);
    bool IsStroking() const { return m_strokeLabel != 0; }
    int GetStrokeLabel() const { return m_strokeLabel; }
    // Adds a dab: the pixels of label kMark of the dab trimap, placed with its top-left at the
    // position, join the stroke and the pending dabs; influence is the dab's rectangle before
    // clipping, inflated by half its width on every side.
    void AddDab(const Trimap& dab, CPoint topLeft);
    // Runs passes until every pending dab is segmented and merged; answers the rectangle of
    // the seed that changed. The visible rectangle widens the area a pass decides.
    CRect RunPasses(const CRect& visible);
    // The pass over the dabs pending now (taken from the pending ones unless it edits an
    // earlier stroke); null when they lie on their own side already (they are dropped).
    std::unique_ptr<PaintSelectionPass> NextPass(const CRect& visible);
    // Cuts the pass against the picture into the result (of the picture's size). Touches only
    // the graph cut and the picture, so it may run on another thread while dabs are added;
    // Bind and Reset wait until it has returned.
    void Segment(const PaintSelectionPass& pass, Trimap& result);
    // Merges a segmented pass into the seed (or the edited stroke); answers the rectangle of
    // the seed that changed.
    CRect FinishPass(const PaintSelectionPass& pass, Trimap& result);
    // Keeps the stroke in its list (as a constraint for later strokes).
    void EndStroke();
    // Drops the stroke and its pending dabs and gives the earlier strokes back the pixels its
    // editing passes took; the seed stays as the last pass left it.
    void CancelStroke();
    // The changes of the stroke lists since the stroke began: the pixels its editing passes
    // took from earlier strokes, and, once it ended, the stroke's own entry.
    std::vector<StrokeListChange> TakeStrokeChanges() { return std::move(m_changes); }
    // Puts a copy of the state (or nothing, for null) at the index of a list; false when the
    // list has no such entry.
    bool SetStroke(bool addList, std::size_t index, const Trimap* state);

    const std::vector<std::unique_ptr<Trimap>>& GetStrokes(bool subtract) const
    {
        return subtract ? m_subtractStrokes : m_addStrokes;
    }

private:
    using StrokeList = std::vector<std::unique_ptr<Trimap>>;

    // Forgets the stroke being painted and its pending dabs.
    void ClearStroke();

    void Histogram(const Trimap& t, int label, const CRect* within, std::vector<int>& bins, int& count) const;
    CRect Merge(CPoint overlap, Trimap& result);
    StrokeList& OppositeList() { return m_strokeLabel == TrimapForeground ? m_subtractStrokes : m_addStrokes; }
    std::vector<CRect>& OppositeRects() { return m_strokeLabel == TrimapForeground ? m_subtractRects : m_addRects; }
    int Opposite() const { return m_strokeLabel == TrimapForeground ? TrimapBackground : TrimapForeground; }

    GraphCut m_cut;
    Kernel::CPtr<Kernel::CBaseBitmap> m_image;
    Trimap m_seed;
    std::vector<int> m_selected, m_unselected;
    int m_selectedCount = 0, m_unselectedCount = 0;
    float m_smoothness = 0.1f;
    float m_tolerance = 0.5f;
    int m_tipDiameter = 1;

    int m_strokeLabel = 0;
    std::unique_ptr<Trimap> m_stroke;
    CRect m_strokeRect;
    std::unique_ptr<Trimap> m_pending;
    CRect m_pendingRect;
    StrokeList m_addStrokes, m_subtractStrokes;
    std::vector<CRect> m_addRects, m_subtractRects;
    std::vector<StrokeListChange> m_changes;
    int m_generation = 1;
};
