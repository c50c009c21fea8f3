/*
 * Shows a filter layer's contents as rows of the layers tree: a Quenvel row, filter group rows
 * and, as children of a group row, one row per filter. A row stores the layer with group and item
 * indexes and looks the model up when needed. Button presses and menu choices become commands run
 * on the document, and Refresh copies the model's state back into the buttons. A command or layer
 * selection may rebuild the tree and delete the row that started it, so nothing of the row can be
 * relied on afterwards.
 */
#include "src/panels/layers/FilterLayerRows.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/edit/FilterGroupCmds.h"
#include "src/commands/layers/stack/FilterLayerOptionsCmds.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/commands/layers/stack/FilterToggleCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/filters/FilterFactory.h"
#include "src/panels/layers/LayerRowCommands.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/panels/thumbnails/PanelThumbnails.h"
#include "src/view/docview/TavrinView.h"

namespace {
// Cells of the icon strip.
enum : int { kRowCellEmpty = 0, kRowCellEye = 3, kRowCellCollapsed = 6, kRowCellExpanded = 7 };
constexpr int kRowSquare = 20;

// The context menus' commands.
enum : UINT {
    // kFilterBlendOptions, kToggleFilter and kDeleteFilter occur in both the group menu and the
    // filter menu; the row's choice runner settles which of the two they act on.
    kEditFilter = 12698, kToggleFilter = 12699, kDeleteFilter = 12700, kDeleteFilterMask = 12702,
    kToggleFilterMask = 12703, kFilterBlendOptions = 12704, kToggleQuenvel = 12755, kDeleteQuenvel = 12756,
    kRenameFilterGroup = 12758
};

FilterGroup* GroupOf(const FilterRowTarget& target)
{
    // Looked up from the index at each call, so a row keeps no pointer to a group; callers have to
    // test for null.
    return target.layer ? target.layer->GetFilterGroup(target.group) : nullptr;
}

void RunOn(const FilterRowTarget& target, CCmd* command)
{
    // Callers pass a newly allocated command and do not touch it again.
    RunNested(*target.document, command);
}

void SelectTargetLayer(const FilterRowTarget& target)
{
    SelectLayerFromRow(*target.document, target.layer, 0);
}

void SelectTargetLayerUnlessActive(const FilterRowTarget& target)
{
    // Spares a selection, and the tree rebuild it may bring, when the layer is active already.
    if (target.document->GetActiveLayer() != target.layer) SelectTargetLayer(target);
}

bool ViewShowsFilterMask(IDocumentView* view)
{
    // The cast yields null for a null view as well as for another kind of view, and both count as
    // not showing the mask.
    const auto* shown = dynamic_cast<const CTavrinView*>(view);
    return shown && shown->IsChannelVisible(EditTarget::FilterMask);
}

bool SelectionIsEmpty(const CTavrinDoc& document)
{
    // No region and an empty region mean the same here.
    const CRegion* selection = document.GetSelectionRegion();
    return !selection || selection->IsEmpty();
}

void RunGroupChoice(const FilterRowTarget& target, UINT choice)
{
    // The menu was open and a layer was selected before this runs, so the group is looked up
    // afresh and a missing one ends the choice.
    const FilterGroup* group = GroupOf(target);
    if (!group) return;
    const int index = target.group;
    switch (choice) {
    case kRenameFilterGroup: RunOn(target, new SetFilterGroupNameCmd(GUID(), index)); break;
    case kFilterBlendOptions:
        // Item index -1 addresses the group itself; RunItemChoice passes a real index to the same
        // commands.
        RunOn(target, new CSetFilterLayerBlendOptionsCmd(index, -1, group->GetBlendMode(), group->GetOpacity()));
        break;
    case kToggleFilter: RunOn(target, new CEnableEffectCmd(GUID(), index, -1, !group->IsEnabled())); break;
    case kDeleteFilter: RunOn(target, new CDeleteFilterCmd(index, -1)); break;
    // The first flag is true to reveal and false to hide, the second true to start from the
    // selection: Hide Selection is false, true.
    case ID_LAYER_REVEAL_ALL: RunOn(target, new CAddFilterMaskCmd(index, true, false)); break;
    case ID_LAYER_HIDE_ALL: RunOn(target, new CAddFilterMaskCmd(index, false, false)); break;
    case ID_LAYER_REVEAL_SELECTION: RunOn(target, new CAddFilterMaskCmd(index, true, true)); break;
    case ID_LAYER_HIDE_SELECTION: RunOn(target, new CAddFilterMaskCmd(index, false, true)); break;
    case kDeleteFilterMask: RunOn(target, new CDeleteFilterMaskCmd(index)); break;
    case kToggleFilterMask: RunOn(target, new CEnableFilterMaskCmd(index, !group->IsMaskEnabled())); break;
    default: break;
    }
}

void RunItemChoice(const FilterRowTarget& target, UINT choice)
{
    const FilterItem* item = target.layer ? target.layer->GetFilterItem(target.group, target.item) : nullptr;
    if (!item) return;
    switch (choice) {
    // Null parameters make the same request as a double click on the filter's row.
    case kEditFilter: RunOn(target, new CSetFilterLayerParamsCmd(target.group, target.item, nullptr)); break;
    case kFilterBlendOptions:
        RunOn(target, new CSetFilterLayerBlendOptionsCmd(target.group, target.item, item->GetBlendMode(), item->GetOpacity()));
        break;
    case kToggleFilter: RunOn(target, new CEnableEffectCmd(GUID(), target.group, target.item, !item->IsEnabled())); break;
    case kDeleteFilter: RunOn(target, new CDeleteFilterCmd(target.group, target.item)); break;
    default: break;
    }
}

void RunQuenvelChoice(const FilterRowTarget& target, UINT choice)
{
    // The layer must not be null here; OnRButtonDown has already used it by this point.
    if (choice == kToggleQuenvel) RunOn(target, new EnableQuenvelFiltersCmd(GUID(), !target.layer->IsQuenvelEnabled()));
    if (choice == kDeleteQuenvel) RunOn(target, new DeleteQuenvelFiltersCmd);
}
} // namespace

