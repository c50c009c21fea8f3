#pragma once
// The hotspot tools that draw new hotspots: CImageMapRectMt drags out a rectangle (Ctrl makes
// it a square), CImageMapCircleMt a circle's square box that stays on the image, and
// CImageMapPolygonMt adds one vertex per drag (Shift turns a segment in 15 degree steps) until
// a double-click, a right-click or another tool commits the polygon. Each new hotspot is one
// undo step. The rectangle and circle tools make presets that hold nothing but their tool.
#include "src/tools/imagemaps/BaseImageMapMt.h"

#include "src/util/KArray.h"

#include <memory>

class CImageMapRectMt : public CBaseImageMapMt {
public:
    explicit CImageMapRectMt(int commandId, int shape = 0) : CBaseImageMapMt(commandId), m_shape(shape) {}

    // The box being drawn (document pixels, normalised).
    const CRect& GetDrawnRect() const { return m_rect; }
    void DrawFeedback(CDC* dc) override;
    bool CanMakePreset() const override { return true; }
    std::unique_ptr<CToolPreset> CreatePreset() const override;

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;
    // The box from the start to the current point (document pixels).
    virtual CRect BoxTo(CPoint current, UINT flags) const;

    CPoint m_start;
    CRect m_rect;

private:
    int m_shape;
};

class CImageMapCircleMt : public CImageMapRectMt {
public:
    explicit CImageMapCircleMt(int commandId) : CImageMapRectMt(commandId, 1) {}

    // The square from the start with the smaller of the two offsets as its side, never past
    // the image's left or top edge.
    static CRect CircleBox(CPoint start, CPoint current);

protected:
    CRect BoxTo(CPoint current, UINT) const override { return CircleBox(m_start, current); }
};

class CImageMapPolygonMt : public CBaseImageMapMt {
public:
    static constexpr int kAngleStep = 1500;

    explicit CImageMapPolygonMt(int commandId);
    ~CImageMapPolygonMt() override;

    // The points of the polygon in progress (closed: the last repeats the first); null for none.
    const CArrayPoint* GetPolygon() const { return m_points.get(); }
    // Adds the polygon in progress to the document as one undo step.
    void Commit();

    void OnDeactivate() override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void DrawFeedback(CDC* dc) override;

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void OnEndTrack() override;
    void OnDoubleClickAction(CPoint point) override;

private:
    CPoint m_start;
    std::unique_ptr<CArrayPoint> m_points;
};
