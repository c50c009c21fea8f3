#pragma once
// Numbers of the command-bar kit: control types, button styles, bar types and positions,
// control flags, and the messages and records through which a bar asks its owning window
// (its site) for controls and popup bars.
#include "platform/win/Geometry.h"

#include <string>

class CXTPCommandBar;
class CXTPControl;

// Control types.
constexpr int xtpControlError = 0;
constexpr int xtpControlButton = 1;
constexpr int xtpControlPopup = 2;            // a button that opens a popup bar
constexpr int xtpControlButtonPopup = 3;      // the same, drawn as a button with an arrow
constexpr int xtpControlSplitButtonPopup = 4; // runs its command; its arrow opens the popup bar
constexpr int xtpControlComboBox = 5;
constexpr int xtpControlEdit = 6;
constexpr int xtpControlCustom = 7;
constexpr int xtpControlLabel = 8;
constexpr int xtpControlCheckBox = 9;

// Button styles.
constexpr int xtpButtonAutomatic = 0;
constexpr int xtpButtonCaption = 1;
constexpr int xtpButtonIcon = 2;
constexpr int xtpButtonIconAndCaption = 3;

// Bar types.
constexpr int xtpBarTypeNormal = 0;
constexpr int xtpBarTypeMenuBar = 1;
constexpr int xtpBarTypePopup = 2;

// Bar positions.
constexpr int xtpBarTop = 0;
constexpr int xtpBarBottom = 1;
constexpr int xtpBarLeft = 2;
constexpr int xtpBarRight = 3;
constexpr int xtpBarFloating = 4;
constexpr int xtpBarPopup = 5;

// Control flags.
constexpr DWORD xtpFlagSkipFocus = 2;
constexpr DWORD xtpFlagManualUpdate = 8;  // not updated by the idle command-state pass
constexpr DWORD xtpFlagNoMovable = 16;
constexpr DWORD xtpFlagWrapRow = 0x80;

// Hide flags.
constexpr DWORD xtpHideGeneric = 1;

// Messages sent to a bar's site. WPARAM is 0; LPARAM points to the record.
constexpr UINT XTPM_CREATECONTROL = 10334;      // XTPCreateControlRequest: may create the control
constexpr UINT XTPM_AFTERCREATECONTROL = 10335; // XTPCreateControlRequest naming the new control
constexpr UINT XTPM_CREATECOMMANDBAR = 10337;   // XTPCreateBarRequest: may create a popup bar
constexpr UINT XTPM_CONTROLREMOVED = 10426;     // XTPCreateControlRequest of a removed control

// Notification codes that controls send to their site (WM_NOTIFY with an NMXTPCONTROL).
constexpr int XTP_CN_VALUECOMMITTED = 0;
constexpr int XTP_CN_VALUECHANGED = 100;
constexpr int XTP_CN_SPIN = 512;

// A request to create the control of a command id, answered by the site: either a control
// in pControl, or the type and style in controlType and buttonStyle.
struct XTPCreateControlRequest {
    int nID = 0;
    CXTPControl* pControl = nullptr;
    bool bToolBar = false;           // the control is being placed on a toolbar, not in a menu
    int nIndex = 0;                  // where it goes in the bar
    CXTPCommandBar* pCommandBar = nullptr;
    int controlType = xtpControlButton;
    int buttonStyle = xtpButtonAutomatic;
    std::string caption;
};

// A request for the popup bar of a popup control, answered with the bar in pCommandBar.
struct XTPCreateBarRequest {
    bool bPopup = true;
    int nID = 0; // the popup control's id
    CXTPCommandBar* pCommandBar = nullptr;
};

// The record of a control's notification.
struct NMXTPCONTROL {
    int idFrom = 0;
    int code = 0;
    CXTPControl* pControl = nullptr;
};
