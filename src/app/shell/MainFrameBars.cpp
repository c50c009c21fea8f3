// The main frame's command bars: building them, and answering the requests of the bars for
// controls and fly-out popups from the bar-control table.
#include "src/app/shell/MainFrame.h"

#include "src/view/docview/TavrinView.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/ResString.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "src/settings/RegistryKeys.h"
#include "src/app/shell/BarControlTable.h"
#include "src/app/shell/FrameBars.h"
#include "src/view/toolbase/ToolManager.h"


namespace {

// Builds the frame's menu bar and toolbars from tables, then answers the messages the bars send
// about their controls. Each message carries a pointer to a request or notification record in
// lParam; the creation handlers write their result into that record and return 1, or return 0 when
// they supply nothing. The command id is looked up in the bar-control table, and an id without a
// row is offered to the current tool. That tool also fills the context toolbar, which is rebuilt
// when the tool's command id changes or the caller forces it.
constexpr int kFlyoutIconSize = 18;
constexpr int kFlyoutButtonWidth = 24;
constexpr int kNoTearOffWidth = 400;
constexpr UINT kWorkspaceComboId = 12018;
constexpr DWORD kExecutesMemberFlag = 4; // the fly-out button shows the member last chosen
constexpr DWORD kUserFlag1 = 1;
constexpr const char* kDebugMenuText = "DEBUG";
constexpr const char* kValueDebug = "Debug";

// The user's registry is asked first, then the machine's, and a nonzero value in either is enough.
// A user value of 0 therefore does not mask a machine value of 1. A missing value reads as 0.
bool DebuggingOn()
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    if (!app) return false;
    for (int kind : {OCAppRegistry::kUser, OCAppRegistry::kMachine})
        if (OCRegistry* registry = app->GetRegistry(kind); registry && registry->GetInt(kSectionSettings.Text(), kValueDebug, 0))
            return true;
    return false;
}

CBaseMt* CurrentTool() { return CToolManager::Instance().GetCurrentTool(); }

} // namespace

// Stops with false at the first step that fails; bars added before that are not taken down here.
bool CMainFrame::CreateCommandBars()
{
    CXTPCommandBars* bars = GetCommandBars();
    if (!bars) return false;
    bars->GetImageManager()->SetIcons(FrameIconTable());
    InstallMainMenu();
    if (!bars->SetMenu(OCResString(IDS_MENU_BAR_TITLE).str(), IDR_MAINMENU)) return false;

    for (const ToolBarDef& def : FrameToolBars()) {
        CXTPToolBar* bar = bars->Add(OCResString(def.titleId).str(), def.position, def.barClass);
        if (!bar) return false;
        bar->SetBarID(def.barId);
        bar->SetOwner(this);
        bar->SetIconSize({kFlyoutIconSize, kFlyoutIconSize});
        bar->EnableCustomization(def.customizable);
        if (!bar->SetButtons(def.buttons)) return false;
        bar->SetBuiltIn();
    }
    // The second call docks against the bar the first has just placed, so the order matters:
    // standard, photo studio, workspace from left to right.
    bars->DockRightOf(bars->GetToolBar(kPhotoStudioBarId), bars->GetToolBar(kStandardBarId));
    bars->DockRightOf(bars->GetToolBar(kWorkspaceBarId), bars->GetToolBar(kPhotoStudioBarId));

    // The profile is loaded once the bars exist and have their default places, since docking them
    // afterwards would move them again.
    bars->LoadCommandBars(GetProfileName());

    CXTPToolTipContext* tips = bars->GetToolTipContext();
    if (tips->IsBalloonStyleSupported()) {
        tips->SetStyle(CXTPToolTipContext::xtpToolTipBalloon);
        tips->ShowTitleAndDescription(true, true);
        tips->ShowImage(true, 0, true);
    }
    return true;
}

void CMainFrame::RemoveDebugMenu()
{
    CXTPMenuBar* menuBar = GetCommandBars() ? GetCommandBars()->GetMenuBar() : nullptr;
    if (!menuBar || DebuggingOn()) return;
    CXTPControls* menus = menuBar->GetControls();
    for (int i = 0; i < menus->GetCount(); ++i) {
        const std::string& caption = menus->GetAt(i)->GetCaption();
        if (caption.size() > 1 && caption == kDebugMenuText) {
            // Removal shifts the later menus down and changes the count, so the loop ends here;
            // only the first match goes.
            menus->Remove(i);
            return;
        }
    }
}

