#pragma once
// CStylesTabDlg: the Instant Effects tab: a scale field (the active layer's effects scale in
// percent) and the styles of one category. CStylesCt is its command target: a click on a style
// puts the style's effects, at the layer's scale, on the active layer as one step (with Shift,
// added to the layer's own); a new scale in the field, 500 ms after the last change, rescales
// the layer's effects as one step; the tab's menu manages categories and switches between
// small and large thumbnails.
#include "src/panels/galleries/GalleryTabDlg.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <filesystem>
#include <functional>
#include <string>

class CCmdUI;
class CLayerEffects;

class CStylesGalleryWnd : public CGalleryWnd {
public:
    CStylesGalleryWnd();
};

class CStylesTabDlg : public CGalleryTabDlg {
public:
    static constexpr int kPaneId = 755;
    static constexpr UINT kGalleryId = 2649;
    static constexpr UINT IDC_SCALE_SLIDER = 823;
    // Also the command that tells the command target a new scale was chosen.
    static constexpr UINT IDC_SCALE = 824;
    static constexpr UINT kEditTimer = 1;
    static constexpr UINT kSliderTimer = 2;
    static constexpr UINT kScaleDelayMs = 500;
    CStylesTabDlg();

    // The field's value / 100, and setting the field to scale x 100.
    double GetEffectsScale() const { return m_scale.GetValue() / 100.0; }
    void SetEffectsScale(double scale);
    CSliderEdit& GetScalePair() { return m_scale; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    int LayOutHeader(int width) override;

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    // Shows the pair's value in the edit and the slider.
    void ShowScale();

    CSliderEdit m_scale;
    CStatic* m_scaleLabel = nullptr;
    bool m_showing = false;
    DECLARE_MESSAGE_MAP()
};

class CStylesCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 4;
    static constexpr UINT ID_STYLES_ADD_CATEGORY = 12442;
    static constexpr UINT ID_STYLES_EDIT_CATEGORY = 12443;
    static constexpr UINT ID_STYLES_DELETE_CATEGORY = 12444;
    static constexpr UINT ID_STYLES_SMALL = 12541;
    static constexpr UINT ID_STYLES_LARGE = 12542;
    // Writes the shown category's styles to an XML file.
    static constexpr UINT ID_STYLES_EXPORT = 12641;
    static constexpr int kSmallCell = 31;
    static constexpr int kLargeCell = 48;

    explicit CStylesCt(CXTPMDIFrameWnd& frame);

    // Puts the style on the active layer at the scale of the layer's effects: a background
    // layer is promoted first, in the same step; a style equal to the layer's effects changes
    // nothing. merge keeps the layer's effects of the kinds the style leaves off.
    static void ApplyStyle(const CLayerEffects& style, bool merge);
    // Asks where to write the exported category, proposing the file name; empty: cancelled.
    // Tests replace it.
    static std::function<std::filesystem::path(const std::string& proposed)>& ExportFileChooser();

private:
    void OnCategoryCommand(UINT id);
    void OnUpdateCategory(CCmdUI* pCmdUI);
    void OnThumbnailSize(UINT id);
    void OnUpdateThumbnailSize(CCmdUI* pCmdUI);
    void OnApplyStyle();
    // Sets the active layer's effects to the field's scale as one step.
    void OnScaleEffects();
    // Shows the active layer's effects scale when the document, the layer or its effects change.
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    // Styles that paint with pattern bitmaps are left out, after the user agrees.
    void OnExportStyles();

    CStylesTabDlg* m_pane = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the tab and its command target, and lets the styles gallery take new styles from the
// active layer.
void RegisterStylesTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
