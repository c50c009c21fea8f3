#pragma once
// CBaseImageMapMt: what the hotspot tools share: points taken to the document and kept on the
// image, hit tests of the document's hotspots and of the selected one's handles (view pixels),
// the views' show-hotspots flag set while a tool is current (the views then draw the
// hotspots; the tools add the selected one's handles), and a bar with no options.
#include "src/view/toolbase/BaseMt.h"

#include <vector>

class CImageMap;
class CImageMapList;
class CTavrinDoc;
class CTavrinView;

class CBaseImageMapMt : public CBaseMt {
public:
    static constexpr int kModeDrawing = 2;
    static constexpr int kModeOverHandle = 6;
    static constexpr int kModeInside = 16;
    static constexpr int kModeMoving = 17;
    static constexpr int kModeResizing = 21;
    // Handles are hit within 8 by 8 view pixels and drawn 6 by 6.
    static constexpr int kHandleHit = 8;
    static constexpr int kHandleDrawn = 6;
    // A single-segment polygon is hit this near its line (view pixels).
    static constexpr int kLineHit = 6;

    explicit CBaseImageMapMt(int commandId) : CBaseMt(commandId) {}

    // Whether the view point hits the hotspot (its box, circle, area or line).
    static bool HitsImageMap(const CTavrinView& view, const CImageMap& map, CPoint viewPoint);
    // The front-most hotspot of the active document under the view point, or null.
    static CImageMap* HitTestHotspot(CPoint viewPoint);
    // The handle points of the hotspot in view pixels: a box's eight clockwise from the
    // top-left (an ellipse uses only 1, 3, 5 and 7), a polygon's vertices without the closing
    // point.
    static std::vector<CPoint> HandlePoints(const CTavrinView& view, const CImageMap& map);
    // The handle of the selected hotspot under the view point; -1 for none.
    static int HitTestHandle(CPoint viewPoint);

    void OnActivate() override;
    void OnDeactivate() override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;

protected:
    // The drawing tools' hover and press: ready, and a press draws (with a document).
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    // The view point in document pixels, kept on the image.
    static CPoint DocPoint(CPoint viewPoint);
    static CImageMapList* ActiveImageMaps();
    // Draws the hotspot's handles (XOR).
    static void DrawImageMapHandles(CDC& dc, const CTavrinView& view, const CImageMap& map);
};
