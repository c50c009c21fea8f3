#include "src/document/imagemaps/ImageSlices.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"

IMPLEMENT_SERIAL(CSlices, CObject, VERSIONABLE_SCHEMA | 11)

namespace {

// A count read from the archive, refused when the archive cannot hold that many items.
std::size_t SliceCount(CArchive& ar, std::size_t count, std::size_t minBytesEach)
{
    if (ar.IsStoring()) {
        ar << LONG(count);
        return count;
    }
    LONG stored = 0;
    ar >> stored;
    if (stored < 0) throw CArchiveException(CArchiveException::genericException);
    ar.EnsureAvailable(ULONGLONG(stored), minBytesEach);
    return std::size_t(stored);
}

} // namespace

void CSlices::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    m_positions.resize(SliceCount(ar, m_positions.size(), 4));
    for (std::int32_t& position : m_positions) {
        int value = position;
        OCFF::Serialize(ar, value);
        position = value;
    }
    int vertical = m_vertical ? 1 : 0;
    OCFF::Serialize(ar, vertical);
    m_vertical = vertical != 0;
    OCFF::Serialize(ar, m_rect);
}

bool CSlices::operator==(const CSlices& other) const
{
    return m_positions == other.m_positions && m_vertical == other.m_vertical && m_rect == other.m_rect;
}

void CImageSliceMatrix::Serialize(CArchive& ar)
{
    int schema = CSlices::kSchema;
    OCFF::SerializeSchema(ar, schema);
    m_rows.resize(SliceCount(ar, m_rows.size(), 4));
    for (std::vector<CImageSlice>& row : m_rows) {
        row.resize(SliceCount(ar, row.size(), 8));
        for (CImageSlice& cell : row) {
            OCFF::Serialize(ar, cell.url);
            OCFF::Serialize(ar, cell.altText);
        }
    }
}

std::int64_t CImageSliceMatrix::GetMemorySize() const
{
    std::int64_t size = 4;
    for (const std::vector<CImageSlice>& row : m_rows) {
        size += 4;
        for (const CImageSlice& cell : row) size += std::int64_t(cell.url.size() + cell.altText.size()) + 18;
    }
    return size;
}

CImageSlice* CImageSliceMatrix::GetSlice(int row, int column)
{
    return column >= 0 && column < GetColumnCount(row) ? &m_rows[size_t(row)][size_t(column)] : nullptr;
}

const CImageSlice* CImageSliceMatrix::GetSlice(int row, int column) const
{
    return column >= 0 && column < GetColumnCount(row) ? &m_rows[size_t(row)][size_t(column)] : nullptr;
}

void CImageSliceMatrix::AddLine(bool vertical)
{
    if (vertical) {
        for (std::vector<CImageSlice>& row : m_rows) row.emplace_back();
    } else {
        m_rows.emplace_back(size_t(std::max(GetColumnCount(0), 1)));
    }
}

void CImageSliceMatrix::RemoveLine(bool vertical)
{
    if (!vertical) {
        if (!m_rows.empty()) m_rows.pop_back();
        return;
    }
    for (std::vector<CImageSlice>& row : m_rows)
        if (!row.empty()) row.pop_back();
}

void CSliceGrid::AddImageSliceLine(bool vertical, std::int32_t position)
{
    GetSlices(vertical).Positions().push_back(position);
    m_matrix.AddLine(vertical);
}
