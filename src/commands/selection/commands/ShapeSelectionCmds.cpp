/*
 * Turns rectangles, ellipses, polygons, quick shapes, bands of rows or columns, magic wand matches
 * and ready bitmaps into regions for CSetSelectionCmd::Do to combine. The commands with geometry
 * convert it from pixels to the recording unit when constructed, keep that unit beside it, and
 * convert back in CreateRegion when they run. Ellipses, polygons and quick shapes are also
 * enlarged by kSubsample before they are rasterised. A null answer from CreateRegion ends the
 * command with nothing changed.
 */
#include "src/commands/selection/commands/ShapeSelectionCmds.h"

#include "platform/geom2d/O2DQuickShape.h"

#include "src/commands/base/HeldPixels.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"

#include "platform/geom2d/O2DOutline.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CRectangleSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CEllipseSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPolygonSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CQuickShapeSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CCreateMultiRowSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMagicWandSelectionCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CCreateSelectionFromBitmapCmd, CSetSelectionCmd, VERSIONABLE_SCHEMA | 10)

namespace {

std::string ShapeText(UINT id)
{
    return SelectionCommandStrings::Text(id);
}

void SerializeRect(CArchive& ar, O2DDblRect& rect)
{
    OCFF::Serialize(ar, rect.left);
    OCFF::Serialize(ar, rect.top);
    OCFF::Serialize(ar, rect.right);
    OCFF::Serialize(ar, rect.bottom);
}

// A count, then x and y of each point. A count past what the archive still holds is refused.
void SerializeDblPoints(CArchive& ar, std::vector<O2DDblPoint>& points)
{
    DWORD count = DWORD(points.size());
    OCFF::SerializeAsDWord(ar, count);
    if (ar.IsLoading()) {
        // The check comes before the assign, so a damaged count is caught before memory is taken
        // for it: 3 points need 48 bytes still in the archive. The assign replaces whatever the
        // list held, and the loop below then fills the zeroed points on loading or writes the
        // existing ones on storing.
        ar.EnsureAvailable(count, 2 * sizeof(double));
        points.assign(count, O2DDblPoint());
    }
    for (O2DDblPoint& point : points) {
        OCFF::Serialize(ar, point.x);
        OCFF::Serialize(ar, point.y);
    }
}

// The ellipse inside the rectangle as a closed polygon of points scaled by the factor.
O2DArrayPoint EllipsePoints(const CRect& bounds, int factor)
{
    // Radii and centre are halved in whole pixels and only then scaled. Bounds from 10 to 30
    // across with factor 8 give a radius of 80 and a centre of 160.
    const double rx = double((bounds.right - bounds.left) / 2) * factor;
    const double ry = double((bounds.bottom - bounds.top) / 2) * factor;
    const double cx = double((bounds.left + bounds.right) / 2) * factor;
    const double cy = double((bounds.top + bounds.bottom) / 2) * factor;
    // The number of corners grows with the size in unscaled pixels: radii of 50 and 30 give 80 * 4
    // = 320 steps. The lower limit keeps tiny ellipses round and the divisor below above zero, so
    // radii of 2 and 2 take 32 steps rather than 16; the upper limit caps the work on huge ones.
    const int steps = std::clamp(int((rx + ry) / factor) * 4, 32, 4096);
    O2DArrayPoint points;
    points.reserve(size_t(steps) + 1);
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * std::numbers::pi * i / steps;
        // The angle stops one step short of the full turn, so the first point is not repeated
        // here; AddClose ends the ring, for which the reserve keeps one extra place. Subtracting
        // the sine makes the path go up first, as y grows downwards.
        points.push_back(O2DDblPoint(cx + rx * std::cos(angle), cy - ry * std::sin(angle)).Round());
    }
    points.AddClose();
    return points;
}

} // namespace

// --- Rectangle ---

