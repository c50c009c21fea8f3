// Changes of a mesh net's topology: cutting curves, inserting and removing whole lines.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

namespace {
// Must run before the node's Unlink, because the links may be all that keeps it alive.
void Announce(CMesh_Net& net, CMesh_Node* node)
{
    if (CMesh* owner = net.GetOwner()) owner->OnNodeRemoving(node);
}

// The number of junctions that follow in a direction, counting at most two.
int JunctionsBeyond(const CMesh_Node* node, int direction)
{
    int count = 0;
    for (const CMesh_Node* next = node->NextJunction(direction); next && count < 2; next = next->NextJunction(direction))
        ++count;
    return count;
}
} // namespace

CMesh_Node* CMesh_Net::SplitCurve(CMesh_Node* junction, int direction, double t)
{
    CMesh_Curve curve, first, second;
    CMesh_Node* end = nullptr;
    // Nothing has been changed yet, so a missing curve leaves the net as it was.
    if (!curve.FromNode(junction, direction, &end)) return nullptr;
    curve.Split(t, first, second);
    // The halves already carry the shape, so the old control nodes can go.
    while (CMesh_Node* control = junction->ControlNeighbour(direction)) {
        Announce(*this, control);
        control->Unlink();
    }
    auto* node = new CMesh_Node(true);
    node->State = MeshHandle::Smooth;
    InsertNode(junction, direction, node);
    node->Release(); // the links hold it
    first.ApplyToNet(*this, junction, direction);
    second.ApplyToNet(*this, node, direction);
    // Cutting a cubic at 0.25 leaves a quarter of the handle at the junction and three quarters of
    // the one at the end, while the handles beyond them keep their length. Symmetric ends
    // therefore get the Smooth bit too.
    for (CMesh_Node* side : {junction, end})
        if (side->HandleType() == MeshHandle::Symmetric) side->State |= MeshHandle::Smooth;
    return node;
}

void CMesh_Net::InsertLine(CMesh_Node* junction, int direction, double t)
{
    const int across = MeshDir::Perpendicular(direction);
    CMesh_Node* s0 = junction;
    while (CMesh_Node* before = s0->NextJunction(MeshDir::Opposite(across))) s0 = before;
    // Found before the cut, since afterwards the next junction is the new node.
    CMesh_Node* s1 = s0->NextJunction(direction);
    CMesh_Node* n0 = SplitCurve(s0, direction, t);
    if (!n0) return;
    for (;;) {
        CMesh_Curve left, right;
        if (!left.FromNode(s0, across) || !right.FromNode(s1, across)) break;
        // One cubic side is enough to make the new piece cubic; the straight side is raised so
        // that both have inner points to blend.
        const bool cubic = left.Count() == 4 || right.Count() == 4;
        if (cubic) {
            if (left.Count() == 2) left.RaiseToCubic();
            if (right.Count() == 2) right.RaiseToCubic();
        }
        s0 = s0->NextJunction(across);
        s1 = s1->NextJunction(across);
        CMesh_Node* n1 = SplitCurve(s0, direction, t);
        InsertNode(n0, across, n1);
        if (cubic) {
            auto* c1 = new CMesh_Node(false);
            auto* c2 = new CMesh_Node(false);
            c1->Pt = n0->Pt + (left.Point(1) - left.Point(0)) * (1 - t) + (right.Point(1) - right.Point(0)) * t;
            c2->Pt = n1->Pt + (left.Point(2) - left.Point(3)) * (1 - t) + (right.Point(2) - right.Point(3)) * t;
            // Each control goes next to its own junction, giving the order n0, c1, c2, n1.
            InsertNode(n0, across, c1);
            InsertNode(n1, MeshDir::Opposite(across), c2);
            c1->Release();
            c2->Release();
        }
        n0 = n1;
    }
    if (m_owner) m_owner->OnLineInserted(junction, direction, t);
}

void CMesh_Net::InsertCross(CMesh_Node* junction, int direction, double u, double v)
{
    InsertLine(junction, direction, u);
    // After the first cut the next junction is the new one; without a curve there is none, and the
    // second line is left out.
    if (CMesh_Node* cut = junction->NextJunction(direction)) InsertLine(cut, MeshDir::Perpendicular(direction), v);
}