// Only rows whose class is exactly CXTPControlPopup are served; a derived class gets 0. The
// fly-out table is tried first, and the row's menu only when the fly-out id is not found there.
LRESULT CMainFrame::OnCreateFlyoutBar(WPARAM, LPARAM lParam)
{
    auto* request = reinterpret_cast<XTPCreateBarRequest*>(lParam);
    const BarControlRow* row = request && request->bPopup ? FindBarControlRow(request->nID) : nullptr;
    if (!row || row->controlClass != RUNTIME_CLASS(CXTPControlPopup)) return 0;

    UINT flyoutId = row->params[FlyoutParam::kFlyoutId];
    int columns = int(row->params[FlyoutParam::kColumns]);
    bool noTearOff = row->params[FlyoutParam::kNoTearOff] != 0;
    CXTPPopupBar* bar = nullptr;
    if (const FlyoutEntry* entry = FindFlyout(flyoutId)) {
        // A positive column count fixes the width of a button grid, so 3 columns give 3 * 24 = 72.
        // Zero or less gives an ordinary popup bar.
        if (columns > 0) {
            CXTPPopupToolBar* toolBar = CXTPPopupToolBar::CreatePopupToolBar(GetCommandBars());
            toolBar->SetWidth(columns * kFlyoutButtonWidth);
            bar = toolBar;
        } else {
            bar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
        }
        bar->SetIconSize({kFlyoutIconSize, kFlyoutIconSize});
        bar->SetOwner(this);
        bar->SetButtons(entry->commands);
        // An id of 0 is passed for a popup that must not tear off, together with the fixed width
        // of 400. Otherwise the fly-out's own id goes with the column width, 96 for 4 columns.
        bar->SetTearOffPopup(OCResString(entry->titleId).str(), noTearOff ? 0 : flyoutId,
                             noTearOff ? kNoTearOffWidth : columns * kFlyoutButtonWidth);
    } else if (UINT menuId = row->params[FlyoutParam::kMenuId]) {
        const std::vector<MenuItemDef>* menu = LoadMenuResource(menuId);
        std::size_t position = row->params[FlyoutParam::kSubMenuPosition];
        // The position is a zero-based index into the menu's top level: with 5 entries, 0 to 4
        // pass. The entry must itself be a popup, as its items become the bar.
        if (!menu || position >= menu->size() || (*menu)[position].kind != MenuItemDef::Kind::Popup) return 0;
        bar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
        bar->SetOwner(this);
        bar->LoadMenu((*menu)[position].items);
    } else {
        return 0;
    }
    request->pCommandBar = bar;
    return 1;
}

LRESULT CMainFrame::OnCreateBarControl(WPARAM, LPARAM lParam)
{
    auto* request = reinterpret_cast<XTPCreateControlRequest*>(lParam);
    if (!request) return 0;
    const BarControlRow* row = FindBarControlRow(request->nID);
    // Ids outside the table belong to the tool in use, which may create the control itself.
    if (!row) {
        CBaseMt* tool = CurrentTool();
        return tool && tool->CreateContextControl(request) ? 1 : 0;
    }
    // For a plain popup with a type, only the type and style are handed back; pControl is not set.
    if (row->controlType != 0 && row->controlClass == RUNTIME_CLASS(CXTPControlPopup)) {
        request->controlType = row->controlType;
        request->buttonStyle = row->buttonStyle;
        return 1;
    }
    // Outside a toolbar, a row marked kPlainButton yields a simple button in place of its popup
    // class.
    if (row->controlClass->IsDerivedFrom(RUNTIME_CLASS(CXTPControlPopup)) && row->params[FlyoutParam::kPlainButton] &&
        !request->bToolBar) {
        request->pControl = new CXTPControlButton;
        return 1;
    }
    auto* control = static_cast<CXTPControl*>(row->controlClass->CreateObject());
    if (!control) return 0;
    // Zero in the row's type or style means the new control keeps the one it was constructed with.
    if (row->controlType != 0) control->SetType(row->controlType);
    if (row->buttonStyle != 0 && row->buttonStyle != control->GetStyle()) control->SetStyle(row->buttonStyle);
    control->Init(CRect(0, 0, row->width, row->height), row->params);
    request->pControl = control;
    return 1;
}

