#pragma once
// The freehand lasso (command 12620) and the polygonal lasso (12621). The freehand lasso
// collects the dragged points, clamped to the canvas; the polygonal lasso takes a vertex at
// each release (snapped, not clamped) while it keeps tracking between clicks, and finishes on
// a double-click or on a release within 3 view pixels of its first vertex once it has more
// than two vertices. Both select the polygon with the combine mode in effect at the finish.
#include "src/tools/select/LassoMt.h"

#include <vector>

class CFreehandLassoMt : public CStoredLassoMt {
public:
    explicit CFreehandLassoMt(int commandId);
    CFreehandLassoMt();

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void FillContextToolbar() override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;

private:
    std::vector<CPoint> m_points;
};

class CPolygonalLassoMt : public CStoredLassoMt {
public:
    // How near (view pixels, in x and y) a release closes the polygon.
    static constexpr int kCloseDistance = 3;

    explicit CPolygonalLassoMt(int commandId);
    CPolygonalLassoMt();

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void FillContextToolbar() override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

    int GetVertexCount() const { return int(m_points.size()); }

protected:
    void OnBeginTrack() override;
    void OnEndTrack() override;

private:
    CPoint SnappedDocPoint(CPoint viewPoint) const;
    // With fewer than three vertices nothing happens and tracking goes on.
    void Finish();

    std::vector<CPoint> m_points;
    CPoint m_rubberEnd;
};
