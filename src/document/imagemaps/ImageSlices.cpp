/*
 * Stores, edits and transforms a grid of slice lines and the cells between them. CSliceGrid ties
 * the parts together: it changes a sorted position list first and then passes the resulting line
 * index to CImageSliceMatrix, which changes its cells to match. Line i lies between cells i and i
 * + 1, so the matrix treats cell i + 1 as the line's own, and cell 0 belongs to no line. Searches
 * by position rely on the lists being sorted, so both readers of CSlices sort them. Changing
 * Positions() directly leaves the matrix as it was.
 */
#include "src/document/imagemaps/ImageSlices.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DAxes.h"
#include "platform/schema/OCFF.h"

#include <cmath>
#include <memory>

// CImageSliceArray is only DYNCREATE, because CImageSliceMatrix::Serialize stores its rows in
// place and not as archive objects of their own.
IMPLEMENT_SERIAL(CSlices, OCObject, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CImageSlice, OCObject, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_DYNCREATE(CImageSliceArray, OCObject)

namespace {

// A count read from the archive, refused when the archive cannot hold that many items.
std::size_t SliceCount(CArchive& ar, std::size_t count, std::size_t minBytesEach)
{
    // Storing hands back the count it was given, so callers can resize to the result in both
    // directions; when storing, that resize changes nothing.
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
    // The archive's flag replaces the one set by the constructor, and a stored value other than 0
    // counts as vertical.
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
    // Even a row without cells takes up its schema and its cell count, hence at least 8 bytes
    // each.
    m_rows.resize(SliceCount(ar, m_rows.size(), 8));
    for (CImageSliceArray& row : m_rows) {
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
            // The row holds its cells by value, so the object read is copied into place and then
            // freed.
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

namespace {
constexpr const char* kSlicePositions = "Slices";
constexpr const char* kSliceIsVert = "IsVert";
constexpr const char* kSliceRect = "Rect";
constexpr const char* kSliceUrl = "Url";
constexpr const char* kSliceAltText = "AltText";
// This is the same text as kSlicePositions, but the two do not clash: one is a child of a line
// set, the other of a row. These names are part of the stored form, so changing one stops existing
// data from being found.
constexpr const char* kSliceCells = "Slices";
constexpr const char* kSliceRows = "SliceArray";

// Replaces the list with the objects of the child's items that are T; false when an item is
// not (the others are still taken).
template <class T, class List> bool ReadObjectItems(const IClassProperty& list, const char* name, List& into)
{
    into.clear();
    IClassProperty* items = list.GetChild(name);
    // A missing child counts as success and leaves the list empty.
    if (!items) return true;
    bool allTaken = true;
    for (IClassProperty* item : items->GetItems()) {
        const std::unique_ptr<T> read = item->ReadObjectOf<T>();
        allTaken = allTaken && read;
        if (read) into.push_back(std::move(*read));
    }
    return allTaken;
}

template <class List> bool WriteObjectItems(IClassProperty& list, const char* name, const List& from)
{
    IClassProperty* items = list.AddChild(name);
    for (const auto& object : from)
        if (!items->AddChild(IClassProperty::ITEM_TAG)->WriteObject(object)) return false;
    return true;
}
} // namespace

bool CSlices::GetProperties(IClassProperty& list) const
{
    if (!OCObject::GetProperties(list)) return false;
    if (!m_positions.empty() || list.WritesDefaults()) {
        IClassProperty* items = list.AddChild(kSlicePositions);
        for (const std::int32_t position : m_positions)
            items->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(int(position)));
    }
    list.SetValue(kSliceIsVert, CVariant(m_vertical ? 1 : 0));
    list.SetValue(kSliceRect, CVariant(m_rect));
    return true;
}

bool CSlices::SetProperties(IClassProperty& list)
{
    if (!OCObject::SetProperties(list)) return false;
    // The lines are dropped even when the child list is missing, whether or not the reader resets
    // missing values. An item without an integer value is passed over and does not make the call
    // fail.
    m_positions.clear();
    if (IClassProperty* items = list.GetChild(kSlicePositions))
        for (IClassProperty* item : items->GetItems())
            if (const CVariant* value = item->FindValue(IClassProperty::VALUE_TAG); value && value->AsInt())
                m_positions.push_back(*value->AsInt());
    std::sort(m_positions.begin(), m_positions.end());
    int vertical = m_vertical ? 1 : 0;
    ReadPropOrDefault(list, kSliceIsVert, vertical, 0, GetPropInt);
    m_vertical = vertical != 0;
    // A missing or unusable rectangle keeps the present one, unless the reader resets; then it
    // becomes empty and HitTest finds nothing.
    if (const CVariant* rect = list.FindValue(kSliceRect); rect && rect->AsRect())
        m_rect = *rect->AsRect();
    else if (list.ResetsMissing())
        m_rect = CRect(0, 0, 0, 0);
    return true;
}

bool CImageSlice::GetProperties(IClassProperty& list) const
{
    if (!OCObject::GetProperties(list)) return false;
    WritePropUnlessDefault(list, kSliceUrl, url, std::string());
    WritePropUnlessDefault(list, kSliceAltText, altText, std::string());
    return true;
}

bool CImageSlice::SetProperties(IClassProperty& list)
{
    if (!OCObject::SetProperties(list)) return false;
    ReadPropOrDefault(list, kSliceUrl, url, std::string(), GetPropString);
    ReadPropOrDefault(list, kSliceAltText, altText, std::string(), GetPropString);
    return true;
}

bool CImageSliceArray::GetProperties(IClassProperty& list) const
{
    return OCObject::GetProperties(list) && WriteObjectItems(list, kSliceCells, *this);
}

bool CImageSliceArray::SetProperties(IClassProperty& list)
{
    return OCObject::SetProperties(list) && ReadObjectItems<CImageSlice>(list, kSliceCells, *this);
}

bool CImageSliceMatrix::GetProperties(IClassProperty& list) const
{
    // Having no rows to write is a success, not a failure.
    return (m_rows.empty() && !list.WritesDefaults()) || WriteObjectItems(list, kSliceRows, m_rows);
}

// A list without "SliceArray" leaves no rows at all, not the single cell of a new matrix.
bool CImageSliceMatrix::SetProperties(IClassProperty& list) { return ReadObjectItems<CImageSliceArray>(list, kSliceRows, m_rows); }

// Adds 4 for the matrix, 4 for each row, and 18 plus the text lengths for each cell. A new matrix
// with one empty cell gives 4 + 4 + 18 = 26.
std::int64_t CImageSliceMatrix::GetMemorySize() const
{
    std::int64_t size = 4;
    for (const CImageSliceArray& row : m_rows) {
        size += 4;
        for (const CImageSlice& cell : row) size += std::int64_t(cell.url.size() + cell.altText.size()) + 18;
    }
    return size;
}

CImageSlice* CImageSliceMatrix::GetSlice(int row, int column)
{
    // GetColumnCount answers 0 for a row outside the matrix, so this one test covers both indices,
    // also when rows differ in length.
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
        // The line is mapped through a single point whose other coordinate is 0, and only the
        // coordinate across the line is compared.
        O2DDblPoint line = m_vertical ? O2DDblPoint(m_positions[i], 0) : O2DDblPoint(0, m_positions[i]);
        docToView.ApplyTo(line);
        const double place = m_vertical ? line.x : line.y;
        // With the point at 100 and a tolerance of 3, places from 97 up to but not including 103
        // match, and a tolerance of 0 matches nothing. The first match in list order wins, even if
        // a later line is nearer.
        if (across - tolerance <= place && place < across + tolerance) return int(i);
    }
    return -1;
}

namespace {
// Moves the element at one index of a list to another, keeping the order of the rest.
template <typename T> void MoveElement(std::vector<T>& list, std::size_t from, std::size_t to)
{
    if (from >= list.size() || to >= list.size() || from == to) return;
    // Rotating only the span between the two places shifts the elements in it by one. In a, b, c,
    // d, moving 0 to 2 gives b, c, a, d, and moving 2 to 0 gives c, a, b, d.
    if (from < to) std::rotate(list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(from) + 1, list.begin() + std::ptrdiff_t(to) + 1);
    else std::rotate(list.begin() + std::ptrdiff_t(to), list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(from) + 1);
}
} // namespace

void CImageSliceMatrix::InsertLine(bool vertical, int line)
{
    const auto at = [line](std::size_t size) { return std::ptrdiff_t(std::clamp<std::size_t>(std::size_t(std::max(line, 0)) + 1, 0, size)); };
    if (vertical) {
        for (CImageSliceArray& row : m_rows) row.insert(row.begin() + at(row.size()), CImageSlice{});
        return;
    }
    m_rows.insert(m_rows.begin() + at(m_rows.size()), CImageSliceArray(std::max(GetColumnCount(0), 1)));
}

void CImageSliceMatrix::RemoveLine(bool vertical, int line)
{
    // The cell after the line is erased with its texts, while the cell before it keeps its own and
    // now covers both areas. Cell 0 is never erased, so a matrix with rows keeps at least one.
    const std::size_t cells = std::size_t(std::max(line, 0)) + 1;
    if (!vertical) {
        if (cells < m_rows.size()) m_rows.erase(m_rows.begin() + std::ptrdiff_t(cells));
        return;
    }
    for (CImageSliceArray& row : m_rows)
        if (cells < row.size()) row.erase(row.begin() + std::ptrdiff_t(cells));
}

void CImageSliceMatrix::MoveLine(bool vertical, int from, int to)
{
    if (from < 0 || to < 0) return;
    if (!vertical) {
        // Both indices are shifted by one from lines to cells, so the first row stays in its
        // place.
        MoveElement(m_rows, std::size_t(from) + 1, std::size_t(to) + 1);
        return;
    }
    for (CImageSliceArray& row : m_rows) MoveElement(row, std::size_t(from) + 1, std::size_t(to) + 1);
}

bool CSliceGrid::CellsFitLines() const
{
    const int rows = int(m_horizontal.Positions().size()) + 1;
    const int columns = int(m_vertical.Positions().size()) + 1;
    // The line sets and the matrix are read separately, so their sizes can disagree. Every row is
    // checked, because rows may differ in length.
    bool fits = m_matrix.GetRowCount() == rows;
    for (int row = 0; fits && row < rows; ++row) fits = m_matrix.GetColumnCount(row) == columns;
    return fits;
}

int CSliceGrid::AddImageSliceLine(bool vertical, std::int32_t position)
{
    std::vector<std::int32_t>& positions = GetSlices(vertical).Positions();
    // A line at an already used position goes after the existing ones: adding 10 to 10, 40 gives
    // index 1. The index is taken before the insertion, which invalidates the iterator.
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
    // The lists are not sorted again and the cells stay where they are, which relies on factors
    // that are not negative.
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
        // A negative factor turns the order round, so the list is sorted again: 10, 40 with factor
        // -1 and offset 100 become 90, 60 and then 60, 90.
        std::sort(mapped.begin(), mapped.end());
        return mapped;
    };
    std::vector<std::int32_t> fromRows = mapLines(m_horizontal.Positions(), rowFactor, rowOffset);
    std::vector<std::int32_t> fromColumns = mapLines(m_vertical.Positions(), columnFactor, columnOffset);

    // A negative factor reverses the order of the cells along that axis.
    const int rows = m_matrix.GetRowCount();
    // The widest row sets the width, so that each cell has a place in the new matrix; places that
    // a shorter row does not fill stay empty.
    int columns = 0;
    for (int row = 0; row < rows; ++row) columns = std::max(columns, m_matrix.GetColumnCount(row));
    CImageSliceMatrix matrix(swapped ? columns : rows, swapped ? rows : columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < m_matrix.GetColumnCount(row); ++column) {
            // This mirrors the cells just as sorting reversed the lines: of three rows, row 0 goes
            // to 2 and row 1 stays.
            const int rowPlace = rowFactor < 0 ? rows - 1 - row : row;
            const int columnPlace = columnFactor < 0 ? columns - 1 - column : column;
            CImageSlice* cell = swapped ? matrix.GetSlice(columnPlace, rowPlace) : matrix.GetSlice(rowPlace, columnPlace);
            *cell = *m_matrix.GetSlice(row, column);
        }
    // Only the positions change sides; each line set keeps its vertical flag and its hit-test
    // rectangle. The members are written only here, after everything has been worked out.
    m_horizontal.Positions() = swapped ? std::move(fromColumns) : std::move(fromRows);
    m_vertical.Positions() = swapped ? std::move(fromRows) : std::move(fromColumns);
    m_matrix = std::move(matrix);
    return true;
}

void CSliceGrid::Offset(CPoint offset)
{
    // Equal shifts keep the lists sorted, so the cells need no change.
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
