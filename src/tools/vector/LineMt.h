#pragma once
// CLineMt: the Line tool. A drag draws a straight line of the chosen weight (Shift: in steps
// of 15 degrees); on release the line's outline, a rectangle Weight pixels wide centred on
// the segment, becomes a closed curve item routed as the shape tool routes its items, or in
// the "Fill Bitmaps" mode the line is painted into the edit target's pixels in the foreground
// colour with the bar's blend mode, opacity and anti-aliasing, as one undo step.
#include "src/tools/vector/ShapeMt.h"

#include <algorithm>
#include <optional>

class CLineMt : public CShapeMt {
public:
    static constexpr int kMinWeight = 1;
    static constexpr int kMaxWeight = 1000;

    explicit CLineMt(int commandId);

    int GetWeight() const { return m_weight; }
    void SetWeight(int weight) { m_weight = std::clamp(weight, kMinWeight, kMaxWeight); }
    // The outline of the line from start to end (document units) of the weight (pixels): four
    // corners; none for a line of no length.
    static std::optional<O2DArrayPoint> GetLineOutline(CPoint start, CPoint end, int weight);
    CPoint GetStart() const { return m_start; }
    CPoint GetEnd() const { return m_end; }

    void DrawFeedback(CDC* dc) override;
    void FillContextToolbar() override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    int m_weight = 10;
    CPoint m_start;
    CPoint m_end;
    int m_angle = 0;
};
