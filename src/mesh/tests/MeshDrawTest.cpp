/*
 * Draws a mesh into an off-screen bitmap and checks the pixels, both after full redraws and after
 * the partial ones that mouse and key handling cause. Drawing is exclusive-or, so a second
 * identical drawing removes the first, and results depend on how often something was drawn since
 * the bitmap was last black. DrawnMesh gives the mesh its own context through GetDC, and Fresh
 * produces a reference image without losing the current one. Comparing the two exposes an item
 * erased in another look or place than it was drawn in.
 */
#include "src/mesh/Mesh.h"

#include "platform/ui/view/DC.h"
#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

// A shown mesh that draws onto a black bitmap and logs its node drawings.
class DrawnMesh : public ShownMesh {
public:
    DrawnMesh()
    {
        // The shown square covers x 10 to 130 and y 20 to 110, so this size leaves room for the
        // squares around border junctions.
        m_bitmap.CreateBitmap(160, 130);
        m_dc.SelectObject(&m_bitmap);
    }
    CDC* GetDC() override { return &m_dc; }
    // Logs before drawing, so the order of the entries is the order of drawing; an erasure is
    // logged like any other drawing, with the look it removes.
    void DrawNode(CDC* dc, const CMesh_Node* node, bool hot) override
    {
        nodeDrawings.push_back({node, hot});
        ShownMesh::DrawNode(dc, node, hot);
    }
    const QImage& Image() const { return m_bitmap.GetImage(); }
    void Clear() { SetImage(QImage()); }
    // The pixels a fresh drawing of the full display gives.
    QImage Fresh()
    {
        // A deep copy, because the bitmap is blackened and redrawn next. The live image is put
        // back at the end, so a comparison does not repair what it checks.
        const QImage now = Image().copy();
        Clear();
        RedrawAll();
        const QImage fresh = Image().copy();
        SetImage(now);
        return fresh;
    }

    std::vector<std::pair<const CMesh_Node*, bool>> nodeDrawings;

private:
    // The bitmap taken out of the context while its pixels change: black, or the image.
    void SetImage(const QImage& image)
    {
        m_dc.SelectObject(static_cast<CBitmap*>(nullptr));
        // A null image stands for black, which is how Clear asks for it.
        if (image.isNull())
            m_bitmap.GetImage().fill(Qt::black);
        else
            m_bitmap.GetImage() = image;
        m_dc.SelectObject(&m_bitmap);
    }

    // Declared before the context, so it is destroyed after it and outlives its selection there.
    CBitmap m_bitmap;
    CDC m_dc;
};

bool IsBlack(const QImage& image)
{
    // The mask drops the alpha byte, so opaque black, 0xFF000000, counts as black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

// The width of the run of drawn pixels through a point, along its row.
int RunWidth(const QImage& image, QPoint at)
{
    // The starting pixel is counted without being tested, so the result is at least 1.
    int left = at.x(), right = at.x();
    while (left > 0 && (image.pixel(left - 1, at.y()) & 0xFFFFFF) != 0) --left;
    while (right + 1 < image.width() && (image.pixel(right + 1, at.y()) & 0xFFFFFF) != 0) ++right;
    return right - left + 1;
}
} // namespace

TEST(MeshDraw, TheFullDisplayDrawnTwiceErasesItselfAndShowsNodesAtTheirSizes)
{
    DrawnMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* centre = Junction(mesh, 1, 1);
    mesh.SelectItems(CMesh_ItemJunction(&mesh, centre), true);
    mesh.SetTarget(CurvePoint(mesh, mesh.GetNet().GetHead(), MeshDir::Right, 0.5));
    // Selected again after SetTarget, so the checks below see a selected centre whatever setting
    // the target did to the selection.
    mesh.SelectItems(CMesh_ItemJunction(&mesh, centre), true);
    // Without this, anything drawn during the setup would be erased by the redraw instead of
    // shown.
    mesh.Clear();
    mesh.RedrawAll();
    // A reference to the live bitmap, so the later checks see the pixels of later redraws and
    // mouse moves.
    const QImage& image = mesh.Image();
    const CPoint c = ShownMesh::Pixel({0.5, 0.5});
    const CPoint handle = ShownMesh::Pixel(centre->ControlNeighbour(MeshDir::Right)->Pt);
    const CPoint corner = ShownMesh::Pixel({1, 1});
    // The corner is at pixel (130, 110); its top side is row 107, from x 127 to 133.
    EXPECT_EQ(RunWidth(image, {corner.x, corner.y - 3}), 7) << "the top side of a junction's hollow square";
    EXPECT_EQ(RunWidth(image, {corner.x - 3, corner.y - 2}), 1) << "and its inside left empty";
    EXPECT_EQ(RunWidth(image, {c.x, c.y - 3}), 7) << "the selected centre, filled";
    EXPECT_EQ(RunWidth(image, {handle.x, handle.y - 2}), 5) << "a selected control point";
    EXPECT_NE(image.pixel(44, 20) & 0xFFFFFF, 0u) << "the target on the top border";
    EXPECT_NE(image.pixel(ShownMesh::Pixel({0.5, 0.75}).x, ShownMesh::Pixel({0.5, 0.75}).y) & 0xFFFFFF, 0u)
        << "the centre column's curve";
    mesh.RedrawAll();
    EXPECT_TRUE(IsBlack(image)) << "exclusive-or: the second drawing takes everything away";

    // The hot look: a junction grows to 9 pixels, a control point to 7.
    mesh.RedrawAll();
    mesh.OnMouseMove(0, c);
    EXPECT_EQ(RunWidth(image, {c.x, c.y - 4}), 9);
    mesh.OnMouseMove(0, handle);
    EXPECT_EQ(RunWidth(image, {handle.x, handle.y - 3}), 7);
    EXPECT_EQ(RunWidth(image, {c.x, c.y - 3}), 7) << "the centre back in its normal look";
}