CRectangleSelectionCmd::CRectangleSelectionCmd(const CRect& rect, DWORD mode, int feather)
    : CSetSelectionCmd(mode), m_unit(RecordingUnit()), m_feather(feather)
{
    // The conversion reads m_unit, which the initialiser list has set by now. The rectangle means
    // something only together with that unit, so a later change of the preference does not alter a
    // command already made. The other commands with geometry follow the same pattern.
    m_rect = ConvertRect(O2DDblRect(rect), kBaseUnit, int(m_unit));
}

std::string CRectangleSelectionCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_RECTANGULAR_SELECTION);
}

void CRectangleSelectionCmd::Serialize(CArchive& ar)
{
    // The order of the calls is the archive format, and the same calls both read and write. Moving
    // or inserting a value makes stored commands unreadable unless the schema is raised and the
    // old layout still handled.
    SerializeHead(ar, kSchema);
    OCFF::SerializeAsDWord(ar, m_unit);
    SerializeRect(ar, m_rect);
    OCFF::Serialize(ar, m_feather);
}

void CRectangleSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    // A command of another class passes on only what the base copies; the shape here then stays as
    // it was. A new member has to be added here as well as in Serialize, or a copy would lose it.
    if (const auto* source = dynamic_cast<const CRectangleSelectionCmd*>(&other)) {
        m_unit = source->m_unit;
        m_rect = source->m_rect;
        m_feather = source->m_feather;
    }
}

std::unique_ptr<CRegion> CRectangleSelectionCmd::CreateRegion()
{
    const CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    auto region = std::make_unique<CRegion>(8);
    // The stored rectangle goes back to pixels in its own recorded unit, not in the present
    // preference, and is rounded to whole pixels. It is filled with 255, the highest value of an
    // 8-bit mask, and feathering comes last because it needs the filled region to blur.
    if (!region->Create(HeldPixels(ConvertRect(m_rect, int(m_unit), kBaseUnit).Round()), 255, document->GetBitsPerChannel()))
        return nullptr;
    Feather(*region, m_feather);
    return region;
}

// --- Ellipse ---

CEllipseSelectionCmd::CEllipseSelectionCmd(const CRect& bounds, DWORD mode, bool antialias, int feather)
    : CSetSelectionCmd(mode), m_unit(RecordingUnit()), m_antialias(antialias), m_feather(feather)
{
    m_rect = ConvertRect(O2DDblRect(bounds), kBaseUnit, int(m_unit));
}

std::string CEllipseSelectionCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_CREATE_SELECTION);
}

void CEllipseSelectionCmd::Serialize(CArchive& ar)
{
    SerializeHead(ar, kSchema);
    OCFF::SerializeAsDWord(ar, m_unit);
    SerializeRect(ar, m_rect);
    OCFF::Serialize(ar, m_antialias);
    OCFF::Serialize(ar, m_feather);
}

void CEllipseSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CEllipseSelectionCmd*>(&other)) {
        m_unit = source->m_unit;
        m_rect = source->m_rect;
        m_antialias = source->m_antialias;
        m_feather = source->m_feather;
    }
}

std::unique_ptr<CRegion> CEllipseSelectionCmd::CreateRegion()
{
    const CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    const CRect bounds = HeldPixels(ConvertRect(m_rect, int(m_unit), kBaseUnit).Round());
    auto region = std::make_unique<CRegion>(8);
    // The factor given here must be the one the points were scaled by, or the ellipse would come
    // out at the wrong size.
    if (!region->SetFromPolygon(EllipsePoints(bounds, kSubsample), 0, m_antialias, kSubsample,
                                document->GetBitsPerChannel()))
        return nullptr;
    Feather(*region, m_feather);
    return region;
}

// --- Polygon ---

CPolygonSelectionCmd::CPolygonSelectionCmd(const std::vector<CPoint>& points, DWORD mode, bool antialias,
                                           int feather)
    : CSetSelectionCmd(mode), m_unit(RecordingUnit()), m_antialias(antialias), m_feather(feather)
{
    m_points.reserve(points.size());
    // Each corner is converted by itself and the order is kept, since the order defines the
    // outline.
    for (const CPoint& point : points) m_points.push_back(ConvertPoint(O2DDblPoint(point), kBaseUnit, int(m_unit)));
}

