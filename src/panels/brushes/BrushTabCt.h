#pragma once
// CBrushTabCt: the commands of the Brushes tab. The category commands go to the tab's brush
// gallery, or, while the picture-brush tool is current, to the picture-brush categories; a tip
// picked in the brush gallery becomes a copy in the current brush tool; a brush defined from a
// selection joins the shown group; picture brushes are edited and deleted from the picture
// gallery's menu.
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <filesystem>
#include <functional>
#include <vector>

class CBrushTabDlg;
class CCmdUI;
class CXTPMDIFrameWnd;
class VirUVBrushTip;

class CBrushTabCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 18;
    static constexpr UINT ID_ADD_CATEGORY = 12436;
    static constexpr UINT ID_EDIT_CATEGORY = 12437;
    static constexpr UINT ID_DELETE_CATEGORY = 12438;
    // The picture gallery's menu.
    static constexpr UINT ID_PICTURE_NEW_BRUSH = 215;
    static constexpr UINT ID_PICTURE_BRUSH_OPTIONS = 216;
    static constexpr UINT ID_PICTURE_DELETE_BRUSH = 217;
    static constexpr UINT ID_PICTURE_ADD_CATEGORY = 218;
    static constexpr UINT ID_PICTURE_DELETE_CATEGORY = 219;
    static constexpr UINT ID_PICTURE_MASTER_IMAGE = 222;
    static constexpr UINT ID_PICTURE_IMPORT = 250;

    // While it exists, brushes defined from a selection go to the tab's shown group.
    explicit CBrushTabCt(CXTPMDIFrameWnd& frame);
    ~CBrushTabCt() override;

    // Asks for the picture tube files to import; tests replace it.
    static std::function<std::vector<std::filesystem::path>()>& TubeFileChooser();

private:
    void OnAddCategory();
    void OnEditCategory();
    void OnUpdateEditCategory(CCmdUI* pCmdUI);
    void OnDeleteCategory();
    void OnUpdateDeleteCategory(CCmdUI* pCmdUI);
    void OnTipPicked();
    // Names the defined tip and adds it to the shown group (without a tab or a shown group it
    // is not added); false when the user cancels the name.
    bool AddDefinedBrush(const VirUVBrushTip& tip);
    void OnPictureAddCategory();
    void OnPictureDeleteCategory();
    void OnPictureDeleteBrush();
    void OnPictureBrushOptions();
    void OnPictureNewBrush();
    void OnPictureMasterImage();
    void OnPictureImport();
    // Shows the current category's brushes again with the first selected.
    void ShowPictureBrushes();
    bool BrushGroupWritable() const;
    static bool PictureToolCurrent();

    CBrushTabDlg* m_pane = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the Brushes tab under its pane id and its command target under its place, and links
// the brush gallery to the brush tools.
void RegisterBrushTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