TEST(MeshDraw, HoveringAJunctionTwiceDrawsItOnceAndLeavingItRestoresItsNormalLook)
{
    DrawnMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.RedrawAll();
    const CPoint c = ShownMesh::Pixel({0.5, 0.5});
    // Drops the entries of the full drawing, so that only the hover is counted.
    mesh.nodeDrawings.clear();
    mesh.OnMouseMove(0, c);
    // One and two pixels off is still within reach of the same junction, so nothing may be drawn.
    mesh.OnMouseMove(0, {c.x + 1, c.y + 2});
    const CMesh_Node* centre = Junction(mesh, 1, 1);
    const std::vector<std::pair<const CMesh_Node*, bool>> once{{centre, false}, {centre, true}};
    EXPECT_EQ(mesh.nodeDrawings, once) << "the normal look erased and the hot look drawn, once";
    mesh.OnMouseMove(0, {100, 95});
    // Leaving adds two more drawings, hot look off and normal look on. Counted before Fresh, whose
    // full drawing adds entries too.
    EXPECT_EQ(mesh.nodeDrawings.size(), 4u);
    EXPECT_EQ(mesh.Image(), mesh.Fresh());
}

TEST(MeshDraw, AfterEveryKindOfEditTheScreenIsWhatAFreshDrawingGives)
{
    DrawnMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.Clear();
    mesh.RedrawAll();
    // Moves first, so the hover look is in play as it is with a real mouse. Equal points give a
    // click with no move between press and release.
    const auto press = [&](CPoint from, CPoint to, UINT flags = 0) {
        mesh.OnMouseMove(0, from);
        mesh.OnLButtonDown(flags, from);
        if (to != from) mesh.OnMouseMove(1, to);
        mesh.OnLButtonUp(flags, to);
    };
    const CPoint centre = ShownMesh::Pixel({0.5, 0.5});
    // The steps share one mesh and run in order, each starting from the net, selection and pixels
    // the previous one left.
    struct Step {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"a click on a junction", [&] { press(centre, centre); }},
        {"a drag of the selection", [&] { press(centre, {centre.x + 9, centre.y + 6}); }},
        {"a band", [&] { press({0, 55}, {75, 70}); }},
        {"a band with Shift", [&] { press({60, 5}, {80, 30}, kShift); }},
        {"a drag of a curve point", [&] { press(ShownMesh::Pixel({0.75, 0.5}), ShownMesh::Pixel({0.8, 0.6})); }},
        {"a click in a patch", [&] { press(ShownMesh::Pixel({0.75, 0.83}), ShownMesh::Pixel({0.75, 0.83})); }},
        {"a click on the target",
         [&] {
             // Asked for when the step runs, since earlier steps may have moved the target.
             const CPoint at = CMesh_Item::ToView(mesh.GetTarget()->GetPoint(), mesh.GetViewRect());
             press(at, at);
         }},
        {"a click on a curve", [&] { press(ShownMesh::Pixel({0.25, 0.0}), ShownMesh::Pixel({0.25, 0.0})); }},
        {"a cancelled drag",
         [&] {
             mesh.OnMouseMove(0, centre);
             mesh.OnLButtonDown(0, centre);
             mesh.OnMouseMove(1, {centre.x + 20, centre.y});
             // Escape comes while the button is down and no release follows, so cancelling alone
             // has to bring the screen up to date.
             mesh.OnKeyDown(kEscape, 1, 0);
         }},
        {"a reset", [&] { mesh.Reset(); }},
        {"a deletion", [&] {
             // The reset before this step put the centre junction back under this pixel, so the
             // click selects it for the deletion.
             press(centre, centre);
             mesh.OnKeyDown(kDelete, 1, 0);
         }},
    };
    for (const Step& step : steps) {
        step.run();
        // Stray pixels stay in the image, so one faulty step can fail the later ones too; the
        // first failure names the culprit.
        EXPECT_EQ(mesh.Image(), mesh.Fresh()) << step.what;
    }
    // The grid began with two columns, so a third shows a change of structure and not just of
    // positions.
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 3) << "the steps really edited the net";
}
