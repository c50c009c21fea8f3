#pragma once
// The warp brushes bend a layer's pixels instead of painting on it. CWarpBrush keeps a
// displacement field (for every grid point, how far in image pixels the output pixel there
// reaches back into the unwarped image) at one grid point per 2^s pixels. Each dab changes the
// field under the brush's mask; rendering resamples the unwarped image through the field.
// Subclasses decide what a dab does: push along the drag (elastic) or across it (thick/thin),
// pinch or punch, twirl, or shrink the displacement back (reconstruct).
#include "platform/raster/Resampler.h"
#include "platform/raster/filters/EffectFilter.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/WarpField.h"

class CWarpBrush : public VirUVBrush {
public:
    explicit CWarpBrush(VirUVBrushTip* tip);

    void SetBrushTip(VirUVBrushTip* tip) override;
    void BeginStroke(WinPaintContext* context, CPoint point) override;
    void RenderDab(WinPaintContext* context, CPoint point) override;
    // Whether the warp tool keeps applying the brush while a stroke is held still.
    virtual bool RepeatsWhileHeld() const { return false; }
    // Changes the field around the grid point; answers the grid area changed.
    virtual CRect ApplyDab(CPoint gridPoint) = 0;

    void AllocateFields();
    void ReleaseFields();
    void SetFields(CWarpField* x, CWarpField* y);
    void TakeFields(Kernel::CPtr<CWarpField>& x, Kernel::CPtr<CWarpField>& y);
    CWarpField* GetFieldX() const { return m_FieldX.get(); }
    CWarpField* GetFieldY() const { return m_FieldY.get(); }
    // Moves the field to one grid point per 2^s pixels, resampling it.
    void SetResolution(int shift, CEffectFilterProgress* progress);
    int GetShift() const { return m_Shift; }
    // Renders the whole target (or the context's) from the source through the field; a mask
    // placed at its origin limits and weights the displacement. Answers the target's bounds.
    CRect Render(Kernel::CBaseBitmap* target, const CResampler* source, CEffectFilterProgress* progress,
                 const Kernel::CBaseBitmap* mask, CPoint maskOrigin);
    // Renders the pixels of the grid area changed since the last render; answers them.
    CRect RenderDirty(Kernel::CBaseBitmap* target);
    bool IsClean() const { return m_Clean; }
    const CRect& GetDirtyGridRect() const { return m_DirtyRect; }
    // The grid point a document point falls to.
    CPoint GridPoint(CPoint point) const;
    // The displacement at a pixel: the field between its grid points.
    O2DDblPoint DisplacementAt(LONG x, LONG y) const;

    CSize m_ImageSize;
    const CResampler* m_SourceResampler = nullptr;

protected:
    // New values for the grid points of the dab area (the mask centred on the grid point,
    // clipped to the field), computed from the field as it was before the dab; update gives
    // (x, y) for a grid point and its mask value, or false to keep the point.
    template <class Update>
    CRect UpdateArea(CPoint gridPoint, Update update);
    // The field at a real grid position (bilinear, clamped).
    O2DDblPoint FieldAt(double gx, double gy) const;
    float OpacityWeight(int maskValue) const { return float(m_opacity) * float(maskValue) / 25500.0f; }

    CPoint m_LastPoint;
    CPoint m_LastGridPoint;
    int m_Shift = -1;
    int m_Factor = 1;

private:
    void BuildMask();
    void RenderPixel(Kernel::CBaseBitmap& target, const CBlendPixelFormat& format, LONG x, LONG y, O2DDblPoint d) const;
    // The full render of 8-bit four-channel pixels through a bilinear source, without a mask:
    // the field interpolated row by row and the source read directly; false for other cases.
    bool RenderBilinear8(Kernel::CBaseBitmap& target, CEffectFilterProgress* progress) const;

    WinPaintContext* m_Context = nullptr;
    Kernel::CPtr<CWarpField> m_FieldX;
    Kernel::CPtr<CWarpField> m_FieldY;
    CRect m_DirtyRect;
    Kernel::CPtr<CMemoryBitmap> m_Mask;
    bool m_Clean = true;
    double m_Progress = 0;
};

// Pushes along (elastic) or across (thick/thin) the drag since the previous dab.
class CShiftBrush : public CWarpBrush {
public:
    using CWarpBrush::CWarpBrush;
    CRect ApplyDab(CPoint gridPoint) override;

protected:
    virtual CPoint DabVector(CPoint gridPoint) const = 0;
};

class CElasticBrush : public CShiftBrush {
public:
    using CShiftBrush::CShiftBrush;

protected:
    CPoint DabVector(CPoint q) const override { return CPoint(q.x - m_LastGridPoint.x, q.y - m_LastGridPoint.y); }
};

class CThickThinBrush : public CShiftBrush {
public:
    using CShiftBrush::CShiftBrush;

protected:
    CPoint DabVector(CPoint q) const override { return CPoint(q.y - m_LastGridPoint.y, m_LastGridPoint.x - q.x); }
};

// Moves every point under the mask a tenth of its dab vector per dab at full opacity.
class CDistortBrush : public CWarpBrush {
public:
    CDistortBrush(VirUVBrushTip* tip, bool reverse);
    bool RepeatsWhileHeld() const override { return true; }
    CRect ApplyDab(CPoint gridPoint) override;

protected:
    // The vector of grid point q for a dab centred on c, in grid points.
    virtual O2DDblPoint DabVector(CPoint q, CPoint c) const = 0;
    int m_Reverse;
};

// Spherical distortion about the dab centre: convex, or concave when reversed.
class CPinchPunchBrush : public CDistortBrush {
public:
    using CDistortBrush::CDistortBrush;

protected:
    O2DDblPoint DabVector(CPoint q, CPoint c) const override;
};

// Turns the pixels about the dab centre: anticlockwise on screen, clockwise when reversed.
class CTwirlBrush : public CDistortBrush {
public:
    using CDistortBrush::CDistortBrush;

protected:
    O2DDblPoint DabVector(CPoint q, CPoint c) const override;
};

// Shrinks the displacement under the mask back toward none.
class CReconstructBrush : public CWarpBrush {
public:
    using CWarpBrush::CWarpBrush;
    bool RepeatsWhileHeld() const override { return true; }
    CRect ApplyDab(CPoint gridPoint) override;
};
