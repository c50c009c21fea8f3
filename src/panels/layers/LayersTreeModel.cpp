/*
 * Turns document hints into tree updates, and gestures on rows into document commands. OnUpdate
 * notes the document and view, then chooses one reaction: a rebuild, a selection sync, a refresh
 * of row states or one link toggle. A rebuild discards the rows and makes new ones from the layer
 * stack, so a row pointer must not be kept across anything that may send a hint. Thumbnails
 * outlive the rows in the cache. Drops reorder nothing in the tree themselves; they run commands
 * on the document.
 */
#include "src/panels/layers/LayersTreeModel.h"

#include "src/panels/layers/LayersContextMenu.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/edit/MoveCmds.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/panels/layers/FilterLayerRows.h"
#include "src/panels/layers/LayerItem.h"
#include "src/panels/layers/LayerRowCommands.h"
#include "src/panels/layers/LayersTabStrings.h"
#include "src/view/docview/ViewDragOut.h"

namespace {
// Hints that rebuild the tree.
bool RebuildsLayers(LPARAM hint)
{
    switch (hint) {
    case Hint::EverythingChanged: case Hint::FormatChanged: case Hint::PixelsChanged: case Hint::LayerChanged:
    case Hint::DocumentLoaded: case Hint::ViewActivated: case Hint::FramesChanged: case Hint::LayersAddedOrRemoved:
    case Hint::LayersLinked: case Hint::CurrentFrameChanged: case Hint::FilterAdded: case Hint::FilterDeleted:
    case Hint::FilterMaskAdded: case Hint::FilterMaskRemoved: return true;
    default: return false;
    }
}

// Hints after which every row refreshes its buttons.
bool RefreshesLayerRows(LPARAM hint)
{
    switch (hint) {
    case Hint::LayersShown: case Hint::EditTargetChanged: case Hint::PathSelectionChanged: case Hint::MaskEnabled:
    case Hint::HeightMapEnabled: case Hint::FilterItemsChanged: case Hint::FilterMaskEnabled:
    case Hint::FilterGroupItemChanged: case Hint::VectorMaskEnabled: return true;
    default: return false;
    }
}

CLayer* LayerOfRow(const CLXTreeCtrlItem* row)
{
    // The cast yields null for a null row as well as for a filter row, so callers may pass an
    // absent parent or predecessor.
    const auto* item = dynamic_cast<const CLayerItem*>(row);
    return item ? item->GetLayer() : nullptr;
}
} // namespace

CLayersTreeModel::CLayersTreeModel()
    : CLXTreeModel(0), m_iconStrip(QStringLiteral(":/bitmaps/1191.png")), m_linkImage(QStringLiteral(":/bitmaps/1192.png"))
{
}

void CLayersTreeModel::Clear()
{
    m_document = nullptr;
    m_view = nullptr;
    m_thumbnails.ForgetAll();
    DeleteAllItems();
}

void CLayersTreeModel::OnUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject* hintObject)
{
    // Compared before m_document is overwritten; a change of document drops the thumbnails and the
    // scroll position.
    const bool sameDocument = document == m_document;
    m_document = document;
    m_view = view;
    if (RebuildsLayers(hint)) {
        // Has to come before the rebuild, whose rows would otherwise be given the kept images of
        // changed layers.
        ForgetChangedThumbnails(hint, hintObject, sameDocument);
        Rebuild(!sameDocument);
    } else if (hint == Hint::LayerSelectionChanged) {
        SyncSelection();
        UpdateItemStates(WPARAM(hint), hintObject);
    } else if (hint == Hint::ActivePathChanged) {
        const CLayer* active = document ? document->GetActiveLayer() : nullptr;
        const auto* owner = document ? document->GetActivePathOwner() : nullptr;
        // The rows are rebuilt when the path belongs to the active layer, or when there is neither
        // an active layer nor an owner.
        if ((active && owner == active) || (!active && !owner)) Rebuild(false);
    } else if (RefreshesLayerRows(hint)) {
        UpdateItemStates(WPARAM(hint), hintObject);
        Repaint();
    } else if (hint == Hint::MaskLinked) {
        SetLinkToggle(hintObject, CLayerItem::kMaskLink, &CLayer::IsMaskLinked);
    } else if (hint == Hint::VectorMaskLinked) {
        SetLinkToggle(hintObject, CLayerItem::kVectorMaskLink, &CLayer::IsVectorMaskLinked);
    }
}

void CLayersTreeModel::ForgetChangedThumbnails(LPARAM hint, CObject* hintObject, bool sameDocument)
{
    if (!sameDocument) {
        m_thumbnails.ForgetAll();
        return;
    }
    if (hint == Hint::ViewActivated || hint == Hint::LayersLinked) return;
    const auto* layers = dynamic_cast<const CDocumentLayer*>(hintObject);
    // Only these two hints are taken to name the changed layers in full. A null or foreign hint
    // object fails the cast and ends in ForgetAll below.
    if (layers && (hint == Hint::LayerChanged || hint == Hint::LayersAddedOrRemoved)) {
        for (const CLayer* layer : layers->m_layers)
            if (layer) m_thumbnails.Forget(*layer);
        return;
    }
    m_thumbnails.ForgetAll();
}

