#pragma once
// CRegion: a pixel region (selection, layer mask, stored channel): a one-channel mask of 8
// or 16 bits placed in document space by a translation, inside an extent rectangle, with a
// default value for everything outside the mask. 0 is unselected, the largest value (255 or
// 65535) fully selected, values between partly selected.
//
// The class is spread over several files by purpose: Region.cpp (data, geometry, mask
// access), RegionArchive.cpp (archive and property forms), RegionOps.cpp (combining and
// filters), RegionColourRange.cpp (select similar, grow), RegionEdges.cpp (edge lists and
// marching ants), RegionTracer.cpp (contour tracing), RegionRender.cpp (display),
// MagicWand.cpp and RegionPolygons.cpp (fills).
#include "src/util/drawobject/DrawObject.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/paintcontext/PaintContextParts.h"

#include <memory>
#include <optional>
#include <vector>

class CEffectFilterProgress;
class WinPaintContext;

class CRegion : public CDrawObject, public IPaintSelection {
    DECLARE_SERIAL(CRegion)
public:
    static constexpr int kSchema = 16;
    // Combine modes.
    enum CombineMode { Add = 1, Subtract = 2, Intersect = 3, BitwiseUnion = 4, Difference = 5 };
    // Display modes of Render.
    enum RenderMode { MarchingAnts = 0, Tint = 1, Greyscale = 2, BlackOverlay = 3, WhiteOverlay = 4 };

    explicit CRegion(int bitDepth = 8);
    CRegion(const CRegion& other);
    ~CRegion() override;

    // --- Drawing-object part ---
    void Serialize(CArchive& ar) override;
    // Copies another region (the wand state, paint context and progress sink excepted).
    void Assign(const CDrawObject& other) override;
    CRect GetLocalRect() const override;
    CRect GetBounds() const override;
    // The bounds as a quadrilateral; false when they are empty.
    bool GetQuad(O2DDblQuad& quad) const override;
    void Offset(CPoint distance) override;
    // Moves by a pure translation; any other transform resamples the mask. Always true.
    bool Transform(const O2DLtBase& transform, bool parentSpace = false) override;
    CDrawObject* Clone() const override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // --- Geometry and values ---
    bool IsEmpty() const override;
    std::int64_t GetMemoryUsage() const;
    // True when the document point lies in the bounds on a non-zero mask value.
    bool PtInRegion(CPoint point) const;
    // The mask value at a document point in 8-bit units; the default value outside the bounds.
    BYTE GetValueAt(CPoint point) const;
    int GetBitDepth() const { return m_bitDepth; }
    // The largest mask value: 255 or 65535.
    unsigned GetMaxValue() const { return m_bitDepth == 16 ? 65535u : 255u; }
    const CRect& GetExtent() const { return m_extent; }
    void SetExtent(const CRect& extent) { m_extent = extent; }
    BYTE GetDefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(BYTE value) { m_defaultValue = value; }
    bool GetDropEmpty() const { return m_dropEmpty; }
    void SetDropEmpty(bool drop) { m_dropEmpty = drop; }
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }

    // --- Mask access ---
    LockedBitmap* GetBitmap() const override { return m_mask.get(); }
    // A new grey mask of the size and depth filled with the value (× 257 at 16 bits); null on failure.
    static Kernel::CPtr<LockedBitmap> NewMaskBitmap(int width, int height, BYTE fill, int bitDepth);
    // Installs the bitmap with the identity transform; the bit depth is unchanged.
    void SetBitmap(LockedBitmap* bitmap);
    // Installs the bitmap and answers the previous one; transform and depth unchanged.
    Kernel::CPtr<LockedBitmap> ReplaceBitmap(LockedBitmap* bitmap);
    // Installs the bitmap (its depth becomes the region's) with its top-left at the point.
    void AttachBitmap(CPoint topLeft, LockedBitmap* bitmap);
    // A mask of the rectangle's size filled with the value, at the rectangle; false on failure.
    bool Create(const CRect& rect, BYTE fill, int bitDepth);
    void Empty();
    // Converts the mask to 8 or 16 bits (× 257 or ÷ 257); false when the new mask cannot be made.
    bool SetBitDepth(int depth);
    WinPaintContext* GetPaintContext();
    // Keeps only the part inside the rectangle and expresses the region relative to it.
    void ClipToRect(const CRect& rect);
    // Grows the mask to cover the rectangle (which holds the bounds), new pixels at the
    // default value; false without a mask or when the new mask cannot be made.
    bool ExtendToRect(const CRect& rect);
    // Sets the mask to the value (8-bit units) inside the other region's mask, weighted by it,
    // or everywhere without another region.
    void FillValue(const CRegion* other, BYTE value);

    // --- Operations (RegionOps.cpp, RegionColourRange.cpp) ---
    void ExpandToRect();
    void CropToContent();
    // CropToContent with the bounds of the non-zero samples known (mask pixels).
    void CropTo(const CRect& content);
    bool Combine(const CRegion& other, int mode);
    void Inflate(int amount, int shape, int sides);
    void Feather(double radius);
    void Invert();
    void Smooth(int radius);
    void Threshold(int level);
    void Border(int width);
    void SelectSimilar(int tolerance, const Kernel::CBaseBitmap* source, const CRect& sourceRect);
    void Grow(int tolerance, const Kernel::CBaseBitmap* source, const CRect& sourceRect);
    void DeformFrom(const CRegion& first, const CRegion& second, const O2DLtBase& transform);
    void Render(WinPaintContext& context, const O2DLtBase& view, int mode, DWORD a, int b, int c, int phase);

    // --- Edges (RegionEdges.cpp, RegionTracer.cpp) ---
    void InvalidateEdges();
    void BuildEdges(const CRect* clip);
    void UpdateEdges();
    void SetEdges(const std::vector<CPoint>& rows, const std::vector<CPoint>& columns);
    bool AreEdgesValid() const { return m_edgesValid; }
    const std::vector<CPoint>& GetRowEdges() const { return m_rowEdges; }
    const std::vector<CPoint>& GetColumnEdges() const { return m_columnEdges; }
    void DrawMarchingAnts(WinPaintContext* context, COLORREF colourA, COLORREF colourB, const O2DLtBase& view,
                          int phase);
    // Traces the contour of the pixels of value 127 around the start pixel (mask coordinates).
    void TraceOutline(CPoint start, std::vector<CPoint>& corners) const;

    // --- Fills (MagicWand.cpp, RegionPolygons.cpp) ---
    bool MagicWand(CPoint seed, int tolerance, bool antialias, bool contiguous, const Kernel::CBaseBitmap* source,
                   const CRect& clip, CSize sourceSize, BYTE fillValue, int bitDepth, int channelFlags);
    bool MatchesWandPixel(LONG x, LONG y) const;
    void SetWandPixel(LONG x, LONG y);
    bool SetFromPolygon(const O2DArrayPoint& points, int fillRule, bool antialias, int divisor, int bitDepth);
    bool SetFromPolyPolygon(const O2DPolyPolygon& element, int fillRule, bool antialias, int divisor, int bitDepth);
    bool SetFromOutline(const O2DOutline& outline, int fillRule, bool antialias, int divisor, int bitDepth);