bool IsFilterEditable(const CFilterLayer& layer, int group, int item)
{
    const CFilterParams* params = layer.GetFilterParams(group, item);
    // Depends on the order of the FilterEditor values: Immediate and those before it count as not
    // editable. Both the Edit Filter entry and the double click ask this function, so they agree.
    return params && CFilterFactory::GetEditorKind(params->GetType()) > FilterEditor::Immediate;
}

// --- shared ---

void CFilterLayerRow::Init(const FilterRowTarget& target, CLayersTreeModel* tree)
{
    // The constructors of the three row kinds call Init before anything else, because their later
    // steps need m_target and m_enable.
    m_target = target;
    m_layersTree = tree;
    SetTree(tree);
    SetColours(LXTreeColours::kWindow, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
    m_enable = NewButton(CLXTreeItemButton::Toggle | CLXTreeItemButton::Sunken, kEnable);
    m_enable->SetImageStrip(tree->GetIconStrip(), kRowCellEye, kRowCellEmpty, -1);
}

CLXTreeItemButton* CFilterLayerRow::NewButton(UINT style, int id)
{
    auto* button = new CLXTreeItemButton;
    // The rectangle stays empty until SetRect brings the row's size and Layout places the button.
    button->Init(style, CRect(), this, id);
    AddControl(button);
    return button;
}

void CFilterLayerRow::SetRect(const CRect& rect)
{
    // Goes first because Layout works from m_rect.
    CLXTreeCtrlItem::SetRect(rect);
    Layout();
}

void CFilterLayerRow::Layout()
{
    const CRect& r = m_rect;
    // Controls run from left to right, and one that the row lacks takes no room. In a row at 0, 0
    // with height 30 the enable button covers x 5 to 25 and y 5 to 25, the expand button x 30 to
    // 50, and the next control starts at 55; without an expand button it starts at 30.
    const int squareTop = r.top + (r.Height() - kRowSquare) / 2;
    int x = r.left + 5;
    for (CLXTreeItemButton* square : {m_enable, m_expand}) {
        if (!square) continue;
        square->SetRect(CRect(x, squareTop, x + kRowSquare, squareTop + kRowSquare));
        x += 25;
    }
    if (m_maskThumbnail) {
        // The button is 4 larger than its image each way. An image 24 wide at x 55 gives a button
        // from 55 to 83, and the name starts at 88.
        const int w = m_maskThumbnail->GetImage().width() + 4, h = m_maskThumbnail->GetImage().height() + 4;
        const int top = r.top + (r.Height() - h) / 2;
        m_maskThumbnail->SetRect(CRect(x, top, x + w, top + h));
        x += w + 5;
    }
    const int nameTop = r.top + (r.Height() - 16) / 2;
    // The name stops 30 short of the right edge; in a narrow row its width falls to 0 instead of
    // turning negative.
    if (m_name) m_name->SetRect(CRect(x, nameTop, std::max(x, r.right - 30), nameTop + 16));
}

void CFilterLayerRow::OnLButtonDown(UINT flags, CPoint point)
{
    // OnCommand receives only a control id, so the group row reads Shift and Alt from this copy.
    m_keyFlags = flags;
    if (CLXTreeItemButton* button = HitTestControl(point)) button->OnLButtonDown(flags, point);
}

void CFilterLayerRow::OnRButtonDown(UINT, CPoint point)
{
    // The selection may rebuild the tree: only copies are used from here on.
    const FilterRowTarget target = m_target;
    CLayersTreeModel* tree = m_layersTree;
    // A plain function for this kind of row, fetched before the selection and later called with
    // the copied target.
    const ChoiceRunner run = GetChoiceRunner();
    SelectTargetLayer(target);
    // Goes on only if the selection really made this filter layer the active one.
    if (!target.layer->IsFilterLayer() || target.document->GetActiveLayer() != target.layer) return;
    const std::vector<MenuItemDef> menu = GetMenu();
    // A result of 0 means that nothing was chosen, and no command runs.
    if (const UINT choice = tree->ChooseFromMenu(menu, point)) run(target, choice);
}

void CFilterLayerRow::UpdateState(WPARAM code, void* hint)
{
    // The model is read again whatever the hint says, before the base class handles it.
    Refresh();
    CLXTreeCtrlItem::UpdateState(code, hint);
}

int CFilterLayerRow::DropAmong(const CLXTreeCtrlItem* dragged, CPoint point, bool sameKind) const
{
    // 3 refuses the drop, for a row of another kind or the dragged row itself. Otherwise the upper
    // half gives 0 and the lower half 1: in a row from 100 to 120 the middle is 110, so y 109
    // gives 0 and y 110 gives 1.
    if (!sameKind || dragged == this) return 3;
    return point.y >= (m_rect.top + m_rect.bottom) / 2 ? 1 : 0;
}

bool CFilterLayerRow::IsActiveLayer() const
{
    return m_target.document->GetActiveLayer() == m_target.layer;
}

// --- Quenvel ---

CQuenvelRow::CQuenvelRow(CFilterLayer* layer, CTavrinDoc* document, CLayersTreeModel* tree)
{
    // The row stands for the layer as a whole, hence -1 for both group and item. The view is null
    // because only the group row's mask thumbnail asks for one.
    Init({document, layer, nullptr, -1, -1}, tree);
    m_name = NewButton(0, kName);
    m_name->SetText("Quenvel");
    Refresh();
}

void CQuenvelRow::Refresh()
{
    m_enable->SetChecked(m_target.layer->IsQuenvelEnabled());
}

void CQuenvelRow::OnCommand(int id)
{
    // Sends the state the button now shows, while the menu's toggle negates the layer's state.
    if (id == kEnable) RunOn(m_target, new EnableQuenvelFiltersCmd(m_target.layer->GetId(), m_enable->IsChecked()));
}

void CQuenvelRow::OnDblClk(UINT, CPoint point)
{
    // A double click on the enable button must not also start ID_FIX_PHOTO.
    if (HitTestControl(point) == m_enable) return;
    // The message below carries no layer, so the row's layer has to be the active one before it is
    // sent.
    SelectTargetLayerUnlessActive(m_target);
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_FIX_PHOTO, 0);
}

