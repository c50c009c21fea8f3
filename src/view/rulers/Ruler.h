#pragma once
// CRuler: one ruler along the top (horizontal) or down the left side (vertical) of a view:
// a scale in a measurement unit counted from a movable origin, ticks whose density follows
// the zoom, and a thin inverted mark at the mouse position. It paints into a kept back buffer
// and passes its mouse presses to its owner.
#include "platform/geom2d/O2DTransform.h"
#include "platform/ui/Wnd.h"
#include "src/view/rulers/RulerTicks.h"

#include <QImage>
#include <QWidget>

class CRulerOwner;
class CRulerTileModel;

class CRuler : public QWidget, public CWnd {
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr int kInchesInTenths = 14;

    CRuler(QWidget* parent, int orientation);

    int GetOrientation() const { return m_orientation; }
    bool IsVertical() const { return m_orientation == kVertical; }
    void SetOwner(CRulerOwner* owner) { m_owner = owner; }
    void SetTileModel(const CRulerTileModel* model);
    // Each repaints only when its value changed.
    void SetUnit(int unit);
    int GetUnit() const { return m_unit; }
    void SetResolution(int pixelsPerInch);
    void SetOrigin(int origin);
    int GetOrigin() const { return m_origin; }
    // Keeps only the row of the view's transforms along this ruler's axis.
    void SetTransforms(const O2DLtBase& docToView, const O2DLtBase& viewToDoc);
    // Moves the mark to a screen point, repainting the two strips it leaves and enters.
    void MoveCursorMark(CPoint screenPoint);
    CPoint GetCursorMark() const { return m_cursorMark; }

    // The scale drawn over the whole ruler at present, and the spacing it uses.
    RulerTicks::Marks ComputeMarks() const;
    RulerTicks::Spacing GetTickSpacing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double UnitsPerDocUnit() const;
    void RedrawBackBuffer();
    void Changed();

    int m_orientation;
    CRulerOwner* m_owner = nullptr;
    CPoint m_cursorMark;
    O2DLtGeneral m_docToRuler;
    O2DLtGeneral m_rulerToDoc;
    const CRulerTileModel* m_tileModel = nullptr;
    int m_origin = 0;
    int m_unit = kInchesInTenths;
    int m_resolution = -1;
    QImage m_backBuffer;
    bool m_backBufferStale = true;
};
