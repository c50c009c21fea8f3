#pragma once
// MagneticPath: the magnetic lasso's fixed path with its anchors, and the sampling that fixes
// the parts of the live wire that stay put while the pointer moves on. Every N-th point of
// the live wire is a sample; a sample that lies at the same place (both coordinates within 2)
// T times in a row is stable, and the wire up to the last stable sample moves to the fixed
// path, with an anchor after every N points. N = 0 samples and fixes nothing.
#include "platform/win/Geometry.h"

#include <functional>
#include <list>
#include <vector>

class CDC;

class MagneticPath {
public:
    MagneticPath(CPoint start, int frequency, int threshold);

    // Fixes the stable part of the live wire (taken from its front); answers the number of
    // points moved, 0 when the wire has at most N + 1 points or nothing is stable yet.
    int Update(std::list<CPoint>& liveWire);
    // Moves the whole live wire to the fixed path, with an anchor every N points and at the
    // last point, and clears the samples.
    void CommitAll(std::list<CPoint>& liveWire);
    // Cuts the fixed path back to the anchor before the last one; the start anchor stays.
    void RemoveLastAnchor();

    // Appends every fixed point in order.
    void GetPoints(std::vector<CPoint>& points) const;
    int GetAnchorCount() const { return int(m_anchors.size()); }
    CPoint GetLastPoint() const { return m_points.back(); }
    int GetPointCount() const { return int(m_points.size()); }

    // Draws the fixed path (k = 0) or its last k points as a polyline in view points, with a
    // circle of radius 3 about each anchor of the drawn part, in the current pen and mode.
    void Draw(const std::function<CPoint(CPoint)>& docToView, CDC* dc, int k) const;

private:
    void AddAnchorAtEnd();

    int m_frequency;
    int m_threshold;
    std::vector<CPoint> m_points;
    std::vector<int> m_anchors; // indices into m_points
    std::vector<CPoint> m_samples;
    std::vector<int> m_counts;
    bool m_sampled = false;
};
