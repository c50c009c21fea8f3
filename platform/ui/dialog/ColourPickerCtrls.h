#pragma once
// The UI drawing library's colour pickers: ColourTriangleCtrl, a hue ring around a triangle
// whose corners are the pure hue, white and black, and ColourBoxCtrl, a square of hue (across)
// and lightness (upward) at the colour's saturation. Both take and give an HSL colour and tell
// their parent of each pick with WM_NOTIFY, code kColourPicked.
#include "platform/gdi/HSLColour.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QWidget>

namespace OndixUiGdi {

class ColourPickerCtrl : public QWidget, public CWnd {
public:
    static constexpr UINT kColourPicked = 0xF82C;

    explicit ColourPickerCtrl(QWidget* parent = nullptr);

    // Takes over a colour to show; no notification.
    virtual void SetHSLColour(const OndixGDI::CHSLColour& colour);
    const OndixGDI::CHSLColour& GetHSLColour() const { return m_colour; }

protected:
    // The colour under a point; false for a point that picks nothing (a press there starts no drag).
    virtual bool ColourAt(QPoint point, bool dragging, OndixGDI::CHSLColour& colour) const = 0;
    virtual QImage Render() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    OndixGDI::CHSLColour m_colour;
    mutable QImage m_picture; // rebuilt when the size or the colour changes

private:
    void Pick(QPoint point);
    bool m_dragging = false;
};

class ColourTriangleCtrl : public ColourPickerCtrl {
public:
    // smooth: the ring is drawn with smooth edges.
    explicit ColourTriangleCtrl(bool smooth, QWidget* parent = nullptr) : ColourPickerCtrl(parent), m_smooth(smooth) {}

protected:
    bool ColourAt(QPoint point, bool dragging, OndixGDI::CHSLColour& colour) const override;
    QImage Render() const override;

private:
    enum class Part { None, Ring, Triangle };
    Part PartAt(QPoint point) const;
    // The triangle corners: pure hue, white, black.
    void Corners(QPointF corners[3]) const;
    bool m_smooth;
    mutable Part m_dragPart = Part::None;
};

class ColourBoxCtrl : public ColourPickerCtrl {
public:
    explicit ColourBoxCtrl(int style, QWidget* parent = nullptr) : ColourPickerCtrl(parent) { (void)style; }

protected:
    bool ColourAt(QPoint point, bool dragging, OndixGDI::CHSLColour& colour) const override;
    QImage Render() const override;
};

} // namespace OndixUiGdi
