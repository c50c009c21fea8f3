/*
 * Builds a two-level list, with adjustment kinds as top rows and gallery presets as their
 * children, and turns clicks into adjustment layers. Rows hold their own copy of the parameters
 * and hand clicks to the control's Apply, which finds the tab to reveal and runs the command on
 * the active document. Deleting a preset goes through the gallery, whose notices come back to the
 * control as observer and change the child rows. A change of rows or of their expanded state is
 * followed by a new layout.
 */
#include "src/panels/adjustments/FilterTabGalleryCtrl.h"

#include "platform/raster/filters/FilterParams.h"
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"
#include "src/dialogs/base/RevealTab.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filters/DefaultAdjustments.h"
#include "src/filters/FilterStrings.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ActiveView.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>

namespace {
constexpr int kGalleryRowHeight = 22;
constexpr COLORREF kGalleryBackground = LXTreeColours::kButtonFace;
constexpr COLORREF kGalleryUpperLine = RGB(0xD2, 0xD2, 0xD2);
constexpr COLORREF kGalleryLowerLine = RGB(0xF0, 0xF0, 0xF0);

QColor GalleryColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Runs the menu at the cursor, so the point passed in is not used. exec blocks until the menu
// closes and gives null when it is dismissed, which becomes 0, the answer for no choice.
UINT ShowGalleryRowMenu(QWidget* owner, CPoint, bool deleteEnabled)
{
    QMenu popup(owner);
    QAction* remove = popup.addAction(QString::fromStdString(
        OCResString(GalleryStrings::IDS_DELETE_ITEM, GalleryStrings::Module()).str()));
    remove->setEnabled(deleteEnabled);
    return popup.exec(QCursor::pos()) == remove ? FilterTabGalleryCtrl::ID_DELETE_ITEM : 0;
}
} // namespace

// --- rows ---

FilterTabGalleryCtrlItem::FilterTabGalleryCtrlItem(FilterTabGalleryCtrl& tree, const std::string& text,
                                                   const CFilterParams& params, const CAdjustmentItem* preset,
                                                   bool expandable)
    : m_tree(tree), m_params(params.Clone()), m_preset(preset), m_text(text)
{
    SetTree(&tree.Model());
    SetColours(kGalleryBackground, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
    SetHighlightSelected(false);
    // The icon has to be the first control added, because SetRect takes the front control of a
    // kind row as the icon.
    if (IsKind()) {
        auto* icon = new CLXTreeItemButton;
        icon->Init(CLXTreeItemButton::NoBackground, CRect(), this, kApply);
        AddControl(icon);
    }
    m_name = new CLXTreeItemButton;
    m_name->Init(0x2, CRect(), this, kApply);
    m_name->SetText(text);
    AddControl(m_name);
    // Preset rows, and kinds that cannot expand, leave m_expand null; SetRect and Draw test for
    // that.
    if (IsKind() && expandable) {
        m_expand = new CLXTreeItemButton;
        m_expand->Init(CLXTreeItemButton::Toggle | CLXTreeItemButton::NoBackground, CRect(), this, kExpand);
        m_expand->SetChecked(false);
        AddControl(m_expand);
    }
}

FilterTabGalleryCtrlItem::~FilterTabGalleryCtrlItem() = default;

// Places the buttons inside the row. For a kind row from 0 to 200 across and 0 to 22 down, the
// middle is 11: the icon spans 5 to 25, the name 30 to 180 and 3 to 19 down, and the expand button
// 180 to 200. The name stops 20 short of the right edge even when there is no expand button.
void FilterTabGalleryCtrlItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    const int middle = (rect.top + rect.bottom) / 2;
    if (!IsKind()) {
        m_name->SetRect(CRect(rect.left + 5, middle - 8, rect.right, middle + 8));
        return;
    }
    m_controls.front()->SetRect(CRect(rect.left + 5, rect.top, rect.left + 25, rect.top + 20));
    m_name->SetRect(CRect(rect.left + 30, middle - 8, rect.right - 20, middle + 8));
    if (m_expand) m_expand->SetRect(CRect(rect.right - 20, rect.top, rect.right, rect.bottom));
}

