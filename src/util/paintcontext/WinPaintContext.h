#pragma once
// WinPaintContext: the drawing engine's canvas. One target bitmap plus the state every
// drawing operation reads: a stack of transforms from the caller's coordinates to target
// pixels, clip rectangles, the rectangles changed since the last paint, and the current fill,
// brush, colour, opacity, blend mode, pixel mode, antialias flag, fill rule, coverage
// precision, channel mask, lock-transparency flag and selection. Fill, brush and selection are
// borrowed; the target is held by reference count.
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"
#include "src/util/paintcontext/PaintContextParts.h"

#include <list>
#include <vector>

class WinPaintContext {
public:
    WinPaintContext();
    virtual ~WinPaintContext() = default;
    WinPaintContext(const WinPaintContext&) = delete;
    WinPaintContext& operator=(const WinPaintContext&) = delete;

    // --- Target ---
    // Takes the bitmap, resets the coverage precision, the transforms (identity) and the clip
    // (whole target) and invalidates everything; false for none.
    bool SetTarget(Kernel::CBaseBitmap* bitmap);
    // A new CDIBSection of the size and depth (blue first) as the target; transforms and clip
    // stay. False, the old target kept, when it cannot be made.
    bool CreateTarget(int width, int height, int bitsPerPixel);
    Kernel::CBaseBitmap* GetTarget() const { return m_target.get(); }
    int GetWidth() const { return m_target->Width(); }
    int GetHeight() const { return m_target->Height(); }

    // --- Transforms: the newest pushed applies first, the one given to SetTransform last ---
    O2DLtGeneral SetTransform(const O2DLtGeneral& transform);
    void PushTransform(const O2DLtGeneral& transform);
    O2DLtGeneral PopTransform();
    O2DLtGeneral GetTransform() const { return m_current; }
    // The transform at the bottom of the stack (the one SetTransform installed).
    O2DLtGeneral GetBaseTransform() const { return m_stack.empty() ? O2DLtGeneral() : m_stack.back(); }

    // --- Clip and invalid lists (target pixels) ---
    void SetClipRect(const CRect* rect);
    bool IntersectsClip(const CRect& rect) const;
    CRect GetClipBounds() const;
    const std::vector<CRect>& GetClipList() const { return m_clipList; }
    void InvalidateRect(const CRect* rect);
    void InvalidateAll();
    void ValidateRect(const CRect& rect);
    bool GetInvalidBounds(CRect& out) const;
    const std::vector<CRect>& GetInvalidList() const { return m_invalidList; }
    // Clears the invalid rectangles to the background colour and makes them the clip list.
    void EraseInvalid();

    // --- Setters answering the previous value ---
    IPaintFill* SetFill(IPaintFill* fill);
    int SetBlendMode(int mode);
    int SetPixelMode(int mode);
    bool SetAntialias(bool antialias);
    void SetCoveragePrecision(int precision) { m_coveragePrecision = precision; }

    // --- Strokes, forwarded to the brush ---
    void BeginStroke(CPoint point);
    CPoint StrokeTo(CPoint point);
    void Dab(CPoint point);

    // --- Pixels and lines (32-bit targets only) ---
    void MoveTo(CPoint point) { m_penPosition = point; }
    // Draws from the pen to the point, the end pixel excluded, and moves the pen there.
    void LineTo(CPoint point);
    void FrameRect(const CRect& rect, DWORD colour);
    // Writes the colour's bytes (blue first) into the pixel the point maps to, without
    // blending; answers the pixel, or none outside the target's clip or on another format.
    BYTE* SetPixel(LONG x, LONG y, COLORREF colour);
    // Writes one 4-byte pixel by the pixel mode at the context's opacity.
    void PlotPixel(BYTE* pixel, DWORD colour) const;
    void BlendBitmap(int x, int y, int width, int height, Kernel::CBaseBitmap* source, int sourceX, int sourceY);
    void Scroll(int dx, int dy);
    void ClearRect(DWORD colour, const CRect& rect);
    void FillCheckerboard(CPoint origin, DWORD colour1, DWORD colour2, int size);
    void FillCheckerboardRect(CPoint origin, DWORD colour1, DWORD colour2, int size, const CRect& rect);

    // --- Fills of the current fill ---
    void FillRect(const CRect& rect);
    void FillPolygon(const O2DArrayPoint& points, const std::vector<int>& contourLengths);
    void FillPolygonPoints(const O2DArrayPoint& points);
    void FillOutline(const O2DOutline& outline);
    void FrameRectThick(const CRect& rect, int width);
    // A fresh bitmap of the size (transparent, the colour order and depth given; grey without
    // alpha raised to grey with alpha) holding the current fill through the transform; none
    // when it cannot be made or there is no fill.
    Kernel::CPtr<Kernel::CBaseBitmap> RenderFillBitmap(CSize size, int colourOrder, int bitsPerPixel,
                                                       const O2DLtBase& transform) const;

    // --- State set by assignment ---
    DWORD m_colour = 0xFFFFFFFF;
    DWORD m_backgroundColour = 0xFFFFFF;
    int m_opacity = 255;
    bool m_lockTransparency = false;
    const IPaintSelection* m_selection = nullptr;
    IPaintBrush* m_brush = nullptr;
    int m_fillRule = 0;
    int m_channelMask = 7;

    IPaintFill* GetFill() const { return m_fill; }
    int GetBlendMode() const { return m_blendMode; }
    int GetPixelMode() const { return m_pixelMode; }
    bool GetAntialias() const { return m_antialias; }
    int GetCoveragePrecision() const { return m_coveragePrecision; }
    CPoint GetPenPosition() const { return m_penPosition; }

private:
    void RebuildTransform();
    bool HasPixelTarget() const;
    // Renders the fill over the area (target pixels) and blends it in through the coverage,
    // read from coverageAt on; false when the fill bitmap cannot be made.
    bool BlendFillInto(const CRect& area, const O2DLtBase& toArea, const Kernel::CBaseBitmap* coverage,
                       CPoint coverageAt = CPoint());
    // Whether the points, through the current transform, are the corners of a rectangle on
    // whole pixels, which covers every pixel of it fully.
    bool IsPixelRectangle(const O2DArrayPoint& points, const std::vector<int>& contourLengths) const;

    std::vector<CRect> m_clipList;
    std::vector<CRect> m_invalidList;
    std::list<O2DLtGeneral> m_stack; // newest first
    O2DLtGeneral m_current;
    int m_coveragePrecision = 8;
    int m_width = 0;
    int m_height = 0;
    Kernel::CPtr<Kernel::CBaseBitmap> m_target;
    IPaintFill* m_fill = nullptr;
    int m_blendMode = 0;
    CPoint m_penPosition;
    int m_pixelMode = 0;
    bool m_antialias = true;
};
