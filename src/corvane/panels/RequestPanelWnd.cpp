/*
 * Adds a text and a button to the list window and ties them to the panel through the functions in
 * m_request. CreateControls attaches them, Refresh fetches their state, and a click runs the
 * request's function.
 */
#include "src/corvane/panels/RequestPanelWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/panels/HeaderArt.h"

namespace OndixCorvane {

RequestPanelWnd::RequestPanelWnd(CvnPlugin& panel, PanelRequestBinding request, std::vector<PanelListBinding> lists)
    : ListCheckPanelWnd(panel, std::move(lists)), m_request(std::move(request))
{
}

void RequestPanelWnd::CreateControls()
{
    ListCheckPanelWnd::CreateControls();
    SubclassDlgItem(m_request.textId, m_text);
    SubclassDlgItem(m_request.buttonId, m_button);
    m_button.SetImages(HeaderButtonArt(HeaderButton::Target), 0);
    m_button.setToolTip(QString::fromStdString(LoadResourceString(m_request.tipId)));
    m_created = true;
}

void RequestPanelWnd::Refresh()
{
    ListCheckPanelWnd::Refresh();
    // A refresh that comes before the text and button are attached stops after the lists.
    if (!m_created) return;
    m_text.SetWindowText(m_request.text());
    m_button.SetPressed(m_request.pressed());
}

bool RequestPanelWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control's id, the high word its notification; other commands go to the
    // base class.
    if (LOWORD(DWORD(wParam)) == m_request.buttonId && HIWORD(DWORD(wParam)) == BN_CLICKED) {
        m_request.click();
        return true;
    }
    return ListCheckPanelWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
