/*
 * Adds the controls for a panel's choices to the common fader window and keeps both in step.
 * CreateControls makes one Controls entry per choice, in the row's order, and the other methods
 * rely on that shared index. A user's action arrives in OnCommand, goes to the panel through
 * Choose, and comes back to the controls through Refresh. The panel holds the values; the controls
 * mirror them.
 */
#include "src/corvane/panels/FaderTableWnd.h"

#include "platform/ui/core/WinMessages.h"

namespace OndixCorvane {

FaderTableWnd::FaderTableWnd(PluginFaderTable& panel) : CvnPluginWnd(panel), m_table(panel) {}

FaderTableWnd::~FaderTableWnd() = default;

void FaderTableWnd::CreateControls()
{
    const std::vector<FaderTableChoice>& choices = m_table.GetRow().choices;
    m_controls.resize(choices.size());
    for (size_t i = 0; i < choices.size(); ++i) {
        const FaderTableChoice& choice = choices[i];
        Controls& controls = m_controls[i];
        switch (choice.kind) {
        case ChoiceKind::List:
        case ChoiceKind::Channels:
            controls.list = std::make_unique<CComboBox>();
            SubclassDlgItem(choice.controlId, *controls.list);
            // Added in entry order, so a position in the list is the choice's value and needs no
            // translation.
            for (const std::string& text : m_table.GetChoiceTexts(i)) controls.list->AddString(text);
            break;
        case ChoiceKind::Radios:
            for (size_t entry = 0; entry < choice.entries.size(); ++entry) {
                controls.buttons.push_back(std::make_unique<CButton>(nullptr, ButtonKind::RadioButton));
                // Radio buttons take consecutive ids from the choice's control id; OnCommand
                // subtracts that id to get the entry back.
                SubclassDlgItem(choice.controlId + UINT(entry), *controls.buttons.back());
            }
            break;
        case ChoiceKind::Check:
            controls.buttons.push_back(std::make_unique<CButton>(nullptr, ButtonKind::CheckBox));
            SubclassDlgItem(choice.controlId, *controls.buttons.back());
            break;
        }
    }
}

void FaderTableWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    // Setting the controls may send notifications back to this window; the flag stops OnCommand
    // from taking them for the user's choices.
    m_refreshing = true;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const int value = m_table.GetChoice(i);
        Controls& controls = m_controls[i];
        if (controls.list) controls.list->SetCurSel(value);
        const bool check = m_table.GetRow().choices[i].kind == ChoiceKind::Check;
        for (size_t entry = 0; entry < controls.buttons.size(); ++entry) {
            // A check box is one button that is on for any value but 0; a radio button is on when
            // its own position equals the value.
            const bool on = check ? value != 0 : int(entry) == value;
            controls.buttons[entry]->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    m_refreshing = false;
}

bool FaderTableWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    const std::vector<FaderTableChoice>& choices = m_table.GetRow().choices;
    // While refreshing, the loop does not run and the command goes straight to the base class.
    for (size_t i = 0; i < m_controls.size() && !m_refreshing; ++i) {
        const FaderTableChoice& choice = choices[i];
        const Controls& controls = m_controls[i];
        if (controls.list && id == choice.controlId && code == CBN_SELCHANGE) {
            m_table.Choose(i, controls.list->GetCurSel());
        } else if (choice.kind == ChoiceKind::Check && id == choice.controlId && code == BN_CLICKED) {
            m_table.Choose(i, controls.buttons.front()->GetCheck() == BST_CHECKED ? 1 : 0);
        } else if (choice.kind == ChoiceKind::Radios && id >= choice.controlId && id < choice.controlId + controls.buttons.size() &&
                   code == BN_CLICKED) {
            // With a control id of 1200, a click on id 1202 chooses entry 2.
            m_table.Choose(i, int(id - choice.controlId));
        } else {
            continue;
        }
        // Shows the value the panel really took, which may have been clamped, and any fader that
        // the first choice enabled or disabled.
        Refresh();
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

// Null also for a choice shown as buttons, whose list is never made.
CComboBox* FaderTableWnd::GetList(size_t choice) const { return choice < m_controls.size() ? m_controls[choice].list.get() : nullptr; }

CButton* FaderTableWnd::GetButton(size_t choice, size_t entry) const
{
    if (choice >= m_controls.size() || entry >= m_controls[choice].buttons.size()) return nullptr;
    return m_controls[choice].buttons[entry].get();
}

} // namespace OndixCorvane
