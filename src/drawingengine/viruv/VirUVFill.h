#pragma once
// VirUVFill: the drawing engine's fill descriptors, which older documents keep in their
// quick-shape and vector layers: no fill, one colour, gradients of several geometries, a
// fractal texture coloured through a gradient, a colour mesh, or a blend of two descriptors.
// Each kind is a class created by name when an archive is read; the document converts what it
// reads into its current fills and drops the descriptor.
#include "platform/afx/Object.h"
#include "platform/kernel/BaseBitmap.h"
#include "src/drawingengine/viruv/VirUVShapes.h"
#include "src/drawingengine/viruv/VirUVSpans.h"
#include "src/util/bitmap/RefColour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class VirUVAffine;

// Kind codes of the fill descriptors.
namespace VirUVFillKind {
enum {
    None = 0, Solid = 1, Linear = 2, Radial = 3, Ellipse = 4, Conical = 5, Fractal = 7, Square = 8,
    FourColour = 9, ThreeColour = 10, Mesh = 11, Blend = 12, CurveLinear = 13, CurveRadial = 14,
    CurveEllipse = 15, CurveConical = 16, CurveSquare = 18
};
}

class VirUVFill : public CObject {
    DECLARE_SERIAL(VirUVFill)
public:
    static constexpr int kSchema = 11;
    VirUVFill() = default;
    VirUVFill(const VirUVFill&) = delete;
    VirUVFill& operator=(const VirUVFill&) = delete;

    int GetKind() const { return m_Kind; }
    int GetTint() const { return m_Tint; }
    virtual void SetTint(int tint) { m_Tint = tint; }
    // The schema last read or written.
    int GetSchema() const { return m_Schema; }

    virtual bool IsGradient() const { return false; }
    virtual bool IsMesh() const { return false; }
    // Whether a colour reference of the fill refers to the named colour.
    virtual bool UsesColour(const std::string&) const { return true; }
    virtual void RenameColour(const std::string&, const std::string&) {}
    virtual void SetDefaultPoints(const CRect&) {}
    virtual void ToRelative(const CRect&) {}
    virtual void ToAbsolute(const CRect&) {}
    virtual void SetBoundsKeepPosition(const CRect&) {}
    virtual void Transform(const VirUVAffine&) {}
    // The control points; kinds without such points report a programming error.
    virtual void GetPoints(CPoint& first, CPoint& second, CPoint& third) const;
    virtual void SetPoints(CPoint first, CPoint second, CPoint third);
    // Colour references become plain colours (all of them, or those of the colour's name).
    virtual void DetachColours() {}
    virtual void DetachColour(const CRefColour&) {}
    // Writes the fill into a 32-bit target: as its gradient base (useBase), at its own points
    // or at points derived from the target's size; a fractal may reuse its cached texture.
    virtual void Render(Kernel::CBaseBitmap&, bool, bool, bool = false) const {}
    // A new blend of copies of this fill and the other; the caller owns it.
    virtual VirUVFill* MakeBlend(const VirUVFill& other, int amount) const;
    // Takes what the source has that this class holds (the base: kind code and tint).
    virtual void Copy(const VirUVFill& source);
    virtual bool IsEqual(const VirUVFill& other) const { return m_Tint == other.m_Tint; }
    // Calls the visitor on each colour reference in order; false at the first false answer.
    virtual bool ForEachColour(const std::function<bool(CRefColour&)>&) { return true; }

    // A new object of this class given Copy from this one; the caller owns it.
    VirUVFill* Clone() const;
    // Shades each byte toward black (tint below 0) or toward white (above 0).
    static DWORD TintColour(DWORD colour, int tint) { return ApplyTint(colour, tint); }

    void Serialize(CArchive& ar) override;
    // Refuses (archive exception) an archive that does not run in the wanted direction.
    static void RequireDirection(const CArchive& ar, bool loading);

protected:
    explicit VirUVFill(int kind) : m_Kind(kind) {}

    int m_Kind = VirUVFillKind::None;
    int m_Tint = 0;
    int m_Schema = kSchema;
};

// Reads one fill descriptor that the caller owns (null for a stored null object); a stored
// object of another class raises the archive exception.
CArchive& operator>>(CArchive& ar, VirUVFill*& fill);

class VirUVFillNone : public VirUVFill {
    DECLARE_SERIAL(VirUVFillNone)
public:
    VirUVFillNone() : VirUVFill(VirUVFillKind::None) {}
    bool UsesColour(const std::string&) const override { return false; }
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override;
    void SetPoints(CPoint, CPoint, CPoint) override {}
    void Render(Kernel::CBaseBitmap& target, bool, bool, bool = false) const override;
};

