#pragma once
// CBrushTabDlg: the Brushes tab. A category combo box above either the brush gallery, whose
// groups it lists and follows, or, while the picture-brush tool is current, the picture
// brushes of the current picture-brush category. A tip picked in the brush gallery goes to the
// tab's command target, which gives it to the current brush tool.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/galleries/GalleryCategoryObserver.h"

#include <memory>

class CComboBox;
class CBrushGalleryWnd;
class CImageBrushGallery;

class CBrushTabDlg : public LXDockDialogBase, public CGalleryCategoryObserver {
public:
    static constexpr int kPaneId = 107;
    static constexpr UINT kTemplate = 262;
    static constexpr UINT kComboId = 2224;
    static constexpr UINT kBrushGalleryId = 2205;
    static constexpr UINT kPictureGalleryId = 214;
    // The tab's menu, registered with the menu manager.
    static constexpr UINT kMenuId = 1101;
    static constexpr const char* kMenuName = "BrushTab";

    CBrushTabDlg();
    ~CBrushTabDlg() override;

    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    CComboBox& GetCategoryCombo() const { return *m_combo; }
    CBrushGalleryWnd& GetBrushGallery() const { return *m_brushGallery; }
    CImageBrushGallery& GetPictureGallery() const { return *m_pictureGallery; }
    bool IsPictureMode() const { return m_pictureMode; }
    // Shows the gallery of the mode and lists its categories; nothing when unchanged.
    void SetPictureMode(bool on);
    // Lists the brush-tip groups (selecting the shown one) or the picture-brush categories
    // (selecting the current one, whose brushes the picture gallery then shows).
    void RefillCombo();
    // Selects the current picture-brush category and shows its brushes again.
    void SyncImageListCombo();
    // Follows the current tool: picture mode exactly while the picture-brush tool is current.
    void DoUpdateCmdUI(int) override;

    // The observer's side: the combo follows the manager's groups.
    CWnd* GetObserverWnd() override { return this; }
    void OnGroupDeleted(CGalleryObserver*, int group) override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The brush-tip groups change the combo in brush mode only.
    void FillGroups() override;
    void LayOut();

    CComboBox* m_combo = nullptr;
    std::unique_ptr<CBrushGalleryWnd> m_brushGallery;
    CImageBrushGallery* m_pictureGallery = nullptr;
    bool m_pictureMode = false;
};
