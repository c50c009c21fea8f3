#pragma once
// The shape commands that selection tools and scripts run: each stores its shape and builds
// the region that CSetSelectionCmd combines into the selection. Coordinates are given in
// document pixels and kept in the unit of the preference "PrintLayoutPageUnits" read at
// construction (stored with the command), so a macro recorded in percent replays relative to
// the canvas. Outlines are rasterised at 8 times their size; feathering blurs over the canvas.
#include "src/commands/selection/commands/SetSelectionCmd.h"

#include "platform/kernel/RefCount.h"

#include <memory>
#include <vector>

class LockedBitmap;
class O2DQuickShape;

class CRectangleSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CRectangleSelectionCmd)
public:
    CRectangleSelectionCmd() = default;
    CRectangleSelectionCmd(const CRect& rect, DWORD mode, int feather);

    std::string GetDescription(int) const override;
    // The base part, unit, left, top, right, bottom, feather.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::unique_ptr<CRegion> CreateRegion() override;

private:
    DWORD m_unit = kPixelUnit;
    O2DDblRect m_rect;
    int m_feather = 0;
};

class CEllipseSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CEllipseSelectionCmd)
public:
    CEllipseSelectionCmd() = default;
    CEllipseSelectionCmd(const CRect& bounds, DWORD mode, bool antialias, int feather);

    std::string GetDescription(int) const override;
    // The base part, unit, left, top, right, bottom, anti-alias, feather.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::unique_ptr<CRegion> CreateRegion() override;

private:
    DWORD m_unit = kPixelUnit;
    O2DDblRect m_rect;
    bool m_antialias = false;
    int m_feather = 0;
};

class CPolygonSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CPolygonSelectionCmd)
public:
    CPolygonSelectionCmd() = default;
    CPolygonSelectionCmd(const std::vector<CPoint>& points, DWORD mode, bool antialias, int feather);

    std::string GetDescription(int) const override;
    // The base part, the points, the combine mode again, anti-alias, feather, unit and the
    // points again (the older form's layout, read back the same way).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // Filled with the non-zero winding rule.
    std::unique_ptr<CRegion> CreateRegion() override;

    const std::vector<O2DDblPoint>& GetPoints() const { return m_points; }

private:
    DWORD m_unit = kPixelUnit;
    std::vector<O2DDblPoint> m_points;
    bool m_antialias = false;
    int m_feather = 0;
};

// A quick shape fitted to a rectangle; the command keeps its own copy of the shape.
class CQuickShapeSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CQuickShapeSelectionCmd)
public:
    CQuickShapeSelectionCmd();
    CQuickShapeSelectionCmd(const O2DQuickShape& shape, const CRect& rect, DWORD mode, bool antialias, int feather);
    ~CQuickShapeSelectionCmd() override;

    std::string GetDescription(int) const override;
    // The base part, unit, left, top, right, bottom, anti-alias, feather, then the shape.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // Filled with the non-zero winding rule.
    std::unique_ptr<CRegion> CreateRegion() override;

private:
    std::unique_ptr<O2DQuickShape> m_shape;
    DWORD m_unit = kPixelUnit;
    O2DDblRect m_rect;
    bool m_antialias = false;
    int m_feather = 0;
};

// A band of whole rows (or columns) across the canvas, always an 8-bit mask and never
// feathered, whatever feather it carries.
class CCreateMultiRowSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CCreateMultiRowSelectionCmd)
public:
    CCreateMultiRowSelectionCmd() = default;
    CCreateMultiRowSelectionCmd(int thickness, int position, bool rows, DWORD mode, int feather);

    std::string GetDescription(int) const override;
    // The base part, thickness, rows flag, unit, position, feather.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::unique_ptr<CRegion> CreateRegion() override;

private:
    int m_thickness = 1;
    bool m_rows = true;
    DWORD m_unit = 11;
    double m_position = 0;
    int m_feather = 0;
};

class CMagicWandSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CMagicWandSelectionCmd)
public:
    static constexpr int kSchema = 11;

    CMagicWandSelectionCmd() = default;
    CMagicWandSelectionCmd(CPoint seed, int tolerance, bool antialias, bool contiguous, bool sampleMerged,
                           DWORD mode);

    std::string GetDescription(int) const override;
    // Schema 11, the base part, unit, seed x and y, tolerance, contiguous, sample merged,
    // anti-aliased (read from schema 11 on; older steps are not anti-aliased).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // The pixels of the sampled bitmap within the tolerance of the seed's; an empty region
    // for a seed outside the canvas; null without a bitmap to sample.
    std::unique_ptr<CRegion> CreateRegion() override;

    bool IsAntialiased() const { return m_antialias; }

private:
    DWORD m_unit = kPixelUnit;
    O2DDblPoint m_seed;
    int m_tolerance = 0;
    bool m_contiguous = false;
    bool m_sampleMerged = false;
    bool m_antialias = false;
};

// The selection from a given bitmap (its alpha when asked) placed at a point. Nothing of the
// bitmap is stored or copied, so a recorded step builds no region.
class CCreateSelectionFromBitmapCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CCreateSelectionFromBitmapCmd)
public:
    CCreateSelectionFromBitmapCmd();
    CCreateSelectionFromBitmapCmd(LockedBitmap* bitmap, bool useAlpha, CPoint topLeft, DWORD mode);
    ~CCreateSelectionFromBitmapCmd() override;

    std::string GetDescription(int) const override;
    void CopyFrom(const CCmd&) override {}
    std::unique_ptr<CRegion> CreateRegion() override;

private:
    Kernel::CPtr<LockedBitmap> m_bitmap;
    bool m_useAlpha = false;
    CPoint m_topLeft;
};
