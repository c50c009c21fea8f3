#pragma once
// Affine 2-D transforms. A point (x, y) maps to
//   x' = m11·x + m12·y + m13,   y' = m21·x + m22·y + m23.
// Composition reads left to right: a += b gives "a, then b".
// O2DLtPlanar and O2DLtGeneral are the two kinds the program stores (a drawing object's
// transform and a general working transform); O2DLtTranslate, O2DLtScale and O2DLtRotate
// build common ones.
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/Variant.h"

class CArchive;

class O2DLtBase {
public:
    O2DLtBase() = default;
    O2DLtBase(double m11, double m12, double m21, double m22, double m13, double m23)
        : m_m11(m11), m_m12(m12), m_m13(m13), m_m21(m21), m_m22(m22), m_m23(m23)
    {
    }

    double GetM11() const { return m_m11; }
    double GetM12() const { return m_m12; }
    double GetM13() const { return m_m13; }
    double GetM21() const { return m_m21; }
    double GetM22() const { return m_m22; }
    double GetM23() const { return m_m23; }
    double GetDeterminant() const { return m_m11 * m_m22 - m_m12 * m_m21; }

    bool IsIdentity() const;
    // True when the transform only moves (its linear part is the identity).
    bool IsTranslate() const;
    // The inverse in out; false (out untouched) when the transform cannot be inverted.
    bool GetInverse(O2DLtBase& out) const;
    // This transform followed by next.
    O2DLtBase& operator+=(const O2DLtBase& next);
    bool operator==(const O2DLtBase& o) const;

    // The transform that maps the three source points onto the three destination points;
    // false (nothing changed) when the source points lie on one line.
    bool Set(const O2DDblPoint source[3], const O2DDblPoint dest[3]);

    void ApplyTo(O2DDblPoint& p) const;
    // Integer points are rounded half away from zero.
    void ApplyTo(CPoint& p) const;
    void ApplyTo(O2DArrayPoint& points) const;
    void ApplyTo(O2DPolyPolygon& polygons) const { ApplyTo(polygons.GetPoints()); }
    void ApplyTo(O2DOutline& outline) const;
    void ApplyTo(O2DDblQuad& quad) const;
    // Rectangles become the bounding rectangle of their image; integer ones rounded outwards.
    void ApplyTo(O2DDblRect& r) const;
    void ApplyTo(CRect& r) const { r = ApplyToMaxRect(r); }
    // Sizes go through the linear part only; a length scales by the square root of the area factor.
    void ApplyTo(O2DDblSize& s) const;
    double ApplyToLength(double length) const;
    // The smallest integer rectangle holding the transformed rectangle.
    CRect ApplyToMaxRect(const CRect& r) const;
    CRect ApplyToMaxRect(const O2DDblRect& r) const;

    // Archive form: the six coefficients as doubles (m11, m12, m21, m22, m13, m23).
    void Serialize(CArchive& ar);
    // Property form: the same six numbers as text.
    CVariant ToVariant() const;
    bool FromVariant(const CVariant& value);

protected:
    double m_m11 = 1, m_m12 = 0, m_m13 = 0;
    double m_m21 = 0, m_m22 = 1, m_m23 = 0;
};

class O2DLtGeneral : public O2DLtBase {
public:
    using O2DLtBase::O2DLtBase;
    O2DLtGeneral() = default;
    O2DLtGeneral(const O2DLtBase& b) : O2DLtBase(b) {}
};

class O2DLtPlanar : public O2DLtBase {
public:
    using O2DLtBase::O2DLtBase;
    O2DLtPlanar() = default;
    O2DLtPlanar(const O2DLtBase& b) : O2DLtBase(b) {}

    // True when the transform only mirrors, turns by quarter turns and moves by whole
    // pixels, so that its inverse gives every pixel back exactly.
    bool IsReversible() const;
};

class O2DLtTranslate : public O2DLtGeneral {
public:
    O2DLtTranslate(double dx, double dy) : O2DLtGeneral(1, 0, 0, 1, dx, dy) {}
    explicit O2DLtTranslate(CPoint p) : O2DLtTranslate(p.x, p.y) {}
};

class O2DLtScale : public O2DLtGeneral {
public:
    O2DLtScale(double sx, double sy) : O2DLtGeneral(sx, 0, 0, sy, 0, 0) {}
    explicit O2DLtScale(double s) : O2DLtScale(s, s) {}
};

// A turn about the origin by an angle in radians; with y growing downwards a positive
// angle turns clockwise on screen.
class O2DLtRotate : public O2DLtGeneral {
public:
    explicit O2DLtRotate(double radians = 0);
    double GetAngle() const { return m_angle; }

private:
    double m_angle;
};

// A copy of first composed with second.
O2DLtPlanar operator+(const O2DLtPlanar& first, const O2DLtBase& second);
// A copy of the general transform followed by a translation.
O2DLtGeneral TranslateTransform(const O2DLtGeneral& transform, O2DDblPoint translation);
