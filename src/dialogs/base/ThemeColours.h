#pragma once
// The colours that dialogs and docked panes paint their texts and background in: the
// system's, replaced by the UI library's theme when its toolkit is there.
#include "platform/ui/dialog/Dialog.h"

constexpr int kXtpDialogBackground = 1000;
constexpr int kXtpPaneBackground = 1200;
constexpr int kXtpText = 1065;
constexpr int kXtpDisabledText = 1038;

struct ThemeColours {
    COLORREF text = 0;
    COLORREF disabledText = 0;
    COLORREF background = 0;

    // The theme's colours with the background of that theme colour id.
    static ThemeColours Read(int backgroundId);

    // WM_CTLCOLOR of a dialog or pane: the dialog gets the background; statics the text
    // colour (the disabled one when the control is disabled) over the dialog's background;
    // buttons, edits, list boxes, message boxes and scroll bars keep the system's (answers 0).
    LRESULT CtlColor(CCtlColor& colours, const CWnd* control) const;
};

// Tells every child window of the dialog of the theme change and repaints them and the dialog.
void RefreshThemedChildren(CDialog& dialog);
