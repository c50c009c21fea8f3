#pragma once
// CLightingDialog: the Lighting Effects panel. It binds the lighting tool (lights are placed
// and aimed on the canvas) and shows one of two pages, switched by two links: the light page
// edits the light the tool holds as selected, the shader page the lit surface. Two buttons arm
// the tool to add a light at the next click and delete the selected light; at least one light
// remains. The page shown follows every change the tool reports, a deletion and new
// parameters; the panel unbinds the tool when it goes.
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/controls/AnchorControls.h"
#include "src/filterdialogs/panels/FilterDialog.h"
#include "src/filters/tools/LightingMt.h"

#include <array>
#include <memory>

class CLightingFilterParams;
class CLightingSubDlg;
struct CPointLight;

class CLightingDialog : public CFilterDialog {
    DECLARE_DYNCREATE(CLightingDialog)
public:
    static constexpr UINT IDD = 320;
    static constexpr UINT IDC_LIGHT_LINK = 1694;
    static constexpr UINT IDC_SHADER_LINK = 1695;
    static constexpr UINT IDC_ADD = 1002;
    static constexpr UINT IDC_DELETE = 1006;
    static constexpr UINT kSectionId = 16568;
    static constexpr COLORREF kShownLinkColour = 0x0080FF;
    static constexpr COLORREF kOtherLinkColour = 0xFF0000;

    CLightingDialog();
    ~CLightingDialog() override;
    // The panel's and both pages' templates.
    static void InstallTemplates();

    void SetParams(const CFilterParams& params) override;
    CFilterParams* GetParams() const override;
    UINT GetPositionSectionId() const override { return kSectionId; }
    bool RestoresPreviewPane() const override { return false; }

    CLightingFilterParams* GetLightingParams() const { return m_params.get(); }
    // The light the tool holds as selected (the first without the tool); null without lights.
    CPointLight* GetSelectedLight() const;
    void ShowPage(int index);
    int GetPageIndex() const { return m_page; }
    CLightingSubDlg* GetPage(int index) const { return m_pages.at(size_t(index)).get(); }
    FlexiDlgButton& GetAddButton() { return m_add; }
    FlexiDlgButton& GetDeleteButton() { return m_delete; }
    CHyperLink& GetLink(int index) { return index == 0 ? m_lightLink : m_shaderLink; }
    // What the tool reports: the lights or the selection changed.
    void OnLightsChanged();

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    class ToolLink : public ILightingToolPanel {
    public:
        explicit ToolLink(CLightingDialog& panel) : m_panel(panel) {}
        void RequestPreview() override { m_panel.RequestPreview(); }
        void LightsChanged() override { m_panel.OnLightsChanged(); }

    private:
        CLightingDialog& m_panel;
    };

    // The registered lighting tool, looked up at each use (the tool may go before the panel).
    CLightingMt* Tool() const;
    void OnAddLight();
    void OnDeleteLight();
    void EnableDelete();
    void RefreshPage();

    std::unique_ptr<CLightingFilterParams> m_params;
    std::array<std::unique_ptr<CLightingSubDlg>, 2> m_pages;
    CHyperLink m_lightLink, m_shaderLink;
    FlexiDlgButton m_add, m_delete;
    CPoint m_pagePosition;
    int m_page = -1;
    ToolLink m_link{*this};
};
