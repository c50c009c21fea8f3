#pragma once
// CCmdUI: the enable, check and text state that update handlers give a command's menu item
// or button. The base keeps the state; a control adapter derives and shows it.
#include "platform/ui/core/CmdTarget.h"

#include <optional>
#include <string>

class CCmdUI {
public:
    explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool bOn = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(bool bOn = true) { SetCheck(bOn ? 1 : 0); }
    virtual void SetText(const char* text);
    // Lets the update request go on to the next command target.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks pTarget for the command's state. With bDisableIfNoHandler, a command that no update
    // handler enabled or disabled is enabled exactly when some target handles it. The result
    // tells whether an update handler took the request.
    bool DoUpdate(CCmdTarget* pTarget, bool bDisableIfNoHandler);

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    const std::optional<std::string>& GetText() const { return m_text; }

    UINT m_nID;
    bool m_bEnableChanged = false;   // Enable ran during the last update
    bool m_bContinueRouting = false; // set by ContinueRouting

private:
    bool m_enabled = true;
    int m_check = 0;
    std::optional<std::string> m_text;
};
