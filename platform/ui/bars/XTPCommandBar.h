#pragma once
// CXTPCommandBar: a bar of controls: a toolbar, the menu bar or a popup bar. It owns its
// controls and shows them in a Qt widget (made on first use) that it rebuilds whenever its
// controls change. Its site is the window that creates its controls on request, normally the
// main frame. The bar is the command target of its controls: their commands and update
// requests go to the bar, which passes them on to the site's routing.
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/core/MenuResource.h"

#include <QPointer>
#include <QWidget>

#include <span>
#include <string>

class CXTPControlPopup;

class CXTPCommandBar : public CObject, public CCmdTarget {
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    ~CXTPCommandBar() override;
    CXTPCommandBar(const CXTPCommandBar&) = delete;
    CXTPCommandBar& operator=(const CXTPCommandBar&) = delete;

    CXTPControls* GetControls() { return &m_controls; }
    const CXTPControls* GetControls() const { return &m_controls; }

    UINT GetBarID() const { return m_barId; }
    // The bar's widget is named after the id ("Bar<id>"): a saved layout finds it by name.
    void SetBarID(UINT id);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);
    int GetType() const { return m_barType; }
    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    CSize GetIconSize() const { return m_iconSize; }
    void SetIconSize(CSize size);

    // The window that creates the bar's controls and receives their commands: the owner set
    // here, else that of the popup control holding the bar, else the command bars' site.
    CWnd* GetSite() const;
    void SetOwner(CWnd* site) { m_owner = site; }
    // The collection the bar belongs to, directly or through the popup control that holds it.
    CXTPCommandBars* GetCommandBars() const;
    void SetCommandBars(CXTPCommandBars* bars) { m_commandBars = bars; }
    // The popup control whose popup this bar is, or null.
    CXTPControlPopup* GetControlPopup() const { return m_controlPopup; }
    void SetControlPopup(CXTPControlPopup* popup) { m_controlPopup = popup; }
    bool IsCustomizeMode() const;

    virtual bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible);

    // Fills the bar with a control for each id, asking the site for each (0 makes the next
    // control begin a group); false when the site is missing.
    bool SetButtons(std::span<const UINT> ids);
    // Fills the bar from a menu resource's items: commands through the site, popups with
    // their own popup bars.
    bool LoadMenu(std::span<const MenuItemDef> items);

    // A new bar of the same run-time class with a copy of this bar's controls.
    virtual CXTPCommandBar* Clone() const;
    virtual void Copy(const CXTPCommandBar* source);

    // Lets every control rebuild what it generates (dynamic lists), before the bar is shown.
    void OnCalcDynamicSize();
    // The site's routing (a bar with observers of its own asks them first).
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Runs the update handlers of every visible control; a command without handler is
    // disabled.
    void UpdateCmdUI();
    // Runs a command of a control when its update handlers leave it enabled; true when a
    // handler ran.
    bool ExecuteCommand(int id);

    // Rebuilds the Qt widget from the controls soon (once control returns to the event loop),
    // or now.
    void DelayLayout();
    void RecalcLayout();

    // The widget that shows the bar (made on first use; null for a bar without one).
    QWidget* GetWidget();

protected:
    explicit CXTPCommandBar(int barType);
    virtual QWidget* CreateWidget() { return nullptr; }
    virtual void Rebuild(QWidget* widget) = 0;
    QWidget* ExistingWidget() const { return m_widget; }
    // The parent for popup widgets: the frame of the command bars, when known.
    QWidget* GetFrameWidget() const;

private:
    int m_barType;
    CXTPControls m_controls;
    UINT m_barId = 0;
    std::string m_title;
    int m_position = xtpBarTop;
    CSize m_iconSize{16, 16};
    CWnd* m_owner = nullptr;
    CXTPCommandBars* m_commandBars = nullptr;
    CXTPControlPopup* m_controlPopup = nullptr;
    bool m_visible = true;
    bool m_layoutPending = false;
    QPointer<QWidget> m_widget; // owned
};
