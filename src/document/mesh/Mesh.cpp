/*
 * Holds the mesh as an array of nodes linked by index, and converts it to and from an archive form
 * and a property form. Both stored forms use identifiers instead of indexes, with 0 for no node.
 * Reading either form first collects the records, then passes them to Link, which checks them and
 * turns identifiers back into indexes. The mesh is replaced at the very end of Link, so a refused
 * archive or list leaves it as it was. Serialize reports refusal by throwing, SetProperties by
 * returning false.
 */
#include "src/document/mesh/Mesh.h"

#include "platform/afx/Archive.h"

#include <charconv>
#include <map>

IMPLEMENT_SERIAL(CMesh, CObject, VERSIONABLE_SCHEMA | 16)

namespace {
constexpr DWORD kTrailer = 16;
constexpr DWORD kStateSelected = 0x1; // not stored
// Identifier, junction, x, y, data, state and four neighbours.
constexpr ULONGLONG kNodeRecordBytes = 4 + 1 + 8 + 8 + 4 + 4 + 16;
constexpr const char* kNetKey = "Net";
// This key names both the outer entry and the inner list within it.
constexpr const char* kNodeKey = "Node";
constexpr const char* kNodeIdKey = "NodeId";
constexpr const char* kDirsKey = "Dirs";
constexpr const char* kHeadIdKey = "HeadId";
constexpr const char* kJunctionKey = "Junction";
constexpr const char* kPointKey = "Pt";
constexpr const char* kDataKey = "Data";
constexpr const char* kStateKey = "State";

// Identifiers are the index plus one: node 0 is stored as 1, which leaves 0 free for a missing
// neighbour and for the archive's end mark.
DWORD IdOf(int index)
{
    return index == CMesh::kNone ? 0 : DWORD(index) + 1;
}

// "x y" with enough digits to read back the same doubles.
std::string FormatPoint(double x, double y)
{
    // The shortest exact form of a double takes at most 24 characters, so two of them and a space
    // need 49.
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, buffer + sizeof buffer, y).ptr;
    // to_chars writes no terminating zero, so the string is built from the two ends.
    return std::string(buffer, end);
}

bool ParsePoint(const std::string& text, double& x, double& y)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto first = std::from_chars(begin, end, x);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ') return false;
    auto second = std::from_chars(first.ptr + 1, end, y);
    return second.ec == std::errc() && second.ptr == end;
}
} // namespace

void CMesh::CreateGrid(int rows, int columns)
{
    if (rows < 1 || columns < 1) return;
    m_nodes.assign(size_t(rows + 1) * size_t(columns + 1), Node());
    // Nodes lie row by row: with 2 columns a row has 3 nodes, so row 1, column 1 is node 4.
    const auto at = [&](int r, int c) { return r * (columns + 1) + c; };
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            Node& node = m_nodes[size_t(at(r, c))];
            // Dividing afresh for each node, rather than adding up steps, puts the last column and
            // row at exactly 1.
            node.x = double(c) / columns;
            node.y = double(r) / rows;
            // Links are made in both directions between neighbours; those pointing out of the grid
            // keep kNone from the reset above.
            if (c < columns) node.links[Right] = at(r, c + 1);
            if (r < rows) node.links[Down] = at(r + 1, c);
            if (c > 0) node.links[Left] = at(r, c - 1);
            if (r > 0) node.links[Up] = at(r - 1, c);
        }
    }
    m_head = 0;
}

void CMesh::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            const Node& node = m_nodes[i];
            // The casts fix the width of each stored field and must agree with kNodeRecordBytes
            // and the reading order below.
            ar << IdOf(int(i)) << BYTE(node.junction ? 1 : 0) << node.x << node.y << LONG(node.data)
               << DWORD(node.state & ~kStateSelected);
            for (int link : node.links) ar << IdOf(link);
        }
        ar << DWORD(0) << IdOf(m_head) << kTrailer;
        return;
    }
    std::vector<StoredNode> stored;
    for (;;) {
        DWORD id = 0;
        ar >> id;
        if (id == 0) break;
        // The identifier is already read, so 45 - 4 = 41 bytes of the record are still to come.
        ar.EnsureAvailable(1, kNodeRecordBytes - 4);
        StoredNode record;
        record.id = id;
        BYTE junction = 0;
        LONG data = 0;
        ar >> junction >> record.node.x >> record.node.y >> data >> record.node.state;
        record.node.junction = junction != 0;
        record.node.data = data;
        // Neighbours stay identifiers for now, because a record may refer to one that comes later
        // in the archive.
        for (DWORD& neighbour : record.neighbours) ar >> neighbour;
        stored.push_back(record);
    }
    DWORD headId = 0, trailer = 0;
    // The trailer is read to step past it; its value decides nothing.
    ar >> headId >> trailer;
    if (!Link(stored, headId)) throw CArchiveException(CArchiveException::genericException);
}