std::vector<MenuItemDef> CQuenvelRow::GetMenu() const
{
    // The text names the change to come, matching the negation in RunQuenvelChoice.
    return {MenuItemDef::Command(kToggleQuenvel, m_target.layer->IsQuenvelEnabled() ? "Disable Quenvel" : "Enable Quenvel"),
            MenuItemDef::Command(kDeleteQuenvel, "Delete Quenvel")};
}

CFilterLayerRow::ChoiceRunner CQuenvelRow::GetChoiceRunner() const { return RunQuenvelChoice; }

// --- filter group ---

CFilterGroupRow::CFilterGroupRow(CFilterLayer* layer, int group, IDocumentView* view, CTavrinDoc* document,
                                 CLayersTreeModel* tree)
{
    Init({document, layer, view, group, -1}, tree);
    const FilterGroup* filterGroup = GroupOf(m_target);
    m_expand = NewButton(CLXTreeItemButton::Toggle | CLXTreeItemButton::NoBackground, kExpand);
    m_expand->SetImageStrip(tree->GetIconStrip(), kRowCellExpanded, kRowCellCollapsed, -1);
    // The button exists only if the group has a mask when the row is built, and Refresh does not
    // add one later. Other methods therefore test m_maskThumbnail for null.
    if (filterGroup && filterGroup->GetMask()) {
        m_maskThumbnail = NewButton(0, kMaskThumbnail);
        // With an item height of 30 the size is worked out for 22; an image that high gets a
        // button of 26 in Layout, which leaves 4 of the row free.
        m_maskThumbnail->SetImage(RegionThumbnail(
            *document, filterGroup->GetMask(), ThumbnailSizeFor(*document, tree->GetDefaultItemHeight() - 8)));
    }
    m_name = NewButton(0, kName);
    // The open or closed state lives in the group, so a rebuilt row comes back as ToggleExpanded
    // left it.
    SetExpanded(filterGroup && filterGroup->IsExpandedInTab());
    m_expand->SetChecked(IsExpanded());
    // The test for a group inside the condition leaves a row without one childless.
    for (int i = 0; filterGroup && i < filterGroup->GetCount(); ++i)
        AddChild(new CFilterItemRow(layer, group, i, document, tree));
    Refresh();
}

