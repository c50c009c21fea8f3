/*
 * Builds point arrays into polygons and polygons into outlines, and finds their bounding boxes.
 */
#include "platform/geom2d/O2DOutline.h"

#include <algorithm>

CRect O2DArrayPoint::GetBBox() const
{
    if (empty()) return {};
    CRect r(front().x, front().y, front().x, front().y);
    for (const CPoint& p : *this) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

void O2DArrayPoint::AddClose()
{
    // A single point equals its own front and back, so nothing is appended to it.
    if (!empty() && front() != back()) push_back(front());
}

O2DPolyPolygon::O2DPolyPolygon(const O2DArrayPoint& polygon)
{
    AddPolygon(polygon);
}

void O2DPolyPolygon::AddPolygon(const O2DArrayPoint& polygon)
{
    // Skipping empty input keeps zero counts out of m_counts, whose entries split m_points into
    // polygons.
    if (polygon.empty()) return;
    m_points.insert(m_points.end(), polygon.begin(), polygon.end());
    m_counts.push_back(int(polygon.size()));
}

void O2DPolyPolygon::DeleteAll()
{
    m_points.clear();
    m_counts.clear();
}

void O2DOutline::Add(const O2DOutline& other)
{
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
}

CRect O2DOutline::GetBBox() const
{
    bool any = false;
    CRect r;
    for (const O2DPolyPolygon& e : m_elements) {
        // The box of an empty element is all zero and would stretch the union to the origin.
        if (e.IsEmpty()) continue;
        const CRect b = e.GetBBox();
        r = any ? CRect(std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right),
                        std::max(r.bottom, b.bottom))
                : b;
        any = true;
    }
    return r;
}
