#pragma once
// CObjectRemovalMt: the patch tool. A freehand lasso becomes (or changes) the selection; a
// drag from inside the selection chooses another place, and the release heals the selected
// area from that place's content as one "Patch" step. Shift adds, Alt subtracts and both
// intersect, over the bar's combine mode; a combine key held inside the selection draws a
// lasso instead of dragging a patch.
#include "src/tools/view/ToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

#include <vector>

class CTavrinDoc;

class CObjectRemovalMt : public CBaseMt, public CToolSettings {
public:
    static constexpr int kModeLasso = 2;
    static constexpr int kModeOverSelection = 3;
    static constexpr int kModePatch = 10;

    explicit CObjectRemovalMt(int commandId);

    int GetStoredCombineMode() const { return m_combineMode; }
    void SetCombineMode(int mode) { m_combineMode = mode; }
    // The bar's mode unless Shift (add), Alt (subtract) or both (intersect) are held.
    int GetCombineMode() const;
    const CRect& GetPatchRect() const { return m_patchRect; }

    void SaveConfiguration(std::string_view) override {}
    void LoadConfiguration(std::string_view) override {}
    bool GetCursor(Qt::CursorShape& cursor) override;
    void DrawFeedback(CDC* dc) override;
    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;
    bool WantsFullCanvasLayer() const override { return true; }

private:
    static bool CanPatch(const CTavrinDoc& document);
    bool InSelection(CPoint docPoint) const;
    CPoint DocPoint(CPoint viewPoint) const;
    void ApplyPatch();

    int m_combineMode = 0;
    std::vector<CPoint> m_lasso;
    CPoint m_pressPoint;
    CRect m_patchRect;
};
