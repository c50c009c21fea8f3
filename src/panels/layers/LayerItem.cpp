/*
 * Builds one layer's row out of buttons and keeps them in step with the document. Build makes a
 * button for each part the layer has at that moment, so a mask or effect added later shows up only
 * once the row is built again. From then on Layout positions the buttons after every new
 * rectangle, and UpdateState reads their check and enable states afresh. Presses and releases
 * record the modifier keys before they reach a button, because OnCommand decides from the button
 * id and those keys together. A command may delete the row, so handlers copy what they need first.
 */
#include "src/panels/layers/LayerItem.h"

#include "platform/ui/view/MouseFlags.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/edit/VectorMaskCmds.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/commands/layers/stack/LinkCmds.h"
#include "src/commands/layers/stack/LayerToggleCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/commands/layers/stack/SelectPathCmd.h"
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/panels/layers/LayerRowCommands.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/panels/thumbnails/PanelThumbnails.h"
#include "src/view/docview/TavrinView.h"

namespace {
// Cells of the icon strip.
enum : int {
    kCellEmpty = 0, kCellEye = 3, kCellLink = 5, kCellCollapsed = 6, kCellExpanded = 7, kCellEffects = 8, kCellText = 9,
    kCellShape = 10, kCellFilter = 13, kCellClip = 14
};
// Side of a square icon slot in pixels. Layout steps 25 between slots on the left, leaving a gap
// of 5, but only 20 on the right, where the icons touch.
constexpr int kSlot = 20;

// A vector layer's path is not counted as a mask, so such a layer gets no vector mask thumbnail or
// link.
bool HasVectorMask(const CLayer& layer)
{
    return !layer.IsVectorLayer() && layer.GetPath() != nullptr;
}

void PlaceAt(CLXTreeItemButton* button, int x, int top, CSize size)
{
    if (button) button->SetRect(CRect(x, top, x + size.cx, top + size.cy));
}

// The button is four pixels wider and higher than its image: a 32 x 24 image gives 36 x 28.
CSize ImageButtonSize(const CLXTreeItemButton* button)
{
    return CSize(button->GetImage().width() + 4, button->GetImage().height() + 4);
}
} // namespace

// While hidden, the link indicator is not among the row's controls, so it has to be deleted here.
// While shown, it was handed over with AddControl and is left to the base class; deleting it here
// too would free it twice.
CLayerItem::~CLayerItem()
{
    if (m_linkIndicator && !m_linkIndicatorShown) delete m_linkIndicator;
}

// Shift is tested first, so Shift and Ctrl together extend the selection, whatever the state of
// the layer.
int CLayerItem::ClickMode(UINT flags, bool layerSelected)
{
    if (flags & MK_SHIFT) return 3;
    if (flags & MK_CONTROL) return layerSelected ? 2 : 1;
    return 0;
}

// The button starts with an empty rectangle and gets its place from Layout. AddControl makes it
// one of the row's controls.
CLXTreeItemButton* CLayerItem::NewButton(UINT style, int id)
{
    auto* button = new CLXTreeItemButton;
    button->Init(style, CRect(), this, id);
    AddControl(button);
    return button;
}

