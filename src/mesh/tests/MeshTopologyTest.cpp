/*
 * Checks the net of linked nodes beneath a mesh: splitting single curves, inserting and removing
 * whole lines, the rules for which lines may go, and the release of the nodes. After an edit the
 * tests count junctions and patch rows, compare curve points with values taken beforehand, and
 * store the mesh and read it back, since loading rejects a net that is not a grid. Row and column
 * counts are counts of patches, so n rows have n + 1 lines of junctions. Junctions are found by
 * walking from the head, which moves when the first row or column is removed.
 */
#include "platform/afx/Archive.h"
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>

namespace {
class FreeMesh : public CMesh {
public:
    bool IsBorderFixed() const override { return false; }
};

// Stores the mesh and reads it back: the reader refuses any record that is not a grid net.
bool StoresAsAGridNet(CMesh& mesh)
{
    CMemFile file;
    {
        // This archive ends with its block, so its buffer is flushed into the file before Detach
        // takes the bytes.
        CArchive ar(&file, CArchive::store);
        mesh.Serialize(ar);
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    CMesh copy;
    try {
        copy.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return copy == mesh;
}

int JunctionCount(const CMesh& mesh)
{
    int count = 0;
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) count += node->Junction;
    return count;
}

CMesh_Curve CurveOf(const CMesh_Node* node, int direction)
{
    CMesh_Curve curve;
    // Reads the node's links as they are now. The tests evaluate such curves after the net has
    // been cut, so the result must hold points of its own.
    curve.FromNode(node, direction);
    return curve;
}
} // namespace

TEST(MeshNet, SplittingACurveKeepsItsShapeAndTurnsSymmetricEndsSmooth)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    // The top border is straight, the curve below the top-middle junction cubic.
    CMesh_Node* a = Junction(mesh, 0, 0);
    CMesh_Node* b = Junction(mesh, 0, 1);
    CMesh_Node* split = mesh.GetNet().SplitCurve(a, MeshDir::Right, 0.5);
    ASSERT_TRUE(split && split->Junction);
    EXPECT_EQ(split->Pt, O2DDblPoint(0.25, 0));
    EXPECT_EQ(split->HandleType(), MeshHandle::Smooth);
    EXPECT_EQ(a->HandleType(), MeshHandle::Smooth);
    EXPECT_EQ(b->HandleType(), MeshHandle::Smooth);
    EXPECT_EQ(CurveOf(a, MeshDir::Right).Count(), 2);
    EXPECT_EQ(CurveOf(split, MeshDir::Right).Count(), 2);
    EXPECT_EQ(a->NextJunction(MeshDir::Right), split);
    EXPECT_EQ(split->NextJunction(MeshDir::Right), b);

    // The split point is now the second junction of the top row, so Junction(mesh, 0, 1) would
    // find it; going up from the centre still reaches the top-middle junction.
    CMesh_Node* top = Junction(mesh, 1, 1)->NextJunction(MeshDir::Up);
    const CMesh_Curve whole = CurveOf(top, MeshDir::Down);
    ASSERT_EQ(whole.Count(), 4);
    CMesh_Node* middle = mesh.GetNet().SplitCurve(top, MeshDir::Down, 0.3);
    const CMesh_Curve first = CurveOf(top, MeshDir::Down), second = CurveOf(middle, MeshDir::Down);
    ASSERT_EQ(first.Count(), 4);
    ASSERT_EQ(second.Count(), 4);
    EXPECT_LT(middle->Pt.Distance(whole.Evaluate(0.3)), 1e-15);
    for (double s : {0.2, 0.7}) {
        // The parts cover 0 to 0.3 and 0.3 to 1 of the whole: s 0.2 is 0.06 of the whole in the
        // first and 0.3 + 0.14 = 0.44 in the second.
        EXPECT_LT(first.Evaluate(s).Distance(whole.Evaluate(0.3 * s)), 1e-12);
        EXPECT_LT(second.Evaluate(s).Distance(whole.Evaluate(0.3 + 0.7 * s)), 1e-12);
    }
}

TEST(MeshNet, InsertingALineCutsEveryCurveOfItsStripAndKeepsAGridNet)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    std::vector<CMesh_Curve> across;
    for (int row = 0; row <= 2; ++row) across.push_back(CurveOf(Junction(mesh, row, 0), MeshDir::Right));
    // From the middle junction of the left column: the whole left strip is cut.
    mesh.GetNet().InsertLine(Junction(mesh, 1, 0), MeshDir::Right, 0.5);

    // Three patch columns by two rows have 4 * 3 = 12 junctions; the cross further down makes it 5
    // * 4 = 20.
    EXPECT_EQ(JunctionCount(mesh), 12);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 3);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    for (int row = 0; row <= 2; ++row)
        EXPECT_LT(Junction(mesh, row, 1)->Pt.Distance(across[size_t(row)].Evaluate(0.5)), 1e-12) << row;
    // The new column: its curves run between a straight border and a cubic, so they are cubic.
    for (int row = 0; row < 2; ++row) EXPECT_EQ(CurveOf(Junction(mesh, row, 1), MeshDir::Down).Count(), 4) << row;
    EXPECT_TRUE(StoresAsAGridNet(mesh));

    mesh.GetNet().InsertCross(Junction(mesh, 1, 1), MeshDir::Right, 0.5, 0.5);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 4);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 3);
    EXPECT_EQ(JunctionCount(mesh), 20);
    EXPECT_TRUE(StoresAsAGridNet(mesh));
}

