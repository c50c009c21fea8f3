#pragma once
// Grey-scale morphology: every sample becomes the maximum (dilation) or minimum (erosion)
// of its neighbourhood, taken over the pixels of the bitmap the neighbourhood covers. The
// neighbourhood is a square of side 2r + 1, a disc of radius r, or a regular polygon of
// circumradius r. Each channel is filtered on its own.
#include "platform/raster/filters/EffectFilter.h"

#include <vector>

// Horizontal extent (left and right offsets, inclusive) of a neighbourhood on one row.
struct CMinMaxRowExtent {
    int left;
    int right;
};

class CMinMaxFilter : public CEffectFilter {
public:
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    int GetReach() const override { return m_radius; }

protected:
    CMinMaxFilter(int radius, bool maximum) : m_radius(radius), m_maximum(maximum) {}
    // The extent of the neighbourhood of the radius r on each row offset −r … r; left > right
    // marks a row the neighbourhood does not touch.
    virtual std::vector<CMinMaxRowExtent> GetExtents(int radius) const = 0;
    // True when the neighbourhood is a full square, which filters in two one-dimensional passes.
    virtual bool IsSquare() const { return false; }

    int m_radius;
    bool m_maximum;
};

class CSquareMinMaxFilter : public CMinMaxFilter {
protected:
    using CMinMaxFilter::CMinMaxFilter;
    std::vector<CMinMaxRowExtent> GetExtents(int radius) const override;
    bool IsSquare() const override { return true; }
};

class CMaximumFilter : public CSquareMinMaxFilter {
public:
    explicit CMaximumFilter(int radius) : CSquareMinMaxFilter(radius, true) {}
};

class CMinimumFilter : public CSquareMinMaxFilter {
public:
    explicit CMinimumFilter(int radius) : CSquareMinMaxFilter(radius, false) {}
};

class CCircularMinMaxFilter : public CMinMaxFilter {
protected:
    using CMinMaxFilter::CMinMaxFilter;
    std::vector<CMinMaxRowExtent> GetExtents(int radius) const override;
};

class CCircularMaxFilter : public CCircularMinMaxFilter {
public:
    explicit CCircularMaxFilter(int radius) : CCircularMinMaxFilter(radius, true) {}
};

class CCircularMinFilter : public CCircularMinMaxFilter {
public:
    explicit CCircularMinFilter(int radius) : CCircularMinMaxFilter(radius, false) {}
};

// A regular polygon with SetSides corners (at least 3). With the flag byte set one corner
// points straight up; clear, the polygon is turned by half a side so that a side lies on top.
class CPolygonMinMaxFilter : public CMinMaxFilter {
public:
    void SetSides(int sides) { m_sides = sides < 3 ? 3 : sides; }
    int GetSides() const { return m_sides; }
    BYTE m_cornerUp = 0;

protected:
    CPolygonMinMaxFilter(int radius, bool maximum) : CMinMaxFilter(radius, maximum) {}
    std::vector<CMinMaxRowExtent> GetExtents(int radius) const override;

private:
    int m_sides = 6;
};

class CPolygonMaxFilter : public CPolygonMinMaxFilter {
public:
    explicit CPolygonMaxFilter(int radius) : CPolygonMinMaxFilter(radius, true) {}
};

class CPolygonMinFilter : public CPolygonMinMaxFilter {
public:
    explicit CPolygonMinFilter(int radius) : CPolygonMinMaxFilter(radius, false) {}
};