void CLayerItem::Build(CLayer* layer, IDocumentView* view, CTavrinDoc* document, CLayersTreeModel* tree)
{
    m_layer = layer;
    m_document = document;
    m_view = view;
    m_layersTree = tree;
    SetTree(tree);
    SetData(layer);
    const QImage& strip = tree->GetIconStrip();
    const QImage& links = tree->GetLinkImage();
    using S = CLXTreeItemButton::Style;
    // The 8 pixels leave room for the button's border and a margin. In a row 40 high the size
    // asked for is 32; an image that high makes a button of 36, which Layout centres with 2 pixels
    // above and below.
    const CSize thumb = ThumbnailSizeFor(*document, tree->GetDefaultItemHeight() - 8);

    m_eye = NewButton(S::Toggle | S::Sunken, kEye);
    m_eye->SetImageStrip(strip, kCellEye, kCellEmpty, -1);
    if (layer->IsGroup()) {
        m_expander = NewButton(S::Toggle | S::NoBackground, kGroupExpander);
        m_expander->SetImageStrip(strip, kCellExpanded, kCellCollapsed, -1);
    } else {
        if (layer->GetClippingBase()) {
            m_clipping = NewButton(S::NoBackground, kClipping);
            m_clipping->SetImageStrip(strip, kCellClip, kCellClip, -1);
        }
        m_thumbnail = NewButton(0, kLayerThumbnail);
        m_thumbnail->SetNotifyOnPress(false);
        m_thumbnail->SetImage(tree->LayerThumbnailFor(*layer, thumb));
    }
    // Adds a thumbnail and, unless linkId is 0, a link toggle before it. The link's cell width of
    // 8 matches the width Layout gives the button.
    auto regionButtons = [&](const CRegion* region, int linkId, int thumbnailId, CLXTreeItemButton*& link,
                             CLXTreeItemButton*& thumbnail) {
        if (linkId) {
            link = NewButton(S::Toggle | S::NoBackground, linkId);
            link->SetImageStrip(links, 0, 1, 8);
        }
        thumbnail = NewButton(0, thumbnailId);
        thumbnail->SetNotifyOnPress(false);
        thumbnail->SetImage(RegionThumbnail(*document, region, thumb));
    };
    if (layer->GetMask()) regionButtons(layer->GetMask(), kMaskLink, kMaskThumbnail, m_maskLink, m_maskThumbnail);
    // The depth map has no link; this only gives the reference parameter something to bind to.
    CLXTreeItemButton* noLink = nullptr;
    if (layer->GetHeightMap()) regionButtons(layer->GetHeightMap(), 0, kDepthThumbnail, noLink, m_depthThumbnail);
    if (HasVectorMask(*layer))
        regionButtons(layer->GetVectorMaskRegion(), kVectorMaskLink, kVectorMaskThumbnail, m_vectorMaskLink,
                      m_vectorMaskThumbnail);
    m_name = NewButton(0, kName);
    m_name->SetText(layer->GetName());
    if (layer->GetEffectsEnabled() && layer->GetLayerEffects().IsAnyEnabled()) {
        m_effects = NewButton(S::NoBackground, kEffects);
        m_effects->SetImageStrip(strip, kCellEffects, kCellEffects, -1);
    }
    // Made without NewButton because it must not join the row's controls yet. UpdateState adds and
    // removes it as the linked layers are selected.
    m_linkIndicator = new CLXTreeItemButton;
    m_linkIndicator->Init(S::NoBackground, CRect(), this, kLinkIndicator);
    m_linkIndicator->SetImageStrip(strip, kCellLink, kCellLink, -1);
    // The filter test comes first, then text; a vector layer that is neither gets the shape icon.
    if (layer->IsVectorLayer() || layer->IsFilterLayer()) {
        m_kind = NewButton(S::NoBackground, kKind);
        const int cell = layer->IsFilterLayer() ? kCellFilter : layer->IsTextLayer() ? kCellText : kCellShape;
        m_kind->SetImageStrip(strip, cell, cell, -1);
    }
    if (layer->IsFilterLayer()) {
        m_filterExpander = NewButton(S::Toggle | S::NoBackground, kFilterExpander);
        m_filterExpander->SetImageStrip(strip, kCellExpanded, kCellCollapsed, -1);
    }
    // A group keeps its expanded flag separately from other layers. Reading it from the document
    // here is what brings a row back open or closed after a rebuild.
    const CCompositeLayer* group = layer->AsGroup();
    SetExpanded(group ? group->IsGroupExpanded() : layer->IsExpanded());
    if (m_expander) m_expander->SetChecked(IsExpanded());
    if (m_filterExpander) m_filterExpander->SetChecked(IsExpanded());
    // This has to stay last: it uses the eye and the link indicator and may run Layout, which
    // needs the name and, on a layer that is no group, the thumbnail.
    UpdateState(0, nullptr);
}

void CLayerItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    Layout();
}

