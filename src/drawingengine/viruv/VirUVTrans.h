#pragma once
// VirUVTrans: the drawing engine's transparency descriptors, which older documents keep after
// the fill descriptor of their quick-shape and vector layers: opaque, uniform, a gradient of
// the fill geometries with values 0 to 255 in place of colours, a fractal texture, or a blend
// of two descriptors. They render as grey levels: value v becomes (255 - v) in each byte.
#include "platform/afx/Object.h"
#include "platform/kernel/BaseBitmap.h"
#include "src/drawingengine/viruv/VirUVShapes.h"
#include "src/drawingengine/viruv/VirUVSpans.h"

#include <memory>
#include <vector>

class VirUVAffine;

namespace VirUVTransKind {
enum { None = 0, Solid = 1, Linear = 2, Radial = 3, Ellipse = 4, Conical = 5, Fractal = 7, Square = 8,
       FourColour = 9, ThreeColour = 10, Blend = 11 };
}

class VirUVTrans : public CObject {
    DECLARE_SERIAL(VirUVTrans)
public:
    static constexpr int kSchema = 16;
    VirUVTrans() = default;
    VirUVTrans(const VirUVTrans&) = delete;
    VirUVTrans& operator=(const VirUVTrans&) = delete;

    int GetKind() const { return m_Kind; }
    int GetSchema() const { return m_Schema; }

    virtual void SetDefaultPoints(const CRect&) {}
    virtual void ToAbsolute(const CRect&) {}
    virtual void ToRelative(const CRect&) {}
    // Kinds without points, or without a value, report a programming error here.
    virtual void GetPoints(CPoint& first, CPoint& second, CPoint& third) const;
    virtual void SetPoints(CPoint first, CPoint second, CPoint third);
    virtual void Transform(const VirUVAffine&) {}
    virtual int GetValue() const;
    virtual int SetValue(int value);
    virtual void Copy(const VirUVTrans&) {}
    // Writes grey levels into a 32-bit target (see VirUVFill::Render for the flags).
    virtual void Render(Kernel::CBaseBitmap&, bool, bool, bool = false) const {}

    // A new object of this class given Copy from this one; the caller owns it.
    VirUVTrans* Clone() const;
    // The grey a value renders as.
    static DWORD GreyOf(int value) { return DWORD(255 - (value & 0xFF)) * 0x010101u; }
    void Serialize(CArchive& ar) override;

protected:
    explicit VirUVTrans(int kind) : m_Kind(kind) {}

    int m_Kind = VirUVTransKind::None;
    int m_Schema = kSchema;
};

// Reads one transparency descriptor that the caller owns (null for a stored null object).
CArchive& operator>>(CArchive& ar, VirUVTrans*& trans);

class VirUVTransNone : public VirUVTrans {
    DECLARE_SERIAL(VirUVTransNone)
public:
    VirUVTransNone() : VirUVTrans(VirUVTransKind::None) {}
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override;
    void SetPoints(CPoint, CPoint, CPoint) override {}
    int GetValue() const override { return 0; }
    void Render(Kernel::CBaseBitmap& target, bool, bool, bool = false) const override;
};

class VirUVTransSolid : public VirUVTrans {
    DECLARE_SERIAL(VirUVTransSolid)
public:
    VirUVTransSolid() : VirUVTrans(VirUVTransKind::Solid) {}
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override;
    void SetPoints(CPoint, CPoint, CPoint) override {}
    int GetValue() const override { return m_Value; }
    // Keeps the low 8 bits and answers them.
    int SetValue(int value) override { return m_Value = value & 0xFF; }
    void Copy(const VirUVTrans& source) override;
    void Render(Kernel::CBaseBitmap& target, bool, bool, bool = false) const override;
    void Serialize(CArchive& ar) override;

private:
    int m_Value = 128;
};

class VirUVTransGradient : public VirUVTrans {
    DECLARE_SERIAL(VirUVTransGradient)
public:
    // Values 255 at 0 and 0 at 100.
    VirUVTransGradient() : VirUVTransGradient(VirUVTransKind::None) {}

