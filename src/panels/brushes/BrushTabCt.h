#pragma once
// CBrushTabCt: the commands of the Brushes tab. The category commands go to the tab's brush
// gallery, or, while the picture-brush tool is current, to the picture-brush categories; a tip
// picked in the brush gallery becomes a copy in the current brush tool; picture brushes are
// edited and deleted from the picture gallery's menu.
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CBrushTabDlg;
class CCmdUI;
class CXTPMDIFrameWnd;

class CBrushTabCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 18;
    static constexpr UINT ID_ADD_CATEGORY = 12436;
    static constexpr UINT ID_EDIT_CATEGORY = 12437;
    static constexpr UINT ID_DELETE_CATEGORY = 12438;
    // The picture gallery's menu.
    static constexpr UINT ID_PICTURE_BRUSH_OPTIONS = 216;
    static constexpr UINT ID_PICTURE_DELETE_BRUSH = 217;
    static constexpr UINT ID_PICTURE_ADD_CATEGORY = 218;
    static constexpr UINT ID_PICTURE_DELETE_CATEGORY = 219;

    explicit CBrushTabCt(CXTPMDIFrameWnd& frame);

private:
    void OnAddCategory();
    void OnEditCategory();
    void OnUpdateEditCategory(CCmdUI* pCmdUI);
    void OnDeleteCategory();
    void OnUpdateDeleteCategory(CCmdUI* pCmdUI);
    void OnTipPicked();
    void OnPictureAddCategory();
    void OnPictureDeleteCategory();
    void OnPictureDeleteBrush();
    void OnPictureBrushOptions();
    bool BrushGroupWritable() const;
    static bool PictureToolCurrent();

    CBrushTabDlg* m_pane = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the Brushes tab under its pane id and its command target under its place, and links
// the brush gallery to the brush tools.
void RegisterBrushTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
