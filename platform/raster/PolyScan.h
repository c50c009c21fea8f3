#pragma once
// CPolyScan_Polygon: scan-converts a quadrilateral span by span. Each vertex carries nine
// values (channels 0-4, device x, device y, patch u, patch v); the interpolation mask says
// which are interpolated along the edges and across the spans. Pixel (i, j) is covered when
// its centre (i + 0.5, j + 0.5) lies inside; spans pair the edge crossings of a scan line's
// centre from left to right, so a folded quadrilateral fills by the even-odd rule.
// CScanQuad fills its spans on a bitmap.
#include "platform/kernel/BaseBitmap.h"

#include <array>

struct PolyScanVertex {
    enum Element { X = 5, Y = 6, U = 7, V = 8, kCount = 9 };
    std::array<double, kCount> e{};
};

// A corner of a strip of quadrilaterals: device x and y, then the U and V elements.
using PolyScanCorner = std::array<double, 4>;

class CPolyScan_Polygon {
public:
    // clip: the pixels the scanner may fill.
    CPolyScan_Polygon(int interpolationMask, const CRect& clip) : m_mask(interpolationMask), m_clip(clip) {}
    virtual ~CPolyScan_Polygon() = default;

    std::array<PolyScanVertex, 4>& Vertices() { return m_vertices; }
    const CRect& GetClip() const { return m_clip; }
    // Whether the quadrilateral's bounds meet the clip rectangle.
    bool IsVisible() const;
    // Calls FillSpan for every span of every scan line inside the clip rectangle. A filler may
    // scan its quadrilaterals its own way by the same rules.
    virtual void PolyScan();
    // Scans the quadrilaterals between two rows of count corners, (top[k], top[k + 1],
    // bottom[k + 1], bottom[k]) for k = 0 .. count - 2, as PolyScan would one after another with
    // their X, Y, U and V elements (the others stay as they are). A quadrilateral with a corner
    // kFarCorner or more away, or no number, is left out.
    virtual void ScanStrip(const PolyScanCorner* top, const PolyScanCorner* bottom, size_t count);
    static constexpr double kFarCorner = 1e9;
    // The masked elements at the centre of pixel first and their increments per pixel, between
    // two edge vertices of one scan line.
    void IncrementaliseX(const PolyScanVertex& left, const PolyScanVertex& right, int first, PolyScanVertex& start,
                         PolyScanVertex& step) const;
    // Pixels the spans filled so far.
    long long PixelsFilled() const { return m_filled; }
    // After the last quadrilateral: writes what the spans kept back, for fillers that work on
    // all their pixels at once.
    virtual void Flush() {}

protected:
    // Fills scan line y between the edge vertices left and right (left.x <= right.x).
    virtual void FillSpan(int /*y*/, const PolyScanVertex& /*left*/, const PolyScanVertex& /*right*/) {}
    // The first and last pixel of a span within the clip range; last < first for none.
    void SpanPixels(const PolyScanVertex& left, const PolyScanVertex& right, int& first, int& last) const;

    int m_mask;
    CRect m_clip;
    std::array<PolyScanVertex, 4> m_vertices{};
    long long m_filled = 0;

private:
    // The edge crossings of a scan line; the elements the mask leaves out stay 0 throughout.
    std::array<PolyScanVertex, 4> m_crossings{};
};

// Writes channels 0, 1 and 2 (0..1) as red, green and blue of an opaque 8-bit pixel.
class CScanQuad : public CPolyScan_Polygon {
public:
    // The bitmap's clip rectangle narrowed to clip.
    CScanQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, int interpolationMask = 103);

protected:
    void FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right) override;

    Kernel::CBaseBitmap& m_bitmap;
};