void CLayersTreeModel::SetLinkToggle(CObject* hintObject, int buttonId, bool (CLayer::*linked)() const)
{
    auto* layers = dynamic_cast<CDocumentLayer*>(hintObject);
    // Updates one button on the existing row without a rebuild. The state comes from the layer
    // through the member pointer; a missing layer, row or button is skipped.
    CLayer* layer = layers ? layers->GetFirstLayer() : nullptr;
    CLXTreeCtrlItem* row = layer ? FindItemByData(layer) : nullptr;
    if (CLXTreeItemButton* toggle = row ? row->FindControl(buttonId) : nullptr) toggle->SetChecked((layer->*linked)());
}

CLayerItem* CLayersTreeModel::BuildRow(CLayer* layer)
{
    auto* row = new CLayerItem;
    row->Build(layer, m_view, m_document, this);
    if (m_document->GetSelectedLayers().Find(layer) >= 0) SelectItem(row, false);
    if (const CCompositeLayer* group = layer->AsGroup()) {
        row->SetGroup(true);
        // Recursion mirrors nested groups. Children are added from index 0, the bottom one, and
        // NotifyDrop relies on that order when it asks for the previous sibling.
        for (int i = 0; i < group->GetCount(); ++i) row->AddChild(BuildRow(group->GetLayer(i)));
    }
    if (auto* filterLayer = dynamic_cast<CFilterLayer*>(layer)) {
        if (filterLayer->GetQuenvelParams()) row->AddChild(new CQuenvelRow(filterLayer, m_document, this));
        for (int i = 0; i < filterLayer->GetFilterGroupCount(); ++i)
            row->AddChild(new CFilterGroupRow(filterLayer, i, m_view, m_document, this));
    }
    row->SetColours(LXTreeColours::kWindow, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
    return row;
}

void CLayersTreeModel::Rebuild(bool resetScroll)
{
    // Read before DeleteAllItems, as the rows it refers to vanish there.
    const int position = GetScrollPos();
    DeleteAllItems();
    if (!m_document) return;
    // The rows must request their thumbnails between BeginRebuild and EndRebuild, which erases the
    // image of a layer that was not asked for.
    m_thumbnails.BeginRebuild();
    for (int i = 0; i < m_document->GetLayerCount(); ++i) AddItem(BuildRow(m_document->GetLayer(i)), false);
    m_thumbnails.EndRebuild();
    RecalcLayout();
    if (!resetScroll) SetScrollPos(position);
    RecalcLayout();
    Repaint();
}

void CLayersTreeModel::SyncSelection()
{
    if (!m_document) return;
    ClearSelection();
    const CSelection& selection = m_document->GetSelectedLayers();
    for (int i = 0; i < selection.GetCount(); ++i)
        if (CLXTreeCtrlItem* row = FindItemByData(selection.GetLayer(i))) SelectItem(row, false);
    Repaint();
}

std::string CLayersTreeModel::GetToolTipText(int buttonId) const
{
    using namespace LayersTabStrings;
    switch (buttonId) {
    case CLayerItem::kEye: return Text(IDS_TIP_HIDE_SHOW_LAYER);
    case CLayerItem::kLinkIndicator: return Text(IDS_TIP_LINKED_LAYER);
    case CLayerItem::kLayerThumbnail: return Text(IDS_TIP_LAYER_THUMBNAIL);
    case CLayerItem::kMaskThumbnail: return Text(IDS_TIP_MASK_THUMBNAIL);
    case CLayerItem::kVectorMaskThumbnail: return Text(IDS_TIP_PATH_THUMBNAIL);
    case CLayerItem::kDepthThumbnail: return Text(IDS_TIP_DEPTH_MAP_THUMBNAIL);
    default: return {};
    }
}

std::string CLayersTreeModel::StatusHintAt(CPoint point, const std::string& passed)
{
    CLXTreeCtrlItem* row = ItemAt(point);
    const CLXTreeItemButton* button = row ? row->HitTestControl(point) : nullptr;
    if (!button) return passed;
    using namespace LayersTabStrings;
    return Text(button->GetId() == CLayerItem::kEye ? IDS_HINT_EYE : IDS_HINT_NAME);
}

bool CLayersTreeModel::DragOut(CLXTreeCtrlItem* dragged)
{
    CLayer* layer = LayerOfRow(dragged);
    QObject* source = GetHost() ? GetHost()->GetDragSource() : nullptr;
    // A filter row yields no layer, and a tree without a host has no drag source; false reports
    // that no drag was run.
    if (!layer || !m_document || !source) return false;
    RunViewDragOut(*source, LayersDragData(*m_document, {layer}, layer->GetBounds().CenterPoint()));
    return true;
}

void CLayersTreeModel::NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position)
{
    // Position 3 means no drop; 0 and 1 are the halves of the target row, and other values a drop
    // into it.
    if (!dragged || !target || position == 3 || !m_document) return;
    const auto* filterRow = dynamic_cast<const CFilterLayerRow*>(dragged);
    const auto* filterTarget = dynamic_cast<const CFilterLayerRow*>(target);
    if (filterRow || filterTarget) {
        if (filterRow && filterTarget) DropFilterRow(filterRow->GetTarget(), filterTarget->GetTarget(), position);
        return;
    }
    CLXTreeCtrlItem* parentRow = nullptr;
    CLXTreeCtrlItem* predecessor = nullptr;
    // Lists run bottom to top: the upper half of a row (0) puts the layer above the target.
    switch (position) {
    case 0: parentRow = target->GetOwner(); predecessor = target; break;
    // The lower half puts the layer just below the target. With A, B, C from bottom to top, C
    // dropped here on B gets predecessor A, and the order becomes A, C, B. On the lowest row the
    // predecessor is null, which means the bottom of that list.
    case 1: parentRow = target->GetOwner(); predecessor = target->GetPrevSibling(); break;
    default: parentRow = target; break;
    }
    CLayer* moved = LayerOfRow(dragged);
    CLayer* after = LayerOfRow(predecessor);
    CLayer* parent = LayerOfRow(parentRow);
    // Equal when a row is dropped on its own upper half or on the lower half of the row directly
    // above it; the layer already lies there.
    if (!moved || moved == after) return;
    if (m_document->IsBackgroundLayer(moved)) {
        if (m_tell) m_tell(LayersTabStrings::Text(LayersTabStrings::IDS_CANNOT_MOVE_BACKGROUND));
        return;
    }
    // No parent and no predecessor is the lowest place of the top level, which the background
    // layer holds.
    if (!parent && !after && m_document->IsBackgroundLayer(m_document->GetBottomLayer())) {
        if (m_tell) m_tell(LayersTabStrings::Text(LayersTabStrings::IDS_CANNOT_MOVE_BELOW_BACKGROUND));
        return;
    }
    RunNested(*m_document, new CLayerOrderCmd(moved, parent ? parent->AsGroup() : nullptr, after));
}