class VirUVFillSolid : public VirUVFill {
    DECLARE_SERIAL(VirUVFillSolid)
public:
    VirUVFillSolid() : VirUVFill(VirUVFillKind::Solid) {}
    // The colour reference resolved, then tinted with the descriptor's tint.
    DWORD GetColour() const { return TintColour(m_Colour.GetColour(), m_Tint); }
    CRefColour& GetRefColour() { return m_Colour; }

    bool UsesColour(const std::string& name) const override { return m_Colour.IsDerivedFrom(name); }
    void RenameColour(const std::string& from, const std::string& to) override { m_Colour.OnColourRenamed(from, to); }
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override;
    void SetPoints(CPoint, CPoint, CPoint) override {}
    void DetachColours() override { m_Colour.MakeAbsolute(); }
    void DetachColour(const CRefColour& colour) override;
    void Render(Kernel::CBaseBitmap& target, bool, bool, bool = false) const override;
    void Copy(const VirUVFill& source) override;
    bool ForEachColour(const std::function<bool(CRefColour&)>& visit) override { return visit(m_Colour); }
    void Serialize(CArchive& ar) override;

private:
    CRefColour m_Colour;
};

class VirUVFillGradient : public VirUVFill {
    DECLARE_SERIAL(VirUVFillGradient)
public:
    // White at 0, black at 100.
    VirUVFillGradient() : VirUVFillGradient(VirUVFillKind::None) {}
    ~VirUVFillGradient() override;

    bool IsGradient() const override { return true; }
    int GetStopCount() const { return int(m_StopColours.size()); }
    // The stop's colour reference, still owned here; an index outside the stops throws
    // CInvalidArgException, as do GetPosition and MoveStop.
    CRefColour& GetStopColour(int index) const;
    virtual void GetColours(std::vector<DWORD>& out) const;
    virtual void GetTintedColours(std::vector<DWORD>& out) const;
    virtual void GetPositions(std::vector<WORD>& out) const { out = m_Positions; }
    virtual int GetPosition(int index) const;
    // Inserts a copy of the colour at the position (replacing the colour of a stop already
    // there, appending beyond the last stop); answers its index.
    int InsertStop(const CRefColour& colour, int position);
    void RemoveStop(int index);
    // Moves a stop; a position another stop holds changes nothing. Answers the stop's index.
    virtual int MoveStop(int index, int position);
    virtual void CopyStops(const VirUVFillGradient& source);
    // Black at 0 and white at 100.
    virtual void ResetStops();
    virtual void ClearStops();
    virtual bool StopsEqual(const VirUVFillGradient& other) const;

    bool UsesColour(const std::string& name) const override;
    void RenameColour(const std::string& from, const std::string& to) override;
    void DetachColours() override;
    void DetachColour(const CRefColour& colour) override;
    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Copy(const VirUVFill& source) override;
    bool ForEachColour(const std::function<bool(CRefColour&)>& visit) override;
    void Serialize(CArchive& ar) override;

protected:
    explicit VirUVFillGradient(int kind);
    // The stops as the renderers take them: tinted colours and positions.
    VirUVStops RenderStops() const;
    // The base's linear render from (0, 0) to (width, 0).
    void RenderBase(Kernel::CBaseBitmap& target) const;
    void AppendStop(DWORD colour, int position);

    std::vector<std::unique_ptr<CRefColour>> m_StopColours;
    std::vector<WORD> m_Positions;
};

// A gradient with control points in one of the shared shapes.
class VirUVFillShaped : public VirUVFillGradient {
    DECLARE_DYNAMIC(VirUVFillShaped)
public:
    const VirUVControlPoints& GetControlPoints() const { return m_Points; }
    void SetDefaultPoints(const CRect& r) override { m_Points.SetDefault(r); }
    void ToRelative(const CRect& r) override { m_Points.ToRelative(r); }
    void ToAbsolute(const CRect& r) override { m_Points.ToAbsolute(r); }
    void Transform(const VirUVAffine& map) override { m_Points.Transform(map); }
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override { m_Points.GetThree(first, second, third); }
    void SetPoints(CPoint first, CPoint second, CPoint third) override { m_Points.SetThree(first, second, third); }
    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Copy(const VirUVFill& source) override;
    bool IsEqual(const VirUVFill& other) const override;
    void Serialize(CArchive& ar) override;

protected:
    VirUVFillShaped(int kind, VirUVShape shape, std::array<CPoint, 4> points);
    // The points, colours and flag the span renderers receive.
    virtual VirUVControlPoints RenderPoints(const Kernel::CBaseBitmap& target, bool ownPoints) const;
    virtual bool Mirrored() const { return false; }

    VirUVControlPoints m_Points;
};

#define VIRUV_FILL_SHAPE(cls)                                                                                          \
    class cls : public VirUVFillShaped {                                                                               \
        DECLARE_SERIAL(cls)                                                                                            \
    public:                                                                                                            \
        cls();                                                                                                         \
    };
