#pragma once
// MaxFlowGraph: a minimum s-t cut by augmenting paths found with two search trees, one grown
// from the source and one from the sink, which are repaired rather than rebuilt after each
// augmentation (orphans adopt a new parent in their tree or become free). Nodes are added in
// order, each with up to eight neighbour arcs (every arc needs the reverse arc in its head's
// list) and its two terminal capacities; the storage is reused from cut to cut.
#include <cstdint>
#include <vector>

class MaxFlowGraph {
public:
    static constexpr int kMaxNeighbours = 8;

    // Starts a graph of n nodes.
    void Reserve(std::int64_t n);
    // The next node; its neighbour arcs follow with AddArc, then SetTerminals closes it.
    void BeginNode();
    void AddArc(std::int64_t head, float capacity);
    void SetTerminals(float source, float sink);
    // Pairs every arc with its reverse; call once every node is closed.
    void Finish();

    // Runs the flow and answers its value. Afterwards the source side holds exactly the nodes
    // reachable from the source in the residual graph.
    double MaxFlow();
    bool IsSourceSide(std::int64_t node) const { return m_nodes[std::size_t(node)].tree == kSourceTree; }

private:
    static constexpr int kSlotsPerNode = kMaxNeighbours + 3;
    static constexpr std::uint8_t kFree = 0, kSourceTree = 1, kSinkTree = 2;
    struct Node;
    struct Arc {
        Node* head = nullptr;
        Arc* sister = nullptr;
        float capacity = 0;
    };
    struct Node {
        Arc* first = nullptr;
        std::uint8_t tree = kFree;
        Node* parent = nullptr;
        Arc* parentArc = nullptr; // in the parent's array, pointing to this node
        bool active = false;
        Node* nextActive = nullptr; // non-null exactly while queued; the last points to itself
        std::int64_t distance = 0;
        std::int64_t stamp = 0;
    };

    bool IsTerminal(const Node* n) const { return n == &m_source || n == &m_sink; }
    void Activate(Node* n);
    void PopActive();
    void Orphan(Node* n);
    bool Grow();
    float Bottleneck() const;
    void Augment(float amount);
    void Adopt();
    // The residual capacity from the node's tree's side across the arc (towards the head in
    // the source tree, from the head in the sink tree).
    static float Residual(const Node* n, const Arc* a) { return n->tree == kSourceTree ? a->capacity : a->sister->capacity; }

    std::vector<Node> m_nodes;
    std::vector<Arc> m_arcs;
    std::vector<Arc> m_sourceArcs;
    std::vector<Arc> m_sinkArcs;
    std::vector<Node*> m_orphans; // a stack
    Node m_source, m_sink;
    Node* m_pathSourceSide = nullptr;
    Node* m_pathSinkSide = nullptr;
    Arc* m_pathArc = nullptr;
    std::int64_t m_nodeCount = 0;
    std::int64_t m_arcCount = 0;
    Node* m_activeFirst = nullptr;
    Node* m_activeLast = nullptr;
    std::int64_t m_time = 1;
};
