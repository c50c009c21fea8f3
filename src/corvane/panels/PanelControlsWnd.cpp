/*
 * Binds a small set of optional controls to a panel through the functions and ids in
 * PanelControls. CreateControls attaches or makes the controls the panel asked for, Refresh copies
 * the panel's state into them, and OnCommand and OnColourNotify pass the user's actions back. An
 * id of 0 or an empty function stands for a control or action the panel does not have. Refresh and
 * the command handling here wait for m_created, because before that the controls are not attached.
 */
#include "src/corvane/panels/PanelControlsWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/panels/FillChooser.h"
#include "src/corvane/panels/FillPanel.h"
#include "src/corvane/panels/PickButtonArt.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"

namespace OndixCorvane {

// The colour box reports a pick through WM_NOTIFY and not as a command, so it needs a handler
// beside OnCommand.
BEGIN_MESSAGE_MAP(PanelControlsWnd, CvnPluginWnd)
    ON_MESSAGE(WM_NOTIFY, &PanelControlsWnd::OnColourNotify)
END_MESSAGE_MAP()

PanelControlsWnd::PanelControlsWnd(CvnPlugin& panel, PanelControls controls) : CvnPluginWnd(panel), m_controls(std::move(controls)) {}

void PanelControlsWnd::CreateControls()
{
    if (m_controls.buttonId && SubclassDlgItem(m_controls.buttonId, m_button)) {
        m_button.SetImages(m_controls.buttonArt, 0);
        if (m_controls.tooltipId) m_button.setToolTip(QString::fromStdString(LoadResourceString(m_controls.tooltipId)));
    }
    for (const PanelControls::List& list : m_controls.lists) {
        auto box = std::make_unique<CComboBox>();
        if (SubclassDlgItem(list.id, *box))
            for (const UINT name : list.names) box->AddString(LoadResourceString(name));
        // Kept even when the control could not be attached, because Refresh, GetList and OnCommand
        // pair m_lists with m_controls.lists by index.
        m_lists.push_back(std::move(box));
    }
    if (m_controls.colourId) {
        m_colourBox = new HSLColourBoxCtrl(this);
        // On failure the box is deleted and the pointer cleared, so a null pointer means no colour
        // box to the other methods. The direction control, the grid and the preview follow the
        // same rule.
        if (!m_colourBox->CreateFromPlaceholder(m_controls.colourId, *this)) {
            delete m_colourBox;
            m_colourBox = nullptr;
        }
    }
    if (m_controls.directionId) {
        m_direction = new OUIDirectionCtrl(this);
        if (SubclassDlgItem(m_controls.directionId, *m_direction)) {
            m_direction->LoadImages(DirectionArrows(false), DirectionArrows(true));
            m_direction->show();
        } else {
            delete m_direction;
            m_direction = nullptr;
        }
    }
    if (m_controls.fills) CreateFillChooser();
    m_created = true;
}

void PanelControlsWnd::CreateFillChooser()
{
    FillPanel& panel = *m_controls.fills;
    panel.TakeFirstFillAndMap();
    m_grid = new FillGrid(this);
    if (!m_grid->CreateFromPlaceholder(FillPanel::kFillGrid, *this)) {
        delete m_grid;
        m_grid = nullptr;
    }
    m_preview = new PatternPreview(this);
    if (!m_preview->CreateFromPlaceholder(FillPanel::kPatternPreview, *this)) {
        delete m_preview;
        m_preview = nullptr;
    } else {
        m_preview->SetClick([this] {
            // Only a collapsed panel is expanded, so a click while the advanced part is open does
            // nothing.
            if (!GetPlugin().IsExpanded()) OnExpand();
        });
    }
    const Fills* library = panel.GetLibrary();
    if (!SubclassDlgItem(FillPanel::kCategoryList, m_categories)) return;
    if (library) PopulateFillCategories(m_categories, *library);
    // Rows are added only when there is a library, which is what lets this branch dereference it.
    if (m_categories.GetCount() > 0) {
        m_categories.SetCurSel(0);
        if (m_grid) PopulateFills(*m_grid, panel, *library, 0);
    } else {
        // An empty library: nothing to choose, and a panel without its own pattern stays off.
        m_categories.setEnabled(false);
        if (!panel.GetMap()) panel.SetEnabled(false, true);
    }
}

void PanelControlsWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    if (!m_created) return;
    if (m_controls.pressed) m_button.SetPressed(m_controls.pressed());
    if (m_controls.label)
        if (CWnd* label = GetDlgItem(m_controls.labelId)) label->SetWindowText(m_controls.label());
    for (size_t i = 0; i < m_lists.size(); ++i) {
        // Blocks the list's signals, so that the row set here does not come back as a user's
        // choice.
        const QSignalBlocker quiet(m_lists[i].get());
        m_lists[i]->SetCurSel(m_controls.lists[i].row());
    }
    if (CButton* box = GetCheckBox(); box && m_controls.checked) box->SetCheck(m_controls.checked() ? BST_CHECKED : BST_UNCHECKED);
    // Written only when the colours differ, so a refresh that follows the box's own pick does not
    // set the same colour again.
    if (m_colourBox && m_controls.colour && m_colourBox->GetColour() != m_controls.colour()) m_colourBox->SetColour(m_controls.colour());
    if (m_direction && m_controls.direction) {
        // Writing the field alone repaints nothing, hence the update call.
        m_direction->m_direction = m_controls.direction();
        m_direction->update();
    }
    // The preview is made only in CreateFillChooser, which runs only when fills is set, so the
    // pointer needs no test here.
    if (m_preview) m_preview->SetBitmap(m_controls.fills->GetMap().get());
}

