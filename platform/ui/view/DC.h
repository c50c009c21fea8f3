#pragma once
// CDC: the framework's device context over a QPainter. A window DC paints into the widget
// being painted and knows the area being painted (its clip box); a memory DC paints into the
// bitmap selected into it. Lines and pattern fills follow the DC's mix mode, so that the
// exclusive-or modes work as they do on the raster engine (drawing twice restores the
// pixels); block transfers take a raster operation. Colours are 0x00BBGGRR.
#include "platform/win/Geometry.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Mix modes of lines (SetROP2).
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;

// Raster operations of PatBlt and BitBlt.
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD PATEQUIVALENT = 0x00A50065; // the pattern's complement exclusive-or the target
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCPAINT = 0x00EE0086;

// Answers of GetClipBox.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// A solid brush.
class CBrush {
public:
    explicit CBrush(COLORREF colour = 0) : m_colour(colour) {}
    COLORREF GetColour() const { return m_colour; }

private:
    COLORREF m_colour;
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;

// A solid or dotted pen one or more pixels wide.
class CPen {
public:
    explicit CPen(COLORREF colour = 0, int width = 1, int style = PS_SOLID) : m_colour(colour), m_width(width), m_style(style) {}
    COLORREF GetColour() const { return m_colour; }
    int GetWidth() const { return m_width; }
    int GetStyle() const { return m_style; }

private:
    COLORREF m_colour;
    int m_width;
    int m_style;
};

// A 32-bit bitmap that can be selected into a memory DC.
class CBitmap {
public:
    // A bitmap of the size, all pixels black; false for an empty or too large size.
    bool CreateBitmap(int width, int height);
    QImage& GetImage() { return m_image; }
    const QImage& GetImage() const { return m_image; }

private:
    QImage m_image;
};

class CDC {
public:
    // A memory DC; CreateCompatibleDC readies it and a bitmap gives it pixels.
    CDC();
    // A DC that paints through the painter; the clip box is the area being painted.
    CDC(QPainter* painter, const CRect& clipBox);
    // The same for an area of several pieces (a window's paint region); the clip box holds them.
    CDC(QPainter* painter, const std::vector<CRect>& pieces);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    bool CreateCompatibleDC(CDC* dc);
    bool DeleteDC();
    // Each answers the object selected before.
    CBitmap* SelectObject(CBitmap* bitmap);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);

    // The smallest rectangle around the paintable area; NULLREGION when it is empty.
    int GetClipBox(CRect* rect) const;
    // The pieces of a window DC's paintable area (the clip box alone unless it was given pieces).
    const std::vector<CRect>& GetClipPieces() const { return m_clipPieces; }
    int GetROP2() const { return m_rop2; }
    // Answers the previous mode.
    int SetROP2(int mode);

    // Moves the current position; answers the previous one.
    CPoint MoveTo(int x, int y);
    // A line with the current pen from the current position, which then moves to the point.
    bool LineTo(int x, int y);
    // The outline of the ellipse inside the rectangle with the current pen, unfilled.
    bool EllipseOutline(const CRect& rect);
    // Fills with the current brush through the raster operation.
    bool PatBlt(int x, int y, int width, int height, DWORD rop);
    // Copies from another DC's bitmap (or the pixels it paints into) through the raster operation.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);

    // The painter behind the DC, null for a memory DC without a bitmap.
    QPainter* GetPainter() const;

private:
    // The image a memory DC paints into, or null.
    QImage* GetTargetImage() const;
    // Draws with the current pen, unfilled, through the mix mode inside the clip box; false
    // without a painter or for a mix mode without an equivalent.
    bool DrawWithPen(const std::function<void(QPainter&)>& draw);

    QPainter* m_painter = nullptr;                // a window DC's painter (not owned)
    std::unique_ptr<QPainter> m_memoryPainter;    // a memory DC's painter over its bitmap
    CRect m_clipBox;
    std::vector<CRect> m_clipPieces;
    bool m_memory = false;
    CBitmap* m_bitmap = nullptr;
    CBrush m_defaultBrush{0xFFFFFF};
    CPen m_defaultPen;
    CBrush* m_brush = &m_defaultBrush;
    CPen* m_pen = &m_defaultPen;
    int m_rop2 = R2_COPYPEN;
    CPoint m_position;
};
