/*
 * Keeps the tree's rows in step with one document's paths. OnUpdate stores the document and
 * chooses by hint between rebuilding all rows, refreshing the active path's row and moving the
 * selection. The two row methods use m_document untested, so they may run only after OnUpdate has
 * dealt with null. Rows are found again by their path object's pointer.
 */
#include "src/panels/paths/PathsTreeModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/PathObject.h"
#include "src/panels/paths/PathItem.h"
#include "src/panels/paths/PathsCommandIds.h"

CPathsTreeModel::CPathsTreeModel() : CLXTreeModel(0)
{
    SetTrackMouse(false);
}

void CPathsTreeModel::OnUpdate(CTavrinDoc* document, LPARAM hint)
{
    // Compared before m_document is overwritten; afterwards the two would be equal on every call.
    const bool sameDocument = document == m_document;
    m_document = document;
    if (!document) {
        DeleteAllItems();
        return;
    }
    switch (hint) {
    case Hint::EverythingChanged: case Hint::DocumentLoaded: case Hint::ViewActivated: case Hint::PathsAddedOrRemoved:
        // Another document starts with a fresh scroll position, while the same one keeps its
        // place.
        Rebuild(!sameDocument);
        break;
    case Hint::ActivePathChanged: case Hint::PathNameChanged: RefreshActiveRow(); break;
    case Hint::PathSelectionChanged: SelectActiveRow(); break;
    default: break;
    }
}

void CPathsTreeModel::Rebuild(bool resetScroll)
{
    // Read before the rows are deleted, since an empty tree has nothing to scroll.
    const int position = GetScrollPos();
    DeleteAllItems();
    if (!m_document) return;
    CLXTreeCtrlItem* current = nullptr;
    for (int i = 0; i < m_document->GetPathCount(); ++i) {
        auto* row = new CPathTreeCtrlItem;
        row->Build(m_document->GetPathObject(i), m_document, this);
        // Rows go in by document order, yet the last path ends up at the top.
        AddItem(row, false);
        if (m_document->GetActivePathOwner() == row->GetPath()) current = row;
    }
    // The rows get their places before one is selected and the old position is restored, and the
    // layout is done again for the final position.
    RecalcLayout();
    if (current) SelectItem(current, true);
    if (!resetScroll) SetScrollPos(position);
    RecalcLayout();
    Repaint();
}

void CPathsTreeModel::RefreshActiveRow()
{
    const CPathObject* active = m_document->GetActivePathObject();
    // Without an active path, or without a row for it, nothing is redrawn.
    if (auto* row = dynamic_cast<CPathTreeCtrlItem*>(active ? FindItemByData(active) : nullptr)) {
        row->Refresh();
        RecalcLayout();
        Repaint();
    }
}

void CPathsTreeModel::SelectActiveRow()
{
    const CPathObject* active = m_document->GetActivePathObject();
    if (!active) {
        // Null clears the selection, which is how a deselected path shows in the tree.
        SelectItem(nullptr, true);
        return;
    }
    if (CLXTreeCtrlItem* row = FindItemByData(active)) SelectItem(row, true);
}

void CPathsTreeModel::ShowContextMenu(CPoint point)
{
    if (!m_document || m_document->IsAnimationPlaying()) return;
    CLXTreeModel::ShowContextMenu(point);
}

std::vector<MenuItemDef> CPathsTreeModel::GetContextMenu(CPoint) const { return PathMenu(); }

std::vector<MenuItemDef> CPathsTreeModel::PathMenu()
{
    // Also installed as the tab's own menu by CPathManagerDlg, so a change here shows in both
    // places. It holds ten commands and three separators, a count the tests check.
    return {MenuItemDef::Command(ID_PATH_NEW, "New Path..."),
            MenuItemDef::Command(ID_PATH_DUPLICATE, "Duplicate Path"),
            MenuItemDef::Command(ID_PATH_DELETE, "Delete Path"),
            MenuItemDef::Command(ID_PATH_RENAME, "Rename Path..."),
            MenuItemDef::Separator(),
            MenuItemDef::Command(ID_PATH_FROM_SELECTION, "Selection to Path..."),
            MenuItemDef::Command(ID_PATH_TO_SELECTION, "Path to Selection..."),
            MenuItemDef::Separator(),
            MenuItemDef::Command(ID_PATH_STROKE, "Stroke Path"),
            MenuItemDef::Command(ID_PATH_FILL, "Fill Path"),
            MenuItemDef::Separator(),
            MenuItemDef::Command(ID_PATHS_SMALL_THUMBNAILS, "Small Thumbnails"),
            MenuItemDef::Command(ID_PATHS_LARGE_THUMBNAILS, "Large Thumbnails")};
}
