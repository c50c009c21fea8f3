/*
 * Answers geometry, hit testing and storage for a group by combining the answers of its items. An
 * item's world transform already includes the group's through the parent link set in AddItem, so
 * local results go out to world space and back through the group's inverse, while world results
 * are joined as they are. Copying and both loaders fill the list through AddItem, which keeps that
 * link correct. Both loaders finish by checking that the items, once placed, fit the stored
 * coordinate range.
 */
#include "src/document/group/GroupObject.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"

IMPLEMENT_SERIAL(CGroupObject, CDrawObject, 1)

namespace {
constexpr int kGroupSchema = 10;
constexpr const char* kItemsKey = "Items";

// The transform from an item's coordinates into its group's, given the inverse of the group's
// world transform.
O2DLtBase ItemToGroup(const CDrawObject& item, const O2DLtBase& groupInverse)
{
    // The += appends a step, so the item's transform acts first. With the group moved by (100, 0),
    // an item at (5, 5) inside it goes to (105, 5) in world space and back to (5, 5).
    O2DLtBase t = item.GetWorldTransform();
    t += groupInverse;
    return t;
}
} // namespace

CGroupObject::CGroupObject(const CGroupObject& other) : CDrawObject(other)
{
    DuplicateItemsOf(other);
}

CGroupObject::~CGroupObject() = default;

CGroupObject& CGroupObject::CopyFrom(const CGroupObject& other)
{
    // Without this test, clearing the list would destroy the very items about to be duplicated.
    if (&other == this) return *this;
    CDrawObject::Assign(other);
    m_items.clear();
    DuplicateItemsOf(other);
    return *this;
}

void CGroupObject::DuplicateItemsOf(const CGroupObject& other)
{
    // An item has one owner and one parent, so it is duplicated rather than shared, and AddItem
    // points the duplicate at this group.
    for (const auto& item : other.m_items) AddItem(std::unique_ptr<CDrawObject>(item->Duplicate()));
}

CDrawObject* CGroupObject::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

int CGroupObject::IndexOf(const CDrawObject* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item) return int(i);
    return -1;
}

void CGroupObject::AddItem(std::unique_ptr<CDrawObject> item)
{
    if (!item) return;
    // The parent is set first, because the pointer is empty once it has been moved into the list.
    item->SetParent(this);
    m_items.push_back(std::move(item));
}

void CGroupObject::RemoveItem(int index)
{
    if (index >= 0 && index < GetItemCount()) m_items.erase(m_items.begin() + index);
}

CRect CGroupObject::GetLocalRect() const
{
    O2DLtBase inverse;
    if (!GetWorldTransform().GetInverse(inverse)) return CRect();
    CRect result;
    for (const auto& item : m_items) {
        // A rotated item contributes the upright rectangle around its mapped corners, so the
        // result can be larger than the shape itself.
        result.UnionRect(result, ItemToGroup(*item, inverse).ApplyToMaxRect(item->GetLocalRect()));
    }
    return result;
}

void CGroupObject::GetOutline(O2DOutline& outline) const
{
    O2DLtBase inverse;
    // The caller's outline is added to, never cleared, so without an inverse it stays as it was.
    if (!GetWorldTransform().GetInverse(inverse)) return;
    for (const auto& item : m_items) {
        O2DOutline part;
        item->GetOutline(part);
        ItemToGroup(*item, inverse).ApplyTo(part);
        outline.Add(part);
    }
}

int CGroupObject::HitTestLocal(O2DDblPoint point) const
{
    // Items are tried from the top down. An item that is itself a group answers with its own inner
    // index, which counts only as a hit; the index returned is the one in this group.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (m_items[size_t(i)]->HitTest(point) >= 0) return i;
    return Miss;
}

CRect CGroupObject::GetBounds() const
{
    // UnionRect ignores an empty rectangle, so starting from one does not pull the origin into the
    // result.
    CRect result;
    for (const auto& item : m_items) result.UnionRect(result, item->GetBounds());
    return result;
}

void CGroupObject::GetTransformedOutline(O2DOutline& outline, const O2DLtBase* extra) const
{
    for (const auto& item : m_items) {
        O2DOutline part;
        // The group's transform is not applied here, since each item already includes it; applying
        // it again would move the items twice.
        item->GetTransformedOutline(part, extra);
        outline.Add(part);
    }
}

bool CGroupObject::GetQuad(O2DDblQuad& quad) const
{
    if (m_items.empty()) return false;
    // A lone item keeps its rotation, whereas several items share one upright rectangle.
    if (m_items.size() == 1) return m_items.front()->GetQuad(quad);
    const CRect bounds = GetBounds();
    if (bounds.IsRectEmpty()) return false;
    quad.SetQuad(bounds);
    return true;
}

bool CGroupObject::LiesWithinStoredCoordinates(const O2DLtBase& outer) const
{
    // The group's own transform comes first, then the outer one. The sum is handed down, so nested
    // groups add theirs in turn.
    O2DLtBase transform = m_LocalTransform;
    transform += outer;
    for (const auto& item : m_items)
        if (!item->LiesWithinStoredCoordinates(transform)) return false;
    return true;
}

void CGroupObject::Serialize(CArchive& ar)
{
    int schema = kGroupSchema;
    OCFF::SerializeSchema(ar, schema);
    CDrawObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_items.size());
        for (const auto& item : m_items) ar.WriteObject(item.get());
        return;
    }
    LONG count = 0;
    ar >> count;
    if (count < 0) throw CArchiveException(CArchiveException::genericException);
    // Every stored object takes at least its two-byte class tag.
    ar.EnsureAvailable(ULONGLONG(count), sizeof(WORD));
    // The old items go only after the count has been accepted.
    m_items.clear();
    for (LONG i = 0; i < count; ++i) {
        std::unique_ptr<CDrawObject> item(static_cast<CDrawObject*>(ar.ReadOwnedObject(RUNTIME_CLASS(CDrawObject))));
        if (!item) throw CArchiveException(CArchiveException::genericException);
        AddItem(std::move(item));
    }
    // This has to wait until the group's transform and all items are loaded, because the range
    // depends on both.
    if (!IsPlacedWithinStoredCoordinates()) throw CArchiveException(CArchiveException::genericException);
}

bool CGroupObject::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    if (m_items.empty() && !list.WritesDefaults()) return true;
    IClassProperty* items = list.AddChild(kItemsKey);
    for (const auto& item : m_items)
        if (!items->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*item)) return false;
    return true;
}

bool CGroupObject::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    const IClassProperty* items = list.GetChild(kItemsKey);
    // A group stored without items wrote no list: it keeps what it has unless asked to reset.
    if (!items && !list.ResetsMissing()) return true;
    m_items.clear();
    if (!items) return true;
    bool allRead = true;
    for (IClassProperty* node : items->GetItems()) {
        auto item = node->ReadObjectOf<CDrawObject>();
        // An unreadable item is skipped and the rest are still loaded, but the result is then
        // false.
        if (item)
            AddItem(std::move(item));
        else
            allRead = false;
    }
    return allRead && IsPlacedWithinStoredCoordinates();
}

O2DLtGeneral MakeOffsetTransform(CPoint a, const O2DLtBase& m, CPoint b)
{
    // With a = (10, 10), a scale of 2 and b = (5, 5), the point (1, 2) goes to (11, 12), then (22,
    // 24), then (17, 19).
    O2DLtGeneral result = O2DLtTranslate(a);
    result += m;
    result += O2DLtTranslate(-b.x, -b.y);
    return result;
}
