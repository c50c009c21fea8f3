// The exclusive-or drawing of a mesh's items onto the context its owner provides.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include "platform/ui/view/DC.h"

#include <vector>

namespace {
// These colours are combined with what is on screen, not painted. RGB(0, 128, 0), for example,
// flips just the top bit of green: 255 becomes 127, and a second pass makes it 255 again.
constexpr COLORREF kHotColour = RGB(128, 128, 128);
constexpr COLORREF kJunctionColour = RGB(64, 128, 128);
constexpr COLORREF kControlColour = RGB(64, 64, 64);
constexpr COLORREF kBoxColour = RGB(128, 64, 64);
constexpr COLORREF kCurveColour = RGB(128, 128, 64);
constexpr COLORREF kTangentColour = RGB(32, 32, 64);
constexpr COLORREF kTargetColour = RGB(0, 128, 0);
constexpr int kCurveSteps = 16;
constexpr int kPlusArm = 4;

// Runs the drawing with the pen and the exclusive-or mix mode, restoring both afterwards.
template <class Draw>
void WithXorPen(CDC* dc, const CPen& pen, Draw draw)
{
    // The pen is often a temporary of the caller, so the old one must be back in the context
    // before this call returns and the pen is destroyed.
    CPen* oldPen = dc->SelectObject(const_cast<CPen*>(&pen));
    const int oldMode = dc->SetROP2(R2_XORPEN);
    draw();
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

// Exclusive-or fills of a rectangle (exclusive right and bottom) with a colour.
void XorFill(CDC* dc, const CRect& r, COLORREF colour)
{
    if (r.IsRectEmpty()) return;
    CBrush brush(colour);
    CBrush* old = dc->SelectObject(&brush);
    // PATINVERT combines the brush with the pixels by exclusive-or, so the same fill run again
    // restores them.
    dc->PatBlt(r.left, r.top, r.Width(), r.Height(), PATINVERT);
    dc->SelectObject(old);
}

// The one-pixel outline of a rectangle, each pixel once.
void XorFrame(CDC* dc, const CRect& r, COLORREF colour)
{
    // The top and bottom rows take the corners, and the columns stay between them. A 5 x 5 square
    // gives 5 + 5 + 3 + 3 = 16 pixels, with no corner flipped twice.
    XorFill(dc, {r.left, r.top, r.right, r.top + 1}, colour);
    XorFill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
    XorFill(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, colour);
    XorFill(dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, colour);
}
} // namespace

// Drawing toggles: one call shows the item, and a second call with the same state and look erases
// it. Callers therefore draw once before a change and once after it. Nothing is drawn while the
// mesh is not editable or has no context.
void CMesh::DrawItemXor(const CMesh_Item* item, bool hot)
{
    if (!item || !IsEditable()) return;
    CDC* dc = GetDC();
    if (!dc) return;
    const int mode = dc->GetROP2();
    item->Draw(dc, hot);
    dc->SetROP2(mode);
    ReleaseDC(dc);
}

std::unique_ptr<CMesh_ItemGroup> CMesh::BuildItemList()
{
    auto list = std::make_unique<CMesh_ItemGroup>(this);
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes();
    for (CMesh_Node* node : nodes) {
        // Factories may return null, for instance for a handle line without a junction; Add leaves
        // those out.
        list->Add(NewNodeItem(this, node));
        if (!node->Junction) list->Add(NewTangentItemForControl(this, node));
    }
    // Right and down are enough: a curve to the left or upwards is the right or down curve of the
    // junction at its other end, and listing it twice would erase it.
    for (CMesh_Node* node : nodes)
        if (node->Junction)
            for (int d : {int(MeshDir::Right), int(MeshDir::Down)}) list->Add(NewCurveItem(this, node, d));
    // The list owns its items, so it gets a copy of the target and the mesh keeps its own.
    if (m_target) list->Add(m_target->Clone());
    if (m_quadMode) list->Add(std::make_unique<CMesh_ItemQuad>(this, m_quad.get()));
    return list;
}

// Call it in pairs, before and after a change to the net, the selection or the mode. The list is
// drawn in the plain look, so SwitchHot then exchanges that for the hot look on the hot item.
void CMesh::RedrawAll()
{
    DrawItemXor(BuildItemList().get(), false);
    SwitchHot();
}

void CMesh::DrawBox(CDC* dc)
{
    CRect band(CMesh_ItemBox::StartCorner.x, CMesh_ItemBox::StartCorner.y, CMesh_ItemBox::CurrentCorner.x,
               CMesh_ItemBox::CurrentCorner.y);
    // The corners come in the order of the drag, so a band pulled up or to the left has to be
    // turned round first.
    band.NormalizeRect();
    if (band.Width() < 2 || band.Height() < 2) return;
    // Four sides that share no pixel, so that every pixel is drawn once.
    const CPoint sides[4][2] = {{{band.left, band.top}, {band.right - 2, band.top}},
                                {{band.right - 1, band.top}, {band.right - 1, band.bottom - 2}},
                                {{band.right - 1, band.bottom - 1}, {band.left + 1, band.bottom - 1}},
                                {{band.left, band.bottom - 1}, {band.left, band.top + 1}}};
    WithXorPen(dc, CPen(kBoxColour, 1, PS_DOT), [&] {
        for (const auto& side : sides) {
            dc->MoveTo(side[0].x, side[0].y);
            dc->LineTo(side[1].x, side[1].y);
        }
    });
}

void CMesh::DrawNode(CDC* dc, const CMesh_Node* node, bool hot)
{
    const CRect view = GetViewRect();
    // A control point shows only while selected and outside quad mode; junctions show in either
    // case.
    if (view.IsRectEmpty() || !(node->Junction || (node->IsSelected() && !m_quadMode))) return;
    const COLORREF colour = hot ? kHotColour : node->Junction ? kJunctionColour : kControlColour;
    // A plain control point gets half 2, a 5 x 5 square; a hot junction gets 2 + 1 + 1 = 4, a 9 x
    // 9 square.
    const int half = 2 + (node->Junction ? 1 : 0) + (hot ? 1 : 0);
    const CPoint at = CMesh_Item::ToView(node->Pt, view);
    const CRect square(at.x - half, at.y - half, at.x + half + 1, at.y + half + 1);
    // A selected node is filled with its colour; an unselected one is a hollow square.
    if (node->IsSelected())
        XorFill(dc, square, colour);
    else
        XorFrame(dc, square, colour);
}

void CMesh::DrawCurve(CDC* dc, const CMesh_Node* node, int direction)
{
    const CRect view = GetViewRect();
    CMesh_Curve curve;
    if (view.IsRectEmpty() || !curve.FromNode(node, direction)) return;
    // Two points make a straight line, which needs one step; other curves are drawn as 16 chords.
    const int steps = curve.Count() == 2 ? 1 : kCurveSteps;
    std::vector<CPoint> points{CMesh_Item::ToView(curve.First(), view)};
    for (int i = 1; i <= steps; ++i) {
        const CPoint p = CMesh_Item::ToView(curve.Evaluate(double(i) / steps), view);
        // Steps that round to the same pixel are merged. A repeated point would add a line of no
        // length and upset the count of passes over that pixel.
        if (p != points.back()) points.push_back(p);
    }
    WithXorPen(dc, CPen(kCurveColour, 1), [&] {
        dc->MoveTo(points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i) dc->LineTo(points[i].x, points[i].y);
    });
    // Each inner point ends two lines and was drawn twice: once more shows it.
    for (size_t i = 1; i + 1 < points.size(); ++i) XorFill(dc, {points[i].x, points[i].y, points[i].x + 1, points[i].y + 1}, kCurveColour);
}

void CMesh::DrawCurvePoint(CDC* dc, O2DDblPoint point, bool hot)
{
    const CRect view = GetViewRect();
    // The plain look is empty, so the plain pass of SwitchHot does nothing and the hot pass alone
    // shows or removes the plus.
    if (!hot || view.IsRectEmpty()) return;
    const CPoint at = CMesh_Item::ToView(point, view);
    // The two arms cross at the centre, which is flipped twice and so keeps its background colour.
    WithXorPen(dc, CPen(kHotColour, 1), [&] {
        dc->MoveTo(at.x, at.y - kPlusArm);
        dc->LineTo(at.x, at.y + kPlusArm);
        dc->MoveTo(at.x - kPlusArm, at.y);
        dc->LineTo(at.x + kPlusArm, at.y);
    });
}

void CMesh::DrawTangent(CDC* dc, const CMesh_Node* junction, const CMesh_Node* control)
{
    const CRect view = GetViewRect();
    // The same condition under which DrawNode shows the control point, so the handle line and its
    // square come and go together.
    if (view.IsRectEmpty() || !control->IsSelected() || m_quadMode) return;
    const CPoint a = CMesh_Item::ToView(junction->Pt, view), b = CMesh_Item::ToView(control->Pt, view);
    WithXorPen(dc, CPen(kTangentColour, 1, PS_DOT), [&] {
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
    });
}

void CMesh::DrawTarget(CDC* dc, O2DDblPoint point, bool hot)
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return;
    const CPoint at = CMesh_Item::ToView(point, view);
    WithXorPen(dc, CPen(hot ? kHotColour : kTargetColour, 1),
               [&] { dc->EllipseOutline(CRect(at.x - 4, at.y - 4, at.x + 5, at.y + 5)); });
}
