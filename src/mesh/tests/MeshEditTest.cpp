/*
 * Checks how a mesh changes when nodes are moved, junction kinds are set, the grid is reset or the
 * mouse drags a selection. Moves go through MoveNode or through the mouse and key handlers, and
 * the tests read the node positions and states afterwards. The changes counter of ShownMesh
 * records how often the mesh reported a change, so tests zero it after CreateGrid, which reports
 * one itself. A drag alters positions at each mouse move but reports only at the release, and
 * Escape before that undoes it unreported.
 */
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"
#include "src/mesh/MeshNodeKinds.h"

#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MeshEdit, HandlesFollowByTheJunctionsKindAndBorderJunctionsStayOnTheirLines)
{
    struct Case {
        DWORD kind;
        O2DDblPoint expected; // the left handle after the right one moved to (0.8, 0.6)
    };
    // Centre junction (0.5, 0.5); its handles at (1/3, 0.5) and (2/3, 0.5).
    const double third = 1.0 / 3.0;
    // The left handle is 1/6 from the centre, and the right one moves to an offset of (0.3, 0.1),
    // about 0.316 away. Symmetric mirrors that offset, giving (0.2, 0.4). Smooth turns the left
    // handle onto the line but keeps its length, giving about (0.342, 0.447). Sharp leaves it
    // alone.
    const double length = 0.5 - third, away = std::hypot(0.3, 0.1);
    const Case cases[] = {
        {MeshHandle::Symmetric, {0.2, 0.4}},
        {MeshHandle::Smooth, {0.5 - 0.3 * length / away, 0.5 - 0.1 * length / away}},
        {MeshHandle::Sharp, {third, 0.5}},
    };
    for (const Case& c : cases) {
        ShownMesh mesh;
        mesh.CreateGrid(2, 2);
        CMesh_Node* centre = Junction(mesh, 1, 1);
        // Replaces the whole state, so the junction has this kind and is not selected.
        centre->State = c.kind;
        mesh.MoveNode(centre->ControlNeighbour(MeshDir::Right), {0.8, 0.6});
        const O2DDblPoint left = centre->ControlNeighbour(MeshDir::Left)->Pt;
        EXPECT_NEAR(left.x, c.expected.x, 1e-12) << c.kind;
        EXPECT_NEAR(left.y, c.expected.y, 1e-12) << c.kind;
        EXPECT_TRUE(mesh.IsChanged());
    }

    ShownMesh fixed;
    fixed.CreateGrid(2, 2);
    // Only the coordinate across the border is held: x becomes 0.7 while y stays 0.
    fixed.MoveNode(Junction(fixed, 0, 1), {0.7, -0.4});
    EXPECT_EQ(Junction(fixed, 0, 1)->Pt, O2DDblPoint(0.7, 0)) << "a top junction stays on the top line";
    fixed.MoveNode(Junction(fixed, 2, 2), {0.2, 0.3});
    EXPECT_EQ(Junction(fixed, 2, 2)->Pt, O2DDblPoint(1, 1)) << "a corner stays";
    // Each coordinate is clamped by itself, so (1.5, -2) ends at (1, 0).
    fixed.MoveNode(Junction(fixed, 1, 1), {1.5, -2});
    EXPECT_EQ(Junction(fixed, 1, 1)->Pt, O2DDblPoint(1, 0)) << "inner junctions stay in the square";
    // False frees the border, and then even a corner may leave the unit square.
    ShownMesh free(false);
    free.CreateGrid(1, 1);
    free.MoveNode(free.GetNet().GetHead(), {-0.5, 0.25});
    EXPECT_EQ(free.GetNet().GetHead()->Pt, O2DDblPoint(-0.5, 0.25));
}

