/*
 * Resolves a theme colour id to a colour and hands that colour to the dialog and its controls when
 * they ask for one. The id is kept beside the colour, so DoThemeChanged can resolve it again after
 * the theme changes. Painting and control colours then follow from the stored value.
 */
#include "src/corvane/workspace/ColourDialog.h"

#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/Theme.h"

#include <QWidget>

namespace OndixCorvane {

void CColourDialogBase::SetThemeColour(int themeColour)
{
    m_themeColour = themeColour;
    SetColour(CurrentThemeColour(themeColour));
}

void CColourDialogBase::DoThemeChanged(CWnd* window)
{
    SetThemeColour(m_themeColour);
    if (window && window->GetWidget()) window->GetWidget()->update();
}

CColourDialog::CColourDialog(UINT templateId, QWidget* parent, int themeColour)
    : CDialog(templateId, parent, GetResourceModule()), CColourDialogBase(themeColour)
{
    // The base constructor stores just the id, so the colour is resolved here; there is no window
    // to repaint yet.
    CColourDialogBase::DoThemeChanged(nullptr);
}

void CColourDialog::SetThemeColour(int themeColour, bool redraw)
{
    CColourDialogBase::SetThemeColour(themeColour);
    if (redraw) DoThemeChanged(this);
}

void CColourDialog::DoThemeChanged(CWnd* window)
{
    CColourDialogBase::DoThemeChanged(window);
    // The controls are updated after the base has resolved the new colour, and not when another
    // window or null is passed.
    if (window == this) UpdateControlColours();
}

LRESULT CColourDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message carries a CCtlColor in wParam; filling it and returning 1 answers the request,
    // while other control types go on to CDialog.
    if (message == WM_CTLCOLOR) {
        auto* colours = reinterpret_cast<CCtlColor*>(wParam);
        switch (colours->nCtlColor) {
        case CTLCOLOR_EDIT:
        case CTLCOLOR_BTN:
        case CTLCOLOR_DLG:
        case CTLCOLOR_STATIC:
            colours->SetBkColor(GetColour());
            colours->brush = GetColour();
            return 1;
        default: break;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

bool CColourDialog::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape in a child of the session dialog close nothing.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && !isWindow()) return true;
    return CDialog::PreTranslateMessage(pMsg);
}

} // namespace OndixCorvane