TEST(MeshNet, RemovingLinesMovesTheHeadAndMergesTheCurvesAcrossThem)
{
    CMesh mesh;
    mesh.CreateGrid(3, 2);
    // Copied before the removals: the merged curve keeps the outer handle at its top end, and the
    // curve that meets the bottom border keeps its lower handle throughout.
    const O2DDblPoint outerTop = Junction(mesh, 0, 1)->ControlNeighbour(MeshDir::Down)->Pt;
    const O2DDblPoint outerBottom = Junction(mesh, 3, 1)->ControlNeighbour(MeshDir::Up)->Pt;
    // The rows 1 and 2 lie between two cubic curves of the middle column: one goes.
    mesh.GetNet().RemoveLine(Junction(mesh, 1, 2), MeshDir::Right);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    const CMesh_Curve top = CurveOf(Junction(mesh, 0, 1), MeshDir::Down);
    ASSERT_EQ(top.Count(), 4);
    EXPECT_EQ(top.Point(1), outerTop);
    EXPECT_TRUE(StoresAsAGridNet(mesh));

    // What was row 2 of the original grid, at height 2/3, is now row 1; once the top row goes, it
    // holds the head.
    CMesh_Node* secondRow = Junction(mesh, 1, 0);
    mesh.GetNet().RemoveLine(mesh.GetNet().GetHead(), MeshDir::Right);
    EXPECT_EQ(mesh.GetNet().GetHead(), secondRow);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 1);
    EXPECT_EQ(CurveOf(secondRow->NextJunction(MeshDir::Right), MeshDir::Down).Point(2), outerBottom);
    EXPECT_TRUE(StoresAsAGridNet(mesh));

    mesh.GetNet().RemoveLine(mesh.GetNet().GetHead(), MeshDir::Down);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 1);
    EXPECT_EQ(mesh.GetNet().GetHead()->Pt, O2DDblPoint(0.5, 2.0 / 3.0));
    EXPECT_TRUE(StoresAsAGridNet(mesh));
}

TEST(MeshNet, LinesGoOnlyWhereAPatchRowOrColumnStays)
{
    CMesh fixed;
    FreeMesh free;
    for (CMesh* mesh : {static_cast<CMesh*>(&fixed), static_cast<CMesh*>(&free)}) mesh->CreateGrid(3, 1);
    struct Case {
        const CMesh* mesh;
        int row;
        bool expected;
    };
    // Three patch rows have junction rows 0 to 3. A fixed border keeps rows 0 and 3 and lets row 1
    // go; a free one gives up its outer rows too.
    const Case cases[] = {
        {&fixed, 0, false}, {&fixed, 1, true}, {&fixed, 3, false}, {&free, 0, true}, {&free, 3, true}, {&free, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mesh->CanRemoveLine(Junction(const_cast<CMesh&>(*c.mesh), c.row, 0), MeshDir::Right), c.expected)
            << c.row << (c.mesh == &free ? " free" : " fixed");
    // A single column cannot go, however free the border.
    EXPECT_FALSE(free.CanRemoveLine(Junction(free, 1, 0), MeshDir::Down));

    FreeMesh small;
    small.CreateGrid(1, 2);
    EXPECT_FALSE(small.CanRemoveLine(Junction(small, 0, 0), MeshDir::Right));

    EXPECT_TRUE(CMesh::IsCorner(Junction(fixed, 3, 1)));
    EXPECT_FALSE(CMesh::IsCorner(Junction(fixed, 1, 0)));
    EXPECT_FALSE(CMesh::HasNoSecondJunction(Junction(fixed, 0, 0)));
    // Neither grid is a single patch: from its corner the first goes on for more than one junction
    // downwards, the second to the right. The answer is true when both directions stop after one
    // junction, as in the 1 x 1 grid.
    EXPECT_FALSE(CMesh::HasNoSecondJunction(Junction(small, 0, 0)));
    CMesh unit;
    unit.CreateGrid(1, 1);
    EXPECT_TRUE(CMesh::HasNoSecondJunction(unit.GetNet().GetHead()));
}

TEST(MeshNet, RemovingANodesLinesTakesItsRowAndColumn)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    mesh.RemoveNodeLines(Junction(mesh, 1, 1));
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 1);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 1);
    EXPECT_EQ(JunctionCount(mesh), 4);
    EXPECT_TRUE(StoresAsAGridNet(mesh));

    CMesh border;
    border.CreateGrid(2, 2);
    border.RemoveNodeLines(Junction(border, 0, 1)); // a fixed top border keeps its row
    EXPECT_EQ(border.GetNet().GetRowCount(), 2);
    EXPECT_EQ(border.GetNet().GetColumnCount(), 1);
    EXPECT_TRUE(StoresAsAGridNet(border));
}

TEST(MeshNet, ANetWithACurveSplitOnItsOwnLetsGoOfEveryNodeWhenCleared)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* top = Junction(mesh, 1, 1)->NextJunction(MeshDir::Up);
    CMesh_Node* middle = mesh.GetNet().SplitCurve(top, MeshDir::Down, 0.3);
    ASSERT_TRUE(middle);
    CMesh_Node* control = middle->ControlNeighbour(MeshDir::Down);
    ASSERT_TRUE(control);
    // The extra references keep both nodes alive after Clear so that their counts can be read. A
    // count above 1 would mean that the net or a neighbour still held on to a node off the regular
    // grid.
    for (CMesh_Node* held : {middle, control}) held->AddRef();
    mesh.GetNet().Clear();
    for (CMesh_Node* held : {middle, control}) {
        EXPECT_EQ(held->GetRefCount(), 1); // only this test's reference is left
        held->Release();
    }
}