void FilterTabGalleryCtrlItem::Draw(QPainter& painter)
{
    const CRect& r = m_rect;
    painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), GalleryColour(m_background));
    painter.setPen(QPen(GalleryColour(kGalleryUpperLine), 1));
    // The two separator lines take the last two pixel rows: in a row from 0 to 22 they lie at 20
    // and 21.
    painter.drawLine(r.left, r.bottom - 2, r.right, r.bottom - 2);
    painter.setPen(QPen(GalleryColour(kGalleryLowerLine), 1));
    painter.drawLine(r.left, r.bottom - 1, r.right, r.bottom - 1);
    for (const auto& button : m_controls) button->Draw(painter);
    // Drawn after the buttons so that the triangle lies on top of the expand button.
    if (m_expand) {
        // A triangle pointing right (collapsed) or down (expanded).
        const CRect& b = m_expand->GetRect();
        const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        QPolygon triangle;
        if (m_expanded)
            triangle << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        else
            triangle << QPoint(cx - 2, cy - 4) << QPoint(cx - 2, cy + 4) << QPoint(cx + 3, cy);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
    }
    // Children are painted by their parent, so a collapsed row paints none of its presets.
    if (m_expanded)
        for (const auto& child : m_children) child->Draw(painter);
}

// A press on a button is left to that button, while a press elsewhere on the row applies the
// parameters at once, without waiting for the release.
void FilterTabGalleryCtrlItem::OnLButtonDown(UINT flags, CPoint point)
{
    if (CLXTreeItemButton* button = HitTestControl(point))
        button->OnLButtonDown(flags, point);
    else
        OnCommand(kApply);
}

void FilterTabGalleryCtrlItem::OnLButtonUp(UINT flags, CPoint point)
{
    if (CLXTreeItemButton* button = HitTestControl(point)) button->OnLButtonUp(flags, point);
}

// Receives the ids the buttons were set up with, and kApply directly from a press beside them.
// Expanding changes the height the list needs, so the whole tree is laid out again.
void FilterTabGalleryCtrlItem::OnCommand(int id)
{
    if (id == kApply) {
        m_tree.Apply(*m_params);
    } else if (id == kExpand) {
        m_expanded = !m_expanded;
        m_tree.Relayout();
    }
}

// --- the control ---

FilterTabGalleryCtrl::FilterTabGalleryCtrl(CAdjustmentManager& gallery, QWidget* parent)
    : CLXTreeCtrl(std::make_unique<CLXTreeModel>(1), parent), m_gallery(gallery),
      m_menuChooser([this](CPoint point, bool enabled) { return ShowGalleryRowMenu(this, point, enabled); })
{
    SetDlgCtrlID(kControlId);
    Model().SetTrackMouse(false);
    Model().SetDefaultItemHeight(kGalleryRowHeight);
    SetBackground(kGalleryBackground);
    m_gallery.AddObserver(this);
    // The groups are taken into use before Fill reads their items; the destructor ends that use.
    for (int group = 0; group < m_gallery.GetGroupCount(); ++group) m_gallery.BeginUseGroup(group);
    Fill();
}

FilterTabGalleryCtrl::~FilterTabGalleryCtrl()
{
    for (int group = 0; group < m_gallery.GetGroupCount(); ++group) m_gallery.EndUseGroup(group);
    m_gallery.RemoveObserver(this);
}

// Makes one top row for each default adjustment and, where the kind has presets, a child for each
// usable item of the gallery group with the same filter type. The null preset pointer passed for a
// top row is what makes IsKind true for it.
void FilterTabGalleryCtrl::Fill()
{
    for (const DefaultAdjustment& kind : DefaultAdjustments()) {
        const std::string name = OCResString(kind.nameId, FilterStrings::Module()).str() + "...";
        auto* row = new FilterTabGalleryCtrlItem(*this, name, *kind.params, nullptr, kind.hasPresets);
        Model().AddItem(row, false);
        const CGalleryGroup* group = kind.hasPresets ? m_gallery.GetGroup(m_gallery.FindGroupByType(kind.params->GetType()))
                                                     : nullptr;
        // A kind without presets, or one whose group is not found, has a null group and the loop
        // ends before its first pass. Items that are no adjustment item or carry no parameters get
        // no row.
        for (int i = 0; group && i < group->GetItemCount(); ++i)
            if (const auto* preset = dynamic_cast<const CAdjustmentItem*>(group->GetItem(i)); preset && preset->GetParams())
                row->AddChild(new FilterTabGalleryCtrlItem(*this, preset->GetName(), *preset->GetParams(), preset, false));
    }
    Model().RecalcLayout();
}

