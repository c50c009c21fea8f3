/*
 * Turns a stored record into linked nodes, working on plain indexes until the shape is proved.
 * BuildInto maps identifiers to indexes, keeps what the head reaches, renumbers it and hands the
 * links to GridCheck, which walks the first column, then the rows, then the steps down from row to
 * row. Nodes are created only after that check passes, so a refused record leaves nothing to
 * release.
 */
#include "src/mesh/MeshNetRecord.h"

#include <algorithm>
#include <map>

namespace {
using Links = std::vector<std::array<int, 4>>;

// Serves one call of Holds, since the marks and the fault flag are not reset. It keeps references
// to the caller's vectors and expects each link to be kNone or a valid index.
class GridCheck {
public:
    GridCheck(const Links& links, const std::vector<bool>& junction, int head)
        : m_links(links), m_junction(junction), m_head(head), m_seen(links.size(), false)
    {
    }

    // The grid invariants: symmetric links, a junction head without left or up neighbour, R + 1
    // rows of C + 1 junctions (R, C >= 1) joined by curves of no or two control points whose
    // perpendicular links are null, and no node outside the grid.
    bool Holds()
    {
        for (size_t n = 0; n < m_links.size(); ++n)
            for (int d = 0; d < 4; ++d) {
                const int to = m_links[n][size_t(d)];
                if (to != kNone && m_links[size_t(to)][size_t(MeshDir::Opposite(d))] != int(n)) return false;
            }
        if (!m_junction[size_t(m_head)] || Link(m_head, MeshDir::Left) != kNone || Link(m_head, MeshDir::Up) != kNone)
            return false;
        const std::vector<int> column = Line(m_head, MeshDir::Down);
        if (column.size() < 2) return false;
        std::vector<std::vector<int>> rows;
        for (int first : column) {
            rows.push_back(Line(first, MeshDir::Right));
            if (rows.back().size() < 2 || rows.back().size() != rows.front().size()) return false;
        }
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const int node = rows[r][c];
                if ((r == 0) != (Link(node, MeshDir::Up) == kNone) || (c == 0) != (Link(node, MeshDir::Left) == kNone))
                    return false;
                if (c + 1 == rows[r].size() && Link(node, MeshDir::Right) != kNone) return false;
                // Besides finding the junction below, this marks the control points of the
                // vertical curves, which the row walks do not visit.
                const int below = Follow(node, MeshDir::Down);
                // With junction rows {0, 1} and {2, 3}, going down from 0 must end at 2 and from 1
                // at 3; in the last row there must be no link down.
                if (r + 1 == rows.size() ? below != kNone || Link(node, MeshDir::Down) != kNone : below != rows[r + 1][c])
                    return false;
            }
        // A node that no walk has marked lies off the grid.
        return !m_bad && std::count(m_seen.begin(), m_seen.end(), true) == std::ptrdiff_t(m_seen.size());
    }

private:
    static constexpr int kNone = CMeshNetRecord::kNone;

    int Link(int node, int d) const { return m_links[size_t(node)][size_t(d)]; }

    // The junction at the end of the curve from a junction in a direction, marking the nodes on
    // the way; kNone at the border, and a fault for any shape but no or two control points.
    int Follow(int from, int d)
    {
        m_seen[size_t(from)] = true;
        const int a = Link(from, d);
        if (a == kNone || m_junction[size_t(a)]) return a;
        // From junction 0, the chain 0, 1, 2, 3 with 1 and 2 as control points ends at 3. With a
        // single control point b is a junction, and with three of them end is not one; both are
        // faults.
        const int b = Link(a, d);
        if (b == kNone || m_junction[size_t(b)] || !IsControlAlong(a, d) || !IsControlAlong(b, d)) return Fault();
        const int end = Link(b, d);
        if (end == kNone || !m_junction[size_t(end)]) return Fault();
        m_seen[size_t(a)] = m_seen[size_t(b)] = true;
        return end;
    }

