/*
 * Decides which customise commands apply to the selected control and carries them out.
 * RunCustomizeCommand first asks GetCustomizeCommandState, the same function that gives the
 * enabled and checked marks, so a command shown as disabled does nothing when run. Changes go to
 * the control itself, images to the bars' image manager under a custom icon id, and the bar is
 * then laid out or redrawn. New menus are built here too, and are recognised later by their id,
 * type and user flag.
 */
#include "platform/ui/bars/XTPCustomizeCommands.h"

#include "platform/common/ResString.h"
#include "platform/ui/bars/XTPCommandBar.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPPopupBar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>

namespace {

// Relies on the button types being numbered in one unbroken run, with no other kind between them.
bool IsButtonKind(const CXTPControl& control) { return control.GetType() >= xtpControlButton && control.GetType() <= xtpControlSplitButtonPopup; }

// How a new menu looks: its image, the user flag that marks it and its popup's row width.
constexpr int kNewMenuIconId = 4443;
constexpr DWORD kNewMenuUserFlag = 4;
constexpr int kNewMenuPopupWidth = 116;

void SetStyleOf(CXTPControl& control, int style)
{
    if (control.GetStyle() != style) control.SetStyle(style);
}

} // namespace

bool ClipboardHasBitmap()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->image().isNull();
}

XTPCustomizeCommandState GetCustomizeCommandState(UINT id, const CXTPControl* control, bool clipboardHasBitmap)
{
    // The rename is enabled even without a control, though running it still needs one.
    if (id == XTP_ID_CUSTOMIZE_NAME) return {true, false};
    if (!control) return {};
    const bool imageButton = IsButtonKind(*control) && control->HasImage();
    switch (id) {
    case XTP_ID_CUSTOMIZE_RESET:
        return {control->GetCustomIconId() != 0 || !control->GetCustomCaption().empty() || control->GetStyle() != xtpButtonAutomatic, false};
    case XTP_ID_CUSTOMIZE_DELETE: return {true, false};
    case XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE:
    case XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE:
    case XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE: return {imageButton, false};
    case XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE: return {IsButtonKind(*control) && clipboardHasBitmap, false};
    case XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE: return {control->GetCustomIconId() != 0, false};
    case XTP_ID_CUSTOMIZE_DEFAULTSTYLE:
        // Without an image there is no style to choose, so the entry is checked but disabled.
        if (!imageButton) return {false, true};
        return {true, control->GetStyle() == xtpButtonAutomatic || control->GetStyle() == xtpButtonIcon};
    case XTP_ID_CUSTOMIZE_IMAGEANDTEXT: return {imageButton, imageButton && control->GetStyle() == xtpButtonIconAndCaption};
    case XTP_ID_CUSTOMIZE_TEXTONLY: return {imageButton, imageButton && control->GetStyle() == xtpButtonCaption};
    // A group can begin at any button but the first of its bar.
    case XTP_ID_CUSTOMIZE_BEGINAGROUP: return {control->GetIndex() > 0, control->GetBeginGroup()};
    default: return {};
    }
}

bool SetDragControlImage(CXTPCommandBars& bars, const QIcon& icon)
{
    CXTPControl* control = bars.GetDragControl();
    if (!control || icon.isNull()) return false;
    // A control that already has an image of its own keeps its icon id and the picture under it is
    // replaced; otherwise the icon is added under a new id.
    if (control->GetCustomIconId()) {
        bars.GetImageManager()->SetCustomIcon(UINT(control->GetCustomIconId()), icon);
        control->SetCustomIconId(control->GetCustomIconId()); // shows the replaced image
    } else {
        control->SetCustomIconId(int(bars.GetImageManager()->AddCustomIcon(icon)));
    }
    control->RedrawParent();
    return true;
}

bool RunCustomizeCommand(UINT id, CXTPCommandBars& bars, const std::string& caption)
{
    CXTPControl* control = bars.GetDragControl();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!control || !GetCustomizeCommandState(id, control, ClipboardHasBitmap()).enabled) return false;
    // Read now, because the delete command destroys the control before the layout below needs the
    // bar.
    CXTPCommandBar* bar = control->GetParent();
    switch (id) {
    case XTP_ID_CUSTOMIZE_RESET: control->Reset(); break;
    case XTP_ID_CUSTOMIZE_DELETE:
        // Cleared first, so that the bars don't keep a pointer to the destroyed control.
        bars.SetDragControl(nullptr);
        if (bar) bar->GetControls()->Remove(control);
        break;
    case XTP_ID_CUSTOMIZE_NAME: control->SetCustomCaption(caption); break;
    case XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE:
        // The custom icon id comes first, then the icon id, then the command id: with 0, 0 and 57
        // the icon of 57 is copied.
        clipboard->setPixmap(bars.GetImageManager()->GetIcon(UINT(control->GetCustomIconId() ? control->GetCustomIconId() : control->GetIconId() ? control->GetIconId() : control->GetID())).pixmap(16, 16));
        // The bar has not changed, so the layout below is skipped.
        return true;
    case XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE: return SetDragControlImage(bars, QIcon(QPixmap::fromImage(clipboard->image())));
    case XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE: control->SetCustomIconId(0); break;
    case XTP_ID_CUSTOMIZE_DEFAULTSTYLE: SetStyleOf(*control, xtpButtonAutomatic); break;
    case XTP_ID_CUSTOMIZE_IMAGEANDTEXT: SetStyleOf(*control, xtpButtonIconAndCaption); break;
    case XTP_ID_CUSTOMIZE_TEXTONLY: SetStyleOf(*control, xtpButtonCaption); break;
    case XTP_ID_CUSTOMIZE_BEGINAGROUP: control->SetBeginGroup(!control->GetBeginGroup()); break;
    default: return false; // the image editor and the gallery are the sheet's
    }
    if (bar) bar->RecalcLayout();
    return true;
}

CXTPControl* AddNewMenuControl(CXTPCommandBars& bars, CXTPControls& controls, int before)
{
    // The cast holds because CreateControl makes a CXTPControlPopup for this type. Id 0 loads no
    // strings, so the caption is set by hand.
    auto* menu = static_cast<CXTPControlPopup*>(controls.Add(xtpControlSplitButtonPopup, 0, before));
    menu->SetCaption(OCResString(XTP_IDS_NEWMENU).str());
    menu->SetStyle(xtpButtonIcon);
    menu->SetIconId(kNewMenuIconId);
    menu->SetUserFlags(menu->GetUserFlags() | kNewMenuUserFlag);
    CXTPPopupToolBar* popup = CXTPPopupToolBar::CreatePopupToolBar(&bars);
    popup->SetWidth(kNewMenuPopupWidth);
    menu->SetCommandBar(popup);
    return menu;
}

bool IsNewMenuControl(const CXTPControl& control)
{
    // The flag is tested as a bit, so other flags may be set beside it: 6 & 4 is 4 and passes, 3 &
    // 4 is 0 and fails.
    return control.GetID() == 0 && control.GetType() == xtpControlSplitButtonPopup && (control.GetUserFlags() & kNewMenuUserFlag);
}