std::string CPolygonSelectionCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_POLYGON_SELECTION);
}

void CPolygonSelectionCmd::Serialize(CArchive& ar)
{
    SerializeHead(ar, kSchema);
    // The points stand in the archive twice, before and after the other values, and the combine
    // mode follows again although the head already holds it. On loading, the later values replace
    // the earlier ones. Both copies have to be read, or what comes after would be taken from the
    // wrong place.
    SerializeDblPoints(ar, m_points);
    OCFF::SerializeAsDWord(ar, m_combineMode);
    OCFF::Serialize(ar, m_antialias);
    OCFF::Serialize(ar, m_feather);
    OCFF::SerializeAsDWord(ar, m_unit);
    SerializeDblPoints(ar, m_points);
}

void CPolygonSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CPolygonSelectionCmd*>(&other)) {
        m_unit = source->m_unit;
        m_points = source->m_points;
        m_antialias = source->m_antialias;
        m_feather = source->m_feather;
    }
}

std::unique_ptr<CRegion> CPolygonSelectionCmd::CreateRegion()
{
    const CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    O2DArrayPoint scaled;
    scaled.reserve(m_points.size());
    for (const O2DDblPoint& point : m_points) {
        const CPoint pixel = HeldPixels(ConvertPoint(point, int(m_unit), kBaseUnit).Round());
        // The point is rounded to a whole pixel before it is scaled, so corners lie on pixel
        // edges: 10.4 becomes 10 and then 80, where scaling first would give 83.
        scaled.push_back(CPoint(pixel.x * kSubsample, pixel.y * kSubsample));
    }
    auto region = std::make_unique<CRegion>(8);
    if (!region->SetFromPolygon(scaled, 1, m_antialias, kSubsample, document->GetBitsPerChannel())) return nullptr;
    Feather(*region, m_feather);
    return region;
}

// --- Quick shape ---

CQuickShapeSelectionCmd::CQuickShapeSelectionCmd() : m_shape(std::make_unique<O2DQuickShape>()) {}

// The command takes its own copy of the shape, so the caller may change or delete the one it
// passed as soon as the constructor returns.
CQuickShapeSelectionCmd::CQuickShapeSelectionCmd(const O2DQuickShape& shape, const CRect& rect, DWORD mode,
                                                 bool antialias, int feather)
    : CSetSelectionCmd(mode), m_shape(shape.Copy()), m_unit(RecordingUnit()), m_antialias(antialias), m_feather(feather)
{
    m_rect = ConvertRect(O2DDblRect(rect), kBaseUnit, int(m_unit));
}

// Defined here because m_shape can only be deleted where the full O2DQuickShape type is known.
CQuickShapeSelectionCmd::~CQuickShapeSelectionCmd() = default;

std::string CQuickShapeSelectionCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_CREATE_SELECTION);
}

void CQuickShapeSelectionCmd::Serialize(CArchive& ar)
{
    SerializeHead(ar, kSchema);
    OCFF::SerializeAsDWord(ar, m_unit);
    SerializeRect(ar, m_rect);
    OCFF::Serialize(ar, m_antialias);
    OCFF::Serialize(ar, m_feather);
    // The shape reads or writes itself last, after the fixed values. Loading counts on the default
    // constructor having made a shape, because m_shape is used without a check.
    m_shape->Serialize(ar);
}

void CQuickShapeSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CQuickShapeSelectionCmd*>(&other)) {
        // Copies the shape itself rather than the pointer, so the two commands never share one and
        // each deletes its own. Both constructors create a shape, so the source has one to copy.
        m_shape.reset(source->m_shape->Copy());
        m_unit = source->m_unit;
        m_rect = source->m_rect;
        m_antialias = source->m_antialias;
        m_feather = source->m_feather;
    }
}