    const std::vector<WORD>& GetValues() const { return m_Values; }
    const std::vector<WORD>& GetPositions() const { return m_Positions; }
    int GetFlag() const { return m_Flag; }
    // The first stop's value.
    int GetValue() const override;
    // Sets the first stop's value to the low 8 bits; answers the value before.
    int SetValue(int value) override;
    void Copy(const VirUVTrans& source) override;
    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Serialize(CArchive& ar) override;

protected:
    explicit VirUVTransGradient(int kind);
    // The stops as grey colours.
    VirUVStops GreyStops() const;
    // Black to white from (0, 0) to (width, 0) at the first two positions.
    void RenderBase(Kernel::CBaseBitmap& target) const;
    void SetStops(std::vector<WORD> values, std::vector<WORD> positions);
    // Older records keep their stops after the points as count single bytes.
    void ReadOldByteStops(CArchive& ar, const std::vector<WORD>& positions);

    int m_Flag = 1;
    std::vector<WORD> m_Values;
    std::vector<WORD> m_Positions;
};

class VirUVTransShaped : public VirUVTransGradient {
    DECLARE_DYNAMIC(VirUVTransShaped)
public:
    const VirUVControlPoints& GetControlPoints() const { return m_Points; }
    void SetDefaultPoints(const CRect& r) override { m_Points.SetDefault(r); }
    void ToAbsolute(const CRect& r) override { m_Points.ToAbsolute(r); }
    void ToRelative(const CRect& r) override { m_Points.ToRelative(r); }
    void Transform(const VirUVAffine& map) override { m_Points.Transform(map); }
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override { m_Points.GetThree(first, second, third); }
    void SetPoints(CPoint first, CPoint second, CPoint third) override { m_Points.SetThree(first, second, third); }
    void Copy(const VirUVTrans& source) override;
    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Serialize(CArchive& ar) override;

protected:
    VirUVTransShaped(int kind, VirUVShape shape, std::array<CPoint, 4> points);

    VirUVControlPoints m_Points;
};

#define VIRUV_TRANS_SHAPE(cls)                                                                                         \
    class cls : public VirUVTransShaped {                                                                              \
        DECLARE_SERIAL(cls)                                                                                            \
    public:                                                                                                            \
        cls();                                                                                                         \
    };
VIRUV_TRANS_SHAPE(VirUVTransLinear)
VIRUV_TRANS_SHAPE(VirUVTransRadial)
VIRUV_TRANS_SHAPE(VirUVTransEllipse)
VIRUV_TRANS_SHAPE(VirUVTransConical)
VIRUV_TRANS_SHAPE(VirUVTransSquare)
#undef VIRUV_TRANS_SHAPE

class VirUVTransFractal : public VirUVTransShaped {
    DECLARE_SERIAL(VirUVTransFractal)
public:
    VirUVTransFractal();
    // As the fractal fill: a result with unusable axes keeps the old points.
    void Transform(const VirUVAffine& map) override { m_Points.TransformFractal(map); }
    // Only another fractal's points and texture settings; its stops are not taken.
    void Copy(const VirUVTrans& source) override;
    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Serialize(CArchive& ar) override;

    int m_Seed = 1;
    int m_Roughness = 40;
    int m_TileSize = 128;
    int m_Mapping = 0;
};

class VirUVTransFourColour : public VirUVTransShaped {
    DECLARE_SERIAL(VirUVTransFourColour)
public:
    VirUVTransFourColour();
    void GetCorners(CPoint& p0, CPoint& p1, CPoint& p2, CPoint& p3) const;
    void SetCorners(CPoint p0, CPoint p1, CPoint p2, CPoint p3);
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override;
    void SetPoints(CPoint first, CPoint second, CPoint third) override;
    void Serialize(CArchive& ar) override;
};

class VirUVTransThreeColour : public VirUVTransShaped {
    DECLARE_SERIAL(VirUVTransThreeColour)
public:
    VirUVTransThreeColour();
    void Serialize(CArchive& ar) override;
};

class VirUVTransBlend : public VirUVTrans {
    DECLARE_SERIAL(VirUVTransBlend)
public:
    VirUVTransBlend() : VirUVTrans(VirUVTransKind::Blend) {}
    int GetValue() const override { return 0; }
    int SetValue(int) override { return 0; }
    void Transform(const VirUVAffine& map) override;
    void Copy(const VirUVTrans& source) override;
    void Serialize(CArchive& ar) override;

    const VirUVTrans* GetFirst() const { return m_First.get(); }
    const VirUVTrans* GetSecond() const { return m_Second.get(); }
    int GetAmount() const { return m_Amount; }

private:
    std::unique_ptr<VirUVTrans> m_First;
    std::unique_ptr<VirUVTrans> m_Second;
    int m_Amount = 0;
};
