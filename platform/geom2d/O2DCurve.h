#pragma once
// Curves: O2DParametricBezier evaluates one cubic Bézier segment; O2DDblCurve is a path of
// line and cubic segments from a start point, flattened into integer points; O2DCurve is the
// stored, editable outline of integer points with a 16-bit type per point.
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/PropertyList.h"

#include <cstdint>
#include <vector>

class O2DParametricBezier {
public:
    O2DParametricBezier(O2DDblPoint p0, O2DDblPoint p1, O2DDblPoint p2, O2DDblPoint p3) : m_p{p0, p1, p2, p3} {}
    // The point at parameter t in [0, 1].
    O2DDblPoint PointAt(double t) const;
    // The tangent (first derivative) at t.
    O2DDblPoint TangentAt(double t) const;
    // Appends points along the segment (not its start) so that no chord strays more than
    // tolerance from the curve.
    void Flatten(std::vector<O2DDblPoint>& out, double tolerance) const;

private:
    O2DDblPoint m_p[4];
};

class O2DDblCurve {
public:
    explicit O2DDblCurve(O2DDblPoint start = {}) { m_points.push_back(start); }
    void LineTo(O2DDblPoint p);
    void CubicTo(O2DDblPoint c1, O2DDblPoint c2, O2DDblPoint end);
    bool IsClosed() const { return m_points.size() > 1 && m_points.front() == m_points.back(); }
    int GetSegmentCount() const { return int(m_segments.size()); }
    // The curve as a polyline of points rounded to integers (consecutive duplicates dropped).
    O2DArrayPoint Flatten(double tolerance = 0.25) const;

private:
    enum class Kind { Line, Cubic };
    struct Segment {
        Kind kind;
        size_t firstPoint; // index of the segment's start in m_points
    };
    std::vector<O2DDblPoint> m_points;
    std::vector<Segment> m_segments;
};

// Point types of an O2DCurve: bits 0x70 give the kind, the low bits a corner kind.
namespace O2DPointType {
enum : std::uint16_t {
    Node = 0x10,     // a point on the curve
    Control1 = 0x20, // the first control point of a cubic segment
    Control2 = 0x30, // its second control point
    Control2Alt = 0x40, // read as a second control point
    KindMask = 0x70,
    CornerMask = 0x0F,
};
} // namespace O2DPointType

// Corner kinds of a node: how its two handles are tied.
namespace O2DCornerKind {
enum : int { Sharp = 1, Smooth = 2, Symmetric = 3 };
} // namespace O2DCornerKind

// An outline of line and cubic segments. Points are held in the caller's units (1/32 pixel
// in documents); each segment starts at a node and is either a line to the next node or a
// cubic through two control points to the next node. A closed curve ends on a copy of its
// first point.
class O2DCurve : public CObject, public IPropHandler {
    DECLARE_SERIAL(O2DCurve)
public:
    static constexpr int kSchema = 10;
    // Points a stored curve may hold.
    static constexpr size_t kMaxStoredPoints = 1u << 22;

    O2DCurve() = default;
    O2DCurve(const O2DCurve& other)
        : CObject(), IPropHandler(), m_points(other.m_points), m_types(other.m_types), m_closed(other.m_closed)
    {
    }
    O2DCurve& operator=(const O2DCurve& other);
    bool operator==(const O2DCurve& other) const;

    // --- Building ---
    // Forgets every point and starts open at the node.
    void StartCurve(CPoint node);
    void AddLine(CPoint node);
    // A cubic segment to the node; the control points carry the corner kinds of the node
    // before (kind1) and the new node (kind2). With an empty curve the first control point
    // starts it.
    void AddCubic(CPoint c1, CPoint c2, CPoint node, int kind1, int kind2, bool addNode);
    // Closes the curve, repeating the first point at the end when it is not there already.
    void AddClose();

    // --- Points ---
    int GetPointCount() const { return int(m_points.size()); }
    CPoint GetPoint(int index) const { return m_points.at(size_t(index)); }
    void SetPoint(int index, CPoint point);
    std::uint16_t GetType(int index) const { return m_types.at(size_t(index)); }
    // The kind bits of a point's type (Node, Control1 or Control2; Control2Alt reads as Control2).
    int GetKind(int index) const;
    bool IsOnCurve(int index) const { return GetKind(index) == O2DPointType::Node; }
    int GetOnCurveCount() const;
    // The corner kind of a node: its own low bits, else those of a neighbouring control point,
    // else sharp.
    int GetCornerKind(int index) const;
    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }
    std::vector<CPoint>& Points() { return m_points; }
    std::vector<std::uint16_t>& Types() { return m_types; }
    const std::vector<CPoint>& Points() const { return m_points; }
    const std::vector<std::uint16_t>& Types() const { return m_types; }
    // Whether the type list matches the points and every segment is a line or a cubic.
    bool IsWellFormed() const;

    // --- Geometry ---
    // Flattens the segments from node index first (-1: the whole curve) up to node index last
    // (0: to the end) into points through the transform (none: as they are); flatness is the
    // largest chord error in 1/64 of a unit. Scale, when given, multiplies the points first;
    // words, when given, receives the type of the point each output point came from.
    void Expand(O2DArrayPoint& out, const O2DLtBase* transform, int first, int last, int flatness,
                const double* scale = nullptr, std::vector<std::uint16_t>* words = nullptr) const;
    CRect GetBBox() const;
    void Transform(const O2DLtBase& transform);
    // The segment within tolerance of the point: answers its first node's index (-1 for
    // none) and gives the nearest point on it and its parameter.
    int HitTest(O2DDblPoint point, double tolerance, CPoint* grab = nullptr, float* parameter = nullptr) const;

    // --- Editing ---
    // The node at the index with the segments on either side, copied into out; map gets the
    // index in this curve of every point of out. Answers the node's index in out, or -1.
    int GetNeighbors(O2DCurve& out, std::vector<int>& map, int index, int reserved) const;
    // Splits the segment starting at the node index at parameter t (de Casteljau for cubics,
    // keeping the shape); the new node is smooth in a cubic. Answers its index or -1.
    int AppendNode(int segment, float t);
    // Removes the node and the control points that belong to it, joining its neighbours;
    // false when the index is no node or the curve would keep fewer than two nodes.
    bool RemoveOnCurvePoint(int index);
    // Sets a node's corner kind; smooth and symmetric nodes get handles on one line (symmetric
    // of equal length). Answers the node's index, or -1 for no node.
    int ChangeOnCurveType(int index, int kind);
    // Deletes count points from the index.
    void DeleteNodes(int first, int count);
    // Inserts a point with its type before the index.
    void InsertPoint(int index, CPoint point, std::uint16_t type);

    // --- Stored forms ---
    // Schema 10, the closed flag, the point count, then each point and its type.
    void Serialize(CArchive& ar) override;
    // "Closed" and "Points" (10 bytes a point: x, y, type, little-endian).
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // The node after the one at the index, or -1 at the end.
    int NextNode(int node) const;
    int PreviousNode(int node) const;

    std::vector<CPoint> m_points;
    std::vector<std::uint16_t> m_types;
    bool m_closed = false;
};
