#pragma once
// The customise commands that act on the command bars' drag control (the button selected
// while customising): how each shows (enabled, checked) and what it does. Button kinds are
// the control types 1 to 4; "with an image" means the button shows an icon.
#include "platform/win/WinTypes.h"

#include <string>

class CXTPCommandBars;
class CXTPControl;
class CXTPControls;
class QIcon;

constexpr UINT XTP_ID_CUSTOMIZE_RESET = 9123;
constexpr UINT XTP_ID_CUSTOMIZE_DELETE = 9124;
constexpr UINT XTP_ID_CUSTOMIZE_NAME = 9125;
constexpr UINT XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE = 9126;
constexpr UINT XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE = 9127;
constexpr UINT XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE = 9128;
constexpr UINT XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE = 9129;
constexpr UINT XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE = 9130;
constexpr UINT XTP_ID_CUSTOMIZE_DEFAULTSTYLE = 9131;
constexpr UINT XTP_ID_CUSTOMIZE_IMAGEANDTEXT = 9132;
constexpr UINT XTP_ID_CUSTOMIZE_TEXTONLY = 9133;
constexpr UINT XTP_ID_CUSTOMIZE_BEGINAGROUP = 9134;
// The caption of a new menu the user adds to a bar.
constexpr UINT XTP_IDS_NEWMENU = 9236;

struct XTPCustomizeCommandState {
    bool enabled = false;
    bool checked = false;
    bool operator==(const XTPCustomizeCommandState&) const = default;
};

// Whether the clipboard holds a picture the paste of a button image can take.
bool ClipboardHasBitmap();
// The state of a customise command for a control (null: no drag control).
XTPCustomizeCommandState GetCustomizeCommandState(UINT id, const CXTPControl* control, bool clipboardHasBitmap);

// Runs a customise command on the bars' drag control; the rename takes the new caption,
// the image commands the new image. False when there is no drag control or the command
// does not apply to it.
bool RunCustomizeCommand(UINT id, CXTPCommandBars& bars, const std::string& caption = {});
// Gives the drag control an image of its own (pasted, edited or chosen from the gallery).
bool SetDragControlImage(CXTPCommandBars& bars, const QIcon& icon);

// Adds a new, empty menu to the controls before an index (-1: at the end): an icon button
// whose arrow opens a popup toolbar of its own, captioned with XTP_IDS_NEWMENU. New menus
// have no command id.
CXTPControl* AddNewMenuControl(CXTPCommandBars& bars, CXTPControls& controls, int before = -1);
// Whether a control is a menu added that way.
bool IsNewMenuControl(const CXTPControl& control);
