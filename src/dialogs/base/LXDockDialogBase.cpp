/*
 * Paints a docked pane from colours read at construction. On a theme change they are read again
 * before the children are refreshed, since the children get their colours from this stored copy
 * through OnCtlColor.
 */
#include "src/dialogs/base/LXDockDialogBase.h"

BEGIN_MESSAGE_MAP(LXDockDialogBase, OUIDialog)
    ON_MESSAGE(WM_CTLCOLOR, &LXDockDialogBase::OnCtlColor)
END_MESSAGE_MAP()

LXDockDialogBase::LXDockDialogBase(UINT templateId) : OUIDialog(templateId)
{
    m_colours = ThemeColours::Read(kXtpPaneBackground);
}

LXDockDialogBase::~LXDockDialogBase() = default;

void LXDockDialogBase::UpdateThemeColours()
{
    m_colours = ThemeColours::Read(kXtpPaneBackground);
    RefreshThemedChildren(*this);
}

LRESULT LXDockDialogBase::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    return m_colours.CtlColor(*reinterpret_cast<CCtlColor*>(wParam), reinterpret_cast<const CWnd*>(lParam));
}
