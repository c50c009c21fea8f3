/*
 * Turns a mask's outline and refinements into a grey bitmap, and moves them to and from archives
 * and property lists. An outline is stored as one flat run of points together with the number of
 * points in each polygon, and both readers cut the run up again by those counts. They check the
 * counts, build the new outline aside and move it into the mask only when it is complete. The
 * setters keep expansion, feather and opacity in range, so stored numbers go through them, while
 * an unknown mode is refused.
 */
#include "platform/raster/filters/FilterParamsMask.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/MaskRaster.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// These keys are part of the stored form. If one were renamed, older lists without the new Name,
// Counts or Points key would be refused, and the other four settings would silently fall back to
// their defaults.
constexpr const char* kNameKey = "Name";
constexpr const char* kCountsKey = "Counts";
constexpr const char* kPointsKey = "Points";
constexpr const char* kModeKey = "Mode";
constexpr const char* kExpandKey = "Expand";
constexpr const char* kFeatherKey = "Feather";
constexpr const char* kOpacityKey = "Opacity";

// Copies the ints as they lie in memory, so the block has the machine's byte order. The empty case
// is skipped because data() may then be null.
std::vector<BYTE> IntsToBytes(const std::vector<int>& values)
{
    std::vector<BYTE> bytes(values.size() * sizeof(int));
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Bytes left over after the last whole int are dropped; SetProperties refuses such blocks before
// calling this.
std::vector<int> BytesToInts(const std::vector<BYTE>& bytes)
{
    std::vector<int> values(bytes.size() / sizeof(int));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(int));
    return values;
}

// Point counts that fit the points exactly, else none.
bool CountsFit(const std::vector<int>& counts, size_t points)
{
    size_t total = 0;
    for (const int count : counts) {
        // Converted to size_t, a negative count would wrap round and could make a wrong sum fit:
        // -1 and 5 would pass for 4 points.
        if (count < 0) return false;
        total += size_t(count);
    }
    return total == points;
}
} // namespace

bool CFilterParamsMask::SetMode(int mode)
{
    if (mode != Protect && mode != Select) return false;
    m_mode = mode;
    return true;
}

void CFilterParamsMask::SetExpand(int expand) { m_expand = std::clamp(expand, -100, 100); }
void CFilterParamsMask::SetFeather(int feather) { m_feather = std::clamp(feather, 0, 100); }
void CFilterParamsMask::SetOpacity(int opacity) { m_opacity = std::clamp(opacity, 0, 100); }

Kernel::CPtr<Kernel::CBaseBitmap> CFilterParamsMask::GenerateMask(int width, int height, const O2DLtBase* transform) const
{
    if (width <= 0 || height <= 0) return nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> mask(new CRasterMemoryBitmap);
    if (!mask->Create(width, height, 8, Kernel::ColourOrder::Grey, 0)) return nullptr;
    FillOutlineAntialiased(m_outline, transform, *mask);
    // Distances are image pixels: a reduced mask reduces them alike.
    const double scale = transform ? std::sqrt(std::abs(transform->GetDeterminant())) : 1.0;
    MaskRefinement refinement;
    // A transform to half size has determinant 0.25, so the scale is 0.5: an expansion of 5
    // becomes 2.5 and is rounded to 3, while a feather of 5 is passed on as 2.5.
    refinement.expand = int(std::lround(m_expand * scale));
    refinement.feather = m_feather * scale;
    // The outline is filled inside; Protect needs the area outside it, hence the inversion.
    refinement.invert = m_mode == Protect;
    refinement.opacity = m_opacity;
    // Null thus also means that the bitmap could not be made or refined, not just that the size
    // was refused.
    if (!RefineMask(*mask, refinement)) return nullptr;
    return mask;
}

