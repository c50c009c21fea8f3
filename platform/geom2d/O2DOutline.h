#pragma once
// Integer point arrays and the outlines built from them: an O2DPolyPolygon is one or more
// closed polygons stored back to back with a point count per polygon; an O2DOutline is a
// list of such elements (a path with several sub-shapes).
#include "platform/win/Geometry.h"

#include <vector>

class O2DArrayPoint : public std::vector<CPoint> {
public:
    using std::vector<CPoint>::vector;
    // The bounding box of the points: (min x, min y, max x, max y); all zero when empty.
    CRect GetBBox() const;
    // Appends the first point again when the array is not already closed.
    void AddClose();
};

class O2DPolyPolygon {
public:
    O2DPolyPolygon() = default;
    // One closed polygon from an array.
    explicit O2DPolyPolygon(const O2DArrayPoint& polygon);

    void AddPolygon(const O2DArrayPoint& polygon);
    int GetPolygonCount() const { return int(m_counts.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    void DeleteAll();

    // All points, polygon after polygon, and the number of points of each polygon.
    const O2DArrayPoint& GetPoints() const { return m_points; }
    O2DArrayPoint& GetPoints() { return m_points; }
    const std::vector<int>& GetCounts() const { return m_counts; }
    CRect GetBBox() const { return m_points.GetBBox(); }

    bool operator==(const O2DPolyPolygon&) const = default;

private:
    O2DArrayPoint m_points;
    std::vector<int> m_counts;
};

class O2DOutline {
public:
    bool IsEmpty() const { return m_elements.empty(); }
    int GetSize() const { return int(m_elements.size()); }
    const O2DPolyPolygon& GetAt(int index) const { return m_elements.at(size_t(index)); }
    O2DPolyPolygon& GetAt(int index) { return m_elements.at(size_t(index)); }
    void Add(const O2DPolyPolygon& element) { m_elements.push_back(element); }
    // Appends every element of another outline.
    void Add(const O2DOutline& other);
    void DeleteAll() { m_elements.clear(); }
    CRect GetBBox() const;
    bool operator==(const O2DOutline&) const = default;

private:
    std::vector<O2DPolyPolygon> m_elements;
};
