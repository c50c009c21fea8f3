#include "src/document/imagemaps/ImageSlices.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DAxes.h"
#include "platform/schema/OCFF.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CSlices, CObject, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CImageSlice, CObject, VERSIONABLE_SCHEMA | 11)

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
    // The line commands keep the lists sorted and rely on it.
    if (ar.IsLoading()) std::sort(m_positions.begin(), m_positions.end());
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
    m_rows.resize(SliceCount(ar, m_rows.size(), 8));
    for (std::vector<CImageSlice>& row : m_rows) {
        int rowSchema = CSlices::kSchema;
        OCFF::SerializeSchema(ar, rowSchema);
        // A cell is at least a two-byte class reference.
        row.resize(SliceCount(ar, row.size(), 2));
        for (CImageSlice& cell : row) {
            if (ar.IsStoring()) {
                ar.WriteObject(&cell);
                continue;
            }
            const std::unique_ptr<CImageSlice> read(static_cast<CImageSlice*>(ar.ReadOwnedObject(RUNTIME_CLASS(CImageSlice))));
            if (!read) throw CArchiveException(CArchiveException::badClass);
            cell = *read;
        }
    }
}

void CImageSlice::Serialize(CArchive& ar)
{
    int schema = CSlices::kSchema;
    OCFF::SerializeSchema(ar, schema);
    OCFF::Serialize(ar, url);
    OCFF::Serialize(ar, altText);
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

int CSlices::HitTest(CPoint point, int tolerance, const O2DLtBase& docToView) const
{
    if (!m_rect.PtInRect(point)) return -1;
    const int across = m_vertical ? point.x : point.y;
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        O2DDblPoint line = m_vertical ? O2DDblPoint(m_positions[i], 0) : O2DDblPoint(0, m_positions[i]);
        docToView.ApplyTo(line);
        const double place = m_vertical ? line.x : line.y;
        if (across - tolerance <= place && place < across + tolerance) return int(i);
    }
    return -1;
}

namespace {
// Moves the element at one index of a list to another, keeping the order of the rest.
template <typename T> void MoveElement(std::vector<T>& list, std::size_t from, std::size_t to)
{
    if (from >= list.size() || to >= list.size() || from == to) return;
    if (from < to) std::rotate(list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(from) + 1, list.begin() + std::ptrdiff_t(to) + 1);
    else std::rotate(list.begin() + std::ptrdiff_t(to), list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(from) + 1);
}
} // namespace

void CImageSliceMatrix::InsertLine(bool vertical, int line)
{
    const auto at = [line](std::size_t size) { return std::ptrdiff_t(std::clamp<std::size_t>(std::size_t(std::max(line, 0)) + 1, 0, size)); };
    if (vertical) {
        for (std::vector<CImageSlice>& row : m_rows) row.insert(row.begin() + at(row.size()), CImageSlice{});
        return;
    }
    m_rows.insert(m_rows.begin() + at(m_rows.size()), std::vector<CImageSlice>(size_t(std::max(GetColumnCount(0), 1))));
}

void CImageSliceMatrix::RemoveLine(bool vertical, int line)
{
    const std::size_t cells = std::size_t(std::max(line, 0)) + 1;
    if (!vertical) {
        if (cells < m_rows.size()) m_rows.erase(m_rows.begin() + std::ptrdiff_t(cells));
        return;
    }
    for (std::vector<CImageSlice>& row : m_rows)
        if (cells < row.size()) row.erase(row.begin() + std::ptrdiff_t(cells));
}

void CImageSliceMatrix::MoveLine(bool vertical, int from, int to)
{
    if (from < 0 || to < 0) return;
    if (!vertical) {
        MoveElement(m_rows, std::size_t(from) + 1, std::size_t(to) + 1);
        return;
    }
    for (std::vector<CImageSlice>& row : m_rows) MoveElement(row, std::size_t(from) + 1, std::size_t(to) + 1);
}

int CSliceGrid::AddImageSliceLine(bool vertical, std::int32_t position)
{
    std::vector<std::int32_t>& positions = GetSlices(vertical).Positions();
    const auto at = std::upper_bound(positions.begin(), positions.end(), position);
    const int line = int(at - positions.begin());
    positions.insert(at, position);
    m_matrix.InsertLine(vertical, line);
    return line;
}