void CFilterGroupRow::Refresh()
{
    const FilterGroup* group = GroupOf(m_target);
    if (!group) return;
    // A group is current only when its layer is active and the document has this group selected.
    // The thumbnail below needs a third condition, that the mask is what is being edited.
    const bool current = IsActiveLayer() && m_target.document->GetSelectedFilterGroup() == m_target.group;
    m_enable->SetChecked(group->IsEnabled());
    if (m_maskThumbnail) {
        m_maskThumbnail->SetChecked(current && m_target.document->GetEditTarget() == EditTarget::FilterMask);
        m_maskThumbnail->SetEnabled(group->IsMaskEnabled());
    }
    m_name->SetText(group->GetName());
    m_name->SetUnderline(current);
}

void CFilterGroupRow::OnCommand(int id)
{
    // Every command below may rebuild the tree and delete this row: only copies are used.
    const FilterRowTarget target = m_target;
    const FilterGroup* group = GroupOf(target);
    if (!group) return;
    // These flags date from the mouse press that OnLButtonDown stored.
    const bool shift = m_keyFlags & MK_SHIFT;
    const bool alt = m_keyFlags & kLXTreeAltKey;
    switch (id) {
    case kEnable: RunOn(target, new CEnableEffectCmd(target.layer->GetId(), target.group, -1, m_enable->IsChecked())); break;
    case kMaskThumbnail: {
        // Mask state and visibility are read first, because selecting the layer may change the
        // model and what the view shows.
        const bool maskEnabled = group->IsMaskEnabled();
        const bool shown = ViewShowsFilterMask(target.view);
        SelectTargetLayer(target);
        // A Shift click switches the mask on or off and ends there, without making it the edit
        // target.
        if (shift) {
            RunOn(target, new CEnableFilterMaskCmd(target.group, !maskEnabled));
            break;
        }
        target.document->SetSelectedFilterGroup(target.group);
        // The second argument is an exclusive or: a plain click passes the mask's present
        // visibility on, an Alt click reverses it. With the mask shown and Alt held, true != true
        // gives false.
        RunOn(target, new CSelectChannelCmd(EditTarget::FilterMask, shown != alt, true));
        break;
    }
    case kExpand: ToggleExpanded(); break;
    case kName: {
        // Read before the selection, since the group pointer may not outlast it.
        const bool masked = group->GetMask() != nullptr;
        SelectTargetLayer(target);
        target.document->SetSelectedFilterGroup(target.group);
        // Sent once the new group is set, so that a Refresh it causes can move the underline to
        // this group.
        target.document->UpdateAllViews(nullptr, Hint::FilterGroupItemChanged);
        // A click on the name picks what to edit: the mask if the group has one, otherwise the
        // layer's pixels.
        if (masked)
            RunOn(target, new CSelectChannelCmd(EditTarget::FilterMask, false, true));
        else
            RunOn(target, new CSelectChannelCmd(EditTarget::LayerPixels, true, true));
        break;
    }
    default: break;
    }
}

void CFilterGroupRow::ToggleExpanded()
{
    SetExpanded(!IsExpanded());
    // Written straight to the group rather than through a command, so the document has to be
    // marked as modified separately below.
    if (FilterGroup* group = GroupOf(m_target)) group->SetExpandedInTab(IsExpanded());
    CLayersTreeModel* tree = m_layersTree;
    m_target.document->SetModifiedFlag(true);
    // Folding changes how many rows show, so scroll range and layout are brought up to date before
    // the repaint.
    tree->UpdateScrollBars();
    tree->RecalcLayout();
    tree->Repaint();
}

int CFilterGroupRow::GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const
{
    // Groups can be dropped only among groups: for another kind of row the cast gives null, and
    // DropAmong answers 3.
    return DropAmong(dragged, point, dynamic_cast<const CFilterGroupRow*>(dragged) != nullptr);
}