void CLayersTreeModel::DropFilterRow(const FilterRowTarget& from, const FilterRowTarget& to, int position)
{
    // Filter rows run bottom to top as the layers do: the upper half of a row (0) puts the
    // moved group or filter above the target, which is after it in its list. The place is
    // counted in the list without the moved part.
    const bool movesGroup = from.item == -1;
    // With groups 0, 1, 2, dragging 0 to the upper half of 2 gives 2 + 1 = 3; group 0 lay before
    // that place, so the decrement makes it 2, the end of the two groups left. Dragging 2 to the
    // lower half of 0 gives 0 and needs no decrement.
    int place = (movesGroup ? to.group : to.item) + (position == 0 ? 1 : 0);
    const bool sameList = from.layer == to.layer && (movesGroup || from.group == to.group);
    if (sameList && (movesGroup ? from.group : from.item) < place) --place;
    // A moved group passes its place as the group index with item -1; a moved filter passes it as
    // the item index within the target's group.
    RunNested(*m_document, new CMoveFilterLayerFilterCmd(from.layer, from.group, from.item, to.layer,
                                                         movesGroup ? place : to.group, movesGroup ? -1 : place));
}

void CLayersTreeModel::OnRButtonDown(UINT, CPoint point)
{
    CLXTreeCtrlItem* row = ItemAt(point);
    auto* item = dynamic_cast<CLayerItem*>(row);
    if (row && !item) {
        row->OnRButtonDown(0, point);
        return;
    }
    if (item) {
        // Both calls give null when the press misses the buttons of a row without a mask
        // thumbnail, so the second test keeps that from counting as a hit.
        const bool onMask = item->HitTestControl(point) == item->FindControl(CLayerItem::kMaskThumbnail) &&
                            item->FindControl(CLayerItem::kMaskThumbnail);
        CTavrinDoc* document = m_document;
        // Mode 0 selects this layer alone. A row already selected is left as it is, which keeps a
        // selection of several layers for the menu.
        if (!item->IsSelected() && document) SelectLayerFromRow(*document, item->GetLayer(), 0);
        // The row may be gone now; only the document is read from here on.
        if (onMask && document && document->GetActiveLayer()) {
            // Raised just for this call, as GetContextMenu reads it to pick the mask menu.
            m_maskMenu = true;
            CLXTreeModel::ShowContextMenu(point);
            m_maskMenu = false;
            return;
        }
    }
    ShowContextMenu(point);
}

void CLayersTreeModel::ShowContextMenu(CPoint point)
{
    if (!m_document || m_document->IsAnimationPlaying() || m_document->IsQuickMask()) return;
    CLXTreeModel::ShowContextMenu(point);
}

std::vector<MenuItemDef> CLayersTreeModel::GetContextMenu(CPoint) const
{
    if (m_maskMenu) return LayerMaskContextMenu();
    return LayerContextMenu(m_document ? m_document->GetActiveLayer() : nullptr);
}
