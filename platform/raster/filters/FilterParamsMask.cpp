#include "platform/raster/filters/FilterParamsMask.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr const char* kNameKey = "Name";
constexpr const char* kCountsKey = "Counts";
constexpr const char* kPointsKey = "Points";

// Each polygon of the outline as its own closed run of points.
template <class Visit>
void ForEachEdge(const O2DPolyPolygon& outline, Visit visit)
{
    const O2DArrayPoint& points = outline.GetPoints();
    size_t start = 0;
    for (const int count : outline.GetCounts()) {
        for (size_t i = 0; i < size_t(count); ++i)
            visit(points[start + i], points[start + (i + 1) % size_t(count)]);
        start += size_t(count);
    }
}

std::vector<BYTE> IntsToBytes(const std::vector<int>& values)
{
    std::vector<BYTE> bytes(values.size() * sizeof(int));
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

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
        if (count < 0) return false;
        total += size_t(count);
    }
    return total == points;
}
} // namespace

Kernel::CPtr<Kernel::CBaseBitmap> CFilterParamsMask::GenerateMask(int width, int height, const O2DLtBase* transform) const
{
    if (width <= 0 || height <= 0) return nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> mask(new CRasterMemoryBitmap);
    if (!mask->Create(width, height, 8, Kernel::ColourOrder::Grey, 0)) return nullptr;
    for (int y = 0; y < height; ++y) std::memset(mask->GetBits(CPoint(0, y)), 0, size_t(width));
    O2DPolyPolygon outline = m_outline;
    if (transform) transform->ApplyTo(outline);
    // Even-odd fill of the pixels whose centres lie inside.
    std::vector<double> crossings;
    for (int y = 0; y < height; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        ForEachEdge(outline, [&](const CPoint& a, const CPoint& b) {
            if ((a.y <= centre) == (b.y <= centre)) return;
            crossings.push_back(a.x + (centre - a.y) * double(b.x - a.x) / double(b.y - a.y));
        });
        std::sort(crossings.begin(), crossings.end());
        BYTE* row = mask->GetBits(CPoint(0, y));
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int first = std::max(0, int(std::ceil(crossings[i] - 0.5)));
            const int last = std::min(width, int(std::ceil(crossings[i + 1] - 0.5)));
            if (first < last) std::memset(row + first, 255, size_t(last - first));
        }
    }
    return mask;
}

void CFilterParamsMask::Serialize(CArchive& ar)
{
    OCFF::Serialize(ar, m_name);
    std::vector<int> counts = m_outline.GetCounts();
    int polygons = int(counts.size());
    OCFF::Serialize(ar, polygons);
    if (ar.IsLoading()) {
        if (polygons < 0) throw CArchiveException(CArchiveException::genericException);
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
        for (CPoint point : m_outline.GetPoints()) OCFF::Serialize(ar, point);
        return;
    }
    ar.EnsureAvailable(total, 2 * sizeof(int));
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
    for (const CPoint& point : m_outline.GetPoints()) {
        coordinates.push_back(int(point.x));
        coordinates.push_back(int(point.y));
    }
    list.SetValue(kCountsKey, CVariant(IntsToBytes(m_outline.GetCounts())));
    list.SetValue(kPointsKey, CVariant(IntsToBytes(coordinates)));
    return true;
}

bool CFilterParamsMask::SetProperties(IClassProperty& list)
{
    CVariant name, counts, points;
    if (!list.GetValue(kNameKey, name) || !name.AsString()) return false;
    const std::vector<BYTE>* countBytes = list.GetValue(kCountsKey, counts) ? counts.AsBlob() : nullptr;
    const std::vector<BYTE>* pointBytes = list.GetValue(kPointsKey, points) ? points.AsBlob() : nullptr;
    if (!countBytes || !pointBytes || countBytes->size() % sizeof(int) || pointBytes->size() % (2 * sizeof(int)))
        return false;
    const std::vector<int> polygonCounts = BytesToInts(*countBytes);
    const std::vector<int> coordinates = BytesToInts(*pointBytes);
    if (!CountsFit(polygonCounts, coordinates.size() / 2)) return false;
    O2DPolyPolygon outline;
    size_t next = 0;
    for (const int count : polygonCounts) {
        O2DArrayPoint polygon;
        for (int i = 0; i < count; ++i, next += 2) polygon.emplace_back(coordinates[next], coordinates[next + 1]);
        outline.AddPolygon(polygon);
    }
    m_name = *name.AsString();
    m_outline = std::move(outline);
    return true;
}
