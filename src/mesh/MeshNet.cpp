/*
 * Keeps a graph of reference-counted nodes alive through one counted head and turns it into stored
 * forms and back. Storing numbers the nodes in AllNodes order and writes each link as a number,
 * with 0 for no node. Both readers, Serialize and SetProperties, only fill a CMeshNetRecord and
 * leave it to BuildInto to empty this net, check the shape and link new nodes in. Since neighbours
 * count each other, dropping the head alone frees nothing: the links must be cut, which is the
 * work of Clear.
 */
#include "src/mesh/MeshNet.h"

#include "platform/afx/Archive.h"
#include "src/mesh/MeshNetRecord.h"

#include <unordered_map>
#include <unordered_set>

IMPLEMENT_SERIAL(CMesh_Net, CObject, VERSIONABLE_SCHEMA | 10)

namespace {
// Identifier, junction, x, y, data, state and four neighbours.
constexpr ULONGLONG kNodeRecordBytes = 4 + 1 + 8 + 8 + 4 + 4 + 16;
constexpr const char* kNodeKey = "Node";
constexpr const char* kNodeIdKey = "NodeId";
constexpr const char* kDirsKey = "Dirs";
constexpr const char* kHeadIdKey = "HeadId";

// Identifiers are positions in the all-node order, counted from 1.
std::unordered_map<const CMesh_Node*, DWORD> IdentifiersOf(const std::vector<CMesh_Node*>& nodes)
{
    std::unordered_map<const CMesh_Node*, DWORD> ids;
    for (size_t i = 0; i < nodes.size(); ++i) ids.emplace(nodes[i], DWORD(i + 1));
    return ids;
}

// Gives 0 for a null node and for one that the numbering walk did not reach, so a link out of the
// stored set is written as no link.
DWORD IdOf(const std::unordered_map<const CMesh_Node*, DWORD>& ids, const CMesh_Node* node)
{
    const auto found = ids.find(node);
    return found == ids.end() ? 0 : found->second;
}
} // namespace

void CMesh_Net::SetHead(CMesh_Node* node)
{
    // Counting the new head before releasing the old one keeps the node alive when it is set as
    // head again.
    if (node) node->AddRef();
    if (CMesh_Node* old = std::exchange(m_head, node)) old->Release();
}

// Every node linked to the head in any way, also in a net that is not a whole grid (a curve
// split on its own leaves nodes the grid walk does not reach).
std::vector<CMesh_Node*> CMesh_Net::LinkedNodes() const
{
    std::vector<CMesh_Node*> nodes;
    std::unordered_set<const CMesh_Node*> seen;
    if (m_head) {
        nodes.push_back(m_head);
        seen.insert(m_head);
    }
    // The vector is both result and work queue and grows while it is walked; an index survives the
    // reallocation that would invalidate an iterator.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int d = 0; d < 4; ++d)
            if (CMesh_Node* next = nodes[i]->GetNeighbour(d); next && seen.insert(next).second) nodes.push_back(next);
    return nodes;
}

void CMesh_Net::Clear()
{
    std::vector<CMesh_Node*> nodes = LinkedNodes();
    // Cutting links releases nodes, so each gets a temporary count to stay valid during the loops.
    // For two linked nodes, the head one goes from 2 to 3, then to 2 without the head, 1 without
    // its neighbour's link and 0 at the final Release, which deletes it.
    for (CMesh_Node* node : nodes) node->AddRef();
    SetHead(nullptr);
    for (CMesh_Node* node : nodes)
        for (int d = 0; d < 4; ++d) node->SetNeighbour(d, nullptr);
    for (CMesh_Node* node : nodes) node->Release();
}

void CMesh_Net::CopyFrom(const CMesh_Net& other)
{
    if (&other == this) return;
    Clear();
    const std::vector<CMesh_Node*> source = other.AllNodes();
    std::unordered_map<const CMesh_Node*, CMesh_Node*> copies;
    for (const CMesh_Node* node : source) {
        auto* copy = new CMesh_Node(node->Junction);
        copy->Pt = node->Pt;
        copy->Data = node->Data;
        copy->State = node->State;
        copies.emplace(node, copy);
    }
    SetHead(copies.empty() ? nullptr : copies.at(other.m_head));
    // Links can be set only once every copy exists. A null neighbour or one outside the walk has
    // no entry in the map, and that link of the copy stays null.
    for (const CMesh_Node* node : source)
        for (int d = 0; d < 4; ++d)
            if (const auto found = copies.find(node->GetNeighbour(d)); found != copies.end())
                copies.at(node)->SetNeighbour(d, found->second);
    for (auto& [node, copy] : copies) copy->Release();
}

void CMesh_Net::InsertNode(CMesh_Node* node, int direction, CMesh_Node* newNode)
{
    const bool before = direction == MeshDir::Left || direction == MeshDir::Up;
    // The head must stay top-left: in an empty net, putting B right of A makes A the head, while
    // putting B left of A makes B the head. SetHead drops the count on the old head before
    // InsertAfter uses that node, so something else must hold it.
    if (!m_head)
        SetHead(before ? newNode : node);
    else if (node == m_head && before)
        SetHead(newNode);
    node->InsertAfter(direction, newNode);
}

int CMesh_Net::GetRowCount() const
{
    int count = 0;
    for (CMesh_Node* node = m_head ? m_head->NextJunction(MeshDir::Down) : nullptr; node;
         node = node->NextJunction(MeshDir::Down))
        ++count;
    return count;
}

