/*
 * Drives a mesh as a user would, with mouse and key messages, and checks the nodes, the selection,
 * the target and the hot item that result. The shown view measures 120 x 90 pixels from (10, 20),
 * so the unit point (0.5, 0.5) is pixel (70, 65), and the raw pixels in the tests follow from that
 * mapping. A press, its moves and its release make one gesture. The `changes` counter, set to 0
 * after the grid is built where it is checked, tells finished edits from mere selecting, targeting
 * or undone transforms, which leave it alone.
 */
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>

namespace {

void Click(CMesh& mesh, CPoint point, UINT flags = 0)
{
    mesh.OnLButtonDown(flags, point);
    mesh.OnLButtonUp(flags, point);
}

// The move carries flag 1, the held left button, whatever `flags` says, so Shift is reported only
// with the press and the release.
void Drag(CMesh& mesh, CPoint from, CPoint to, UINT flags = 0)
{
    mesh.OnLButtonDown(flags, from);
    mesh.OnMouseMove(1, to);
    mesh.OnLButtonUp(flags, to);
}

int SelectedCount(const CMesh& mesh)
{
    int count = 0;
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) count += node->IsSelected();
    return count;
}
} // namespace

TEST(MeshEdit, DraggingACurvePointBendsItsHandlesSoThePointFollowsTheCursor)
{
    const O2DDblPoint delta(0.1, 0.1);
    for (double t : {0.5, 0.3, 0.9}) {
        const auto [first, second] = HandleShiftsForPoint(t, delta);
        // The inner control points of a cubic weigh 3t(1-t)^2 and 3t^2(1-t), so the two shifts,
        // weighted this way, must add up to the wanted move. At t 0.5 both weigh 0.375, and equal
        // shifts of 0.1 / 0.75 = 0.4 / 3 do it.
        const O2DDblPoint moved = (first * (1 - t) + second * t) * (3 * t * (1 - t));
        EXPECT_NEAR(moved.x, delta.x, 1e-12) << t;
        EXPECT_NEAR(moved.y, delta.y, 1e-12) << t;
    }
    const auto half = HandleShiftsForPoint(0.5, delta);
    EXPECT_NEAR(half.first.x, 0.4 / 3, 1e-12);
    EXPECT_NEAR(half.second.y, 0.4 / 3, 1e-12);
    // At the ends both weights are 0: no handle shift can move the point, and the answer must be
    // no shift instead of a division by zero.
    for (double end : {0.0, 1.0}) EXPECT_EQ(HandleShiftsForPoint(end, delta).first, O2DDblPoint()) << end;

    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.changes = 0;
    CMesh_Node* start = Junction(mesh, 1, 0);
    CMesh_Node* k1 = start->ControlNeighbour(MeshDir::Right);
    CMesh_Node* k2 = k1->ControlNeighbour(MeshDir::Right);
    const O2DDblPoint a1 = k1->Pt, a2 = k2->Pt;
    // From pixel (40, 65) to (52, 74): 12 / 120 and 9 / 90 are both 0.1, so the drag equals
    // `delta` with nothing lost to whole pixels.
    Drag(mesh, ShownMesh::Pixel({0.25, 0.5}), ShownMesh::Pixel({0.35, 0.6}));
    EXPECT_NEAR(k1->Pt.x, a1.x + 0.4 / 3, 1e-12);
    EXPECT_NEAR(k2->Pt.y, a2.y + 0.4 / 3, 1e-12);
    CMesh_Curve curve;
    curve.FromNode(start, MeshDir::Right);
    EXPECT_LT(curve.Evaluate(0.5).Distance({0.35, 0.6}), 1e-12) << "the point follows the cursor";
    EXPECT_EQ(mesh.changes, 1);

    // The straight top border does not bend.
    const std::vector<O2DDblPoint> before = Positions(mesh);
    Drag(mesh, ShownMesh::Pixel({0.25, 0}), ShownMesh::Pixel({0.25, 0.2}));
    // A straight curve has no control points to shift, so the gesture ends without a change and
    // without a notification.
    EXPECT_EQ(Positions(mesh), before);
    EXPECT_EQ(mesh.changes, 1);
}