std::unique_ptr<CRegion> CQuickShapeSelectionCmd::CreateRegion()
{
    const CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    CRect bounds = HeldPixels(ConvertRect(m_rect, int(m_unit), kBaseUnit).Round());
    // The bounds are enlarged before the shape builds its outline, so curves are laid out on the
    // finer grid: a left edge at 10 becomes 80. SetFromOutline is told the same factor and brings
    // the result back to pixels.
    bounds = CRect(bounds.left * kSubsample, bounds.top * kSubsample, bounds.right * kSubsample,
                   bounds.bottom * kSubsample);
    O2DOutline outline;
    m_shape->GetOutline(outline, bounds);
    auto region = std::make_unique<CRegion>(8);
    // A shape that yields no outline answers null, so the old selection stays, even in Replace
    // mode.
    if (outline.IsEmpty() || !region->SetFromOutline(outline, 1, m_antialias, kSubsample, document->GetBitsPerChannel()))
        return nullptr;
    Feather(*region, m_feather);
    return region;
}

// --- Rows or columns ---

CCreateMultiRowSelectionCmd::CCreateMultiRowSelectionCmd(int thickness, int position, bool rows, DWORD mode,
                                                         int feather)
    : CSetSelectionCmd(mode), m_thickness(thickness), m_rows(rows), m_unit(RecordingUnit()), m_feather(feather)
{
    // Only the position is converted; the thickness stays in pixels, so a band one pixel thick
    // remains one pixel whatever the unit. The rows flag goes along with the length here and again
    // in CreateRegion, and the two calls must agree for the position to come back unchanged.
    m_position = ConvertLength(position, kBaseUnit, int(m_unit), rows);
}

std::string CCreateMultiRowSelectionCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_RECTANGULAR_SELECTION);
}

void CCreateMultiRowSelectionCmd::Serialize(CArchive& ar)
{
    SerializeHead(ar, kSchema);
    OCFF::Serialize(ar, m_thickness);
    OCFF::Serialize(ar, m_rows);
    OCFF::SerializeAsDWord(ar, m_unit);
    OCFF::Serialize(ar, m_position);
    OCFF::Serialize(ar, m_feather);
}

void CCreateMultiRowSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CCreateMultiRowSelectionCmd*>(&other)) {
        m_thickness = source->m_thickness;
        m_rows = source->m_rows;
        m_unit = source->m_unit;
        m_position = source->m_position;
        m_feather = source->m_feather;
    }
}

std::unique_ptr<CRegion> CCreateMultiRowSelectionCmd::CreateRegion()
{
    const CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    const int p = O2DRound(ConvertLength(m_position, int(m_unit), kBaseUnit, m_rows));
    // The band spans the whole document in the other direction. At position 20 with thickness 1 in
    // a document 300 wide, a row is the rectangle 0, 20, 300, 21. The size is read when the
    // command runs, so a replay fits the document it runs on.
    const CRect band = m_rows ? CRect(0, p, document->GetWidth(), p + m_thickness)
                              : CRect(p, 0, p + m_thickness, document->GetHeight());
    auto region = std::make_unique<CRegion>(8);
    if (!region->Create(band, 255, 8)) return nullptr;
    return region;
}

// --- Magic wand ---

CMagicWandSelectionCmd::CMagicWandSelectionCmd(CPoint seed, int tolerance, bool antialias, bool contiguous,
                                               bool sampleMerged, DWORD mode)
    : CSetSelectionCmd(mode), m_unit(RecordingUnit()), m_tolerance(tolerance), m_contiguous(contiguous),
      m_sampleMerged(sampleMerged), m_antialias(antialias)
{
    // Only the seed is geometry. The tolerance and the flags have no unit and are stored as given.
    m_seed = ConvertPoint(O2DDblPoint(seed), kBaseUnit, int(m_unit));
}

