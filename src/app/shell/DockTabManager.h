#pragma once
// DockTabManager: the main frame's docking farm. It creates the seventeen studio tabs and
// their panes, builds the built-in arrangement, collapses and restores the docking fields,
// and saves and loads arrangements as workspace profiles (".wtb" files) and as the dock
// state kept between sessions.
#include "platform/ui/dock/DockFarm.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/app/shell/LXDockPane.h"
#include "src/dialogs/preferences/StudioTabSettings.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class QMainWindow;

// Pane ids of the studio tabs that the frame and the farm name.
constexpr int kPaneDocuments = 2414;
constexpr int kPaneHistogram = 292;
constexpr int kPaneNavigator = 106;
constexpr int kPaneAdjustments = 5019;
constexpr int kPaneAnimation = 116;

// The command the Adjustments tab gets after a profile was loaded.
constexpr UINT ID_ADJUSTMENTS_PROFILE_LOADED = 1793;


// What the farm needs of the main frame.
class IDockHost {
public:
    virtual ~IDockHost() = default;
    virtual void RecalcDockLayout() = 0;
    virtual std::string GetDefaultWorkspaceProfilePath() const = 0;
    virtual void RefreshWorkspaceCombo() = 0;
};

class DockTabManager : public OUI::Dock::Farm, public IStudioTabSettings {
public:
    static constexpr int kPaneCount = 17;

    DockTabManager(QMainWindow& frame, IDockHost& host);
    ~DockTabManager() override;

    void InitFields() override;
    void CreatePanes();
    void CreateDefaultLayout();
    void ResetToDefaultLayout();

    // Null path: the dock-state file.
    bool LoadProfile(const std::filesystem::path* path = nullptr);
    void SaveProfile(const std::filesystem::path* path = nullptr);
    bool LoadProfileFile(const std::filesystem::path& path);
    void LoadProfileDialog();
    void SaveProfileDialog();
    bool LoadDefaultProfile(std::filesystem::path* loaded = nullptr);
    void SaveDockState() { SaveProfile(); }
    void ToggleLastProfile(bool restore);
    std::filesystem::path GetLastProfilePath() const;
    const std::filesystem::path& GetDockStatePath() const { return m_dockStatePath; }

    void ShowPane(int id, bool show);
    bool IsPaneVisible(int id) const;
    bool IsPaneVisibleByIndex(int index) const;
    void SetPaneVisibleByIndex(int index, bool show);
    int GetPaneId(const OUI::Dock::Pane* pane) const;
    LXDockPane* GetPaneByIndex(int index) const;
    LXDockPane* GetPaneById(int id) const;
    LXDockDialogBase* GetDialog(int id) const;
    // Asks the Adjustments tab to come forward and expand when the next adjustment layer
    // becomes current.
    void SetRevealAdjustmentsTab();
    // The Adjustments tab's parameter page, for the active adjustment layer.
    void ShowAdjustmentParameters();

    void ToggleField(int field);
    void ToggleFieldById(int id);
    bool TestAndSetAutoShown();
    bool IsBottomFieldHandled() const { return m_bBottomFieldHandled; }

    // The Studio preferences page's view of the tabs.
    int GetTabCount() const override { return int(m_tabPanes.size()); }
    std::string GetTabTitle(int index) const override { return m_tabPanes[index]->GetTitle(); }
    int GetTabOrder(int index) const override { return m_tabPanes[index]->m_nTabOrder; }
    void SetTabOrder(int index, int order) override { m_tabPanes[index]->m_nTabOrder = order; }
    bool GetIgnoreFixedSize() const override { return Farm::GetIgnoreFixedSize(); }
    void SetIgnoreFixedSize(bool ignore) override { Farm::SetIgnoreFixedSize(ignore); }
    void ReLayout() override;

    void OnIdle();
    // Floating panes that the saved arrangement showed before the frame: shown again, as windows
    // of the frame, so that the window manager keeps them above it.
    void RaiseFloatingPanes();
    void OnThemeChanged();

    std::vector<OUI::Dock::PaneMenuItem> GetPaneMenu(OUI::Dock::Pane* pane) override;
    void OnPaneMenuCommand(OUI::Dock::Pane* pane, UINT command) override;
    // The studio tab the View menu's tab commands act on: the one that holds the keyboard
    // focus, else the one whose header menu was asked for last; null when neither is a tab.
    LXDockPane* GetCurrentPane() const;

private:
    bool AddTabPane(int index, int id, LXDockPane* pane, LXDockDialogBase* dialog);
    void DetachAllPanes();
    void FinishLoad(const std::filesystem::path& path);
    // The heights of the side columns' sheds when Tab hides them, and back when Tab shows them.
    void RememberShedHeights();
    void RestoreShedHeights();
    int& RememberedHeight(int field) { return field == OUI::Dock::kFieldBottom ? m_nBottomHeight : m_nSideHeight; }

    int m_nSideHeight = -1;
    int m_nBottomHeight = -1;
    int m_nSideFieldHeight = 250;
    int m_nSecondSideFieldHeight = 250;
    int m_nBottomFieldHeight = 175;
    bool m_bBottomFieldHandled = false;
    QMainWindow& m_frameWindow;
    IDockHost& m_host;
    std::vector<int> m_paneIds;
    std::vector<LXDockPane*> m_tabPanes;
    LXDockPane* m_menuPane = nullptr; // the tab whose header menu was asked for last
    std::filesystem::path m_dockStatePath;
    // Whether the last hiding Tab saved the arrangement, which the next Tab then restores.
    bool m_bLastProfileSaved = false;
    // The heights of the side columns' sheds (but each column's last) when Tab hid them: the
    // window's own restore of the saved arrangement shares a column out a few pixels
    // differently, so the next Tab sets them back exactly.
    std::vector<std::pair<LXDockPane*, int>> m_hiddenShedHeights;
};
