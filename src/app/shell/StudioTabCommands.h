#pragma once
// CStudioTabCommands: the main frame's studio-tab and workspace commands. It owns the
// docking farm, answers the show-or-hide command of each studio tab (checked while the tab
// shows), resets, loads and saves workspace profiles, and keeps the paths behind the
// Workspace combo, and handles the window commands Close All and the Window List's entries.
#include "platform/ui/core/CmdTarget.h"
#include "src/app/shell/CloseAllDocuments.h"
#include "src/app/shell/DockTabManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CXTPControlComboBox;
class CTavrinDocTemplate;

class CStudioTabCommands : public CCmdTarget, public IDockHost {
public:
    explicit CStudioTabCommands(CMainFrame& frame);
    ~CStudioTabCommands() override;

    DockTabManager& GetDockTabManager() { return *m_dock; }
    // The pane a tab command stands for; 0 for no tab command.
    static int PaneOfCommand(UINT id);

    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The workspace profiles: the default profile's path (machine settings "DockDefault" in
    // the profiles folder "WorkspaceProfilesDir"), and the user's profiles behind the combo.
    std::string GetDefaultWorkspaceProfilePath() const override;
    void RecalcDockLayout() override;
    void RefreshWorkspaceCombo() override;
    // Lists the user's ".wtb" profiles (a first look makes the user's folder with the
    // installation's profiles); the first is selected when there are two or more.
    void FillWorkspaceProfiles(std::vector<std::string>& titles, int& selection);
    const std::vector<std::filesystem::path>& GetWorkspaceProfilePaths() const { return m_profilePaths; }
    // Loads the profile at that index of the list; false (nothing changes) outside it.
    bool ChooseWorkspaceProfile(int index);
    // The first listed profile of that title, or -1.
    int FindWorkspaceProfile(const std::string& title) const;

    // What hiding or showing the Navigator tab rebinds to the active view.
    void SetNavigatorBinder(std::function<void()> binder) { m_navigatorBinder = std::move(binder); }
    // Who answers Close All's question (a message box unless set).
    void SetCloseAllQuestion(ICloseAllQuestion* question) { m_closeAllQuestion = question; }

private:
    // Binds the Navigator tab to the active document window's view, when there is one.
    void BindNavigator();
    CXTPControlComboBox* FindWorkspaceCombo() const;
    void OnToggleTab(UINT id);
    void OnUpdateToggleTab(UINT id, CCmdUI* pCmdUI);
    void OnResetPalettes();
    void OnLoadWorkspaceTabs();
    void OnSaveWorkspaceTabs();
    void OnMoreWindows();
    void OnWorkspaceChosen();
    void OnUpdateWorkspaceCombo(CCmdUI* pCmdUI);
    void OnWindowListEntry(UINT id);
    static CTavrinDocTemplate* DocTemplate();
    void OnCloseAll();
    void OnNewWindow();
    void OnUpdateNewWindow(CCmdUI* pCmdUI);
    void OnUpdateCloseAll(CCmdUI* pCmdUI);

    CMainFrame& m_frame;
    std::unique_ptr<DockTabManager> m_dock;
    std::vector<std::filesystem::path> m_profilePaths;
    std::function<void()> m_navigatorBinder;
    ICloseAllQuestion* m_closeAllQuestion = nullptr;

    DECLARE_MESSAGE_MAP()
};
