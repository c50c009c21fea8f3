#pragma once
// CMesh_Curve: one curve of a mesh copied out of the net: a straight segment (2 points), a
// cubic Bezier curve (4 points), or for the general routines any Bezier control polygon of 1
// to 8 points. Unit-square coordinates, double precision throughout.
#include "src/mesh/MeshNet.h"

#include <utility>

class CMesh_Curve {
public:
    static constexpr int kMaxPoints = 8;

    // Copies the curve from a junction in a direction; false (count -1) unless the neighbour
    // there is a junction (straight) or two control points lead to one (cubic). end, when
    // given, receives the far junction.
    bool FromNode(const CMesh_Node* node, int direction, CMesh_Node** end = nullptr);
    // Writes the curve back from the start junction, adding or removing the control points
    // the net's curve needs to take this curve's shape.
    void ApplyToNet(CMesh_Net& net, CMesh_Node* start, int direction) const;

    void SetLine(O2DDblPoint p0, O2DDblPoint p1);
    void SetCubic(O2DDblPoint p0, O2DDblPoint p1, O2DDblPoint p2, O2DDblPoint p3);
    // A straight curve becomes the cubic with control points at a third and two thirds.
    void RaiseToCubic();

    int Count() const { return m_count; }
    O2DDblPoint Point(int i) const { return m_pts[size_t(i)]; }
    void SetPoint(int i, O2DDblPoint p) { m_pts[size_t(i)] = p; }
    O2DDblPoint First() const { return m_pts[0]; }
    O2DDblPoint Last() const { return m_pts[size_t(m_count - 1)]; }

    O2DDblPoint Evaluate(double t) const;
    // B(t), B'(t) and B''(t).
    void Derivatives(double t, O2DDblPoint& point, O2DDblPoint& first, O2DDblPoint& second) const;
    void Split(double t, CMesh_Curve& left, CMesh_Curve& right) const;
    // The largest distance of the inner control points from the line through the end points.
    double Flatness() const;
    O2DDblRect ControlBounds() const;
    O2DDblRect TightBounds(double tolerance) const;
    // Newton's method on B'(t).(B(t) - p), t clamped to [0, 1]; false (t unchanged) unless a
    // step below the tolerance is reached within the iterations.
    bool NearestParameter(O2DDblPoint p, double& t, double tolerance, int maxIterations) const;
    // Whether p lies within d of the curve, and the parameter of the hit.
    bool HitTest(O2DDblPoint p, double d, double& t) const;
    bool operator==(const CMesh_Curve& other) const;

private:
    std::array<O2DDblPoint, kMaxPoints> m_pts{};
    int m_count = -1;
};

// How far the two control points of a cubic move so that its point at t moves by delta; none
// within 1e-6 of the ends, where the control points barely pull the point.
std::pair<O2DDblPoint, O2DDblPoint> HandleShiftsForPoint(double t, O2DDblPoint delta);