TEST(MeshEdit, ABandSelectsTheJunctionsInsideItWithTheirCurvesControlPoints)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    // Around the left and the centre junction of the middle row.
    Drag(mesh, {0, 55}, {75, 70});
    EXPECT_TRUE(Junction(mesh, 1, 0)->IsSelected() && Junction(mesh, 1, 1)->IsSelected());
    // The left junction's border curves are straight, and its one cubic runs to the centre. The
    // centre's four cubics, that one included, have two control points each, so 2 + 4 * 2 = 10.
    EXPECT_EQ(SelectedCount(mesh), 10) << "two junctions and the eight control points of their curves";
    EXPECT_EQ(CMesh_ItemBox::StartCorner, CMesh_ItemBox::CurrentCorner) << "no band once released";

    Drag(mesh, {60, 5}, {80, 30}, kShift);
    EXPECT_TRUE(Junction(mesh, 0, 1)->IsSelected());
    // The added junction's only cubic also ends at the centre, so its control points are selected
    // already and the count grows by one.
    EXPECT_EQ(SelectedCount(mesh), 11) << "Shift keeps the old selection";

    mesh.OnLButtonDown(0, {120, 100});
    mesh.OnMouseMove(1, {135, 115});
    EXPECT_EQ(CMesh_ItemBox::StartCorner, CPoint(120, 100));
    EXPECT_EQ(CMesh_ItemBox::CurrentCorner, CPoint(135, 115));
    mesh.OnLButtonUp(0, {135, 115});
    EXPECT_EQ(SelectedCount(mesh), 1);
    EXPECT_TRUE(Junction(mesh, 2, 2)->IsSelected());
}

TEST(MeshEdit, ClicksSetTheTargetAndAClickOnItInsertsLines)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.changes = 0;
    Click(mesh, ShownMesh::Pixel({0.5, 0.5})); // selects the centre
    Click(mesh, ShownMesh::Pixel({0.25, 0.5}));
    const CMesh_ItemCurvePt* point = CurvePointOf(mesh.GetTarget());
    ASSERT_TRUE(point);
    EXPECT_EQ(point->GetCurve().GetNode(), Junction(mesh, 1, 0));
    EXPECT_NEAR(point->GetT(), 0.5, 1e-9);
    EXPECT_FALSE(mesh.AnySelected()) << "a new target deselects";

    Click(mesh, ShownMesh::Pixel({0.25, 0.5}));
    EXPECT_EQ(mesh.GetTarget(), nullptr);
    // A target on a curve inserts only the line across that curve, here a column; the target
    // inside a patch further down inserts a row and a column with a single notification.
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 3);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    EXPECT_EQ(mesh.changes, 1);

    Click(mesh, ShownMesh::Pixel({0.75, 0.83}));
    ASSERT_TRUE(mesh.GetTarget() && !mesh.GetTarget()->IsOnCurve()) << "empty space inside a patch";
    // The click lands on a whole pixel: 20 + 90 * 0.83 = 94.7 becomes 95, which is 0.8333 in unit
    // terms, hence the wide tolerance.
    EXPECT_LT(mesh.GetTarget()->GetPoint().Distance({0.75, 0.83}), 0.01);
    mesh.InsertAtTarget();
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 4);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 3);
    EXPECT_EQ(mesh.changes, 2);

    // The target is hit before the junction 2 pixels from it.
    ShownMesh near;
    near.CreateGrid(2, 2);
    near.SetTarget(CurvePoint(near, Junction(near, 1, 0), MeshDir::Right, 0.05));
    Click(near, {12, 65});
    EXPECT_EQ(near.GetNet().GetColumnCount(), 3);
    EXPECT_FALSE(Junction(near, 1, 0)->IsSelected());

    // Curves are hit within 4 pixels.
    EXPECT_TRUE(near.HitTestCurve({40, 24}));
    EXPECT_FALSE(near.HitTestCurve({40, 28}));
}