private:
    void ReleaseMask();
    void InstallMask(Kernel::CPtr<LockedBitmap> mask);
    void DropPaintContext();
    // Every selected mask pixel's full value, 0 outside the mask.
    unsigned MaskValue(LONG x, LONG y) const;
    void ReadLegacyRecord(CArchive& ar, const CRect& placement);
    void ReadCurrentRecord(CArchive& ar, int schema);
    // Runs a raster filter on the expanded mask, then trims and invalidates.
    template <class Filter>
    void RunMaskFilter(Filter& filter);
    void BuildEdgeLists(const CRect& clip);
    void SelectSimilarWorker(int tolerance, const Kernel::CBaseBitmap& source, const CRect& sourceRect, bool grow);
    void AntialiasWand(const Kernel::CBaseBitmap& source);
    void RenderTint(WinPaintContext& context, const O2DLtBase& view, COLORREF colour, int opacity, bool inverted);
    void RenderGreyscale(WinPaintContext& context, const O2DLtBase& view);

    // The source layout and tolerance bounds of the last magic-wand run.
    struct WandState {
        CRect clip;
        BYTE fillValue = 255;
        int bytesPerPixel = 0;
        int colourOrder = 0;
        std::int64_t stride = 0; // pixels per source row
        const BYTE* pixels = nullptr;
        std::int64_t lower = 0, upper = 0;
        std::int64_t channelLower[3] = {}, channelUpper[3] = {};
        bool seedTransparent = false;
        bool testChannel[3] = {true, true, true}; // first, second, third colour channel
    };

    Kernel::CPtr<LockedBitmap> m_mask;
    int m_bitDepth;
    CRect m_extent;
    bool m_edgesValid = false;
    std::vector<CPoint> m_rowEdges;
    std::vector<CPoint> m_columnEdges;
    BYTE m_defaultValue = 0;
    WandState m_wand;
    std::unique_ptr<WinPaintContext> m_paintContext;
    mutable std::optional<CPoint> m_cachedOrigin; // document position of mask pixel (0, 0)
    CEffectFilterProgress* m_progress = nullptr;
    bool m_dropEmpty = true;
};