bool CSliceGrid::RemoveImageSliceLine(bool vertical, int line)
{
    std::vector<std::int32_t>& positions = GetSlices(vertical).Positions();
    if (line < 0 || line >= int(positions.size())) return false;
    positions.erase(positions.begin() + line);
    m_matrix.RemoveLine(vertical, line);
    return true;
}

int CSliceGrid::MoveImageSliceLine(bool vertical, int line, std::int32_t position)
{
    std::vector<std::int32_t>& positions = GetSlices(vertical).Positions();
    if (line < 0 || line >= int(positions.size())) return -1;
    positions.erase(positions.begin() + line);
    const auto at = std::upper_bound(positions.begin(), positions.end(), position);
    const int moved = int(at - positions.begin());
    positions.insert(at, position);
    m_matrix.MoveLine(vertical, line, moved);
    return moved;
}

void CSliceGrid::Scale(double horizontal, double vertical)
{
    for (std::int32_t& y : m_horizontal.Positions()) y = std::int32_t(std::lround(y * vertical));
    for (std::int32_t& x : m_vertical.Positions()) x = std::int32_t(std::lround(x * horizontal));
}

bool CSliceGrid::Transform(const O2DLtBase& transform)
{
    const std::optional<AxisLineMap> lines = AxisLineMapOf(transform);
    if (!lines) return false;
    // Where the rows (between horizontal lines) and the columns go, as a factor and an offset
    // on their lines' positions.
    const bool swapped = lines->swapped;
    const double rowFactor = lines->horizontalFactor, rowOffset = lines->horizontalOffset;
    const double columnFactor = lines->verticalFactor, columnOffset = lines->verticalOffset;
    const auto mapLines = [](const std::vector<std::int32_t>& positions, double factor, double offset) {
        std::vector<std::int32_t> mapped;
        for (const std::int32_t position : positions) mapped.push_back(std::int32_t(std::lround(position * factor + offset)));
        std::sort(mapped.begin(), mapped.end());
        return mapped;
    };
    std::vector<std::int32_t> fromRows = mapLines(m_horizontal.Positions(), rowFactor, rowOffset);
    std::vector<std::int32_t> fromColumns = mapLines(m_vertical.Positions(), columnFactor, columnOffset);

    // A negative factor reverses the order of the cells along that axis.
    const int rows = m_matrix.GetRowCount();
    int columns = 0;
    for (int row = 0; row < rows; ++row) columns = std::max(columns, m_matrix.GetColumnCount(row));
    CImageSliceMatrix matrix(swapped ? columns : rows, swapped ? rows : columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < m_matrix.GetColumnCount(row); ++column) {
            const int rowPlace = rowFactor < 0 ? rows - 1 - row : row;
            const int columnPlace = columnFactor < 0 ? columns - 1 - column : column;
            CImageSlice* cell = swapped ? matrix.GetSlice(columnPlace, rowPlace) : matrix.GetSlice(rowPlace, columnPlace);
            *cell = *m_matrix.GetSlice(row, column);
        }
    m_horizontal.Positions() = swapped ? std::move(fromColumns) : std::move(fromRows);
    m_vertical.Positions() = swapped ? std::move(fromRows) : std::move(fromColumns);
    m_matrix = std::move(matrix);
    return true;
}

void CSliceGrid::Offset(CPoint offset)
{
    for (std::int32_t& y : m_horizontal.Positions()) y += offset.y;
    for (std::int32_t& x : m_vertical.Positions()) x += offset.x;
}

void CSliceGrid::Crop(const CRect& rect)
{
    const auto cropLines = [this](bool vertical, LONG low, LONG high) {
        std::vector<std::int32_t>& positions = GetSlices(vertical).Positions();
        for (int line = int(positions.size()) - 1; line >= 0; --line) {
            if (positions[size_t(line)] < low || positions[size_t(line)] > high) RemoveImageSliceLine(vertical, line);
            else positions[size_t(line)] -= low;
        }
    };
    cropLines(false, rect.top, rect.bottom);
    cropLines(true, rect.left, rect.right);
}