TEST(MeshEdit, DeleteRemovesLinesButNotDuringAPressAndFixedCornersStay)
{
    ShownMesh mesh;
    mesh.CreateGrid(3, 3);
    mesh.changes = 0;
    const CPoint centre = ShownMesh::Pixel({1.0 / 3, 1.0 / 3});
    mesh.OnLButtonDown(0, centre);
    mesh.OnMouseMove(1, {centre.x + 5, centre.y + 5});
    EXPECT_EQ(mesh.OnKeyDown(kDelete, 1, 0), 1);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 3) << "the press holds the nodes: Delete waits";
    mesh.OnLButtonUp(0, {centre.x + 5, centre.y + 5});
    EXPECT_EQ(mesh.changes, 1);

    EXPECT_TRUE(mesh.CanDeleteSelected());
    EXPECT_EQ(mesh.OnKeyDown(kDelete, 1, 0), 1);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 2);
    EXPECT_EQ(mesh.changes, 2);

    Click(mesh, ShownMesh::Pixel({0, 0}));
    Click(mesh, ShownMesh::Pixel({1, 1}), kShift);
    EXPECT_FALSE(mesh.CanDeleteSelected()) << "corners of a fixed border";
    // A refused deletion still clears the selection, but it reports no change.
    mesh.DeleteSelected();
    EXPECT_FALSE(mesh.AnySelected());
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    EXPECT_EQ(mesh.changes, 2);

    // A target on an inner row's curve takes that row.
    mesh.SetTarget(CurvePoint(mesh, Junction(mesh, 1, 0), MeshDir::Right, 0.5));
    // Nothing is selected at this point, so the target decides what goes. It is cleared as well,
    // because its curve leaves with the row.
    mesh.DeleteSelected();
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 1);
    EXPECT_EQ(mesh.GetTarget(), nullptr);
    EXPECT_EQ(mesh.changes, 3);

    // A free corner goes with its row and column while two more junctions lie beyond it.
    ShownMesh free(false);
    free.CreateGrid(2, 2);
    Click(free, ShownMesh::Pixel({0, 0}));
    free.DeleteSelected();
    EXPECT_EQ(free.GetNet().GetRowCount(), 1);
    EXPECT_EQ(free.GetNet().GetColumnCount(), 1);
}

TEST(MeshEdit, TransformingTheSelectionStartsEachStepFromWhereItBeganInWholeDocumentPixels)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.changes = 0;
    // An inverted rectangle, left beyond right and top beyond bottom, so it cannot pass for the
    // bounds of a real selection.
    EXPECT_EQ(mesh.GetSelectionBounds(), O2DDblRect(1e6, 1e6, -1e6, -1e6)) << "nothing selected";
    CMesh_Node* centre = Junction(mesh, 1, 1);
    Click(mesh, ShownMesh::Pixel({0.5, 0.5}));
    EXPECT_EQ(mesh.GetSelectionBounds(), O2DDblRect(0, 0, 1, 1)) << "the four curves from the centre";

    const std::vector<O2DDblPoint> before = Positions(mesh);
    const CRect doc(0, 0, 120, 90);
    const O2DDblPoint handle = centre->ControlNeighbour(MeshDir::Left)->Pt;
    mesh.BeginTransform();
    mesh.TransformSelection(O2DLtTranslate(30, 9), doc);
    // Each step starts from the positions at BeginTransform, not from the last step: 0.5 + 12 /
    // 120 = 0.6, whereas adding up both steps would give 0.5 + 42 / 120 = 0.85.
    mesh.TransformSelection(O2DLtTranslate(12, 9), doc);
    EXPECT_TRUE(mesh.IsChanged());
    EXPECT_NEAR(centre->Pt.x, 0.6, 1e-12);
    EXPECT_NEAR(centre->Pt.y, 0.6, 1e-12);
    EXPECT_NEAR(centre->ControlNeighbour(MeshDir::Left)->Pt.x, handle.x + 0.1, 1e-12) << "its handles go along";
    EXPECT_EQ(Junction(mesh, 0, 1)->Pt, O2DDblPoint(0.5, 0)) << "unselected junctions stay";

    mesh.TransformSelection(O2DLtGeneral(), doc);
    EXPECT_EQ(Positions(mesh), before) << "the identity puts the nodes back";
    EXPECT_FALSE(mesh.IsChanged());
    mesh.EndTransform();
    EXPECT_EQ(mesh.changes, 0);

    mesh.BeginTransform();
    mesh.TransformSelection(O2DLtTranslate(12, 9), doc);
    mesh.RestoreFromBackup();
    EXPECT_EQ(Positions(mesh), before);
    mesh.EndTransform();
    EXPECT_EQ(mesh.changes, 0);

    mesh.BeginTransform();
    mesh.TransformSelection(O2DLtScale(0.5, 0.5), doc);
    mesh.EndTransform();
    EXPECT_EQ(mesh.changes, 1);
    // The centre is document pixel (60, 45); halved it is (30, 22.5), and 22.5 goes up to 23.
    EXPECT_EQ(centre->Pt, O2DDblPoint(0.25, 23.0 / 90)) << "22.5 rounds to a whole pixel";
}

