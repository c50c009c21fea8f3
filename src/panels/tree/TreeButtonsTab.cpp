/*
 * Lays a tree and its command buttons out by hand and keeps both in step with commands and theme.
 * The order of AddButton calls fixes each button's place in m_buttons, which LayOut and
 * DoUpdateCmdUI both walk. LayOut runs again after each added button and each resize.
 */
#include "src/panels/tree/TreeButtonsTab.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/controls/LXTreeCtrl.h"

CTreeButtonsTab::CTreeButtonsTab(UINT templateId, UINT treeId, std::unique_ptr<CLXTreeModel> model, int rowHeight)
    : LXDockDialogBase(templateId), m_tree(new CLXTreeCtrl(std::move(model), this))
{
    m_tree->SetDlgCtrlID(treeId);
    m_tree->Model().SetDefaultItemHeight(rowHeight);
    UpdateThemeColours();
}

CTreeButtonsTab::~CTreeButtonsTab() = default;

void CTreeButtonsTab::AddButton(UINT id, const QImage& strip, int cell, const std::string& prompt)
{
    auto* button = new FlexiDlgButton(this);
    button->SetDlgCtrlID(id);
    // Cells lie side by side, 16 pixels apart, so cell 2 starts at x = 32. A null strip leaves the
    // button without an image.
    if (!strip.isNull()) button->SetImages(strip.copy(cell * 16, 0, 16, 16), 0);
    if (const std::size_t tip = prompt.find('\n'); tip != std::string::npos)
        button->setToolTip(QString::fromStdString(prompt.substr(tip + 1)));
    m_buttons.push_back(button);
    LayOut();
}

void CTreeButtonsTab::DoUpdateCmdUI(int)
{
    for (FlexiDlgButton* button : m_buttons) {
        CCmdUI state(button->GetDlgCtrlID());
        state.DoUpdate(this, true);
        button->setEnabled(state.IsEnabled());
    }
}

void CTreeButtonsTab::UpdateThemeColours()
{
    LXDockDialogBase::UpdateThemeColours();
    m_tree->SetBackground(LXTreeColours::kButtonFace);
    for (const auto& row : m_tree->Model().GetRoot().GetChildren()) row->SetBackground(LXTreeColours::kButtonFace);
}

void CTreeButtonsTab::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CTreeButtonsTab::LayOut()
{
    const int w = width(), h = height();
    // The tree ends at h - 26, three pixels above the buttons; a tab too small for it gives a zero
    // size, not a negative one.
    m_tree->setGeometry(1, 5, std::max(0, w - 2), std::max(0, h - 31));
    if (m_buttons.empty()) return;
    for (size_t i = 0; i + 1 < m_buttons.size(); ++i) m_buttons[i]->setGeometry(5 + 26 * int(i), h - 23, 26, 23);
    m_buttons.back()->setGeometry(w - 31, h - 23, 26, 23);
}
