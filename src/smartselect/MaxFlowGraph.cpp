/*
 * Builds a graph in flat arrays and pushes flow through it until no path from source to sink is
 * left. The calls go in order: Reserve, then BeginNode, AddArc and SetTerminals for each node,
 * then Finish and MaxFlow. Each round of MaxFlow takes a path from Grow, sizes it with Bottleneck,
 * pushes it with Augment and lets Adopt repair the trees. Nodes and arcs point into the vectors,
 * so these must not be resized after Reserve. The flow uses up the capacities in place, so another
 * cut needs the graph built again.
 */
#include "src/smartselect/MaxFlowGraph.h"

#include "platform/afx/Exceptions.h"

#include <algorithm>

// Node and arc storage only grows and may be larger than this graph. The terminal arrays are sized
// exactly, with one empty arc as an end mark, so their size less one is the node limit checked
// elsewhere.
void MaxFlowGraph::Reserve(std::int64_t n)
{
    const auto count = std::size_t(n);
    if (m_nodes.size() < count) m_nodes.resize(count);
    if (m_arcs.size() < count * kSlotsPerNode) m_arcs.resize(count * kSlotsPerNode);
    m_sourceArcs.assign(count + 1, Arc{});
    m_sinkArcs.assign(count + 1, Arc{});
    m_nodeCount = 0;
    m_arcCount = 0;
    m_source = Node{m_sourceArcs.data()};
    m_sink = Node{m_sinkArcs.data()};
}

void MaxFlowGraph::BeginNode()
{
    if (std::size_t(m_nodeCount) >= m_sourceArcs.size() - 1) throw CInvalidArgException();
    Node& node = m_nodes[std::size_t(m_nodeCount)];
    node = Node{};
    // Node i owns slots 11i to 11i + 10: eight neighbours, two terminals and an end mark. Node 2
    // starts at slot 22.
    node.first = &m_arcs[std::size_t(m_nodeCount) * kSlotsPerNode];
    m_arcCount = m_nodeCount * kSlotsPerNode;
    ++m_nodeCount;
}

void MaxFlowGraph::AddArc(std::int64_t head, float capacity)
{
    const Node& node = m_nodes[std::size_t(m_nodeCount - 1)];
    // The head may be a node not yet begun, since its address is already fixed. A ninth neighbour
    // is refused because it would take a slot needed by the terminals.
    if (head < 0 || head >= std::int64_t(m_sourceArcs.size() - 1) ||
        &m_arcs[std::size_t(m_arcCount)] - node.first >= kMaxNeighbours)
        throw CInvalidArgException();
    m_arcs[std::size_t(m_arcCount++)] = Arc{&m_nodes[std::size_t(head)], nullptr, capacity};
}

// Sets up both terminal arc pairs with their sisters, so Finish has only neighbour arcs to match.
// The reverse directions start with no residual capacity.
void MaxFlowGraph::SetTerminals(float source, float sink)
{
    const std::size_t k = std::size_t(m_nodeCount - 1);
    Node* node = &m_nodes[k];
    Arc* toSource = &m_arcs[std::size_t(m_arcCount++)];
    Arc* toSink = &m_arcs[std::size_t(m_arcCount++)];
    m_sourceArcs[k] = Arc{node, toSource, source};
    *toSource = Arc{&m_source, &m_sourceArcs[k], 0};
    *toSink = Arc{&m_sink, &m_sinkArcs[k], sink};
    m_sinkArcs[k] = Arc{node, toSink, 0};
    // The empty head ends the node's arc list; without it a scan would run on into stale arcs of
    // an earlier graph.
    m_arcs[std::size_t(m_arcCount++)] = Arc{};
}