// Fills the row from both ends: eye, expander or thumbnails from the left, icons from the right,
// and the name in what remains. Before Build there is no eye, and nothing is done.
void CLayerItem::Layout()
{
    if (!m_eye) return;
    const CRect& r = m_rect;
    const int h = r.Height();
    const int slotTop = r.top + (h - kSlot) / 2;
    // Returns the button's width so that the caller can move x past it.
    auto centred = [&](CLXTreeItemButton* button, int x) {
        const CSize size = ImageButtonSize(button);
        PlaceAt(button, x, r.top + (h - size.cy) / 2, size);
        return size.cx;
    };
    PlaceAt(m_eye, r.left + 5, slotTop, CSize(kSlot, kSlot));
    int x = r.left + 5 + 25;
    if (m_expander) {
        PlaceAt(m_expander, x, slotTop, CSize(kSlot, kSlot));
        x += 25;
    } else {
        if (m_clipping) {
            PlaceAt(m_clipping, x + 1, slotTop, CSize(kSlot, kSlot));
            x += 25;
        }
        x += centred(m_thumbnail, x) + 5;
    }
    auto region = [&](CLXTreeItemButton* link, CLXTreeItemButton* thumbnail) {
        if (!thumbnail) return;
        if (link) {
            // The link is pulled back into the 5 pixel gap: it begins 3 pixels after the previous
            // thumbnail and ends 1 pixel before its own, so a link costs 7 pixels in all.
            x -= 2;
            PlaceAt(link, x, slotTop, CSize(8, 16));
            x += 9;
        }
        x += centred(thumbnail, x) + 5;
    };
    region(m_maskLink, m_maskThumbnail);
    region(nullptr, m_depthThumbnail);
    region(m_vectorMaskLink, m_vectorMaskThumbnail);

    // With the left edge at 0, the right at 200 and one thumbnail button 36 wide, x is 71 and 104
    // pixels are available. The link indicator goes to 175, which leaves 84, and the name runs
    // from 71 to 150. The indicator uses up its slot even while hidden, so the name does not
    // change width when it appears.
    int slotLeft = r.right - 25;
    int available = slotLeft - x;
    // The first icon in the list takes the rightmost slot. When one does not fit, the space stays
    // as it was, so those after it are hidden as well.
    for (CLXTreeItemButton* icon : {m_filterExpander, m_kind, m_effects, m_linkIndicator}) {
        if (!icon) continue;
        const bool fits = available > 25;
        icon->SetVisible(fits);
        if (!fits) continue;
        PlaceAt(icon, slotLeft, slotTop, CSize(kSlot, kSlot));
        slotLeft -= 20;
        available -= 20;
    }
    // A name less than 6 pixels wide is hidden; the max keeps its rectangle from turning inside
    // out when the thumbnails use up the row.
    m_name->SetVisible(available - 5 >= 6);
    m_name->SetRect(CRect(x, r.top + (h - 16) / 2, x + std::max(0, available - 5), r.top + (h - 16) / 2 + 16));
}

// The code and hint matter only to the base class. Every state is read again whatever changed, so
// a call is never wrong, merely repeated work.
void CLayerItem::UpdateState(WPARAM code, void* hint)
{
    if (!m_layer || !m_document) return;
    const bool linkShown = m_document->GetSelectedLayers().IsLinkGroupSelected(m_layer);
    if (linkShown != m_linkIndicatorShown) {
        if (linkShown)
            AddControl(m_linkIndicator);
        else
            RemoveControl(m_linkIndicator);
        // The flag must change together with AddControl and RemoveControl, since the destructor
        // uses it to decide who deletes the indicator.
        m_linkIndicatorShown = linkShown;
        Layout();
    }
    const CLayer* active = m_document->GetActiveLayer();
    const bool isActive = active == m_layer;
    const int target = m_document->GetEditTarget();
    const CCompositeLayer* group = m_layer->GetParentGroup();
    // The check shows the layer's own visibility, the enabled state that of its group. A visible
    // layer in a hidden group therefore keeps its eye, but disabled.
    m_eye->SetChecked(m_layer->IsVisible());
    m_eye->SetEnabled(!group || group->IsVisible(true));
    if (m_thumbnail)
        m_thumbnail->SetChecked(isActive && target == EditTarget::LayerPixels && !m_layer->IsAdjustmentLayer());
    if (m_maskLink) m_maskLink->SetChecked(m_layer->IsMaskLinked());
    if (m_maskThumbnail) {
        m_maskThumbnail->SetChecked(isActive && target == EditTarget::LayerMask);
        m_maskThumbnail->SetEnabled(m_layer->IsMaskEnabled());
    }
    if (m_depthThumbnail) {
        m_depthThumbnail->SetChecked(isActive && target == EditTarget::HeightMap);
        m_depthThumbnail->SetEnabled(m_layer->IsHeightMapEnabled());
    }
    if (m_vectorMaskLink) m_vectorMaskLink->SetChecked(m_layer->IsVectorMaskLinked());
    if (m_vectorMaskThumbnail) {
        // This follows the owner of the current path, not the edit target, so it can be pressed
        // together with a pixel or mask thumbnail.
        m_vectorMaskThumbnail->SetChecked(m_document->GetActivePathOwner() == m_layer);
        m_vectorMaskThumbnail->SetEnabled(m_layer->IsVectorMaskEnabled());
    }
    CLXTreeCtrlItem::UpdateState(code, hint);
}

