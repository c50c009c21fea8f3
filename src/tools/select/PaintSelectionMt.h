#pragma once
// The Smart Selection Brush: the user paints over the picture and the selection grows along the
// colour edges about the stroke. The fully covered pixels of each step of the brush on the
// tool's hidden layer become dabs of a paint-selection session, whose passes (graph cut over the
// merged picture) are merged into the selection at once. Shift adds and Alt subtracts whatever
// mode is chosen, read once at the press for the whole stroke. A stroke is one "Add Smart
// Selection" or "Subtract Smart Selection" step; Esc puts the selection back.
#include "src/smartselect/PaintSelectionSession.h"
#include "src/tools/select/SelectionBrushBaseMt.h"

#include <cstdint>

class CRegion;

class CPaintSelectionMt : public CSelectionBrushBaseMt {
public:
    static constexpr float kDefaultFraction = 0.5f;

    explicit CPaintSelectionMt(int commandId);
    ~CPaintSelectionMt() override;

    float GetGrowTolerance() const { return m_session.GetGrowTolerance(); }
    void SetGrowTolerance(float tolerance) { m_session.SetGrowTolerance(tolerance); }
    // The extent of the border band that border refinement works in, 0 to 1.
    float GetBorderExtent() const { return m_borderExtent; }

    std::string GetUndoName() const override;
    void PrepareBrush(VirUVBrush& brush) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void FillContextToolbar() override;

protected:
    // "Grow Tolerance" and "Matting" (the border extent), 0 to 1, 0.5 when missing.
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
    bool CannotPaint(const CTavrinDoc& document) const override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    // Binds the session to the document's merged picture (again when the picture differs from
    // the bound one) and makes the seed mirror the selection.
    bool BindToDocument(CTavrinDoc& document);
    void SeedFromSelection(const CRegion& selection);
    // Hands the fully covered pixels of the layer inside the rectangle to the session as a dab,
    // runs its passes and writes what they changed into the selection.
    void TakeDabs(CTavrinDoc& document, const CRect& changed);
    void WriteSeedToSelection(CTavrinDoc& document, const CRect& rect);

    int m_strokeMode = kAdd;
    float m_borderExtent = kDefaultFraction;
    WinPaintContext* m_context = nullptr;
    PaintSelectionSession m_session;
    std::uint64_t m_fingerprint = 0; // of the picture the session is bound to
};
