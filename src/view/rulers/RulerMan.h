#pragma once
// CRulerMan: the corner box in a view's top-left corner, which owns and places the view's
// horizontal and vertical rulers and passes on what they show: unit, resolution, origin,
// the view's transforms and the mouse position. Its own presses go to the owner (dragging
// or resetting the origin).
#include "platform/geom2d/O2DTransform.h"
#include "platform/ui/Wnd.h"
#include "src/view/rulers/Ruler.h"

#include <QWidget>

class CRulerOwner;
class CRulerTileModel;

class CRulerMan : public QWidget, public CWnd {
public:
    // The document view's corner box; its rulers are the next two numbers.
    static constexpr int kDocumentViewId = 100;

    // Creates the box and both rulers as children of the view, laid out.
    explicit CRulerMan(QWidget* view);

    CRuler& GetHorizontalRuler() { return *m_horizontal; }
    CRuler& GetVerticalRuler() { return *m_vertical; }
    void SetOwner(CRulerOwner* owner);
    void ShowRulers(bool shown);
    bool AreRulersShown() const { return m_shown; }
    void SetTileModel(const CRulerTileModel* model);
    void SetUnits(int horizontalUnit, int verticalUnit);
    void SetResolution(int pixelsPerInch);
    void SetOrigin(CPoint origin);
    CPoint GetOrigin() const;
    void SetTransforms(const O2DLtBase& docToView, const O2DLtBase& viewToDoc);
    void MoveCursorMarks(CPoint screenPoint);
    // Moves the corner towards a point of the view (kept inside it) and lays out again.
    void MoveCorner(CPoint point);
    // The corner plus (20, 20).
    CPoint GetCornerPosition() const;
    CPoint GetCorner() const { return m_corner; }
    // Places the box and the rulers along the view's client area.
    void Layout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CSize ViewClientSize() const;

    CRuler* m_horizontal;
    CRuler* m_vertical;
    CPoint m_corner;
    bool m_shown = true;
    CRulerOwner* m_owner = nullptr;
};