// Takes out a whole line from any node on it and joins the curves on either side. The direction
// must be Right for a row or Down for a column.
void CMesh_Net::RemoveLine(CMesh_Node* node, int direction)
{
    // Across a row the curves run up (a) and down (c); across a column left and right.
    const int c = direction == MeshDir::Right ? MeshDir::Down : MeshDir::Right;
    const int a = MeshDir::Opposite(c);
    if (m_owner) m_owner->OnLineRemoving(node, direction);
    while (CMesh_Node* before = node->GetNeighbour(MeshDir::Opposite(direction))) node = before;
    while (node) {
        // Read before Unlink takes the node out of the chain.
        CMesh_Node* next = node->GetNeighbour(direction);
        if (node->Junction) {
            CMesh_Node* sideA = node->ControlNeighbour(a);
            CMesh_Node* sideC = node->ControlNeighbour(c);
            // Only the control nearest the node goes on each side, so the two outer ones become
            // the controls of the joined cubic.
            if (sideA && sideC) {
                for (CMesh_Node* control : {sideA, sideC}) {
                    Announce(*this, control);
                    control->Unlink();
                }
            } else if (sideA || sideC) {
                // The other side is straight or missing. All controls on this side go, so that no
                // lone pair remains and the joined curve is a line.
                const int side = sideA ? a : c;
                while (CMesh_Node* control = node->ControlNeighbour(side)) {
                    Announce(*this, control);
                    control->Unlink();
                }
            }
            // The head lies on the line when the first row or column goes, and must move on while
            // the node is still linked.
            if (node == m_head) SetHead(node->NextJunction(c));
        }
        Announce(*this, node);
        node->Unlink();
        node = next;
    }
    if (m_owner) m_owner->ClearSelection();
}

bool CMesh::CanRemoveLine(const CMesh_Node* junction, int direction) const
{
    const int a = MeshDir::Perpendicular(direction), b = MeshDir::Opposite(a);
    const int beyondA = JunctionsBeyond(junction, a), beyondB = JunctionsBeyond(junction, b);
    if (beyondA > 0 && beyondB > 0) return true;
    // An outer line may go only if two others remain: with three rows the top one counts 0 and 2,
    // with two rows 0 and 1.
    return !IsBorderFixed() && (beyondA == 2 || beyondB == 2);
}

bool CMesh::IsCorner(const CMesh_Node* node)
{
    if (!node || !node->Junction) return false;
    const bool horizontal = (node->GetNeighbour(MeshDir::Left) != nullptr) != (node->GetNeighbour(MeshDir::Right) != nullptr);
    const bool vertical = (node->GetNeighbour(MeshDir::Up) != nullptr) != (node->GetNeighbour(MeshDir::Down) != nullptr);
    // Exactly one neighbour on each axis makes a corner; a node with none on an axis is not one.
    return horizontal && vertical;
}

bool CMesh::HasNoSecondJunction(const CMesh_Node* node)
{
    for (int d = 0; d < 4; ++d)
        if (JunctionsBeyond(node, d) == 2) return false;
    // True does not prove a net of two by two: the middle junction of three by three also has just
    // one on each side.
    return true;
}

void CMesh::RemoveNodeLines(CMesh_Node* junction)
{
    // Both answers and the neighbours are taken first, because removing the row changes the counts
    // and unlinks the junction.
    const bool row = CanRemoveLine(junction, MeshDir::Right), column = CanRemoveLine(junction, MeshDir::Down);
    CMesh_Node* above = junction->NextJunction(MeshDir::Up);
    CMesh_Node* below = junction->NextJunction(MeshDir::Down);
    CMesh_Node* left = junction->NextJunction(MeshDir::Left);
    if (row) m_net.RemoveLine(left ? left : junction, MeshDir::Right);
    if (column) {
        // If the row went, the junction went with it, and the column is reached from a neighbour
        // that is still in the net.
        CMesh_Node* start = !row ? junction : above ? above : below;
        if (start) m_net.RemoveLine(start, MeshDir::Down);
    }
}