// A press on the name or on bare row only records the keys; selecting waits for the release.
void CLayerItem::OnLButtonDown(UINT flags, CPoint point)
{
    m_keyFlags = flags;
    CLXTreeItemButton* button = HitTestControl(point);
    if (button && button != m_name) button->OnLButtonDown(flags, point);
}

// The keys held at the release replace those of the press. Nothing of the row is used after the
// call, which may have deleted it.
void CLayerItem::OnLButtonUp(UINT flags, CPoint point)
{
    m_keyFlags = flags;
    CLXTreeItemButton* button = HitTestControl(point);
    if (button && button != m_name)
        button->OnLButtonUp(flags, point);
    else
        OnCommand(kName);
}

// The name and the bare row count as enabled, both expanders as not enabled although they take
// clicks; other buttons answer for themselves.
bool CLayerItem::IsEnabled(CPoint point) const
{
    const CLXTreeItemButton* button = HitTestControl(point);
    if (!button || button == m_name) return true;
    return button != m_expander && button != m_filterExpander && button->IsEnabled(point);
}

// Only another layer row can be dropped here. Filter rows, and a null pointer, get 3, the same
// answer the filter rows give for a drop they do not take.
int CLayerItem::GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const
{
    if (!dynamic_cast<const CLayerItem*>(dragged)) return 3;
    return CLXTreeCtrlItem::GetDropPosition(dragged, point);
}

bool CLayerItem::IsActive() const
{
    return m_document->GetActiveLayer() == m_layer;
}