    bool IsControlAlong(int node, int d) const
    {
        const int side = MeshDir::Perpendicular(d);
        return Link(node, side) == kNone && Link(node, MeshDir::Opposite(side)) == kNone;
    }

    // The junctions of a line from a junction (empty on a fault or a walk longer than the net).
    std::vector<int> Line(int from, int d)
    {
        std::vector<int> junctions{from};
        for (int node = Follow(from, d); node != kNone; node = Follow(node, d)) {
            // A closed ring of links passes the symmetry test, so the length is what stops a walk
            // around it.
            if (junctions.size() > m_links.size()) return {};
            junctions.push_back(node);
        }
        // Follow returns kNone at the border and on a fault alike; only the flag tells them apart.
        if (m_bad) return {};
        m_seen[size_t(junctions.back())] = true;
        return junctions;
    }

    int Fault()
    {
        m_bad = true;
        return kNone;
    }

    const Links& m_links;
    const std::vector<bool>& m_junction;
    int m_head;
    std::vector<bool> m_seen;
    bool m_bad = false;
};
} // namespace

bool CMeshNetRecord::BuildInto(CMesh_Net& net) const
{
    std::map<DWORD, size_t> indexOf;
    // A repeated identifier is refused while the net is still untouched; the later refusals leave
    // it empty.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!indexOf.emplace(nodes[i].id, i).second) return false;
    net.Clear();
    if (nodes.empty()) return true;
    const auto head = indexOf.find(headId);
    if (head == indexOf.end()) return false;

    // Keep the nodes the head reaches, in their stored order.
    const auto find = [&](DWORD id) {
        const auto found = indexOf.find(id);
        return found == indexOf.end() ? kNone : int(found->second);
    };
    std::vector<bool> reached(nodes.size(), false);
    std::vector<size_t> pending{head->second};
    // Marked when pushed, so each index is pending at most once and the loop ends even on circular
    // links.
    reached[head->second] = true;
    while (!pending.empty()) {
        const size_t k = pending.back();
        pending.pop_back();
        for (DWORD id : nodes[k].neighbourIds)
            if (const int to = find(id); to != kNone && !reached[size_t(to)]) {
                reached[size_t(to)] = true;
                pending.push_back(size_t(to));
            }
    }
    std::vector<int> newIndex(nodes.size(), kNone);
    std::vector<size_t> kept;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (reached[i]) {
            // If only 0, 2 and 3 of four nodes are reached, newIndex becomes 0, -1, 1, 2 and kept
            // becomes 0, 2, 3.
            newIndex[i] = int(kept.size());
            kept.push_back(i);
        }
    Links links(kept.size());
    std::vector<bool> junction(kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        junction[k] = nodes[kept[k]].junction;
        for (size_t d = 0; d < 4; ++d) {
            const int to = find(nodes[kept[k]].neighbourIds[d]);
            // The target of a kept node's link was reached too, so its new index is valid.
            links[k][d] = to == kNone ? kNone : newIndex[size_t(to)];
        }
    }
    if (!GridCheck(links, junction, newIndex[head->second]).Holds()) return false;

    std::vector<CMesh_Node*> made;
    for (size_t i : kept) {
        auto* node = new CMesh_Node(nodes[i].junction);
        node->Pt = nodes[i].pt;
        node->Data = nodes[i].data;
        node->State = nodes[i].state & ~MeshHandle::kSelected;
        made.push_back(node);
    }
    for (size_t k = 0; k < made.size(); ++k)
        for (int d = 0; d < 4; ++d)
            if (links[k][size_t(d)] != kNone) made[k]->SetNeighbour(d, made[size_t(links[k][size_t(d)])]);
    net.SetHead(made[size_t(newIndex[head->second])]);
    // The links and the head now hold the nodes, so the creator's counts are given up.
    for (CMesh_Node* node : made) node->Release();
    return true;
}