void MaxFlowGraph::Finish()
{
    m_sourceArcs[std::size_t(m_nodeCount)] = Arc{};
    m_sinkArcs[std::size_t(m_nodeCount)] = Arc{};
    for (std::int64_t i = 0; i < m_nodeCount; ++i) {
        Node* node = &m_nodes[std::size_t(i)];
        for (Arc* a = node->first; a->head; ++a) {
            if (a->sister) continue;
            // Skipping arcs already paired lets parallel arcs between two nodes each find a
            // reverse of their own.
            for (Arc* back = a->head->first; back->head; ++back)
                if (back->head == node && !back->sister) {
                    a->sister = back;
                    back->sister = a;
                    break;
                }
            if (!a->sister) throw CInvalidArgException(); // an arc without its reverse
        }
    }
}

// Being active and being queued are separate: a node whose flag was cleared while still queued is
// only flagged again, not linked twice.
void MaxFlowGraph::Activate(Node* n)
{
    n->active = true;
    if (n->nextActive) return;
    if (m_activeLast)
        m_activeLast->nextActive = n;
    else
        m_activeFirst = n;
    m_activeLast = n;
    n->nextActive = n;
}

void MaxFlowGraph::PopActive()
{
    Node* first = m_activeFirst;
    m_activeFirst = first->nextActive == first ? nullptr : first->nextActive;
    if (!m_activeFirst) m_activeLast = nullptr;
    first->nextActive = nullptr;
}

// The node keeps its tree label, which tells Adopt where to look for a new parent.
void MaxFlowGraph::Orphan(Node* n)
{
    n->parent = nullptr;
    m_orphans.push_back(n);
}

double MaxFlowGraph::MaxFlow()
{
    m_source.tree = kSourceTree;
    m_sink.tree = kSinkTree;
    m_source.distance = m_sink.distance = 0;
    m_source.stamp = m_sink.stamp = 1;
    m_activeFirst = m_activeLast = nullptr;
    m_orphans.clear();
    m_time = 1;
    double flow = 0;
    for (std::int64_t i = 0; i < m_nodeCount; ++i) {
        Arc* fromSource = &m_sourceArcs[std::size_t(i)];
        Arc* toSink = m_sinkArcs[std::size_t(i)].sister;
        Node* node = fromSource->head;
        // Pushes what can run straight from source through node to sink. With capacities 5 and 3,
        // flow gains 3 and the node joins the source tree with 2 left.
        const float m = std::min(fromSource->capacity, toSink->capacity);
        if (m > 0) {
            fromSource->capacity -= m;
            fromSource->sister->capacity += m;
            toSink->capacity -= m;
            toSink->sister->capacity += m;
            flow += m;
        }
        if (fromSource->capacity > 0) {
            node->tree = kSourceTree;
            node->parent = &m_source;
            node->parentArc = fromSource;
        } else if (toSink->capacity > 0) {
            node->tree = kSinkTree;
            node->parent = &m_sink;
            // The arc in the sink's own array, as parentArc always runs from parent to child.
            node->parentArc = toSink->sister;
        } else {
            continue;
        }
        Activate(node);
        node->distance = 1;
        node->stamp = 1;
    }
    while (Grow()) {
        // A new time makes the distances stamped in earlier rounds count as unchecked in Adopt.
        ++m_time;
        const float amount = Bottleneck();
        Augment(amount);
        flow += amount;
        Adopt();
    }
    return flow;
}

bool MaxFlowGraph::Grow()
{
    while (m_activeFirst) {
        Node* q = m_activeFirst;
        // Adopt frees nodes without unlinking them from the queue; they are dropped here.
        if (!q->active || q->tree == kFree) {
            q->active = false;
            PopActive();
            continue;
        }
        for (Arc* a = q->first; a->head; ++a) {
            if (Residual(q, a) <= 0) continue;
            Node* r = a->head;
            if (r->tree == kFree) {
                r->tree = q->tree;
                r->parent = q;
                r->parentArc = a;
                Activate(r);
                r->stamp = q->stamp;
                r->distance = q->distance + 1;
            } else if (r->tree != q->tree) {
                m_pathSourceSide = q->tree == kSourceTree ? q : r;
                m_pathSinkSide = q->tree == kSourceTree ? r : q;
                // The joining arc must point from the source side to the sink side, so a search
                // from the sink tree takes the sister. q stays queued and active, and the next
                // call scans it again.
                m_pathArc = q->tree == kSourceTree ? a : a->sister;
                // A neighbour in the same tree that lies farther out is hung below q to shorten
                // later paths, unless its distance is fresher than q's.
                return true;
            } else if (r->stamp <= q->stamp && r->distance > q->distance && !IsTerminal(r)) {
                r->parent = q;
                r->parentArc = a;
                r->stamp = q->stamp;
                r->distance = q->distance + 1;
            }
        }
        q->active = false;
        PopActive();
    }
    return false;
}

