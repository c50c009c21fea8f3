/*
 * Collects the text and background colours and answers the colour requests of dialogs and panes
 * with them. A theme change needs a new Read first and then RefreshThemedChildren, which makes the
 * controls ask again.
 */
#include "src/dialogs/base/ThemeColours.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"

#include <QWidget>

ThemeColours ThemeColours::Read(int backgroundId)
{
    // The system colours go in first, so they remain when the theme library does not load.
    ThemeColours colours{GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNFACE)};
    if (OUIXTPMetrics::LoadXTPLibrary()) {
        OUIXTPMetrics::GetXTPColour(backgroundId, colours.background);
        OUIXTPMetrics::GetXTPColour(kXtpText, colours.text);
        OUIXTPMetrics::GetXTPColour(kXtpDisabledText, colours.disabledText);
    }
    return colours;
}

LRESULT ThemeColours::CtlColor(CCtlColor& colours, const CWnd* control) const
{
    // Labels, check boxes and group boxes lay no background of their own: they show the
    // dialog's, which their palettes inherit.
    switch (colours.nCtlColor) {
    case CTLCOLOR_DLG:
        colours.SetBkColor(background);
        colours.brush = background;
        return 1;
    case CTLCOLOR_STATIC:
        // A request without a control counts as enabled and gets the normal text colour.
        colours.SetTextColor(control && !control->GetWidget()->isEnabled() ? disabledText : text);
        return 1;
    default: return 0;
    }
}

void RefreshThemedChildren(CDialog& dialog)
{
    dialog.UpdateControlColours();
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The message goes only to a window object that belongs to this very child; other children
        // are just repainted.
        if (CWnd* window = CWnd::FromWidget(child); window && window->GetWidget() == child)
            window->PostMessage(WM_THEMECHANGED);
        child->update();
    }
    dialog.update();
}
