#pragma once
// CXTPControl: one control of a command bar (a button, popup, label, combo box, ...). It
// keeps the control's state; its bar shows it through a Qt action (or a widget action for
// controls that hold a widget) that follows every change of that state. A control belongs
// to at most one bar, which owns it.
#include "platform/afx/Object.h"
#include "platform/ui/bars/XTPDefines.h"
#include "platform/ui/core/CmdUI.h"

#include <memory>
#include <span>
#include <string>

class CWnd;
class CXTPCommandBars;
class QAction;
class QIcon;

class CXTPControl : public CObject {
    DECLARE_DYNCREATE(CXTPControl)
public:
    // The tooltip as the bars' options want it: none, or the title (with the shortcut) and
    // the description.
    std::string BarsTooltip(CXTPCommandBars& bars) const;
    CXTPControl();
    ~CXTPControl() override;
    CXTPControl(const CXTPControl&) = delete;
    CXTPControl& operator=(const CXTPControl&) = delete;

    int GetID() const { return m_nId; }
    void SetID(int id);
    int GetType() const { return m_type; }
    void SetType(int type);
    int GetStyle() const { return m_style; }
    void SetStyle(int style);

    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    const std::string& GetTooltip() const { return m_tooltip; }
    void SetTooltip(const std::string& tooltip);
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& description);
    // Caption (unless given), tooltip and description from the string-table entry of the
    // id: the description before the line break, the tooltip after it.
    void LoadStrings(bool withCaption);

    DWORD GetFlags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    // Flags the program keeps on a control (a popup with user flag 4 shows the member last
    // chosen from it).
    DWORD GetUserFlags() const { return m_userFlags; }
    void SetUserFlags(DWORD flags) { m_userFlags = flags; }
    DWORD GetHideFlags() const { return m_hideFlags; }
    void SetHideFlags(DWORD flags);
    bool IsVisible() const { return m_hideFlags == 0; }
    bool GetBeginGroup() const { return m_beginGroup; }
    void SetBeginGroup(bool beginGroup);
    // A temporary control is not kept in a saved bar layout (generated menu items).
    bool IsTemporary() const { return m_temporary; }
    void SetTemporary(bool temporary) { m_temporary = temporary; }

    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    int GetChecked() const { return m_checked; }
    void SetChecked(int checked);
    // The command that running the control sends; its own id when not set (0 or less).
    int GetExecuteID() const { return m_executeId; }
    void SetExecuteID(int id);
    // The command whose icon the control shows; its own id when 0.
    int GetIconId() const { return m_iconId; }
    void SetIconId(int id);
    // A user-chosen image that replaces the icon; 0 when none.
    int GetCustomIconId() const { return m_customIconId; }
    void SetCustomIconId(int id);
    // A user-chosen caption that replaces the caption; empty when none.
    const std::string& GetCustomCaption() const { return m_customCaption; }
    void SetCustomCaption(const std::string& caption);
    // Drops what the user changed: custom image and caption, and the button style.
    void Reset();
    // Whether the control shows an image (its own icon or a custom one).
    bool HasImage() const;

    // The size set for controls that are not sized by their content.
    virtual CSize GetSize() const;
    int GetWidth() const { return m_width; }
    void SetWidth(int width);
    int GetHeight() const { return m_height; }
    void SetHeight(int height);

    CXTPCommandBar* GetParent() const { return m_parent; }
    // The position in the parent bar, -1 when it has none.
    int GetIndex() const;
    CXTPCommandBars* GetCommandBars() const;
    // The window that receives the control's commands and notifications.
    CWnd* GetSite() const;

    // Takes the geometry of a table row (width and height when not 0) and its parameter
    // words; controls of the program read the words they define.
    virtual void Init(const CRect& rect, std::span<const UINT> params);
    // Copies the source's state (not its parent); recursive also copies popup contents.
    virtual void Copy(const CXTPControl* source, bool recursive = false);
    // A new control of the same run-time class holding a copy of this one.
    virtual CXTPControl* Clone(bool recursive = false) const;
    // Called before the bar that holds the control is shown or laid out; dynamic lists
    // rebuild the items that follow them here.
    virtual void OnCalcDynamicSize() {}
    // Whether the control may be dropped on a bar while customising; dropEffect is set to 0
    // on refusal.
    virtual bool IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint point, DWORD& dropEffect);
    // Runs the control: its bar runs the execute id (or the id) as a command.
    virtual void OnExecute();
    // Sends WM_NOTIFY with an NMXTPCONTROL record of the code to the site.
    LRESULT NotifySite(int code);
    // Lets the parent bar lay itself out again.
    void RedrawParent();

    // The control whose update request a command-state object carries, or null (menus and
    // other windows' requests).
    static CXTPControl* FromUI(CCmdUI* pCmdUI);
    // Runs the update handlers for this control through the target and shows the result.
    void UpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler);

    // The Qt action that shows the control; made on first use.
    QAction* GetAction();
    // Shows the current state on the action (bars call it after placing the action).
    void SyncAction();

protected:
    // Makes the action; controls that hold a widget make a widget action.
    virtual QAction* CreateAction();
    // Brings the action up to date with the control's state.
    virtual void OnSyncAction(QAction* action);
    // Tells the parent bar that what it shows must be rebuilt.
    void LayoutChanged();
    QIcon GetIcon() const;

private:
    friend class CXTPControls;

    int m_nId = 0;
    int m_type = xtpControlButton;
    int m_style = xtpButtonAutomatic;
    std::string m_caption;
    std::string m_customCaption;
    std::string m_ownCaption; // the caption a custom caption replaced
    std::string m_tooltip;
    std::string m_description;
    DWORD m_flags = 0;
    DWORD m_userFlags = 0;
    DWORD m_hideFlags = 0;
    bool m_beginGroup = false;
    bool m_temporary = false;
    bool m_enabled = true;
    int m_checked = 0;
    int m_executeId = 0;
    int m_iconId = 0;
    int m_customIconId = 0;
    int m_width = 0;
    int m_height = 0;
    CXTPCommandBar* m_parent = nullptr;
    QAction* m_action = nullptr; // owned; released through the event loop
};

// A push button.
class CXTPControlButton : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlButton)
};

// The command-state object of a bar control: what the update handlers set goes to the control.
class CXTPControlCmdUI : public CCmdUI {
public:
    explicit CXTPControlCmdUI(CXTPControl* control);
    void Enable(bool bOn = true) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const char* text) override;

    CXTPControl* m_pControl;
};