std::string CMagicWandSelectionCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_POLYGON_SELECTION);
}

void CMagicWandSelectionCmd::Serialize(CArchive& ar)
{
    const int schema = SerializeHead(ar, kSchema);
    OCFF::SerializeAsDWord(ar, m_unit);
    OCFF::Serialize(ar, m_seed.x);
    OCFF::Serialize(ar, m_seed.y);
    OCFF::Serialize(ar, m_tolerance);
    OCFF::Serialize(ar, m_contiguous);
    OCFF::Serialize(ar, m_sampleMerged);
    // Schema 10 ends before the antialias flag, so reading it there would eat into whatever
    // follows in the archive; such commands load with antialiasing off. Storing always writes the
    // flag, which is why this class has schema 11 while the others have 10.
    if (ar.IsStoring() || schema > 10)
        OCFF::Serialize(ar, m_antialias);
    else
        m_antialias = false;
}

void CMagicWandSelectionCmd::CopyFrom(const CCmd& other)
{
    CSetSelectionCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CMagicWandSelectionCmd*>(&other)) {
        m_unit = source->m_unit;
        m_seed = source->m_seed;
        m_tolerance = source->m_tolerance;
        m_contiguous = source->m_contiguous;
        m_sampleMerged = source->m_sampleMerged;
        m_antialias = source->m_antialias;
    }
}

std::unique_ptr<CRegion> CMagicWandSelectionCmd::CreateRegion()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return nullptr;
    // The colours are fetched when the command runs, not when it is made, so a replay matches
    // against the pixels the document has then. The pointer holds the bitmap until the match is
    // finished.
    const Kernel::CPtr<LockedBitmap> source = CDocumentFlattener(document).GetSourceBitmap(m_sampleMerged);
    if (!source) return nullptr;
    const CRect canvas = document->GetCanvasRect();
    auto region = std::make_unique<CRegion>(8);
    region->SetExtent(canvas);
    // The seed returns to whole pixels, and the bitmap is matched over the full canvas. The region
    // is answered whatever the match finds, so with Replace an empty match leaves nothing
    // selected.
    region->MagicWand(ConvertPoint(m_seed, int(m_unit), kBaseUnit).Round(), m_tolerance, m_antialias, m_contiguous,
                      source.get(), canvas, canvas.Size(), 255, document->GetBitsPerChannel(),
                      int(document->GetActiveColourChannelMask()));
    return region;
}

// --- From a bitmap ---

CCreateSelectionFromBitmapCmd::CCreateSelectionFromBitmapCmd() = default;

// The position is kept in pixels as given, without a recording unit, because the mask itself is
// made of pixels and is not scaled.
CCreateSelectionFromBitmapCmd::CCreateSelectionFromBitmapCmd(LockedBitmap* bitmap, bool useAlpha, CPoint topLeft,
                                                             DWORD mode)
    : CSetSelectionCmd(mode), m_bitmap(bitmap), m_useAlpha(useAlpha), m_topLeft(topLeft)
{
}

CCreateSelectionFromBitmapCmd::~CCreateSelectionFromBitmapCmd() = default;

std::string CCreateSelectionFromBitmapCmd::GetDescription(int) const
{
    return ShapeText(SelectionCommandStrings::IDS_NEW_SELECTION);
}

std::unique_ptr<CRegion> CCreateSelectionFromBitmapCmd::CreateRegion()
{
    if (!m_bitmap) return nullptr;
    // With useAlpha the mask is drawn from the bitmap's alpha; otherwise the bitmap itself serves
    // as the mask. A missing bitmap or a failed extraction answers null, and Do then changes
    // nothing.
    const Kernel::CPtr<LockedBitmap> mask = m_useAlpha ? m_bitmap->ExtractAlpha() : m_bitmap;
    if (!mask) return nullptr;
    auto region = std::make_unique<CRegion>(8);
    region->AttachBitmap(m_topLeft, mask.get());
    return region;
}