VIRUV_FILL_SHAPE(VirUVFillLinear)
VIRUV_FILL_SHAPE(VirUVFillRadial)
VIRUV_FILL_SHAPE(VirUVFillEllipse)
VIRUV_FILL_SHAPE(VirUVFillConical)
VIRUV_FILL_SHAPE(VirUVFillSquare)
#undef VIRUV_FILL_SHAPE

class VirUVFillFractal : public VirUVFillShaped {
    DECLARE_SERIAL(VirUVFillFractal)
public:
    // Largest tile side read from a file.
    static constexpr int kMaxTileSize = 4096;
    VirUVFillFractal();

    // Moves the points; a result whose axes come within 50 units of the centre or within 2
    // degrees of a line through it keeps the old points.
    void Transform(const VirUVAffine& map) override { m_Points.TransformFractal(map); }
    void Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse = false) const override;
    void Copy(const VirUVFill& source) override;
    bool IsEqual(const VirUVFill& other) const override;
    void Serialize(CArchive& ar) override;

    int m_Roughness = 40;
    int m_Seed = 0;
    int m_TileSize = 128;
    int m_Mapping = 0;
};

// Corners P0 to P3 with colours at P0, P3, P1 and P2 (through P0's axes to P3 and P1).
class VirUVFillFourColour : public VirUVFillShaped {
    DECLARE_SERIAL(VirUVFillFourColour)
public:
    VirUVFillFourColour();
    explicit VirUVFillFourColour(const CRect& bounds);
    void GetCorners(CPoint& p0, CPoint& p1, CPoint& p2, CPoint& p3) const;
    void SetCorners(CPoint p0, CPoint p1, CPoint p2, CPoint p3);
    void GetPoints(CPoint& first, CPoint& second, CPoint& third) const override;
    void SetPoints(CPoint first, CPoint second, CPoint third) override;
    void Copy(const VirUVFill& source) override;
    bool IsEqual(const VirUVFill& other) const override;
    void Serialize(CArchive& ar) override;

    // 0 clamps beyond the patch, anything else mirrors.
    int m_Mode = 0;

protected:
    VirUVControlPoints RenderPoints(const Kernel::CBaseBitmap& target, bool ownPoints) const override;
    bool Mirrored() const override { return m_Mode != 0; }
};

class VirUVFillThreeColour : public VirUVFillShaped {
    DECLARE_SERIAL(VirUVFillThreeColour)
public:
    VirUVFillThreeColour();
    explicit VirUVFillThreeColour(const CRect& bounds);
    void Copy(const VirUVFill& source) override;
    bool IsEqual(const VirUVFill& other) const override;
    void Serialize(CArchive& ar) override;

    int m_Mode = 0;

protected:
    bool Mirrored() const override { return m_Mode != 0; }
};

// A mesh fill: a mesh of the scanned family (read by class), rendered onto the target at
// Quality 8; another object draws nothing.
class VirUVFillMesh : public VirUVFill {
    DECLARE_SERIAL(VirUVFillMesh)
public:
    VirUVFillMesh() : VirUVFill(VirUVFillKind::Mesh) {}
    bool IsMesh() const override { return true; }
    void GetPoints(CPoint&, CPoint&, CPoint&) const override {}
    void SetPoints(CPoint, CPoint, CPoint) override {}
    void Render(Kernel::CBaseBitmap& target, bool, bool, bool = false) const override;
    void Copy(const VirUVFill& source) override;
    bool IsEqual(const VirUVFill& other) const override;
    void Serialize(CArchive& ar) override;
    const CObject* GetMesh() const { return m_Mesh.get(); }

private:
    std::unique_ptr<CObject> m_Mesh;
};

class VirUVFillBlend : public VirUVFill {
    DECLARE_SERIAL(VirUVFillBlend)
public:
    VirUVFillBlend() : VirUVFill(VirUVFillKind::Blend) {}
    VirUVFillBlend(std::unique_ptr<VirUVFill> first, std::unique_ptr<VirUVFill> second, int amount);

    void SetTint(int tint) override;
    bool UsesColour(const std::string& name) const override;
    void RenameColour(const std::string& from, const std::string& to) override;
    void Transform(const VirUVAffine& map) override;
    void Copy(const VirUVFill& source) override;
    bool ForEachColour(const std::function<bool(CRefColour&)>& visit) override;
    void Serialize(CArchive& ar) override;

    const VirUVFill* GetFirst() const { return m_First.get(); }
    const VirUVFill* GetSecond() const { return m_Second.get(); }
    int GetAmount() const { return m_Amount; }

private:
    std::unique_ptr<VirUVFill> m_First;
    std::unique_ptr<VirUVFill> m_Second;
    int m_Amount = 0;
};
