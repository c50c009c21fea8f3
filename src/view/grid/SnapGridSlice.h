#pragma once
// CSnapGridSlice: one axis of a snap grid: main lines every spacing document pixels through
// the offset, each interval divided into subdivisions. The x slice follows the current
// measurement unit, the y slice the secondary unit, when the zoom asks for coarser steps.
// A spacing that is not a positive finite number makes a slice without lines: it snaps to
// nothing and draws nothing.
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DTransform.h"

class CSnapGridSlice : public CObject {
    DECLARE_SERIAL(CSnapGridSlice)
public:
    static constexpr int kDefaultSubdivisions = 5;

    // The x slice (secondary false) or the y slice, with the default spacing.
    explicit CSnapGridSlice(bool secondaryUnit = false);

    // 113.3858 (4 cm at 72 per inch) while the current unit is centimetres, else 180.
    static float DefaultSpacing();
    static bool IsValidSpacing(double spacing);

    int GetOffset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    int GetSubdivisions() const { return m_subdivisions; }
    void SetSubdivisions(int count) { m_subdivisions = count; }
    bool HasLines() const { return IsValidSpacing(m_spacing); }

    // The signed offset that moves the coordinate onto the nearest main line; half way
    // between two lines moves away from the offset. Without lines: 0 (integer) or NaN.
    int DistanceToNearestLine(int coordinate) const;
    double DistanceToNearestLine(double coordinate) const;

    struct VisibleLines {
        double first = 0;
        int count = 0;
        double step = 0;
        int subCount = 0;
        double subStep = 0;
    };
    // The main lines and sub-lines worth drawing over a..b (document pixels) through the
    // document-to-screen transform: lines stay a tenth of an inch apart on screen.
    VisibleLines GetVisibleLines(double a, double b, const O2DLtBase& docToScreen) const;
    // The step rule alone: spacing and unit length in document pixels, m the smallest
    // distance on screen carried into document pixels.
    static VisibleLines ChooseStep(double spacing, int subdivisions, double unitLength, int m);

    // Offset as a 32-bit word, then spacing as a float.
    void Serialize(CArchive& ar) override;

private:
    bool m_secondaryUnit = false;
    int m_offset = 0;
    float m_spacing;
    int m_subdivisions = kDefaultSubdivisions;
};
