#pragma once
// CSwatchesTabDlg: the Swatches tab: the colour swatches of one category. CSwatchesCt is its
// command target: a click on a swatch sets the foreground colour (with Ctrl, the background
// colour), and the tab's buttons and menu add and delete swatches and categories and switch
// between small and large cells.
#include "src/panels/galleries/GalleryTabDlg.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CCmdUI;
class CSwatchesGalleryWnd;

class CSwatchesTabDlg : public CGalleryTabDlg {
public:
    static constexpr int kPaneId = 1905;
    CSwatchesTabDlg();
    CSwatchesGalleryWnd& GetSwatchesWnd() const;
};

class CSwatchesCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 11;
    static constexpr UINT ID_SWATCH_ADD_CATEGORY = 12430;
    static constexpr UINT ID_SWATCH_EDIT_CATEGORY = 12431;
    static constexpr UINT ID_SWATCH_DELETE_CATEGORY = 12432;
    static constexpr UINT ID_SWATCH_SMALL = 12539;
    static constexpr UINT ID_SWATCH_LARGE = 12540;
    static constexpr UINT ID_SWATCH_CREATE = 12407;
    static constexpr UINT ID_SWATCH_DELETE = 12408;
    static constexpr UINT ID_SWATCH_CHOSEN = 2023;
    static constexpr int kSmallCell = 16;
    static constexpr int kLargeCell = 32;

    explicit CSwatchesCt(CXTPMDIFrameWnd& frame);

private:
    void OnGalleryCommand(UINT id);
    void OnUpdateCategory(CCmdUI* pCmdUI);
    void OnSmall();
    void OnLarge();
    void OnUpdateSize(CCmdUI* pCmdUI);
    void OnCreate();
    void OnDelete();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnChosen();

    CSwatchesTabDlg* m_pane = nullptr;
    DECLARE_MESSAGE_MAP()
};

void RegisterSwatchesTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
