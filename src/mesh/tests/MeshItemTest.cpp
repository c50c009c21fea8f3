/*
 * Checks the items that name parts of a mesh: when two are equal, what else changes when one
 * moves, and what a press or drag does. Items are short-lived handles made on the spot; the
 * selection they set stays in the nodes, so a new item for the same junction sees it. Groups own
 * their members, and queries with several answers return a group while those with none return a
 * Nothing item. The tests mostly count the kinds inside such groups.
 */
#include "src/mesh/Mesh.h"

#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>

namespace {
// Descends into nested groups and counts the leaves only; a group itself adds nothing.
int CountOfKind(const CMesh_Item& item, int kind)
{
    if (const auto* group = dynamic_cast<const CMesh_ItemGroup*>(&item)) {
        int count = 0;
        for (const auto& member : group->Items()) count += CountOfKind(*member, kind);
        return count;
    }
    return item.GetKind() == kind ? 1 : 0;
}
} // namespace

TEST(MeshItem, ItemsAreEqualWhenTheyNameTheSameThingAsTheSameKind)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* centre = Junction(mesh, 1, 1);
    CMesh_Node* left = Junction(mesh, 1, 0);
    // Makes a new item at each call, because a group or curve point takes ownership of the one it
    // is given.
    const auto curve = [&](CMesh_Node* node, int direction) { return std::make_unique<CMesh_ItemCurve>(&mesh, node, direction); };
    // The pairs vary one thing at a time: node, direction, kind or parameter. Curve parameters are
    // compared exactly, so a difference of 1e-12 makes two points unequal.
    struct Case {
        const char* what;
        std::unique_ptr<CMesh_Item> a, b;
        bool equal;
    } cases[] = {
        {"two junction items on one node", std::make_unique<CMesh_ItemJunction>(&mesh, centre),
         std::make_unique<CMesh_ItemJunction>(&mesh, centre), true},
        {"a junction and an interior item on one node", std::make_unique<CMesh_ItemJunction>(&mesh, centre),
         std::make_unique<CMesh_ItemInterior>(&mesh, centre), false},
        {"junctions on two nodes", std::make_unique<CMesh_ItemJunction>(&mesh, centre),
         std::make_unique<CMesh_ItemJunction>(&mesh, left), false},
        {"two boxes", std::make_unique<CMesh_ItemBox>(&mesh), std::make_unique<CMesh_ItemBox>(&mesh), true},
        {"two nothings", std::make_unique<CMesh_ItemNothing>(&mesh), std::make_unique<CMesh_ItemNothing>(&mesh), true},
        {"a box and nothing", std::make_unique<CMesh_ItemBox>(&mesh), std::make_unique<CMesh_ItemNothing>(&mesh), false},
        {"one curve", curve(left, MeshDir::Right), curve(left, MeshDir::Right), true},
        {"a curve and a patch from one junction", curve(left, MeshDir::Right),
         std::make_unique<CMesh_ItemPatch>(&mesh, left, MeshDir::Right), false},
        {"two curves from one junction", curve(left, MeshDir::Right), curve(left, MeshDir::Down), false},
        {"one point of a curve", std::make_unique<CMesh_ItemCurvePt>(curve(left, MeshDir::Right), 0.25),
         std::make_unique<CMesh_ItemCurvePt>(curve(left, MeshDir::Right), 0.25), true},
        {"two points of a curve", std::make_unique<CMesh_ItemCurvePt>(curve(left, MeshDir::Right), 0.25),
         std::make_unique<CMesh_ItemCurvePt>(curve(left, MeshDir::Right), 0.25 + 1e-12), false},
        {"a target and its point", std::make_unique<CMesh_ItemTarget>(CurvePoint(mesh, left, MeshDir::Right, 0.5)),
         CurvePoint(mesh, left, MeshDir::Right, 0.5), false},
        {"two targets at one point", std::make_unique<CMesh_ItemTarget>(CurvePoint(mesh, left, MeshDir::Right, 0.5)),
         std::make_unique<CMesh_ItemTarget>(CurvePoint(mesh, left, MeshDir::Right, 0.5)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->IsEqual(*c.b), c.equal) << c.what;
        // Asked from both sides, since the two items may be of different classes and each has its
        // own say.
        EXPECT_EQ(c.b->IsEqual(*c.a), c.equal) << c.what;
        EXPECT_EQ(c.a->IsNotEqual(*c.b), !c.equal) << c.what;
        EXPECT_TRUE(c.a->Clone()->IsEqual(*c.a)) << c.what << ": a copy names the same";
    }

    // Groups compare member by member, in order; duplicates go after flattening.
    CMesh_ItemGroup group(&mesh), reversed(&mesh);
    group.Add(std::make_unique<CMesh_ItemJunction>(&mesh, centre));
    group.Add(curve(left, MeshDir::Right));
    reversed.Add(curve(left, MeshDir::Right));
    reversed.Add(std::make_unique<CMesh_ItemJunction>(&mesh, centre));
    EXPECT_FALSE(group.IsEqual(reversed));
    EXPECT_TRUE(group.IsEqual(*group.Clone()));
    auto nested = std::make_unique<CMesh_ItemGroup>(&mesh);
    // Flattening gives curve, junction, junction; dropping the later duplicate leaves curve,
    // junction, the order of the reversed group.
    nested->Add(reversed.Clone());
    nested->Add(std::make_unique<CMesh_ItemJunction>(&mesh, centre));
    nested->RemoveDuplicates();
    EXPECT_TRUE(nested->IsEqual(reversed)) << "flattened, the first of equal items kept";
}