CComboBox* PanelControlsWnd::GetList(UINT id) const
{
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_controls.lists[i].id == id) return m_lists[i].get();
    return nullptr;
}

std::string PanelControlsWnd::GetLabelText() const
{
    const CWnd* label = m_controls.labelId ? GetDlgItem(m_controls.labelId) : nullptr;
    return label ? label->GetWindowText() : std::string();
}

CButton* PanelControlsWnd::GetCheckBox() const
{
    // The cast gives null both for a missing control and for one that is not a CButton.
    return m_controls.checkId ? dynamic_cast<CButton*>(GetDlgItem(m_controls.checkId)) : nullptr;
}

bool PanelControlsWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    // Controls the panel lacks have id 0, so a command with id 0 would otherwise match one of
    // them.
    if (m_created && id != 0) {
        // Matched by id alone, whatever the notification code; the control already holds the new
        // direction.
        if (m_direction && id == m_controls.directionId && m_controls.setDirection) {
            m_controls.setDirection(m_direction->m_direction);
            return true;
        }
        if (m_grid && id == FillPanel::kCategoryList && code == CBN_SELCHANGE) {
            if (const Fills* library = m_controls.fills->GetLibrary())
                PopulateFills(*m_grid, *m_controls.fills, *library, m_categories.GetCurSel());
            return true;
        }
        if (id == m_controls.buttonId && code == BN_CLICKED && m_controls.click) {
            m_controls.click();
            // Brings the pressed state and the place text in line with what the click did to the
            // panel.
            Refresh();
            return true;
        }
        for (size_t i = 0; i < m_lists.size(); ++i)
            if (id == m_controls.lists[i].id && code == CBN_SELCHANGE) {
                m_controls.lists[i].choose(m_lists[i]->GetCurSel());
                return true;
            }
        if (id == m_controls.checkId && code == BN_CLICKED && m_controls.check) {
            if (const CButton* box = GetCheckBox()) m_controls.check(box->GetCheck() == BST_CHECKED);
            Refresh();
            return true;
        }
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

LRESULT PanelControlsWnd::OnColourNotify(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != m_controls.colourId || header->code != HSLColourBoxCtrl::kHSLBoxPicked || !m_controls.setColour)
        return 0;
    // The cast to the larger structure holds only after the id and code have matched, since other
    // controls send a header with different data behind it.
    m_controls.setColour(reinterpret_cast<const NMHSLCOLOURBOX*>(header)->colour);
    return 0;
}

} // namespace OndixCorvane