int CMesh_Net::GetColumnCount() const
{
    int count = 0;
    for (CMesh_Node* node = m_head ? m_head->NextJunction(MeshDir::Right) : nullptr; node;
         node = node->NextJunction(MeshDir::Right))
        ++count;
    return count;
}

std::vector<CMesh_Node*> CMesh_Net::AllNodes() const
{
    std::vector<CMesh_Node*> nodes;
    CMesh_IteratorAll it(*this);
    for (CMesh_Node* node = it.First(); node; node = it.Next(true, true)) nodes.push_back(node);
    return nodes;
}

bool CMesh_Net::HasSameGeometry(const CMesh_Net& other) const
{
    const std::vector<CMesh_Node*> mine = AllNodes(), theirs = other.AllNodes();
    // Passing both ends makes different node counts compare as unequal. Links, data and state are
    // not compared.
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                      [](const CMesh_Node* a, const CMesh_Node* b) { return a->IsSameAs(*b); });
}

void CMesh_Net::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const std::vector<CMesh_Node*> nodes = AllNodes();
        const auto ids = IdentifiersOf(nodes);
        for (const CMesh_Node* node : nodes) {
            ar << IdOf(ids, node) << BYTE(node->Junction ? 1 : 0) << node->Pt.x << node->Pt.y << LONG(node->Data)
               << DWORD(node->State & ~MeshHandle::kSelected);
            for (int d : MeshDir::kStoredOrder) ar << IdOf(ids, node->GetNeighbour(d));
        }
        // An empty net is stored as just these two zeros, which the reader turns back into an
        // empty net.
        ar << DWORD(0) << IdOf(ids, m_head);
        return;
    }
    CMeshNetRecord record;
    for (;;) {
        DWORD id = 0;
        ar >> id;
        if (id == 0) break;
        // The identifier is already read, which leaves 45 - 4 = 41 bytes of this node's record.
        ar.EnsureAvailable(1, kNodeRecordBytes - 4);
        CMeshNetRecord::Node node;
        node.id = id;
        BYTE junction = 0;
        LONG data = 0;
        ar >> junction >> node.pt.x >> node.pt.y >> data >> node.state;
        node.junction = junction != 0;
        node.data = data;
        for (int d : MeshDir::kStoredOrder) ar >> node.neighbourIds[size_t(d)];
        record.nodes.push_back(node);
    }
    ar >> record.headId;
    // By now BuildInto may have emptied the net; only repeated identifiers are refused before
    // that.
    if (!record.BuildInto(*this)) throw CArchiveException(CArchiveException::genericException);
}

bool CMesh_Net::GetProperties(IClassProperty& list) const
{
    const std::vector<CMesh_Node*> nodes = AllNodes();
    const auto ids = IdentifiersOf(nodes);
    for (const CMesh_Node* node : nodes) {
        IClassProperty* entry = list.AddChild(kNodeKey);
        entry->SetValue(kNodeIdKey, CVariant(IdOf(ids, node)));
        if (!node->GetProperties(*entry->AddChild(kNodeKey))) return false;
        // The four neighbour identifiers, right, down, left, up, as one four-number value.
        const auto id = [&](int d) { return LONG(IdOf(ids, node->GetNeighbour(d))); };
        entry->SetValue(kDirsKey, CVariant(CRect(id(MeshDir::Right), id(MeshDir::Down), id(MeshDir::Left), id(MeshDir::Up))));
    }
    list.SetValue(kHeadIdKey, CVariant(IdOf(ids, m_head)));
    return true;
}

bool CMesh_Net::SetProperties(IClassProperty& list)
{
    CMeshNetRecord record;
    for (IClassProperty* entry : list.GetChildren(kNodeKey)) {
        IClassProperty* inner = entry->GetChild(kNodeKey);
        CVariant id, dirs;
        // Returning before BuildInto leaves the present net as it was.
        if (!inner || !entry->GetValue(kNodeIdKey, id) || !entry->GetValue(kDirsKey, dirs)) return false;
        const std::optional<CRect> links = dirs.AsRect();
        CMeshNetRecord::Node node;
        node.id = id.AsUInt().value_or(0);
        if (node.id == 0 || !links) return false;
        // The rectangle is only a carrier: (2, 3, 0, 0) means node 2 to the right, node 3 below
        // and nothing to the left or above.
        node.neighbourIds[MeshDir::Right] = DWORD(links->left);
        node.neighbourIds[MeshDir::Down] = DWORD(links->top);
        node.neighbourIds[MeshDir::Left] = DWORD(links->right);
        node.neighbourIds[MeshDir::Up] = DWORD(links->bottom);
        // A fresh node is a junction at (0, 0); the stored values are read over it.
        auto* reader = new CMesh_Node(true);
        const bool read = reader->SetProperties(*inner);
        node.junction = reader->Junction;
        node.pt = reader->Pt;
        node.data = reader->Data;
        node.state = reader->State;
        reader->Release();
        if (!read) return false;
        record.nodes.push_back(node);
    }
    CVariant head;
    // A missing head becomes 0, which no node can have, so BuildInto then accepts only a record
    // without nodes.
    record.headId = list.GetValue(kHeadIdKey, head) ? head.AsUInt().value_or(0) : 0;
    return record.BuildInto(*this);
}