LRESULT CMainFrame::OnBarControlCreated(WPARAM, LPARAM lParam)
{
    auto* request = reinterpret_cast<XTPCreateControlRequest*>(lParam);
    if (!request || !request->pControl) return 0;
    CXTPControl* control = request->pControl;
    if (request->bToolBar && dynamic_cast<CXTPControlPopup*>(control)) {
        // Both flags are on by default and the row can only switch them off. Flags of 0 become 5,
        // and kNoExecuteMember then leaves 1.
        DWORD flags = control->GetUserFlags() | kExecutesMemberFlag | kUserFlag1;
        if (const BarControlRow* row = FindBarControlRow(request->nID)) {
            if (row->params[FlyoutParam::kNoExecuteMember]) flags &= ~kExecutesMemberFlag;
            if (row->params[FlyoutParam::kNoUserFlag1]) flags &= ~kUserFlag1;
        }
        control->SetUserFlags(flags);
    }
    if (request->nID == int(kWorkspaceComboId))
        if (auto* combo = dynamic_cast<CXTPControlComboBox*>(control)) {
            // The workspace profiles fill it in their own change; it is then widened to them.
            combo->SetStyle(xtpButtonCaption);
            SizeComboToContents(combo);
        }
    // The tool comes last, so it sees the control with its flags and style already set, including
    // controls that came from the table.
    if (CBaseMt* tool = CurrentTool()) tool->InitContextControl(request);
    return 0;
}

LRESULT CMainFrame::OnBarControlRemoved(WPARAM, LPARAM lParam)
{
    auto* request = reinterpret_cast<XTPCreateControlRequest*>(lParam);
    // The tool told is the one current at removal.
    if (CBaseMt* tool = CurrentTool(); tool && request) tool->OnRemoveContextControl(request->nID, request->pControl);
    return 0;
}

CXTPToolBar* CMainFrame::GetContextToolbar() const
{
    return GetCommandBars() ? GetCommandBars()->GetToolBar(kContextBarId) : nullptr;
}

CXTPControl* CMainFrame::FindContextToolbarControl(int id) const
{
    CXTPToolBar* bar = GetContextToolbar();
    return bar ? bar->GetControls()->FindControl(id) : nullptr;
}

IToolView* CMainFrame::GetActiveChildView() const { return CTavrinView::GetMDIActiveView(); }

// A null tool stands for the current one. If there is none either, the contents and the remembered
// id stay as they are and the bar is only laid out and repainted.
void CMainFrame::UpdateContextToolbar(CBaseMt* tool, bool force)
{
    CXTPToolBar* bar = GetContextToolbar();
    if (!bar) return;
    if (!tool) tool = CurrentTool();
    if (tool) {
        if (tool->GetCommandId() == m_nLastContextTool && !force) return;
        // Recorded before the fill, so an unforced call for the same tool made during it returns
        // at once instead of starting over.
        m_nLastContextTool = tool->GetCommandId();
        tool->ClearContextToolbar();
        tool->FillContextToolbar();
        tool->UpdateContextToolbar();
    }
    RecalcLayout();
    bar->RecalcLayout();
    // repaint draws at once, where update would wait for the event loop.
    if (QWidget* widget = bar->GetWidget()) widget->repaint();
}

// Turns a value change, commit or spin in a unit edit into the command of the same id, so the edit
// is handled like any other command. Other controls and codes return 0.
LRESULT CMainFrame::OnControlNotify(WPARAM, LPARAM lParam)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(lParam);
    if (!record || !dynamic_cast<CXTPUnitEdit*>(record->pControl)) return 0;
    if (record->code != XTP_CN_VALUECHANGED && record->code != XTP_CN_VALUECOMMITTED && record->code != XTP_CN_SPIN)
        return 0;
    // SendMessage returns only after the command has been handled.
    SendMessage(WM_COMMAND, WPARAM(record->idFrom));
    return 1;
}