std::vector<MenuItemDef> CFilterGroupRow::GetMenu() const
{
    const FilterGroup* group = GroupOf(m_target);
    if (!group) return {};
    const bool masked = group->GetMask() != nullptr;
    // The two selection entries need a group without a mask and a selection that is not empty.
    const bool canMaskSelection = !masked && !SelectionIsEmpty(*m_target.document);
    // The entries follow the mask: all four under Add Mask are disabled while one exists, Delete
    // Mask and the mask toggle while none does.
    return {
        MenuItemDef::Command(kRenameFilterGroup, "Rename..."),
        MenuItemDef::Command(kFilterBlendOptions, "Blend Options..."),
        MenuItemDef::Command(kToggleFilter, group->IsEnabled() ? "Disable Filter Group" : "Enable Filter Group"),
        MenuItemDef::Command(kDeleteFilter, "Delete Filter Group"),
        MenuItemDef::Separator(),
        MenuItemDef::Popup("Add Mask", {MenuItemDef::Command(ID_LAYER_REVEAL_ALL, "Reveal All", !masked),
                                        MenuItemDef::Command(ID_LAYER_HIDE_ALL, "Hide All", !masked),
                                        MenuItemDef::Separator(),
                                        MenuItemDef::Command(ID_LAYER_REVEAL_SELECTION, "Reveal Selection", canMaskSelection),
                                        MenuItemDef::Command(ID_LAYER_HIDE_SELECTION, "Hide Selection", canMaskSelection)}),
        MenuItemDef::Command(kDeleteFilterMask, "Delete Mask", masked),
        MenuItemDef::Command(kToggleFilterMask, masked && group->IsMaskEnabled() ? "Disa&ble Mask" : "Ena&ble Mask", masked),
    };
}

CFilterLayerRow::ChoiceRunner CFilterGroupRow::GetChoiceRunner() const { return RunGroupChoice; }

// --- filter ---

CFilterItemRow::CFilterItemRow(CFilterLayer* layer, int group, int item, CTavrinDoc* document, CLayersTreeModel* tree)
{
    Init({document, layer, nullptr, group, item}, tree);
    m_name = NewButton(0, kName);
    // The name is read only here; Refresh updates nothing but the enable button, so a changed name
    // needs a new row.
    if (const FilterItem* filter = layer->GetFilterItem(group, item)) m_name->SetText(filter->GetName());
    Refresh();
}

void CFilterItemRow::Refresh()
{
    m_enable->SetChecked(m_target.layer->IsFilterEnabled(m_target.group, m_target.item));
}

void CFilterItemRow::OnCommand(int id)
{
    // A filter row has one button that acts; a press on the name arrives here too and does
    // nothing.
    if (id == kEnable)
        RunOn(m_target, new CEnableEffectCmd(m_target.layer->GetId(), m_target.group, m_target.item, m_enable->IsChecked()));
}

void CFilterItemRow::OnDblClk(UINT, CPoint point)
{
    if (HitTestControl(point) == m_enable) return;
    // Copied because selecting the layer may delete this row before its filter is opened.
    const FilterRowTarget target = m_target;
    SelectTargetLayerUnlessActive(target);
    // A filter without an editor of its own gets no command; the double click then only makes its
    // layer active.
    if (IsFilterEditable(*target.layer, target.group, target.item))
        RunOn(target, new CSetFilterLayerParamsCmd(target.group, target.item, nullptr));
}

int CFilterItemRow::GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const
{
    // A filter may be dropped only on another filter's row, in whichever group that row lies.
    return DropAmong(dragged, point, dynamic_cast<const CFilterItemRow*>(dragged) != nullptr);
}

std::vector<MenuItemDef> CFilterItemRow::GetMenu() const
{
    const FilterItem* item = m_target.layer->GetFilterItem(m_target.group, m_target.item);
    if (!item) return {};
    // Edit Filter is disabled by the same test that makes a double click do nothing more than
    // select.
    return {
        MenuItemDef::Command(kEditFilter, "Edit Filter...", IsFilterEditable(*m_target.layer, m_target.group, m_target.item)),
        MenuItemDef::Command(kFilterBlendOptions, "Blend Options..."),
        MenuItemDef::Command(kToggleFilter, item->IsEnabled() ? "Disable Filter" : "Enable Filter"),
        MenuItemDef::Command(kDeleteFilter, "Delete Filter"),
    };
}

CFilterLayerRow::ChoiceRunner CFilterItemRow::GetChoiceRunner() const { return RunItemChoice; }
