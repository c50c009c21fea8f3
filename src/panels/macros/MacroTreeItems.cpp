/*
 * Builds and lays out the two kinds of row in the Macros tree and answers clicks on their buttons.
 * Build stores the macro or step and creates the buttons without a place, SetRect positions them
 * when the tree lays out its rows, and OnCommand receives the id of the clicked button. A macro
 * row creates its step rows in Rebuild, and a step row finds its category through the macro row
 * that owns it.
 */
#include "src/panels/macros/MacroTreeItems.h"

#include "src/galleries/macros/MacroItem.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/panels/macros/MacrosTreeModel.h"
#include "src/dialogs/controls/LXTreeModel.h"
#include "src/undo/core/Cmd.h"

namespace {
constexpr int kMtButton = 20;
// One 20-pixel button and a gap of 5.
constexpr int kMtStep = 25;
constexpr int kMtTextHeight = 16;
constexpr int kMtStripCell = 16;
constexpr int kMtCollapsedCell = 6;
constexpr int kMtExpandedCell = 7;

// The button starts with an empty rectangle; the row's SetRect gives it its place.
CLXTreeItemButton* AddMacroTreeButton(CLXTreeCtrlItem& row, UINT style, int id)
{
    auto* button = new CLXTreeItemButton;
    button->Init(style, CRect(), &row, id);
    row.AddControl(button);
    return button;
}

// A check box of a step row: a tick when on.
void ShowMacroTreeCheck(CLXTreeItemButton& box, bool on)
{
    box.SetChecked(on);
    box.SetText(on ? "\u2713" : "");
}

// Centres the button in the row's height: in a row 28 pixels high it starts (28 - 20) / 2 = 4
// pixels below the top.
CRect MacroTreeButtonRect(const CRect& row, int left)
{
    const int top = row.top + (row.Height() - kMtButton) / 2;
    return CRect(left, top, left + kMtButton, top + kMtButton);
}

CRect MacroTreeTextRect(const CRect& row, int left)
{
    const int top = row.top + (row.Height() - kMtTextHeight) / 2;
    // The text ends 5 pixels before the row's right edge. In a row too narrow for that, the width
    // becomes 0 and not negative.
    return CRect(left, top, std::max(left, int(row.right) - 5), top + kMtTextHeight);
}

void SetMacroTreeColours(CLXTreeCtrlItem& row)
{
    row.SetColours(LXTreeColours::kWindow, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
}
} // namespace

void CMacroTreeItem::Build(CMacroItem* macro, int group, CLXTreeModel* tree, const QImage& expandStrip)
{
    m_macro = macro;
    m_group = group;
    SetTree(tree);
    SetData(macro);
    SetGroup(true);
    SetMacroTreeColours(*this);
    m_expand = AddMacroTreeButton(*this, CLXTreeItemButton::Toggle | CLXTreeItemButton::NoBackground, kExpand);
    m_expand->SetChecked(false);
    // Without an image strip the button shows "+" and "-" as text, which OnCommand has to keep in
    // step with the row.
    if (!expandStrip.isNull()) m_expand->SetImageStrip(expandStrip, kMtExpandedCell, kMtCollapsedCell, kMtStripCell);
    else m_expand->SetText("+");
    m_text = AddMacroTreeButton(*this, 0, kText);
    // Comes last because it reads the macro, the name button and the tree set above.
    Rebuild();
}

void CMacroTreeItem::Rebuild()
{
    // The old step rows go first: they point at steps the macro may have dropped, and keeping them
    // would list steps twice.
    DeleteAllChildren();
    m_text->SetText(m_macro->GetName());
    for (const Kernel::CPtr<CCmd>& step : m_macro->GetCommands()) {
        auto* row = new CMacroTreeCmdItem;
        AddChild(row);
        row->Build(step.get(), m_tree);
    }
}

void CMacroTreeItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    // Before Build there are no buttons to place, so only the row's own rectangle is set.
    if (!m_expand) return;
    m_expand->SetRect(MacroTreeButtonRect(rect, rect.left + 5));
    m_text->SetRect(MacroTreeTextRect(rect, rect.left + 5 + kMtStep));
}

void CMacroTreeItem::OnCommand(int id)
{
    if (!m_tree) return;
    if (id == kText) {
        m_tree->SelectItem(this, true);
    } else if (id == kExpand) {
        SetExpanded(!IsExpanded());
        // Runs after the state has flipped, so the sign shows the new state. A button with an
        // image needs no sign.
        if (m_expand->GetImage().isNull() && GetControls().size()) m_expand->SetText(IsExpanded() ? "-" : "+");
        // Opening or closing moves the rows below, so the layout is worked out before the repaint.
        m_tree->RecalcLayout();
        m_tree->Repaint();
    }
}

void CMacroTreeCmdItem::Build(CCmd* step, CLXTreeModel* tree)
{
    m_step = step;
    SetTree(tree);
    SetData(step);
    SetMacroTreeColours(*this);
    m_enable = AddMacroTreeButton(*this, CLXTreeItemButton::Toggle | CLXTreeItemButton::Raised, kEnable);
    ShowMacroTreeCheck(*m_enable, step->IsStepEnabled());
    // A step without editable parameters gets no dialog box, and m_dialog stays null for the
    // checks further down.
    if (step->HasEditableParams()) {
        m_dialog = AddMacroTreeButton(*this, CLXTreeItemButton::Toggle | CLXTreeItemButton::Raised, kDialog);
        ShowMacroTreeCheck(*m_dialog, step->IsInteractive());
    }
    m_text = AddMacroTreeButton(*this, 0, kText);
    m_text->SetText(step->GetDescription(0));
}

void CMacroTreeCmdItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    if (!m_enable) return;
    m_enable->SetRect(MacroTreeButtonRect(rect, rect.left + 5));
    if (m_dialog) m_dialog->SetRect(MacroTreeButtonRect(rect, rect.left + 5 + kMtStep));
    // The description starts 5 + 2 * 25 = 55 pixels in even when there is no dialog box, so the
    // descriptions of all steps line up.
    m_text->SetRect(MacroTreeTextRect(rect, rect.left + 5 + 2 * kMtStep));
}

// The flags change the step in place; its category is marked changed so that they are saved,
// and the rows are left as they are.
void CMacroTreeCmdItem::OnCommand(int id)
{
    // The box's checked state is taken as the new value: the tick is redrawn from it and the step
    // is set to match.
    if (id == kEnable) {
        ShowMacroTreeCheck(*m_enable, m_enable->IsChecked());
        m_step->SetStepEnabled(m_enable->IsChecked());
        MarkCategoryModified();
    } else if (id == kDialog && m_dialog) {
        ShowMacroTreeCheck(*m_dialog, m_dialog->IsChecked());
        m_step->SetInteractive(m_dialog->IsChecked());
        MarkCategoryModified();
    } else if (id == kText && m_tree) {
        m_tree->SelectItem(this, true);
    }
}

// The category index comes from the macro row that owns this one. If the owner or the tree is of
// another type, or the index gives no category, nothing is marked.
void CMacroTreeCmdItem::MarkCategoryModified() const
{
    const auto* macroRow = dynamic_cast<const CMacroTreeItem*>(GetOwner());
    const auto* tree = dynamic_cast<const CMacrosTreeModel*>(m_tree);
    if (!macroRow || !tree) return;
    if (CGalleryGroup* group = tree->GetManager().GetGroup(macroRow->GetGroup())) group->SetModified();
}