float MaxFlowGraph::Bottleneck() const
{
    float amount = m_pathArc->capacity;
    for (const Node* n = m_pathSourceSide; n != &m_source; n = n->parent) amount = std::min(amount, n->parentArc->capacity);
    // Flow in the sink tree runs from child to parent, against parentArc, hence the sister.
    for (const Node* n = m_pathSinkSide; n != &m_sink; n = n->parent)
        amount = std::min(amount, n->parentArc->sister->capacity);
    return amount;
}

void MaxFlowGraph::Augment(float amount)
{
    // Parents are read before a node is orphaned, since orphaning clears them.
    for (Node* n = m_pathSourceSide; n != &m_source;) {
        Node* parent = n->parent;
        Arc* a = n->parentArc;
        a->capacity -= amount;
        a->sister->capacity += amount;
        // An exact test works: the narrowest arc loses its own value and becomes exactly 0, while
        // wider ones stay above it.
        if (a->capacity == 0) Orphan(n);
        n = parent;
    }
    // This arc joins the two trees and is nobody's parent arc, so using it up orphans no node.
    m_pathArc->capacity -= amount;
    m_pathArc->sister->capacity += amount;
    for (Node* n = m_pathSinkSide; n != &m_sink;) {
        Node* parent = n->parent;
        Arc* a = n->parentArc->sister;
        a->capacity -= amount;
        a->sister->capacity += amount;
        if (a->capacity == 0) Orphan(n);
        n = parent;
    }
}

void MaxFlowGraph::Adopt()
{
    while (!m_orphans.empty()) {
        Node* s = m_orphans.back();
        m_orphans.pop_back();
        const std::uint8_t tree = s->tree;
        bool adopted = false;
        for (Arc* a = s->first; a->head && !adopted; ++a) {
            Node* p = a->head;
            if (p->tree != tree) continue;
            // Capacity must run from parent to child in the source tree and from child to parent
            // in the sink tree.
            const float towardS = tree == kSourceTree ? a->sister->capacity : a->capacity;
            if (towardS <= 0) continue;
            // p's distance to its terminal, when its chain reaches one (or a node already
            // checked in this round); a chain ending at an orphan or free node is no origin.
            std::int64_t distance = 0;
            Node* j = p;
            bool valid = true;
            for (;;) {
                if (j->stamp == m_time) {
                    distance += j->distance;
                    break;
                }
                if (IsTerminal(j)) break;
                if (!j->parent) {
                    valid = false;
                    break;
                }
                ++distance;
                j = j->parent;
            }
            if (!valid) continue;
            std::int64_t d = distance;
            // Stamps the checked chain so later orphans can stop early. If j has distance 3 and p
            // is two steps below it, p gets 5, its parent 4 and s 6.
            for (Node* k = p; k != j; k = k->parent, --d) {
                k->stamp = m_time;
                k->distance = d;
            }
            s->parent = p;
            s->parentArc = a->sister;
            s->stamp = m_time;
            s->distance = distance + 1;
            adopted = true;
        }
        if (adopted) continue;
        // With no parent found, s becomes free. Neighbours that could reach it are activated so
        // they may claim it again, and its children become orphans in turn.
        for (Arc* a = s->first; a->head; ++a) {
            Node* p = a->head;
            if (p->tree != tree || IsTerminal(p)) continue;
            const float towardS = tree == kSourceTree ? a->sister->capacity : a->capacity;
            if (towardS > 0) Activate(p);
            if (p->parent == s) Orphan(p);
        }
        s->tree = kFree;
        s->active = false;
    }
}