TEST(MeshEdit, ResetPutsJunctionsOnAnEvenGridWithStraightCurvesAndNothingSelected)
{
    ShownMesh mesh(false);
    mesh.CreateGrid(2, 3);
    EXPECT_EQ(mesh.changes, 1) << "a new grid is a change";
    mesh.changes = 0;
    for (CMesh_Node* node : mesh.GetNet().AllNodes()) {
        // Shifts and shrinks the whole net and marks control points too, so the reset has
        // something to undo in each node.
        node->Pt = node->Pt * 0.7 + O2DDblPoint(0.1, 0.2);
        node->State = MeshHandle::Sharp | MeshHandle::kSelected;
    }
    mesh.Reset();
    EXPECT_EQ(mesh.changes, 1);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j) {
            // Rows divide y and columns divide x: junction (1, 2) belongs at (2/3, 1/2).
            const CMesh_Node* node = Junction(mesh, i, j);
            EXPECT_NEAR(node->Pt.x, j / 3.0, 1e-12);
            EXPECT_NEAR(node->Pt.y, i / 2.0, 1e-12);
            EXPECT_EQ(node->State, 0u);
            for (int d : {int(MeshDir::Right), int(MeshDir::Down)}) {
                CMesh_Curve curve;
                // Junctions in the last column have no curve to the right, and those in the last
                // row none down.
                if (!curve.FromNode(node, d)) continue;
                // With a free border the outer curves have control points as well; in a fixed one
                // they would have just two points.
                ASSERT_EQ(curve.Count(), 4);
                EXPECT_NEAR(curve.Flatness(), 0, 1e-12);
            }
        }
    // The loop above looked at junctions only; this one covers the control points too.
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) EXPECT_FALSE(node->IsSelected());
}

TEST(MeshEdit, DraggingASelectionMovesItsJunctionsWithTheirHandlesOnceReleased)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.changes = 0;
    CMesh_Node* centre = Junction(mesh, 1, 1);
    CMesh_Node* edge = Junction(mesh, 1, 2);
    // A unit is 120 pixels across from x 10 and 90 pixels down from y 20, so (0.5, 0.5) lies at
    // (70, 65).
    const CPoint centrePixel(70, 65), edgePixel(130, 65);
    // The reach is a square, not a circle: this point is about 5.7 pixels away in a straight line
    // and still hits.
    const std::unique_ptr<CMesh_Item> hit = mesh.HitTestNode({74, 69});
    ASSERT_TRUE(hit) << "4 pixels away in both axes hits";
    EXPECT_EQ(static_cast<const CMesh_ItemNode&>(*hit).GetNode(), centre);
    EXPECT_EQ(mesh.HitTestNode({75, 65}), nullptr) << "5 pixels away misses";

    // A press on an unselected junction selects only it; Shift adds another.
    mesh.OnLButtonDown(0, centrePixel);
    mesh.OnLButtonUp(0, centrePixel);
    EXPECT_TRUE(centre->IsSelected());
    EXPECT_EQ(mesh.changes, 0) << "a click changes no position";
    mesh.OnLButtonDown(kShift, edgePixel);
    mesh.OnLButtonUp(kShift, edgePixel);
    EXPECT_TRUE(centre->IsSelected() && edge->IsSelected());

    const O2DDblPoint handle = centre->ControlNeighbour(MeshDir::Up)->Pt;
    // A press without Shift on a junction that is already selected keeps both selected, so both
    // are dragged.
    mesh.OnLButtonDown(0, centrePixel);
    mesh.OnMouseMove(1, {82, 74});
    // The moves end 24 and 18 pixels from the press, which is 0.2 in both axes. A second move
    // adding its full distance to the first would overshoot.
    mesh.OnMouseMove(1, {94, 83});
    EXPECT_EQ(mesh.changes, 0) << "told once, at the release";
    mesh.OnLButtonUp(0, {94, 83});
    EXPECT_EQ(mesh.changes, 1);
    EXPECT_NEAR(centre->Pt.x, 0.7, 1e-12);
    EXPECT_NEAR(centre->Pt.y, 0.7, 1e-12);
    EXPECT_NEAR(edge->Pt.x, 1, 1e-12) << "the right border's junction stays on it";
    EXPECT_NEAR(edge->Pt.y, 0.7, 1e-12);
    // The handle is selected along with its junction but must be moved once: 0.2, not 0.4.
    EXPECT_NEAR(centre->ControlNeighbour(MeshDir::Up)->Pt.x, handle.x + 0.2, 1e-12);
}