TEST(MeshEdit, InQuadModeShiftReachesTheQuadAsAKeyOrAsASystemKeyDuringADrag)
{
    // The document is the view's 120 x 90 pixels.
    struct DocumentMesh : ShownMesh {
        CRect GetDocRect() const override { return {0, 0, 120, 90}; }
    } mesh;
    mesh.CreateGrid(2, 2);
    Click(mesh, ShownMesh::Pixel({0.5, 0.5}));
    mesh.SetQuadMode(true); // the quad covers the whole document
    CMesh_Node* centre = Junction(mesh, 1, 1);
    constexpr UINT kShiftKey = 16, kAltKey = 18, kAltDown = 0x2000, kReleased = 0xC000;

    // The bottom-right corner dragged 20 pixels right and 5 down.
    mesh.OnMouseMove(0, {130, 110});
    mesh.OnLButtonDown(0, {130, 110});
    mesh.OnMouseMove(1, {150, 115});
    const O2DDblPoint free = centre->Pt;
    // The quad widens from 120 to 140 pixels, which takes the centre from 60 to 60 * 7 / 6 = 70.
    ASSERT_NEAR(free.x, 70.0 / 120, 1e-12);

    // Shift pressed with Alt held comes as a system key: the corner keeps the aspect at once.
    EXPECT_EQ(mesh.OnSysKeyDown(kShiftKey, 1, kAltDown), 1);
    const O2DDblPoint kept = centre->Pt;
    EXPECT_NEAR(kept.y, 53.0 / 90, 1e-12) << "the height grows by the width's 7/6: 52.5, a whole pixel 53";
    EXPECT_EQ(mesh.OnSysKeyDown(kAltKey, 1, kAltDown), 0) << "Alt is not the quad's";
    EXPECT_EQ(centre->Pt, kept);
    EXPECT_EQ(mesh.OnKeyUp(kShiftKey, 1, kReleased), 1);
    EXPECT_EQ(centre->Pt, free);
    mesh.OnLButtonUp(0, {150, 115});
    EXPECT_EQ(centre->Pt, free);
}

TEST(MeshEdit, HitsPreferTheTargetThenNodesThenCurvesAndCompareByWhatTheyName)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    const CPoint centre = ShownMesh::Pixel({0.5, 0.5});
    const std::unique_ptr<CMesh_Item> node = mesh.HitTest(centre);
    ASSERT_EQ(node->GetKind(), MeshItemKind::Junction);
    EXPECT_EQ(static_cast<const CMesh_ItemNode&>(*node).GetNode(), Junction(mesh, 1, 1));
    EXPECT_TRUE(node->IsEqual(*mesh.HitTest({centre.x + 2, centre.y - 1}))) << "the same junction: hovering it again changes nothing";
    const std::unique_ptr<CMesh_Item> curve = mesh.HitTest({40, 65});
    ASSERT_EQ(curve->GetKind(), MeshItemKind::CurvePt);
    // Equality of curve points includes t, not only the curve: one pixel to the right makes a
    // different item.
    EXPECT_TRUE(curve->IsNotEqual(*mesh.HitTest({41, 65}))) << "another point of the curve";
    EXPECT_EQ(mesh.HitTest({100, 95})->GetKind(), MeshItemKind::Nothing) << "nothing inside a patch";

    mesh.SetTarget(CurvePoint(mesh, Junction(mesh, 1, 0), MeshDir::Right, 0.05));
    EXPECT_EQ(mesh.HitTest({12, 65})->GetKind(), MeshItemKind::Target) << "before the junction 2 pixels away";

    // The hot item goes with the lines it may name.
    mesh.OnMouseMove(0, centre);
    ASSERT_TRUE(mesh.GetHot() && mesh.GetHot()->IsEqual(*node));
    // The hot item and the target refer to nodes of the row and column removed here, so the mesh
    // has to drop both, or they would name nodes no longer in the net.
    mesh.RemoveNodeLines(Junction(mesh, 1, 1));
    EXPECT_EQ(mesh.GetHot(), nullptr);
    EXPECT_EQ(mesh.GetTarget(), nullptr);
}
