#pragma once
// Colour-curve fills: gradient fills whose blend between two neighbouring stops follows a
// curve, sampled at every whole percent, instead of a straight line. Older documents may hold
// them; the document's fill conversion does not take them. CColourCurve holds one curve (its
// samples as PPt points and two handle pairs, Grabba), one per stop.
#include "src/drawingengine/viruv/VirUVFill.h"

// The curve classes' one-byte schema (10); records of class schema 0 to 2 carry none.
void ExchangeByteSchema(CArchive& ar, int& schema);

class PPt : public CObject {
    DECLARE_SERIAL(PPt)
public:
    PPt() = default;
    PPt(int x, int y) : m_X(x), m_Y(y) {}
    void Serialize(CArchive& ar) override;
    int m_X = 0;
    int m_Y = 0;
};

class Grabba : public CObject {
    DECLARE_SERIAL(Grabba)
public:
    void Serialize(CArchive& ar) override;
    BYTE m_First = 25;
    BYTE m_Second = 75;
};

class CColourCurve : public CObject {
    DECLARE_SERIAL(CColourCurve)
public:
    CColourCurve() = default;
    // A straight curve from 0 at position from to 100 at position to, one sample per percent.
    static std::unique_ptr<CColourCurve> Straight(int from, int to);
    std::unique_ptr<CColourCurve> Copy() const;

    bool IsEmpty() const { return m_Points.empty(); }
    int FirstX() const { return m_Points.front()->m_X; }
    int LastX() const { return m_Points.back()->m_X; }
    // The blend (0 to 100) of the sample at position x, which the caller keeps in the curve.
    int YAt(int x) const { return m_Points[size_t(x - FirstX())]->m_Y; }
    // Samples at consecutive positions within 0 to 100; blends are held to 0 to 100.
    void Serialize(CArchive& ar) override;

private:
    std::vector<std::unique_ptr<PPt>> m_Points;
    Grabba m_HandlesA;
    Grabba m_HandlesB;
};

// The 100 colours (one per percent) that the curves blend between the stops; percents no curve
// covers take the nearest colour before them (the first stop's before any).
std::vector<DWORD> SampleCurves(const std::vector<DWORD>& colours, const std::vector<const CColourCurve*>& curves);
// n colours spread over the 100 sampled ones, in the byte order of the colour order.
std::vector<DWORD> ExpandColourTable(const std::vector<DWORD>& sampled, int colourOrder, int n);

class VirUVFillColourCurve : public VirUVFillGradient {
    DECLARE_SERIAL(VirUVFillColourCurve)
public:
    VirUVFillColourCurve() : VirUVFillColourCurve(VirUVFillKind::None) {}
    ~VirUVFillColourCurve() override;

    // Positions are those of the curves: reports a programming error.
    void GetPositions(std::vector<WORD>& out) const override;
    // The last position of the stop's curve; CInvalidArgException without one.
    int GetPosition(int index) const override;
    // Reports a programming error and answers 0.
    int MoveStop(int, int) override;
    void ClearStops() override;
    bool StopsEqual(const VirUVFillGradient& other) const override;
    // The source's stops and a copy of each of its curves.
    void CopyCurves(const VirUVFillColourCurve& source);
    const CColourCurve* GetCurve(int index) const;

    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Copy(const VirUVFill& source) override;
    void Serialize(CArchive& ar) override;

protected:
    explicit VirUVFillColourCurve(int kind);
    // The 100 sampled colours of the tinted stops.
    std::vector<DWORD> SampledColours() const;
    // Straight curves between the positions, one per stop.
    void MakeStraightCurves(const std::vector<WORD>& positions);
    virtual void RenderCurves(Kernel::CBaseBitmap& target, bool ownPoints) const;

    std::vector<std::unique_ptr<CColourCurve>> m_Curves;
};

class VirUVFillColourCurveShaped : public VirUVFillColourCurve {
    DECLARE_DYNAMIC(VirUVFillColourCurveShaped)
public:
    const VirUVControlPoints& GetControlPoints() const { return m_Points; }
    void SetDefaultPoints(const CRect& r) override { m_Points.SetDefault(r); }
    void ToRelative(const CRect& r) override { m_Points.ToRelative(r); }
    void ToAbsolute(const CRect& r) override { m_Points.ToAbsolute(r); }
    void Transform(const VirUVAffine& map) override { m_Points.Transform(map); }
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override { m_Points.GetThree(first, second, third); }
    void SetPoints(CPoint first, CPoint second, CPoint third) override { m_Points.SetThree(first, second, third); }
    void Copy(const VirUVFill& source) override;
    bool IsEqual(const VirUVFill& other) const override;
    void Serialize(CArchive& ar) override;

protected:
    VirUVFillColourCurveShaped(int kind, VirUVShape shape, std::array<CPoint, 4> points);
    void RenderCurves(Kernel::CBaseBitmap& target, bool ownPoints) const override;

    VirUVControlPoints m_Points;
};

class VirUVFillColourCurveLinear : public VirUVFillColourCurveShaped {
    DECLARE_SERIAL(VirUVFillColourCurveLinear)
public:
    VirUVFillColourCurveLinear();
    explicit VirUVFillColourCurveLinear(const CRect& bounds) : VirUVFillColourCurveLinear() { m_Points.SetDefault(bounds); }
    // The linear fill's stops (with straight curves) and points.
    void CopyFromLinear(const VirUVFillLinear& source);
    // Also takes a plain linear fill, becoming kind 13.
    void Copy(const VirUVFill& source) override;
};

#define VIRUV_CURVE_SHAPE(cls)                                                                                         \
    class cls : public VirUVFillColourCurveShaped {                                                                    \
        DECLARE_SERIAL(cls)                                                                                            \
    public:                                                                                                            \
        cls();                                                                                                         \
        explicit cls(const CRect& bounds) : cls() { m_Points.SetDefault(bounds); }                                     \
    };
VIRUV_CURVE_SHAPE(VirUVFillColourCurveRadial)
VIRUV_CURVE_SHAPE(VirUVFillColourCurveEllipse)
VIRUV_CURVE_SHAPE(VirUVFillColourCurveConical)
VIRUV_CURVE_SHAPE(VirUVFillColourCurveSquare)
#undef VIRUV_CURVE_SHAPE
