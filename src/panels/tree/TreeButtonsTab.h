#pragma once
// CTreeButtonsTab: a studio tab of a tree above a row of 26 by 23 buttons, the last one at
// the right edge and the others from the left. The buttons follow their commands' update
// routing; the tree and its rows paint in the button face colour.
#include "src/dialogs/base/LXDockDialogBase.h"

#include <memory>
#include <string>
#include <vector>

class CLXTreeCtrl;
class CLXTreeModel;
class FlexiDlgButton;
class QImage;

class CTreeButtonsTab : public LXDockDialogBase {
public:
    CTreeButtonsTab(UINT templateId, UINT treeId, std::unique_ptr<CLXTreeModel> model, int rowHeight);
    ~CTreeButtonsTab() override;

    void DoUpdateCmdUI(int) override;
    void UpdateThemeColours() override;

    CLXTreeCtrl& GetTree() const { return *m_tree; }

protected:
    // Adds the next button with the 16 by 16 cell of the strip as its image and the tooltip
    // after the line break of its prompt.
    void AddButton(UINT id, const QImage& strip, int cell, const std::string& prompt);
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    CLXTreeCtrl* m_tree;
    std::vector<FlexiDlgButton*> m_buttons;
};
