#pragma once
// Fill descriptors: what a paint context's fill paints. One colour (CSolidFill), a gradient
// along an axis in one of four geometries (CLinearFill, CRadialFill, CConicalFill,
// CSquareFill), or a tiled bitmap (CBitmapFill). The fill rasterisers turn them into pixels.
#include "platform/afx/Object.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/Gradient.h"
#include "platform/kernel/PropertyList.h"
#include "src/util/paintcontext/PaintContextParts.h"

// Values of CFill::m_FillType, by which the rasterisers choose.
namespace FillType {
enum { Solid = 0, Linear = 1, Radial = 2, Conical = 3, Square = 4, Bitmap = 5 };
}

class CFill : public CObject, public IPropHandler, public IPaintFill {
    DECLARE_SERIAL(CFill)
public:
    CFill() = default;
    explicit CFill(int fillType) : m_FillType(fillType) {}

    int GetFillType() const { return m_FillType; }
    // Maps the fill's points through the transform; fills without points ignore it.
    virtual void Transform(const O2DLtBase&) {}
    // Takes what the other fill has that this class holds.
    virtual void Copy(const CFill& other) { m_FillType = other.m_FillType; }
    // A new fill of the same class holding a copy of this one; the caller owns it.
    CFill* Clone() const;

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty&) const override { return true; }
    bool SetProperties(IClassProperty&) override { return true; }
    // Writes the fill into rect of the bitmap through the fill rasterisers.
    void RenderFill(Kernel::CBaseBitmap& bitmap, const CRect& rect, const O2DLtBase& transform) const override;

protected:
    int m_FillType = FillType::Solid;
};

class CSolidFill : public CFill {
    DECLARE_SERIAL(CSolidFill)
public:
    // Opaque red.
    CSolidFill() : CSolidFill(0xFF0000FF, 255) {}
    CSolidFill(DWORD colour, int alpha) : CFill(FillType::Solid), m_Colour(colour), m_Alpha(alpha) {}

    DWORD GetColour() const { return m_Colour; }
    void SetColour(DWORD colour) { m_Colour = colour; }
    int GetAlpha() const { return m_Alpha; }
    // The alpha the rasteriser writes: the colour's top byte or-ed with the alpha member.
    int GetPaintAlpha() const { return int((m_Colour >> 24) | DWORD(m_Alpha)) & 0xFF; }

    void Copy(const CFill& other) override;
    // The colour only: a loaded fill keeps the alpha it was made with.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    DWORD m_Colour;
    int m_Alpha;
};

class CGradientFill : public CFill {
    DECLARE_DYNAMIC(CGradientFill)
public:
    const Kernel::CGradient* GetGradient() const { return m_Gradient.get(); }
    // Keeps a clone of the gradient (none clears it).
    void SetGradient(const Kernel::CGradient* gradient);
    bool GetReverse() const { return m_Reverse; }
    void SetReverse(bool reverse) { m_Reverse = reverse; }
    bool GetTransparencyEnabled() const { return m_TransparencyEnabled; }
    void SetTransparencyEnabled(bool enabled) { m_TransparencyEnabled = enabled; }

    virtual CPoint GetStart() const { return CPoint(0, 0); }
    virtual CPoint GetEnd() const { return CPoint(0, 0); }
    virtual void SetStart(CPoint) {}
    virtual void SetEnd(CPoint) {}

    void Copy(const CFill& other) override;
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    explicit CGradientFill(int fillType) : CFill(fillType) {}

private:
    Kernel::CPtr<Kernel::CGradient> m_Gradient;
    bool m_Reverse = false;
    bool m_TransparencyEnabled = true;
};

// The four gradient geometries share their points, copy, transform and stored forms.
class CAxisGradientFill : public CGradientFill {
    DECLARE_DYNAMIC(CAxisGradientFill)
public:
    CPoint GetStart() const override { return m_Start; }
    CPoint GetEnd() const override { return m_End; }
    void SetStart(CPoint p) override { m_Start = p; }
    void SetEnd(CPoint p) override { m_End = p; }

    void Transform(const O2DLtBase& transform) override;
    void Copy(const CFill& other) override;
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    explicit CAxisGradientFill(int fillType) : CGradientFill(fillType) {}

private:
    CPoint m_Start;
    CPoint m_End;
};

#define ONDIX_AXIS_GRADIENT_FILL(cls, type)                                                                            \
    class cls : public CAxisGradientFill {                                                                             \
        DECLARE_SERIAL(cls)                                                                                            \
    public:                                                                                                            \
        cls() : CAxisGradientFill(type) {}                                                                             \
    };
ONDIX_AXIS_GRADIENT_FILL(CLinearFill, FillType::Linear)
ONDIX_AXIS_GRADIENT_FILL(CRadialFill, FillType::Radial)
ONDIX_AXIS_GRADIENT_FILL(CConicalFill, FillType::Conical)
ONDIX_AXIS_GRADIENT_FILL(CSquareFill, FillType::Square)
#undef ONDIX_AXIS_GRADIENT_FILL

// Tiles a bitmap that the caller keeps for the one fill operation; never cloned or stored.
class CBitmapFill : public CFill {
public:
    explicit CBitmapFill(const Kernel::CBaseBitmap* bitmap) : CFill(FillType::Bitmap), m_Bitmap(bitmap) {}
    const Kernel::CBaseBitmap* GetBitmap() const { return m_Bitmap; }

private:
    const Kernel::CBaseBitmap* m_Bitmap;
};
