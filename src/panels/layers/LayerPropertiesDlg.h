#pragma once
// CLayerPropertiesDlg: the docked Layers tab. It holds the blend-mode list, the opacity edit,
// the four lock buttons, the Layers tree and the row of command buttons. It runs no command
// itself: its controls' commands and notifications go through its broadcast to the layer
// command target, which keeps the tree and the opacity edit in step with the document.
#include "src/commands/layers/target/LayersTab.h"
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"

#include <QImage>

#include <vector>

class CBlendModeCb;
class CLXTreeCtrl;
class CLayersTreeModel;
class CStatic;
class FlexiDlgButton;
class OUIUnitSlidingEdit;

class CLayerPropertiesDlg : public LXDockDialogBase, public ILayersTab {
public:
    static constexpr UINT kTemplateId = 250;
    static constexpr UINT kTreeId = 110;
    static constexpr UINT kBlendModeId = 1259;

    CLayerPropertiesDlg();
    ~CLayerPropertiesDlg() override;

    int GetPaneNumber() const override { return 17; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    // Enables the buttons and the blend list, and presses the locks, as the targets say.
    void DoUpdateCmdUI(int) override;
    // The tree's hint for the button under the cursor, while the cursor is over the tree.
    void OnUpdateStatusBar() override;
    void UpdateThemeColours() override;

    // ILayersTab
    void OnDocumentUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject* hintObject) override;
    void ClearLayers() override;
    void SetRowHeight(int height) override;
    void ShowOpacity(int percent, bool enabled) override;
    bool GetTypedOpacity(int& percent) const override;
    int GetChosenBlendMode() const override;
    void ShowBlendMode(int mode) override;

    CLXTreeCtrl& GetTree() const { return *m_tree; }
    CLayersTreeModel& GetTreeModel() const;
    OUIUnitSlidingEdit& GetOpacityEdit() const { return *m_opacity; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FlexiDlgButton* AddButton(UINT id, int cell);
    void LayOut();

    QImage m_strip;
    std::vector<FlexiDlgButton*> m_locks;
    std::vector<FlexiDlgButton*> m_commands; // the six on the left, then Delete
    OUIUnitSlidingEdit* m_opacity;
    CBlendModeCb* m_blendMode;
    CStatic* m_opacityLabel;
    CStatic* m_lockLabel;
    CLXTreeCtrl* m_tree;
    std::string m_lastStatus;
};

// Files the tab under its pane id.
void RegisterLayersTab(StudioTabRegistry& registry);
