/*
 * Owns the document's path objects and tracks the active path and the item selected in it. The
 * active owner can be one of these objects or a layer, since both are path owners, so the path is
 * reached through the owner. The item is stored as an index into that path and loses its meaning
 * when the owner changes.
 */
#include "src/document/doc/TavrinDoc.h"

#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"

#include <algorithm>

CPathObject* CTavrinDoc::GetPathObject(int index) const
{
    return index >= 0 && index < GetPathCount() ? m_paths[size_t(index)].get() : nullptr;
}

int CTavrinDoc::GetPathObjectIndex(const CPathObject* object) const
{
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (m_paths[i].get() == object) return int(i);
    return -1;
}

void CTavrinDoc::AddPath(std::unique_ptr<CPathObject> object)
{
    InsertPath(GetPathCount(), std::move(object));
}

void CTavrinDoc::InsertPath(int index, std::unique_ptr<CPathObject> object)
{
    // Taken before the move, to be made active afterwards. A null object inserts nothing, but
    // still clears the active path.
    CPathObject* added = object.get();
    if (object) m_paths.insert(m_paths.begin() + std::clamp(index, 0, GetPathCount()), std::move(object));
    SetActivePathOwner(added);
}

std::unique_ptr<CPathObject> CTavrinDoc::RemovePathObjectAt(int index)
{
    if (index < 0 || index >= GetPathCount()) return nullptr;
    std::unique_ptr<CPathObject> removed = std::move(m_paths[size_t(index)]);
    m_paths.erase(m_paths.begin() + index);
    // Activates the path that took the free place, or else the last: removing index 2 of 3
    // activates 1, and removing the sole path activates none.
    SetActivePathOwner(GetPathObject(std::min(index, GetPathCount() - 1)));
    return removed;
}

// Unlike removal by index, this picks no successor, and another active path stays active.
std::unique_ptr<CPathObject> CTavrinDoc::RemovePathObject(const CPathObject* object)
{
    const int index = GetPathObjectIndex(object);
    if (index < 0) return nullptr;
    std::unique_ptr<CPathObject> removed = std::move(m_paths[size_t(index)]);
    m_paths.erase(m_paths.begin() + index);
    // The document keeps no reference to a path it no longer holds.
    if (m_currentPathOwner == removed.get()) SetActivePathOwner(nullptr);
    return removed;
}

CPathObject* CTavrinDoc::FindPathObjectByName(const std::string& name) const
{
    for (const auto& object : m_paths)
        if (const CPath* path = object->GetPath(); path && path->GetName() == name) return object.get();
    return nullptr;
}

void CTavrinDoc::SetActivePathOwner(CPathOwner* owner)
{
    m_currentPathOwner = owner;
    // Reset even when the same owner is set again, so select the item after the owner.
    m_currentPathItem = -1;
}

CPathObject* CTavrinDoc::GetActivePathObject() const
{
    // Compares the pointers as CPathOwner, the type that was stored. Null when a layer owns the
    // active path.
    for (const auto& object : m_paths)
        if (static_cast<CPathOwner*>(object.get()) == m_currentPathOwner) return object.get();
    return nullptr;
}

CPath* CTavrinDoc::GetActivePath() const
{
    return m_currentPathOwner ? m_currentPathOwner->GetPath() : nullptr;
}

CDrawObject* CTavrinDoc::GetActivePathItem() const
{
    const CPath* path = GetActivePath();
    // Index -1 stands for no selected item.
    return path ? path->GetItem(m_currentPathItem) : nullptr;
}

void CTavrinDoc::SetActivePathItem(const CDrawObject* item)
{
    const CPath* path = GetActivePath();
    if (!item || !path) {
        m_currentPathItem = -1;
        return;
    }
    // An item that is not in the active path leaves the earlier selection in place.
    for (int i = 0; i < path->GetItemCount(); ++i)
        if (path->GetItem(i) == item) m_currentPathItem = i;
}

void CTavrinDoc::NotifyActivePathChanged()
{
    // The owner is told, as it may be a layer or a path object that reacts in its own way.
    if (m_currentPathOwner) m_currentPathOwner->OnPathChanged();
}