void CFilterParamsMask::Serialize(CArchive& ar, bool refinements)
{
    if (refinements) {
        // One loop serves both directions: storing writes these copies, loading overwrites them
        // and then hands them to the setters. Their order is the archive's order.
        int values[] = {m_mode, m_expand, m_feather, m_opacity};
        for (int& value : values) OCFF::Serialize(ar, value);
        if (ar.IsLoading()) {
            if (!SetMode(values[0])) throw CArchiveException(CArchiveException::genericException);
            SetExpand(values[1]);
            SetFeather(values[2]);
            SetOpacity(values[3]);
        }
    }
    OCFF::Serialize(ar, m_name);
    std::vector<int> counts = m_outline.GetCounts();
    int polygons = int(counts.size());
    OCFF::Serialize(ar, polygons);
    if (ar.IsLoading()) {
        if (polygons < 0) throw CArchiveException(CArchiveException::genericException);
        // Asked before the vector is sized, because the number of polygons comes straight from the
        // archive.
        ar.EnsureAvailable(ULONGLONG(polygons), sizeof(int));
        counts.assign(size_t(polygons), 0);
    }
    size_t total = 0;
    for (int& count : counts) {
        OCFF::Serialize(ar, count);
        if (count < 0) throw CArchiveException(CArchiveException::genericException);
        total += size_t(count);
    }
    if (ar.IsStoring()) {
        // The point is a copy because the same call fills its argument when loading.
        for (CPoint point : m_outline.GetPoints()) OCFF::Serialize(ar, point);
        return;
    }
    // Each point takes two ints: counts of 4 and 3 give 7 points, or 56 bytes with four-byte ints.
    ar.EnsureAvailable(total, 2 * sizeof(int));
    // If reading a point throws, m_outline still holds the former outline.
    O2DPolyPolygon outline;
    for (const int count : counts) {
        O2DArrayPoint polygon;
        polygon.resize(size_t(count));
        for (CPoint& point : polygon) OCFF::Serialize(ar, point);
        outline.AddPolygon(polygon);
    }
    m_outline = std::move(outline);
}

bool CFilterParamsMask::GetProperties(IClassProperty& list) const
{
    list.SetValue(kNameKey, CVariant(m_name));
    std::vector<int> coordinates;
    // Points are flattened to x, y, x, y; where one polygon ends is known only from the counts.
    for (const CPoint& point : m_outline.GetPoints()) {
        coordinates.push_back(int(point.x));
        coordinates.push_back(int(point.y));
    }
    list.SetValue(kCountsKey, CVariant(IntsToBytes(m_outline.GetCounts())));
    list.SetValue(kPointsKey, CVariant(IntsToBytes(coordinates)));
    list.SetValue(kModeKey, CVariant(m_mode));
    list.SetValue(kExpandKey, CVariant(m_expand));
    list.SetValue(kFeatherKey, CVariant(m_feather));
    list.SetValue(kOpacityKey, CVariant(m_opacity));
    return true;
}

bool CFilterParamsMask::SetProperties(IClassProperty& list)
{
    CVariant name, counts, points;
    if (!list.GetValue(kNameKey, name) || !name.AsString()) return false;
    const std::vector<BYTE>* countBytes = list.GetValue(kCountsKey, counts) ? counts.AsBlob() : nullptr;
    const std::vector<BYTE>* pointBytes = list.GetValue(kPointsKey, points) ? points.AsBlob() : nullptr;
    // The counts must be whole ints and the points whole pairs of ints, or the blocks cannot be
    // split correctly.
    if (!countBytes || !pointBytes || countBytes->size() % sizeof(int) || pointBytes->size() % (2 * sizeof(int)))
        return false;
    const std::vector<int> polygonCounts = BytesToInts(*countBytes);
    const std::vector<int> coordinates = BytesToInts(*pointBytes);
    // The loop below indexes coordinates without a check of its own and relies on this sum.
    if (!CountsFit(polygonCounts, coordinates.size() / 2)) return false;
    O2DPolyPolygon outline;
    size_t next = 0;
    for (const int count : polygonCounts) {
        O2DArrayPoint polygon;
        // next runs on across polygons: with counts 4 and 3 the first takes coordinates 0 to 7 and
        // the second 8 to 13.
        for (int i = 0; i < count; ++i, next += 2) polygon.emplace_back(coordinates[next], coordinates[next + 1]);
        outline.AddPolygon(polygon);
    }
    // Refinements absent from older lists keep their defaults; a mode that is neither is damage.
    int values[] = {Select, 0, 0, 100};
    // The keys stand in the same order as values, which are matched to them by index.
    const char* keys[] = {kModeKey, kExpandKey, kFeatherKey, kOpacityKey};
    for (size_t i = 0; i < 4; ++i) {
        CVariant value;
        if (!list.GetValue(keys[i], value)) continue;
        const std::optional<int> number = value.AsInt();
        // A missing key is accepted, but a present one that is not a number fails the whole list.
        if (!number) return false;
        values[i] = *number;
    }
    // Checked before the first member changes, so a refused list leaves the mask as it was.
    if (values[0] != Protect && values[0] != Select) return false;
    m_name = *name.AsString();
    m_outline = std::move(outline);
    m_mode = values[0];
    // Numbers out of range are clamped rather than refused: an Expand of 250 becomes 100.
    SetExpand(values[1]);
    SetFeather(values[2]);
    SetOpacity(values[3]);
    return true;
}