// Scroll bars and painting depend on the row positions, so the layout is recalculated first.
void FilterTabGalleryCtrl::Relayout()
{
    Model().RecalcLayout();
    Model().UpdateScrollBars();
    Model().Repaint();
}

// Searches the top level only. Preset rows have the same filter type as their kind, so a search
// through the children as well could answer with a preset.
FilterTabGalleryCtrlItem* FilterTabGalleryCtrl::FindKindRow(int filterType) const
{
    for (const auto& row : Model().GetRoot().GetChildren())
        if (auto* kind = dynamic_cast<FilterTabGalleryCtrlItem*>(row.get()); kind && kind->GetParams().GetType() == filterType)
            return kind;
    return nullptr;
}

void FilterTabGalleryCtrl::Apply(const CFilterParams& params)
{
    // The command takes over this copy, so the new layer's parameters do not hang on the row,
    // which may be deleted later with its preset.
    std::unique_ptr<CFilterParams> copy = params.Clone();
    // Walks up the parents to the nearest one that can be revealed and stops there. The tab is
    // revealed even when no document is open; only the layer is then left out.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* tab = dynamic_cast<IRevealTab*>(above)) {
            tab->SetReveal(true);
            break;
        }
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    Kernel::CPtr<CCmd> command(new CCreateAdjustmentLayerCmd(std::move(copy), false));
    command->SetDocument(document);
    CmdSession session(document);
    session.Execute(command);
}

void FilterTabGalleryCtrl::ShowContextMenu(CPoint point)
{
    auto* row = dynamic_cast<FilterTabGalleryCtrlItem*>(Model().ItemAt(point));
    // The tests run from left to right: no menu opens off the rows, and a kind row opens one with
    // the item disabled. The last IsKind test is still needed because the chooser can be replaced
    // and may answer with the delete command whatever the enabled flag says.
    if (!row || !m_menuChooser || m_menuChooser(point, !row->IsKind()) != ID_DELETE_ITEM || row->IsKind()) return;
    // Only the gallery is changed here; the row goes when the gallery's notice reaches
    // OnItemDeleted.
    m_gallery.DeleteItem(m_gallery.FindGroupByType(row->GetParams().GetType()), row->GetPreset(), nullptr);
}

// The kind row is found by the new preset's own filter type. An item without parameters, or of a
// type that has no row, leaves the list as it is.
void FilterTabGalleryCtrl::OnItemAdded(CGalleryObserver*, int group, int item)
{
    const CGalleryGroup* added = m_gallery.GetGroup(group);
    const auto* preset = added ? dynamic_cast<const CAdjustmentItem*>(added->GetItem(item)) : nullptr;
    if (!preset || !preset->GetParams()) return;
    FilterTabGalleryCtrlItem* kind = FindKindRow(preset->GetParams()->GetType());
    if (!kind) return;
    kind->InsertChild(new FilterTabGalleryCtrlItem(*this, preset->GetName(), *preset->GetParams(), preset, false),
                      size_t(item));
    Relayout();
}

void FilterTabGalleryCtrl::OnItemDeleted(CGalleryObserver*, int group, int item)
{
    // The notice gives only indexes, so the kind row is found through the group's type and not
    // through the deleted item.
    FilterTabGalleryCtrlItem* kind = FindKindRow(m_gallery.GetGroupType(group));
    // An index outside the child rows is ignored: with three presets only 0 to 2 get past this
    // test.
    if (!kind || item < 0 || size_t(item) >= kind->GetChildren().size()) return;
    Model().DeleteItem(kind->GetChildren()[size_t(item)].get());
    kind->DeleteChild(kind->GetChildren()[size_t(item)].get());
    Relayout();
}
