/*
 * Keeps the crop rectangle and changes it in two ways: by mouse through the tool, and by fitting
 * an aspect ratio into the image. The tool is a small state machine in which Hover sets what lies
 * under the pointer, BeginDrag turns that into a kind of drag, DragTo works out the crop from the
 * state at the press, and EndDrag returns to rest. The model owns the tool, and each change of
 * aspect reaches it through ApplyAspect, which sets both the crop and whether corner drags hold
 * their ratio.
 */
#include "src/dialogs/printstudio/CropImageModel.h"

#include "src/print/LayoutGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The edges each handle moves.
struct HandleEdges {
    bool left, top, right, bottom;
};
// Indexed by handle, top row first. Entries i and 7 - i mirror each other, which BeginDrag uses to
// find the opposite corner.
constexpr HandleEdges kHandleEdges[CCropTool::kHandleCount] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false}, {true, false, false, false},
    {false, false, true, false}, {true, false, false, true},  {false, false, false, true}, {false, false, true, true}};

bool IsCorner(int handle) { return handle == 0 || handle == 2 || handle == 5 || handle == 7; }

} // namespace

// An axis on which the handle moves no edge takes the middle, halved as integers: edges at 10 and
// 21 give 15.
CPoint CCropTool::HandlePoint(int handle) const
{
    const HandleEdges& edges = kHandleEdges[handle];
    const LONG x = edges.left ? m_crop.left : edges.right ? m_crop.right : (m_crop.left + m_crop.right) / 2;
    const LONG y = edges.top ? m_crop.top : edges.bottom ? m_crop.bottom : (m_crop.top + m_crop.bottom) / 2;
    return CPoint(x, y);
}

CPoint CCropTool::ClampToImage(CPoint point) const
{
    // The image's full width and height are allowed, because a crop's right and bottom edges lie
    // one past its last pixel.
    return CPoint(std::clamp<LONG>(point.x, 0, m_image.cx), std::clamp<LONG>(point.y, 0, m_image.cy));
}

// Handles are tested before the inside, so a point in the crop but near a corner still takes the
// handle, and the lower number wins where handles overlap. With 5 image pixels to a view pixel the
// reach is 4 * 5 = 20 image pixels each way.
void CCropTool::Hover(CPoint point, double pixelSize)
{
    const double reach = kHandleSize / 2.0 * pixelSize;
    for (int handle = 0; handle < kHandleCount; ++handle) {
        const CPoint at = HandlePoint(handle);
        if (std::abs(point.x - at.x) <= reach && std::abs(point.y - at.y) <= reach) {
            m_mode = OnHandle;
            m_handle = handle;
            return;
        }
    }
    m_handle = -1;
    m_mode = m_crop.PtInRect(point) ? Inside : Outside;
}

void CCropTool::BeginDrag(CPoint point)
{
    m_mode = m_mode == OnHandle ? Resizing : m_mode == Inside ? Moving : Drawing;
    // EndDrag can fall back on this copy; DragTo measures from the start rectangle.
    m_cropBefore = m_crop;
    m_startRect = m_crop;
    // A new crop starts inside the image even when the press lies beside it.
    m_start = m_mode == Drawing ? ClampToImage(point) : point;
    if (m_mode == Resizing && IsCorner(m_handle) && m_constrain) {
        // The ratio is that of the crop at the press, held around the corner that stays put.
        const CPoint origin = HandlePoint(7 - m_handle); // the opposite corner
        m_aspect.SetAspectConstraint(origin, m_crop.Width(), m_crop.Height());
    }
}

