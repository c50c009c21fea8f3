#pragma once
// Quick shapes: parametric outlines of a fixed kind fitted to a bounding rectangle. Each
// kind has a few integer parameters (a number of points, a depth in percent, ...), each with
// its range and the edge of the rectangle along which an editor shows its handle.
// O2DQuickShapesLibrary makes a shape of any of the 25 kinds by number.
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/PropertyList.h"

#include <memory>
#include <string>
#include <vector>

// Edges of the rectangle a parameter's handle slides along.
namespace O2DQuickShapeEdge {
enum : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };
} // namespace O2DQuickShapeEdge

class O2DQuickShapeParam {
public:
    O2DQuickShapeParam() = default;
    O2DQuickShapeParam(int minimum, int maximum, int value, int edge)
        : m_min(minimum), m_max(maximum), m_value(value), m_edge(edge)
    {
    }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetValue() const { return m_value; }
    int GetEdge() const { return m_edge; }
    // Keeps the value within the range.
    void SetValue(int value);
    bool operator==(const O2DQuickShapeParam&) const = default;

private:
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    int m_edge = O2DQuickShapeEdge::Left;
};

class O2DQuickShape : public CObject, public IPropHandler {
    DECLARE_SERIAL(O2DQuickShape)
public:
    static constexpr int kSchema = 10;

    O2DQuickShape() = default;
    O2DQuickShape(const O2DQuickShape& other) = default;
    O2DQuickShape& operator=(const O2DQuickShape& other) = default;
    bool operator==(const O2DQuickShape& other) const { return m_kind == other.m_kind && m_params == other.m_params; }

    int GetKind() const { return m_kind; }
    // The shape's name as the user sees it ("Star").
    std::string GetName() const;
    int GetParamCount() const { return int(m_params.size()); }
    const O2DQuickShapeParam& GetParam(int index) const { return m_params.at(size_t(index)); }
    // Sets a parameter (clamped to its range); false for an index out of range.
    bool SetParam(int index, const O2DQuickShapeParam& param);
    O2DQuickShape* Copy() const { return new O2DQuickShape(*this); }

    // The shape fitted to the rectangle, as one or more elements, each point through the
    // extra transform when one is given. Nothing for an empty rectangle.
    void GetOutline(O2DOutline& outline, const CRect& rect, const O2DLtBase* extra = nullptr) const;

    // Schema 10, the kind, the parameter count and each value. A kind the library does not
    // know or a count that does not fit it is an archive error; values are kept in range.
    void Serialize(CArchive& ar) override;
    // "Kind" and "Values" (the values as text, separated by spaces).
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    friend class O2DQuickShapesLibrary;
    // Takes the kind and its parameters at their defaults; false for an unknown kind.
    bool Init(int kind);
    // Sets the values read from a file; false when the count does not fit the kind.
    bool SetStoredValues(int kind, const std::vector<int>& values);

    int m_kind = -1;
    std::vector<O2DQuickShapeParam> m_params;
};

class O2DQuickShapesLibrary {
public:
    static O2DQuickShapesLibrary& Instance();
    // A new shape of the kind with default parameters; an unknown kind gives a rectangle.
    std::unique_ptr<O2DQuickShape> CreateQuickShape(int kind) const;
    static bool IsKnownKind(int kind);
    // The 25 kind numbers, in the order of the flyout.
    static const std::vector<int>& Kinds();
};
