#pragma once
// OndixGDI::CRenderContext: drawing in layout units through a stack of world transforms, a
// view transform to device pixels and a stack of clip rectangles, onto a Qt painter: a bitmap
// for the screen, a printer's pages when printing (draw mode 1). A CRenderer draws through it.
// Printed marks draw in inks (the registration colour, process colours), which a pushed
// separation draw mode prints as one plate's grey. The drawing operations are virtual, so that
// a context drawing elsewhere (a PDF page's content) takes the same calls.
#include "platform/gdi/render/SeparationInks.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"
#include "platform/win/LogFont.h"

#include <QPainterPath>
#include <QTransform>

#include <string>
#include <vector>

class QImage;
class QPainter;

namespace OndixGDI {

class CRenderContext;

class CRenderer {
public:
    virtual ~CRenderer() = default;
    virtual void Render(CRenderContext& rc) = 0;
};

class CRenderContext {
public:
    enum DrawMode { Screen = 0, Printer = 1 };

    CRenderContext(QPainter& painter, int drawMode) : m_painter(&painter), m_drawMode(drawMode) {}
    virtual ~CRenderContext() = default;
    CRenderContext(const CRenderContext&) = delete;
    CRenderContext& operator=(const CRenderContext&) = delete;

    int GetDrawMode() const { return m_drawMode; }
    bool IsPrinting() const { return m_drawMode == Printer; }
    void Update(CRenderer& renderer) { renderer.Render(*this); }

    // Units of the outermost world to device pixels.
    void SetViewTransform(const O2DLtBase& transform) { m_view = transform; }
    const O2DLtGeneral& GetViewTransform() const { return m_view; }
    // A transform applied before the current world transform (inner units to outer ones).
    void PushTransform(const O2DLtBase& transform);
    void PopTransform();
    // The current units to device pixels.
    O2DLtGeneral GetCurrentTransform() const;

    // Drawing is kept inside the rectangle (current units) and every clip pushed before.
    void PushClip(const CRect& rect);
    void PopClip();

    // A rectangle (current units) filled with a colour (0x00BBGGRR), without outline.
    virtual void FillRect(const CRect& rect, COLORREF colour);
    // The outline of a rectangle with a one-pixel pen.
    virtual void FrameRect(const CRect& rect, COLORREF colour);
    // One device pixel at the point.
    virtual void DrawDot(CPoint at, COLORREF colour);
    // A picture stretched onto the rectangle.
    virtual void DrawImage(const QImage& image, const CRect& rect);
    // Text centred on x with its top at y; the font's height counts in current units.
    virtual void TextOut(CPoint at, const std::string& text, const LOGFONTW& font, COLORREF colour);

    // The separation plate printed from now on, until popped; none: the composite.
    void PushDrawMode(const CDrawModeSepCMYK& mode) { m_separations.push_back(mode); }
    void PopDrawMode();
    const CDrawModeSepCMYK* GetSeparation() const { return m_separations.empty() ? nullptr : &m_separations.back(); }
    // Marks in ink with a one-pixel pen: a line, a rectangle filled or outlined, a circle (the
    // ellipse in the rectangle) filled or outlined, and text with its left at x and its top at y.
    virtual void DrawLine(CPoint from, CPoint to, const CInkColour& ink);
    virtual void FillRect(const CRect& rect, const CInkColour& ink);
    virtual void FrameRect(const CRect& rect, const CInkColour& ink);
    virtual void DrawEllipse(const CRect& rect, const CInkColour& ink, bool filled);
    virtual void TextOutLeft(CPoint at, const std::string& text, const LOGFONTW& font, const CInkColour& ink);

protected:
    // A context that draws without a painter; it overrides every drawing operation.
    explicit CRenderContext(int drawMode) : m_painter(nullptr), m_drawMode(drawMode) {}
    // The clip in device pixels; null when nothing is clipped.
    const QPainterPath* GetClipPath() const { return m_clips.empty() ? nullptr : &m_clips.back(); }

private:
    // Readies the painter with the current transform and clip.
    void Prepare() const;
    // Readies the painter with a one-pixel pen of the ink, or none, and a brush of it, or none.
    void PrepareInk(const CInkColour* pen, const CInkColour* brush) const;

    QPainter* m_painter;
    int m_drawMode;
    O2DLtGeneral m_view;
    std::vector<O2DLtGeneral> m_world;
    std::vector<QPainterPath> m_clips; // device pixels, each inside the one before
    std::vector<CDrawModeSepCMYK> m_separations;
};

QTransform ToQTransform(const O2DLtBase& transform);

} // namespace OndixGDI