bool CMesh::GetProperties(IClassProperty& list) const
{
    IClassProperty* net = list.AddChild(kNetKey);
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        IClassProperty* entry = net->AddChild(kNodeKey);
        entry->SetValue(kNodeIdKey, CVariant(IdOf(int(i))));
        IClassProperty* inner = entry->AddChild(kNodeKey);
        inner->SetValue(kJunctionKey, CVariant(node.junction ? 1 : 0));
        inner->SetValue(kPointKey, CVariant(FormatPoint(node.x, node.y)));
        inner->SetValue(kDataKey, CVariant(node.data));
        inner->SetValue(kStateKey, CVariant(unsigned(node.state & ~kStateSelected)));
        // The four neighbour identifiers, right, down, left, up, as one four-number value.
        entry->SetValue(kDirsKey, CVariant(CRect(LONG(IdOf(node.links[Right])), LONG(IdOf(node.links[Down])),
                                                 LONG(IdOf(node.links[Left])), LONG(IdOf(node.links[Up])))));
    }
    net->SetValue(kHeadIdKey, CVariant(IdOf(m_head)));
    return true;
}

bool CMesh::SetProperties(IClassProperty& list)
{
    const IClassProperty* net = list.GetChild(kNetKey);
    // Without a net the call succeeds and the present mesh stays.
    if (!net) return true;
    std::vector<StoredNode> stored;
    for (const IClassProperty* entry : net->GetChildren(kNodeKey)) {
        const IClassProperty* inner = entry->GetChild(kNodeKey);
        CVariant id, dirs, point;
        if (!inner || !entry->GetValue(kNodeIdKey, id) || !entry->GetValue(kDirsKey, dirs)) return false;
        StoredNode record;
        // A value that is not a number becomes 0, which no node may have, so the check below
        // refuses it.
        record.id = id.AsUInt().value_or(0);
        const std::optional<CRect> links = dirs.AsRect();
        if (record.id == 0 || !links) return false;
        // The rectangle is just a carrier of four numbers: its left, top, right and bottom hold
        // the right, down, left and up neighbours, as GetProperties stored them.
        record.neighbours = {DWORD(links->left), DWORD(links->top), DWORD(links->right), DWORD(links->bottom)};
        // A missing junction, point, data or state leaves the node's default, whereas a point that
        // is present but malformed refuses the whole list.
        bool junction = true;
        int data = 0;
        std::string text;
        if (GetPropBool(*inner, kJunctionKey, junction)) record.node.junction = junction;
        if (GetPropString(*inner, kPointKey, text) && !ParsePoint(text, record.node.x, record.node.y)) return false;
        if (GetPropInt(*inner, kDataKey, data)) record.node.data = data;
        CVariant state;
        if (inner->GetValue(kStateKey, state)) record.node.state = state.AsUInt().value_or(0);
        stored.push_back(record);
    }
    CVariant head;
    // A missing head becomes 0, which matches no record, so Link refuses it unless the net has no
    // nodes.
    return Link(stored, net->GetValue(kHeadIdKey, head) ? head.AsUInt().value_or(0) : 0);
}

bool CMesh::Link(const std::vector<StoredNode>& stored, DWORD headId)
{
    std::map<DWORD, size_t> indexOf;
    // A repeated identifier would make links ambiguous, so it is refused even on a node the head
    // does not reach.
    for (size_t i = 0; i < stored.size(); ++i)
        if (!indexOf.emplace(stored[i].id, i).second) return false;
    // An empty net is valid and its head identifier is not looked at; an empty mesh stores 0
    // there.
    if (stored.empty()) {
        m_nodes.clear();
        m_head = kNone;
        return true;
    }
    const auto head = indexOf.find(headId);
    if (head == indexOf.end()) return false;
    // Keep the nodes the head reaches, in their stored order.
    std::vector<bool> reached(stored.size(), false);
    // An explicit stack keeps a long chain of nodes from deepening the call stack. Nodes are
    // marked when pushed, so cycles end and none is pushed twice.
    std::vector<size_t> pending{head->second};
    reached[head->second] = true;
    while (!pending.empty()) {
        const size_t k = pending.back();
        pending.pop_back();
        for (DWORD neighbour : stored[k].neighbours) {
            const auto found = indexOf.find(neighbour);
            if (found == indexOf.end() || reached[found->second]) continue;
            reached[found->second] = true;
            pending.push_back(found->second);
        }
    }
    // Maps old positions to positions without the dropped nodes: for stored identifiers 5, 7, 9
    // with 5 unreached it becomes kNone, 0, 1.
    std::vector<int> newIndex(stored.size(), kNone);
    int kept = 0;
    for (size_t i = 0; i < stored.size(); ++i)
        if (reached[i]) newIndex[i] = kept++;
    std::vector<Node> nodes;
    nodes.reserve(size_t(kept));
    for (size_t i = 0; i < stored.size(); ++i) {
        if (!reached[i]) continue;
        Node node = stored[i].node;
        node.state &= ~kStateSelected;
        for (size_t d = 0; d < 4; ++d) {
            const auto found = indexOf.find(stored[i].neighbours[d]);
            // A known neighbour of a reached node is itself reached, so its new index is valid.
            // Identifier 0 is never in the map and gives kNone.
            node.links[d] = found == indexOf.end() ? kNone : newIndex[found->second];
        }
        nodes.push_back(node);
    }
    m_nodes = std::move(nodes);
    m_head = newIndex[head->second];
    return true;
}
