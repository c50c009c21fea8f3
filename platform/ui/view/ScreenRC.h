#pragma once
// OndixGDI::CScreenRC: a render context over a 32-bit bitmap of the screen's size (blue, green,
// red, alpha bytes, kept opaque). It paints through the QPainter of a memory CDC under a stack
// of world transforms (the last pushed applies first), a device clip rectangle, stacks of pens
// and brushes and an optional colour transform for the bitmaps it draws. Block copies and the
// copy to a window work on the pixels directly. The pixels are also a kernel bitmap, so pixel
// loops can run over them.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/ui/view/DC.h"

#include <QImage>

#include <string>
#include <vector>

class CFilterParams;

namespace OndixGDI {

class CGDIColourTransform;

// A pen: colour, width in world units, and whether its finishing end carries an arrow head
// (the render library's line end 13).
struct CGDIPen {
    COLORREF colour = 0;
    double width = 1.0;
    bool arrowEnd = false;
};

class CScreenRC {
public:
    CScreenRC();
    ~CScreenRC();
    CScreenRC(const CScreenRC&) = delete;
    CScreenRC& operator=(const CScreenRC&) = delete;

    // Sizes the bitmap to the rectangle's size (at least 1 x 1); the pixels are undefined until
    // cleared. False when it cannot be made.
    bool SetRect(const CRect& rect);
    void Destroy();
    bool HasBitmap() const { return !m_bitmap.GetImage().isNull(); }
    int Width() const { return m_bitmap.GetImage().width(); }
    int Height() const { return m_bitmap.GetImage().height(); }
    const QImage& GetImage() const { return m_bitmap.GetImage(); }
    // The pixels as a kernel bitmap (colour order BGR, 32 bits).
    Kernel::CBaseBitmap& GetBaseBitmap();
    // Fills the whole bitmap, opaque.
    void Clear(COLORREF colour);

    void PushWorldTransform(const O2DLtBase& transform);
    void PopWorldTransform();
    // Every pushed transform combined: the last pushed first.
    O2DLtGeneral GetCurrentTransform() const;
    // Clips all drawing to the rectangle of bitmap pixels.
    void SetDeviceClipRect(const CRect& rect) { m_clip = rect; }
    const CRect& GetDeviceClipRect() const { return m_clip; }
    // Applied to the bitmaps drawn from now on; null switches it off (not owned).
    void SetColourTransform(CGDIColourTransform* transform) { m_colourTransform = transform; }
    // Bitmaps drawn until the matching pop are drawn through the parameters' filter (not
    // owned; null draws them as they are), applied to the pixels as they land here, before the
    // colour transform. Only for parameters that can be applied at draw time (DrawTime.h).
    void PushImageAdjustments(const CFilterParams* params) { m_adjustments.push_back(params); }
    void PopImageAdjustments() { m_adjustments.pop_back(); }

    void PushPen(const CGDIPen& pen) { m_pens.push_back(pen); }
    void PopPen() { m_pens.pop_back(); }
    // A solid brush of the colour at the opacity (0 to 255); PushBrushNone draws no fill.
    void PushBrush(COLORREF colour, int opacity) { m_brushes.push_back({colour, opacity}); }
    void PushBrushNone() { m_brushes.push_back({0, 0}); }
    void PopBrush() { m_brushes.pop_back(); }

    // Draws the image scaled into the target rectangle (world units).
    void DrawBitmap(const QImage& image, const O2DDblRect& target);
    // Shapes in world units with the current pen and brush.
    void LineTo(O2DDblPoint from, O2DDblPoint to);
    void Rectangle(const O2DDblRect& rect);
    // The ellipse in the rectangle from the start to the end angle (hundredths of a degree,
    // anticlockwise from three o'clock); a full turn draws the whole ellipse.
    void Ellipse(const O2DDblRect& rect, int startAngle, int endAngle);
    // Text at the top-left point (device pixels) in the colour; its size in pixels.
    void DrawText(CPoint topLeft, const std::string& text, COLORREF colour);
    CSize MeasureText(const std::string& text) const;

    // Copies a block of another context's pixels (both clipped).
    void BitBlt(int x, int y, int width, int height, const CScreenRC& source, int sourceX, int sourceY);
    // Copies a block to a window's device context at (x, y).
    void PaintToDevice(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) const;

private:
    struct Brush {
        COLORREF colour;
        int opacity;
    };
    class Pixels;
    QPainter& Painter();
    void ApplyState(QPainter& painter) const;
    // Draws the image scaled into a layer of the part of this bitmap it covers, filters and
    // transforms the layer's colours there, and lays it over the pixels.
    void DrawThroughLayer(const QImage& image, const O2DDblRect& target, const CFilterParams* adjustments);

    ::CBitmap m_bitmap;
    CDC m_dc;
    std::unique_ptr<Pixels> m_pixels;
    std::vector<O2DLtGeneral> m_transforms;
    std::vector<CGDIPen> m_pens;
    std::vector<Brush> m_brushes;
    CRect m_clip;
    CGDIColourTransform* m_colourTransform = nullptr;
    std::vector<const CFilterParams*> m_adjustments;
};

} // namespace OndixGDI