TEST(MeshItem, AJunctionAffectsItsFourCurvesAndTangentsUnlessItIsAFixedCorner)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    const std::unique_ptr<CMesh_Item> inner = CMesh_ItemJunction(&mesh, Junction(mesh, 1, 1)).GetAffected(1);
    EXPECT_EQ(CountOfKind(*inner, MeshItemKind::Curve), 4);
    EXPECT_EQ(CountOfKind(*inner, MeshItemKind::Tangent), 4);
    // An empty result is an item of its own kind, not a null pointer, so the kind can be read
    // directly.
    EXPECT_EQ(CMesh_ItemJunction(&mesh, Junction(mesh, 1, 1)).GetAffected(2)->GetKind(), MeshItemKind::Nothing);
    // A corner of a fixed border cannot move, so nothing depends on it.
    EXPECT_EQ(CMesh_ItemJunction(&mesh, Junction(mesh, 0, 0)).GetAffected(1)->GetKind(), MeshItemKind::Nothing);

    // A curve to the left is named from its far junction, as the full display names it.
    const std::unique_ptr<CMesh_Item> edge = CMesh_ItemJunction(&mesh, Junction(mesh, 0, 1)).GetAffected(1);
    const std::unique_ptr<CMesh_ItemGroup> display = mesh.BuildItemList();
    int shared = 0;
    // The cast relies on the result being a group, which it is when several items are affected.
    // Each match adds one, as the comparison counts as 0 or 1.
    for (const auto& item : static_cast<const CMesh_ItemGroup&>(*edge).Items())
        for (const auto& shown : display->Items()) shared += item->GetKind() == MeshItemKind::Curve && item->IsEqual(*shown);
    // If the left curve were named from this junction, it would not equal the display's item and
    // the count would be 2.
    EXPECT_EQ(shared, 3) << "left, right and down";

    // A point on a cubic affects both its handles with tangents, the curves across the
    // symmetric junctions with their near handles, and the curve itself.
    const CMesh_ItemCurvePt point(std::make_unique<CMesh_ItemCurve>(&mesh, Junction(mesh, 1, 0), MeshDir::Right), 0.5);
    const std::unique_ptr<CMesh_Item> bent = point.GetAffected(1);
    // Its own two handles, plus the one across the centre that has to mirror the nearer of them.
    EXPECT_EQ(CountOfKind(*bent, MeshItemKind::Interior), 3) << "the start junction is on the straight left border";
    // The curve itself and the one on the far side of the centre.
    EXPECT_EQ(CountOfKind(*bent, MeshItemKind::Curve), 2);
    // A curve on the fixed border is straight and has no handles to pull along.
    const CMesh_ItemCurvePt straight(std::make_unique<CMesh_ItemCurve>(&mesh, Junction(mesh, 0, 0), MeshDir::Right), 0.5);
    EXPECT_EQ(straight.GetAffected(1)->GetKind(), MeshItemKind::Nothing);
}

TEST(MeshItem, PressingAJunctionSelectsItAloneOrTogglesItWithShiftAndDragsTheSelection)
{
    ShownMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* centre = Junction(mesh, 1, 1);
    CMesh_Node* top = Junction(mesh, 0, 1);
    CMesh_ItemJunction(&mesh, top).OnPress(0, {});
    // Pressed without Shift, so the top junction selected just before must be dropped.
    CMesh_ItemJunction(&mesh, centre).OnPress(0, {});
    EXPECT_FALSE(top->IsSelected());
    EXPECT_TRUE(centre->IsSelected());
    EXPECT_TRUE(centre->ControlNeighbour(MeshDir::Up)->IsSelected()) << "its handles show";
    // Shift adds to the selection and, on a junction already selected, takes it out again, as the
    // last press in this test does.
    CMesh_ItemJunction(&mesh, top).OnPress(kShift, {});
    EXPECT_TRUE(top->IsSelected() && centre->IsSelected());
    CMesh_ItemJunction(&mesh, centre).OnPress(0, {});
    EXPECT_TRUE(top->IsSelected()) << "a press on a selected junction keeps the selection for dragging";
    // The pressed item stands for the whole selection when it is dragged.
    const std::unique_ptr<CMesh_Item> dragged = CMesh_ItemJunction(&mesh, centre).GetDragItem();
    EXPECT_EQ(CountOfKind(*dragged, MeshItemKind::Junction), 2);
    // The top junction adds just one because its left and right curves lie on the border and are
    // straight.
    EXPECT_EQ(CountOfKind(*dragged, MeshItemKind::Interior), 5) << "four handles of the centre, one of the top junction";

    // Deselecting the centre keeps the handle of the curve to the selected top junction.
    CMesh_ItemJunction(&mesh, centre).OnPress(kShift, {});
    EXPECT_FALSE(centre->IsSelected());
    // That curve still has one selected end, so both its handles stay; the curve down has none
    // left.
    EXPECT_TRUE(centre->ControlNeighbour(MeshDir::Up)->IsSelected());
    EXPECT_FALSE(centre->ControlNeighbour(MeshDir::Down)->IsSelected());
}
