/*
 * Builds, copies, stores and compares a mesh, passing most of the work on to m_net. The hot,
 * dragged and target items live beside the net and are neither copied, stored nor compared.
 * CreateGrid makes the junctions first, links them along rows and columns, and has CMesh_Curve
 * turn links into cubics.
 */
#include "src/mesh/Mesh.h"

#include "platform/afx/Archive.h"
#include "src/mesh/MeshCurve.h"

#include "platform/ui/view/OUITransformQuad.h"

IMPLEMENT_SERIAL(CMesh, CObject, VERSIONABLE_SCHEMA | 16)

namespace {
constexpr DWORD kTrailer = 16;
constexpr const char* kNetKey = "Net";
constexpr double kQuadHandleSize = 8;
} // namespace

CMesh::CMesh() : m_quad(std::make_unique<OUITransformQuad>(kQuadHandleSize, false, true)) {}

CMesh::CMesh(const CMesh& other) : CMesh()
{
    m_net.CopyFrom(other.m_net);
}

CMesh::~CMesh()
{
    m_net.Clear();
}

void CMesh::Assign(const CMesh& other)
{
    // Without this, Clear would empty the source before it is copied.
    if (&other == this) return;
    Clear();
    m_net.CopyFrom(other.m_net);
}

void CMesh::Clear()
{
    // The items go before the net is emptied, since they may name its nodes.
    m_hot.reset();
    m_dragItem.reset();
    m_dragDisplay.reset();
    m_target.reset();
    m_pressed = m_moved = m_quadMode = false;
    m_net.Clear();
}

void CMesh::ClearSelection()
{
    m_hot.reset();
    m_target.reset();
}

void CMesh::CreateGrid(int rows, int columns)
{
    if (rows < 1 || columns < 1) return;
    std::vector<CMesh_Node*> grid;
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            auto* node = new CMesh_Node(true);
            node->Pt = {double(j) / columns, double(i) / rows};
            grid.push_back(node);
        }
    // Row by row with columns + 1 junctions each: for 3 columns, at(1, 2) is grid[6].
    const auto at = [&](int i, int j) { return grid[size_t(i * (columns + 1) + j)]; };
    // Links a pair of junctions and, off the fixed border, bends their curve into a cubic.
    const auto join = [&](CMesh_Node* from, CMesh_Node* to, int direction, bool border) {
        // FromNode can read the curve only once this link exists; it finds a straight one, and
        // ApplyToNet then puts two control points into the link.
        m_net.InsertNode(from, direction, to);
        if (border && IsBorderFixed()) return;
        CMesh_Curve curve;
        curve.FromNode(from, direction);
        curve.RaiseToCubic();
        curve.ApplyToNet(m_net, from, direction);
    };
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j < columns; ++j) join(at(i, j), at(i, j + 1), MeshDir::Right, i == 0 || i == rows);
    for (int j = 0; j <= columns; ++j)
        for (int i = 0; i < rows; ++i) join(at(i, j), at(i + 1, j), MeshDir::Down, j == 0 || j == columns);
    // Gives up the references held since creation, only now that every node is linked.
    for (CMesh_Node* node : grid) node->Release();
    OnChanged();
}

void CMesh::Serialize(CArchive& ar)
{
    m_net.Serialize(ar);
    if (ar.IsStoring()) {
        ar << kTrailer;
    } else {
        DWORD trailer = 0;
        // Read so that the archive stands behind the trailer; the value decides nothing.
        ar >> trailer;
    }
}

bool CMesh::operator==(const CMesh& other) const
{
    const std::vector<CMesh_Node*> mine = m_net.AllNodes(), theirs = other.m_net.AllNodes();
    // With both ends given, nets of different node counts compare unequal.
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), [](const CMesh_Node* a, const CMesh_Node* b) {
        return a->IsSameAs(*b) && a->Data == b->Data && a->State == b->State;
    });
}

bool CMesh::GetProperties(IClassProperty& list) const
{
    return m_net.GetProperties(*list.AddChild(kNetKey));
}

bool CMesh::SetProperties(IClassProperty& list)
{
    IClassProperty* net = list.GetChild(kNetKey);
    return !net || m_net.SetProperties(*net);
}