void CLayerItem::OnCommand(int id)
{
    if (!m_layer || !m_document) return;
    const bool ctrl = m_keyFlags & MK_CONTROL;
    const bool shift = m_keyFlags & MK_SHIFT;
    const bool alt = m_keyFlags & kLXTreeAltKey;
    // Every command below may rebuild the tree and delete this row: the row's fields are read
    // into locals first and nothing of the row is touched after a command.
    CTavrinDoc* document = m_document;
    CLayer* layer = m_layer;
    auto selectLayer = [document, layer](int mode) { SelectLayerFromRow(*document, layer, mode); };
    auto selectThisLayer = [&] { selectLayer(0); };
    auto run = [document](CCmd* command) { RunNested(*document, command); };
    // Reads m_view through the row itself, unlike the helpers above, so it must be called before
    // any command runs.
    auto viewShows = [this](int channel) {
        const auto* view = dynamic_cast<const CTavrinView*>(m_view);
        return view && view->IsChannelVisible(channel);
    };
    switch (id) {
    case kEye: {
        // Alt shows the layer alone; a layer in a hidden group is shown with its groups; the
        // active layer's eye acts on every selected layer.
        const CCompositeLayer* parent = layer->GetParentGroup();
        const bool show = alt || !layer->IsVisible();
        // In a hidden group the click always shows, even if the layer's own flag is already on.
        if (parent && !parent->IsVisible(true)) run(new CShowLayerCmd(layer, true, alt));
        else if (layer == document->GetActiveLayer()) run(new CShowLayerCmd(show, alt));
        else run(new CShowLayerCmd(layer, show, alt));
        break;
    }
    // A link click does not select the row. Null is passed for the active layer, and the layer
    // itself for any other.
    case kMaskLink: run(new CLinkMaskCmd(!layer->IsMaskLinked(), layer == document->GetActiveLayer() ? nullptr : layer)); break;
    case kVectorMaskLink:
        run(new LinkVectorMaskCmd(!layer->IsVectorMaskLinked(), layer == document->GetActiveLayer() ? nullptr : layer));
        break;
    case kName: selectLayer(ClickMode(m_keyFlags, document->GetSelectedLayers().Find(layer) >= 0)); break;
    case kGroupExpander: ToggleGroup(); break;
    // The row's flag and the layer's are set alike so that Build finds the same state later. No
    // command runs here, so the row's fields may still be used.
    case kFilterExpander:
        SetExpanded(!IsExpanded());
        layer->SetExpanded(IsExpanded());
        if (m_tree) {
            m_tree->RecalcLayout();
            m_tree->Repaint();
        }
        break;
    case kLayerThumbnail:
        selectThisLayer();
        // With Ctrl the layer is selected but the edit target stays as it is; an adjustment layer
        // gets no pixel target either.
        if (!ctrl && !layer->IsAdjustmentLayer()) run(new CSelectChannelCmd(EditTarget::LayerPixels, true, true));
        break;
    case kMaskThumbnail: {
        // A plain click keeps the mask channel as visible as it is now, and Alt flips it: visible
        // with Alt gives false. It is worked out before the selection, which may delete the row.
        const bool shown = viewShows(EditTarget::LayerMask) != alt;
        selectThisLayer();
        if (ctrl) break;
        if (shift)
            run(new CEnableMaskCmd(!layer->IsMaskEnabled()));
        else
            run(new CSelectChannelCmd(EditTarget::LayerMask, shown, true));
        break;
    }
    case kVectorMaskThumbnail: {
        if (ctrl) {
            run(new CreateSelectionFromVectorMaskCmd);
            break;
        }
        if (shift) {
            run(new EnableVectorMaskCmd(!layer->IsVectorMaskEnabled()));
            break;
        }
        // A second click on the vector mask that is the current path leaves no path current.
        const bool current = document->GetActivePathOwner() == layer;
        // Selecting may change the owner of the current path, so it comes after that owner was
        // compared.
        selectThisLayer();
        run(new CSelectLayerPathCmd(current ? nullptr : layer));
        break;
    }
    case kDepthThumbnail: {
        const bool shown = viewShows(EditTarget::HeightMap) != alt;
        selectThisLayer();
        if (shift)
            run(new CEnableHeightMapCmd(!layer->IsHeightMapEnabled()));
        else
            run(new CSelectChannelCmd(EditTarget::HeightMap, shown, true));
        break;
    }
    default: break;
    }
}

// Opens or closes the group. On closing, selected direct children are dropped from the selection
// in favour of the group, so that the selection does not sit on rows that are no longer shown.
void CLayerItem::ToggleGroup()
{
    SetExpanded(!IsExpanded());
    if (CCompositeLayer* group = m_layer->AsGroup()) group->SetGroupExpanded(IsExpanded());
    // The update below may reach the tree: only these locals are used after it.
    CTavrinDoc* document = m_document;
    CLayer* layer = m_layer;
    CLXTreeModel* tree = m_tree;
    std::vector<CLayer*> selectedChildren;
    CSelection& selection = document->GetSelectedLayers();
    // The flag has already been flipped, so not expanded means the group was just closed. The
    // children are collected first and the selection is changed afterwards.
    if (const CCompositeLayer* group = layer->AsGroup(); group && !IsExpanded())
        for (int i = 0; i < group->GetCount(); ++i)
            if (selection.Find(group->GetLayer(i)) >= 0) selectedChildren.push_back(group->GetLayer(i));
    if (!selectedChildren.empty()) {
        document->BeginEdit();
        for (CLayer* child : selectedChildren) selection.Remove(child);
        // The group may already be selected along with its children; the test keeps it from being
        // added twice.
        if (selection.Find(layer) < 0) selection.AddLayer(layer, true);
        document->SetModifiedAndUpdateAll(Hint::LayerSelectionChanged);
        document->EndEdit();
    }
    // Set for opening as well as closing, because the expanded flag is kept in the document's
    // layer.
    document->SetModifiedFlag(true);
    if (tree) {
        tree->RecalcLayout();
        tree->Repaint();
    }
}