TEST(MeshEdit, EscapeDuringADragRestoresEveryPositionWithoutTellingAndRepeatsAreIgnored)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.changes = 0;
    const std::vector<O2DDblPoint> before = Positions(mesh);
    mesh.OnLButtonDown(0, {70, 65});
    mesh.OnMouseMove(1, {90, 80});
    // Makes sure the drag moved something, or the comparison after Escape would prove nothing.
    ASSERT_NE(Positions(mesh), before);
    // The return value tells whether the key was used: 0 here, 1 for the first press below.
    EXPECT_EQ(mesh.OnKeyDown(kEscape, 1, 0x4000), 0) << "an auto-repeated key-down is ignored";
    EXPECT_TRUE(mesh.IsPressed());
    EXPECT_EQ(mesh.OnKeyDown(kEscape, 1, 0), 1);
    EXPECT_FALSE(mesh.IsPressed());
    EXPECT_EQ(Positions(mesh), before);
    // The button is still down after Escape, so a release follows; it must neither move nor report
    // anything.
    mesh.OnLButtonUp(0, {90, 80});
    EXPECT_EQ(mesh.changes, 0);
}

TEST(MeshEdit, AStricterKindRePlacesBothHandlesAndALooserOneMovesNothing)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* centre = Junction(mesh, 1, 1);
    CMesh_Node* left = centre->ControlNeighbour(MeshDir::Left);
    CMesh_Node* right = centre->ControlNeighbour(MeshDir::Right);
    // The selected bit is needed because the kind is set on selected junctions.
    centre->State = MeshHandle::Sharp | MeshHandle::kSelected;
    left->Pt = {0.4, 0.4};   // 0.1 * sqrt(2) from the centre, up and left
    right->Pt = {0.8, 0.5};  // 0.3 to the right
    mesh.changes = 0;

    SetSelectedKind(mesh, MeshHandle::Smooth);
    EXPECT_EQ(mesh.changes, 1);
    EXPECT_TRUE(AllSelectedOfKind(mesh, MeshHandle::Smooth));
    // Before the change the offsets were (-0.1, -0.1) and (0.3, 0), which are not in line. A zero
    // cross product puts them on one line, and a negative dot product on opposite sides.
    const O2DDblPoint a = left->Pt - centre->Pt, b = right->Pt - centre->Pt;
    EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-12) << "both handles on one line through the junction";
    EXPECT_LT(a.x * b.x + a.y * b.y, 0) << "on opposite sides";
    EXPECT_NEAR(std::hypot(a.x, a.y), 0.1 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(std::hypot(b.x, b.y), 0.3, 1e-12);

    const std::vector<O2DDblPoint> smooth = Positions(mesh);
    SetSelectedKind(mesh, MeshHandle::Sharp);
    EXPECT_EQ(Positions(mesh), smooth);
    // Loosening the kind moves no node, so no change is reported either.
    EXPECT_EQ(mesh.changes, 1);

    SetSelectedKind(mesh, MeshHandle::Symmetric);
    // Handles mirrored through (0.5, 0.5) add up to (1, 1).
    EXPECT_NEAR(left->Pt.x + right->Pt.x, 1, 1e-12);
    EXPECT_NEAR(left->Pt.y + right->Pt.y, 1, 1e-12);
    // Symmetric handles also lie on one line, yet the junction is not counted as smooth.
    EXPECT_FALSE(AllSelectedOfKind(mesh, MeshHandle::Smooth));
}