// Each call starts again from the rectangle at the press, so clamping at the image's border adds
// up to nothing and is undone as the pointer comes back.
void CCropTool::DragTo(CPoint point, UINT flags)
{
    CRect rect = m_startRect;
    const CSize offset(point.x - m_start.x, point.y - m_start.y);
    switch (m_mode) {
    case Moving:
        // In an image 1000 wide, a crop from 100 to 400 moved by 700 would reach 1100 and is
        // shifted back to 700 to 1000.
        rect.OffsetRect(offset);
        // Pushed back inside the image, keeping its size.
        if (rect.left < 0) rect.OffsetRect(-rect.left, 0);
        else if (rect.right > m_image.cx) rect.OffsetRect(m_image.cx - rect.right, 0);
        if (rect.top < 0) rect.OffsetRect(0, -rect.top);
        else if (rect.bottom > m_image.cy) rect.OffsetRect(0, m_image.cy - rect.bottom);
        break;
    case Resizing: {
        const HandleEdges& edges = kHandleEdges[m_handle];
        if (edges.left) rect.left = std::clamp<LONG>(rect.left + offset.cx, 0, m_image.cx);
        if (edges.right) rect.right = std::clamp<LONG>(rect.right + offset.cx, 0, m_image.cx);
        if (edges.top) rect.top = std::clamp<LONG>(rect.top + offset.cy, 0, m_image.cy);
        if (edges.bottom) rect.bottom = std::clamp<LONG>(rect.bottom + offset.cy, 0, m_image.cy);
        if (IsCorner(m_handle) && m_constrain) {
            // Only the dragged corner is handed over; the constrained point is then written back
            // to the two edges it stands for.
            CPoint corner(edges.left ? rect.left : rect.right, edges.top ? rect.top : rect.bottom);
            m_aspect.ConstrainAspect(corner, flags);
            (edges.left ? rect.left : rect.right) = corner.x;
            (edges.top ? rect.top : rect.bottom) = corner.y;
        }
        break;
    }
    case Drawing: {
        const CPoint end = ClampToImage(point);
        rect = CRect(m_start, end);
        break;
    }
    default:
        return;
    }
    // An edge dragged past its opposite leaves the rectangle inverted: drawing from (300, 200) to
    // (100, 50) has to become 100, 50, 300, 200.
    rect.NormalizeRect();
    m_crop = rect;
}

void CCropTool::EndDrag()
{
    if (!IsDragging()) return;
    m_aspect.ResetState();
    if (m_crop.Width() == 0 || m_crop.Height() == 0) m_crop = m_cropBefore;
    m_mode = Outside;
    m_handle = -1;
}

CropImageModel::CropImageModel(CSize image, const CRect& crop, CSize cell)
    : m_image(image), m_cell(cell), m_tool(image, crop)
{
    m_aspects.push_back(CropAspect::Unconstrained);
    // One non-zero extent is enough to list the cell, and it moves "Image" from index 1 to 2,
    // hence the search for it below.
    if (cell.cx != 0 || cell.cy != 0) m_aspects.push_back(CropAspect::Cell);
    m_aspects.push_back(CropAspect::Image);
    m_aspects.push_back(CropAspect::Custom);
    const bool whole = crop == CRect(CPoint(), image);
    SetAspectIndex(whole ? int(std::find(m_aspects.begin(), m_aspects.end(), CropAspect::Image) - m_aspects.begin()) : 0);
}

const char* CropImageModel::AspectText(CropAspect aspect)
{
    switch (aspect) {
    case CropAspect::Cell: return "Cell";
    case CropAspect::Image: return "Image";
    case CropAspect::Custom: return "Custom";
    default: return "Unconstrained";
    }
}

void CropImageModel::SetAspectIndex(int index)
{
    // An index outside the list, such as the -1 of a list without a choice, changes nothing.
    if (index < 0 || index >= int(m_aspects.size())) return;
    m_aspectIndex = index;
    ApplyAspect();
}

bool CropImageModel::SetCustomTerms(double width, double height)
{
    // Both terms are checked before either is stored; a NaN fails the comparisons and is refused
    // as well.
    const auto inRange = [](double term) { return term >= kMinTerm && term <= kMaxTerm; };
    if (!inRange(width) || !inRange(height)) return false;
    m_widthTerm = width;
    m_heightTerm = height;
    ApplyAspect();
    return true;
}

void CropImageModel::Clear()
{
    m_tool.SetCrop(CRect(CPoint(), m_image));
    SetAspectIndex(int(std::find(m_aspects.begin(), m_aspects.end(), CropAspect::Image) - m_aspects.begin()));
}

void CropImageModel::ApplyAspect()
{
    CSize proportions;
    switch (GetAspect()) {
    case CropAspect::Cell: proportions = m_cell; break;
    case CropAspect::Image: proportions = m_image; break;
    case CropAspect::Custom:
        // The size holds integers, so the factor of 100 carries two decimals of each term: 1.85 by
        // 1 becomes 185 by 100.
        proportions = CSize(LayoutGeometry::RoundToLong(m_widthTerm * 100), LayoutGeometry::RoundToLong(m_heightTerm * 100));
        break;
    case CropAspect::Unconstrained:
        m_tool.SetConstrained(false);
        // Leaves before the crop is set, so the present one stays.
        return;
    }
    m_tool.SetConstrained(true);
    // Centred in the image.
    m_tool.SetCrop(LayoutGeometry::KeepAspectRatio(CRect(CPoint(), m_image), proportions));
}
