/*
 * Links a node to up to four neighbours and keeps the reference counts right while links change.
 * SetNeighbour is where a link is replaced, and it touches one side only; InsertAfter and Unlink
 * combine such calls so that both sides agree. The lookups follow the links along a curve and
 * return uncounted pointers. The property methods store the node's own values but none of its
 * links.
 */
#include "src/mesh/MeshNode.h"

#include "platform/common/Assert.h"

#include <charconv>

namespace {
constexpr const char* kJunctionKey = "Junction";
constexpr const char* kPointKey = "Pt";
constexpr const char* kDataKey = "Data";
constexpr const char* kStateKey = "State";

bool CheckDirection(int direction)
{
    if (MeshDir::IsValid(direction)) return true;
    OCAssertFailed("Verify failed", "VirUV", "Mesh", __LINE__);
    return false;
}

// "x y" with enough digits to read back the same doubles.
std::string FormatPoint(O2DDblPoint p)
{
    // The shortest form of a double takes at most 24 characters, so two of them and a space need
    // 49 of the 64.
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, p.x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, buffer + sizeof buffer, p.y).ptr;
    return std::string(buffer, end);
}

bool ParsePoint(const std::string& text, O2DDblPoint& p)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto first = std::from_chars(begin, end, p.x);
    // Just one space may separate the numbers, as from_chars does not skip blanks: "1.5 -2" is
    // read, but with two spaces it fails.
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ') return false;
    auto second = std::from_chars(first.ptr + 1, end, p.y);
    return second.ec == std::errc() && second.ptr == end;
}
} // namespace

CMesh_Node::~CMesh_Node()
{
    for (CMesh_Node* link : m_links)
        if (link) link->Release();
}

CMesh_Node* CMesh_Node::GetNeighbour(int direction) const
{
    return CheckDirection(direction) ? m_links[size_t(direction)] : nullptr;
}

void CMesh_Node::SetNeighbour(int direction, CMesh_Node* node)
{
    if (!CheckDirection(direction)) return;
    // Counted before the old neighbour is released, since both may be the same node.
    if (node) node->AddRef();
    CMesh_Node* old = std::exchange(m_links[size_t(direction)], node);
    if (old) old->Release();
}

void CMesh_Node::InsertAfter(int direction, CMesh_Node* node)
{
    if (!CheckDirection(direction) || !node) return;
    const int back = MeshDir::Opposite(direction);
    CMesh_Node* next = m_links[size_t(direction)];
    if (next) {
        node->SetNeighbour(direction, next);
        next->SetNeighbour(back, node);
    }
    node->SetNeighbour(back, this);
    SetNeighbour(direction, node);
}

void CMesh_Node::Unlink()
{
    AddRef(); // neighbours may hold the last references
    // Left and up each bring their opposite, which covers both lines. At a border one side is
    // null, and the neighbour on the other side gets a null link.
    for (int d : {int(MeshDir::Left), int(MeshDir::Up)}) {
        const int far = MeshDir::Opposite(d);
        CMesh_Node* before = m_links[size_t(d)];
        CMesh_Node* after = m_links[size_t(far)];
        if (before) before->SetNeighbour(far, after);
        if (after) after->SetNeighbour(d, before);
    }
    for (int d = 0; d < 4; ++d) SetNeighbour(d, nullptr);
    // May delete this node, so nothing may follow.
    Release();
}

CMesh_Node* CMesh_Node::NextJunction(int direction) const
{
    CMesh_Node* node = GetNeighbour(direction);
    while (node && !node->Junction) node = node->GetNeighbour(direction);
    return node;
}

CMesh_Node* CMesh_Node::ControlNeighbour(int direction) const
{
    CMesh_Node* node = GetNeighbour(direction);
    return node && !node->Junction ? node : nullptr;
}

CMesh_Node* CMesh_Node::AdjacentJunction() const
{
    for (int d : MeshDir::kStoredOrder)
        if (CMesh_Node* node = m_links[size_t(d)]; node && node->Junction) return node;
    return nullptr;
}

CMesh_Node* CMesh_Node::OppositeControl() const
{
    for (int d : MeshDir::kStoredOrder) {
        CMesh_Node* node = m_links[size_t(d)];
        // Here d leads from the control point to the junction, so going on in d crosses it: with
        // c2, K, c3 from left to right, c2 finds c3. A straight curve or the border beyond K gives
        // null.
        if (node && node->Junction) return node->ControlNeighbour(d);
    }
    return nullptr;
}

bool CMesh_Node::GetProperties(IClassProperty& list) const
{
    list.SetValue(kJunctionKey, CVariant(Junction ? 1 : 0));
    list.SetValue(kPointKey, CVariant(FormatPoint(Pt)));
    list.SetValue(kDataKey, CVariant(Data));
    list.SetValue(kStateKey, CVariant(unsigned(State & ~MeshHandle::kSelected)));
    return true;
}

bool CMesh_Node::SetProperties(IClassProperty& list)
{
    // After this reset a missing "Junction" means a control point; without the reset, missing
    // values keep what the node had.
    if (list.ResetsMissing()) {
        Junction = false;
        Pt = {};
        Data = 0;
        State = 0;
    }
    bool junction = Junction;
    if (GetPropBool(list, kJunctionKey, junction)) Junction = junction;
    std::string text;
    if (GetPropString(list, kPointKey, text) && !ParsePoint(text, Pt)) return false;
    GetPropInt(list, kDataKey, Data);
    CVariant state;
    // A stored state loses its selection bit; a missing one leaves State alone.
    if (list.GetValue(kStateKey, state)) State = state.AsUInt().value_or(0) & ~MeshHandle::kSelected;
    return true;
}
