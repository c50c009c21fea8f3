#pragma once
// CPaintStatusBar: the main window's status bar. Pane 0 shows messages and stretches, pane
// 12934 the position and pane 275 the colour; at the right a button toggles Snapping (command
// 12223), enabled while a command target of the frame handles the command.
#include "platform/ui/StatusBar.h"

class QToolButton;
class CCmdTarget;

constexpr UINT ID_STATUS_POSITION = 12934;
constexpr UINT ID_STATUS_COLOUR = 275;
constexpr UINT ID_SNAPPING_TOGGLE = 12223;

class CPaintStatusBar : public CStatusBar {
public:
    CPaintStatusBar(QWidget* parent, UINT nID);

    // Sets up the panes and the button; false when the panes cannot be made.
    bool Create();
    // The picture of a command's button: 743 for Snapping, else 0.
    virtual UINT GetIconId(UINT command) const { return command == ID_SNAPPING_TOGGLE ? 743 : 0; }
    // Asks the target whether the button's command is enabled and checked.
    void UpdateButtons(CCmdTarget& target);
    QToolButton* GetSnappingButton() const { return m_snapping; }

private:
    QToolButton* m_snapping = nullptr;
};
