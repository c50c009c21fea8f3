/*
 * Checks how a mesh is created, copied, compared, stored and read back, as a binary record and as
 * a property list. Store and Load run an archive over memory, and Record builds the same layout by
 * hand, so tests can damage a net in ways the mesh itself would not write. Reading links nodes by
 * identifier, keeps what the head reaches and throws CArchiveException when the result is no grid.
 * The remaining tests fix the node order and control points that CreateGrid produces.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The callback does the writing, so the same helper serves whole meshes and hand-written records.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    return file.Detach();
}

// Exceptions pass through to the caller, which is what the tests for refused records wait for.
void Load(CMesh& mesh, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    mesh.Serialize(ar);
}

struct NodeRecord {
    DWORD id;
    O2DDblPoint pt;
    // Neighbours are given by identifier, and 0 stands for none, so no node may use 0.
    std::array<DWORD, 4> neighbours; // right, down, left, up
};

// The nodes of a hand-written 1 x 1 grid: top-left 1, top-right 2, bottom-left 3, bottom-right 4.
std::vector<NodeRecord> UnitGrid()
{
    return {{1, {0, 0}, {2, 3, 0, 0}}, {2, {1, 0}, {0, 4, 1, 0}}, {3, {0, 1}, {4, 0, 0, 1}}, {4, {1, 1}, {0, 0, 3, 2}}};
}

std::vector<BYTE> Record(const std::vector<NodeRecord>& nodes, DWORD head)
{
    return Store([&](CArchive& ar) {
        for (const NodeRecord& node : nodes) {
            // A node takes 45 bytes: 4 for the identifier, 1, 16 for the two coordinates, 4, 4,
            // and 16 for the neighbours. The order must match what the mesh reads.
            ar << node.id << BYTE(1) << node.pt.x << node.pt.y << LONG(0) << DWORD(1);
            for (DWORD n : node.neighbours) ar << n;
        }
        // A zero where the next identifier would stand ends the list; the head's identifier comes
        // after it.
        ar << DWORD(0) << head << DWORD(16);
    });
}

} // namespace

TEST(CMesh, AUnitGridStoresItsRecordLayoutAndReadsBackEverythingButTheSelection)
{
    CMesh mesh;
    mesh.CreateGrid(1, 1);
    const std::vector<CMesh_Node*> nodes = mesh.GetNet().AllNodes();
    ASSERT_EQ(nodes.size(), 4u) << "border curves of a fixed border stay straight";
    nodes[1]->Data = -7;
    nodes[2]->State = MeshHandle::Sharp | MeshHandle::kSelected;
    // A coordinate just below 1 would come back as 1 if it were stored with less than double
    // precision.
    nodes[3]->Pt = {0.875, 0.9999999999999999};
    const auto bytes = Store([&](CArchive& ar) { mesh.Serialize(ar); });
    // 4 * 45 + 12 = 192.
    EXPECT_EQ(bytes.size(), 192u) << "four 45-byte nodes, end mark, head, trailer";

    CMesh read;
    Load(read, bytes);
    const std::vector<CMesh_Node*> readNodes = read.GetNet().AllNodes();
    ASSERT_EQ(readNodes.size(), 4u);
    EXPECT_EQ(readNodes[1]->Data, -7);
    EXPECT_EQ(readNodes[2]->State, MeshHandle::Sharp) << "the selection is not stored";
    EXPECT_EQ(readNodes[3]->Pt, nodes[3]->Pt);
    // The copy lacks the selected bit, so it is cleared here too before the meshes are compared.
    nodes[2]->State &= ~MeshHandle::kSelected;
    EXPECT_TRUE(read == mesh);
}

TEST(CMesh, ReadingLeavesUnknownNeighboursNullAndDropsWhatTheHeadCannotReach)
{
    std::vector<NodeRecord> nodes = UnitGrid();
    // A link to an unknown identifier becomes null. That keeps this head valid, while one with a
    // real left neighbour is refused.
    nodes[0].neighbours[2] = 44; // the head's left neighbour names no node
    nodes.push_back({5, {0.5, 0.5}, {0, 0, 0, 0}}); // nothing reaches it
    CMesh mesh;
    Load(mesh, Record(nodes, 1));
    // Five nodes were read; the fifth is gone because no link leads to it.
    ASSERT_EQ(mesh.GetNodeCount(), 4);
    const CMesh_Node* head = mesh.GetNet().GetHead();
    EXPECT_EQ(head->GetNeighbour(MeshDir::Left), nullptr);
    EXPECT_EQ(head->GetNeighbour(MeshDir::Right)->Pt, O2DDblPoint(1, 0));
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 1);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 1);
}

TEST(CMesh, RecordsThatAreNoGridNetAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<NodeRecord>&)> damage;
        DWORD head;
    };
    // Each damage breaks a different rule. Clearing the left link of node 4 leaves node 3 pointing
    // to it one way only, while clearing the link between 2 and 4 on both sides is symmetric but
    // leaves the cell open. Head 2 fails because node 1 is on its left.
    const Case cases[] = {
        {"unknown head", [](auto&) {}, 9},
        {"no head", [](auto&) {}, 0},
        {"repeated identifier", [](auto& n) { n[3].id = 3; }, 1},
        {"asymmetric link", [](auto& n) { n[3].neighbours[2] = 0; }, 1},
        {"a row that loops", [](auto& n) { n[2].neighbours = {4, 0, 4, 1}, n[3].neighbours = {3, 0, 3, 2}; }, 1},
        {"head with a left neighbour", [](auto&) {}, 2},
        {"a single node", [](auto& n) { n = {{1, {0, 0}, {0, 0, 0, 0}}}; }, 1},
        {"a missing inner link", [](auto& n) { n[1].neighbours[1] = 0, n[3].neighbours[3] = 0; }, 1},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so that damages do not add up.
        std::vector<NodeRecord> nodes = UnitGrid();
        c.damage(nodes);
        CMesh mesh;
        EXPECT_THROW(Load(mesh, Record(nodes, c.head)), CArchiveException) << c.what;
    }
    // Ends in the middle of the first node, so reading runs out of data.
    const auto truncated = Store([](CArchive& ar) { ar << DWORD(3) << BYTE(1); });
    CMesh mesh;
    EXPECT_THROW(Load(mesh, truncated), CArchiveException);
}

TEST(CMesh, PropertyFormKeepsPositionsExactlyAndRefusesAnEntryWithoutNode)
{
    CMesh mesh;
    mesh.CreateGrid(3, 2);
    IClassProperty list;
    ASSERT_TRUE(mesh.GetProperties(list));
    CMesh read;
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_TRUE(read == mesh);

    CMesh untouched(mesh);
    IClassProperty empty;
    // Returns true even though nothing was set: a missing net is no error, unlike a damaged one.
    ASSERT_TRUE(untouched.SetProperties(empty));
    EXPECT_TRUE(untouched == mesh) << "a list without a net leaves the mesh";

    IClassProperty damaged;
    IClassProperty* net = damaged.AddChild("Net");
    IClassProperty* entry = net->AddChild("Node");
    // The entry has an identifier and the head names it, so the node itself is all that is
    // lacking.
    entry->SetValue("NodeId", CVariant(1u));
    entry->SetValue("Dirs", CVariant(CRect(0, 0, 0, 0)));
    net->SetValue("HeadId", CVariant(1u));
    CMesh refused;
    EXPECT_FALSE(refused.SetProperties(damaged));
}

TEST(CMesh, DamagedRecordsAreRefusedOrReadAsMeshesThatStoreAgain)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    const auto record = Store([&](CArchive& ar) { mesh.Serialize(ar); });
    // A damaged record may still describe a valid net. Copying and storing the loaded mesh then
    // walks its links, so a net accepted with broken ones would show here.
    const auto read = [](CArchive& ar) {
        CMesh loaded;
        loaded.Serialize(ar);
        CMesh copy(loaded);
        Store([&](CArchive& out) { copy.Serialize(out); });
    };
    ArchiveDamage::ExpectRefusedOrRead(record, read, 3);
}

TEST(CMesh, TheAllNodeWalkVisitsACubicGridRowByRow)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    const double third = 1.0 / 3.0, sixth = 1.0 / 6.0;
    // Per junction: itself, the control points of its curve down, then those of its curve right.
    const std::vector<O2DDblPoint> expected{
        {0, 0},          {0.5, 0},         {0.5, sixth},     {0.5, third}, {1, 0},   {0, 0.5},
        {sixth, 0.5},    {third, 0.5},     {0.5, 0.5},       {0.5, 0.5 + sixth}, {0.5, 0.5 + third},
        {0.5 + sixth, 0.5}, {0.5 + third, 0.5}, {1, 0.5},   {0, 1},       {0.5, 1}, {1, 1}};
    // There are 17 nodes: nine junctions, and two control points on each of the four inner curves.
    // The top middle junction, for example, is followed by the two points of its curve down, as
    // its curve right is straight.
    const std::vector<O2DDblPoint> visited = Positions(mesh);
    ASSERT_EQ(visited.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(visited[i].x, expected[i].x, 1e-15) << i;
        EXPECT_NEAR(visited[i].y, expected[i].y, 1e-15) << i;
    }
}

TEST(CMesh, CreateGridBendsInnerCurvesIntoCubicsWithHandlesAtThirds)
{
    CMesh mesh;
    mesh.CreateGrid(2, 3);
    const CMesh_Net& net = mesh.GetNet();
    EXPECT_EQ(net.GetRowCount(), 2);
    EXPECT_EQ(net.GetColumnCount(), 3);
    int junctions = 0;
    for (const CMesh_Node* node : net.AllNodes()) {
        if (!node->Junction) continue;
        ++junctions;
        for (int d : {int(MeshDir::Right), int(MeshDir::Down)}) {
            CMesh_Curve curve;
            // Fails in the last column going right and in the last row going down, where there is
            // no further junction.
            if (!curve.FromNode(node, d)) continue;
            // Exact comparison works because border junctions lie at exactly 0 or 1. A curve to
            // the right is on the border at the top or bottom, a curve down at the left or right.
            const bool border = d == MeshDir::Right ? node->Pt.y == 0 || node->Pt.y == 1 : node->Pt.x == 0 || node->Pt.x == 1;
            ASSERT_EQ(curve.Count(), border ? 2 : 4) << node->Pt.x << "," << node->Pt.y;
            if (border) continue;
            const O2DDblPoint a = curve.First(), b = curve.Last();
            EXPECT_NEAR(curve.Point(1).Distance(a + (b - a) * (1.0 / 3)), 0, 1e-15);
            EXPECT_NEAR(curve.Point(2).Distance(a + (b - a) * (2.0 / 3)), 0, 1e-15);
        }
    }
    // Two rows and three columns of cells have 3 * 4 junctions.
    EXPECT_EQ(junctions, 12);
}

TEST(CMesh, CopiesKeepTheSelectionAndOwnTheirNodes)
{
    CMesh mesh;
    mesh.CreateGrid(1, 2);
    // In this grid the third node of the walk is a control point, so the test covers the selection
    // of handles too.
    mesh.GetNet().AllNodes()[2]->State |= MeshHandle::kSelected;
    // Clone hands over a raw pointer that the caller must delete.
    std::unique_ptr<CMesh> clone(mesh.Clone());
    EXPECT_TRUE(*clone == mesh);
    EXPECT_TRUE(clone->GetNet().AllNodes()[2]->IsSelected());
    clone->GetNet().AllNodes()[2]->Pt = {0.25, 0.25};
    EXPECT_FALSE(*clone == mesh) << "the copy has nodes of its own";
    mesh.Clear();
    // The grid has six junctions and two control points on its one inner curve. Clearing the
    // source takes away all eight and none from the clone.
    EXPECT_EQ(clone->GetNodeCount(), mesh.GetNodeCount() + 8);
}
