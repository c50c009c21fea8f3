// The panels with an origin tool: each binds and selects its tool when its window is made,
// its button follows and selects the tool, new parameters take the tool along and a panel
// that goes lets go of its tool.
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/filters/tools/OriginMt.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <gtest/gtest.h>

namespace {

struct OriginPanelCase {
    const CRuntimeClass* panel;
    int filterType;
    UINT tool, button;
};

// The button normally has the id of its tool. Zoom Blur is the exception, with the button 2273, so
// the two ids are kept apart in the table and must not be swapped in the checks.
const OriginPanelCase kOriginPanels[] = {
    {RUNTIME_CLASS(CLensFlaresDialog), FilterType::LensFlare, ID_TOOL_LENS_FLARE_ORIGIN, ID_TOOL_LENS_FLARE_ORIGIN},
    {RUNTIME_CLASS(CRadialBlurDlg), FilterType::RadialBlur, ID_TOOL_RADIAL_BLUR_ORIGIN, ID_TOOL_RADIAL_BLUR_ORIGIN},
    {RUNTIME_CLASS(CRippleDialog), FilterType::Ripple, ID_TOOL_RIPPLE_ORIGIN, ID_TOOL_RIPPLE_ORIGIN},
    {RUNTIME_CLASS(CZoomBlurDlg), FilterType::ZoomBlur, ID_TOOL_ZOOM_BLUR_ORIGIN, 2273},
};

// The tool manager is one shared instance, so the tools are added for each test and removed after
// it, or they would still be there for the next one. Panels look for their tool when they are
// made, so the tools must be added before a panel is hosted.
struct OriginPanels : ::testing::Test {
    void SetUp() override
    {
        RegisterFilterPanels();
        for (const OriginPanelCase& c : kOriginPanels) CToolManager::Instance().AddTool(new COriginMt(int(c.tool), c.filterType));
    }
    void TearDown() override { CToolManager::Instance().RemoveAllTools(); }
    static COriginMt* Tool(UINT id) { return dynamic_cast<COriginMt*>(CToolManager::Instance().GetTool(int(id))); }
};

} // namespace

TEST_F(OriginPanels, OpeningSelectsTheToolAndItsButtonShowsWhetherItIsCurrent)
{
    for (const OriginPanelCase& c : kOriginPanels) {
        PanelHost host;
        auto& panel = host.Host<CTablePanel>(c.panel);
        ASSERT_EQ(panel.GetOriginTool(), Tool(c.tool));
        EXPECT_TRUE(Tool(c.tool)->IsBound());
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(c.tool));
        ASSERT_EQ(panel.GetDlgItem(c.button), &panel.GetOriginButton()) << c.button;
        EXPECT_TRUE(panel.GetOriginButton().IsPressed());

        // Another tool becomes current, and the button is then brought up to date by an explicit
        // call. The click that follows must both select the origin tool again and press the
        // button.
        CToolManager::Instance().SelectTool(int(ID_TOOL_ZOOM));
        panel.UpdateOriginButton();
        EXPECT_FALSE(panel.GetOriginButton().IsPressed());
        panel.GetOriginButton().click();
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(c.tool));
        EXPECT_TRUE(panel.GetOriginButton().IsPressed());
    }
}

TEST_F(OriginPanels, AfterNewParametersTheToolWritesIntoThemAndAGonePanelLeavesTheToolUnbound)
{
    PanelHost host;
    auto& panel = host.Host<CTablePanel>(RUNTIME_CLASS(CRadialBlurDlg));
    COriginMt* tool = Tool(ID_TOOL_RADIAL_BLUR_ORIGIN);
    CRadialBlurParams restored;
    panel.SetParams(restored);
    tool->SetOrigin(0.25, 0.75);
    // The reference is taken after SetParams, so it refers to the parameters the panel holds now.
    // The tool must write into these, and not into the set it was bound to when the panel opened.
    const auto& params = dynamic_cast<const CRadialBlurParams&>(*panel.GetParams());
    EXPECT_DOUBLE_EQ(params.m_originX, 0.25);
    EXPECT_DOUBLE_EQ(params.m_originY, 0.75);

    // Only the panel is destroyed here. The tool belongs to the manager and lives on, so it must
    // have dropped its link to the panel's parameters; without one it reports no origin.
    host.panel.reset();
    EXPECT_FALSE(tool->IsBound());
    EXPECT_FALSE(tool->GetOrigin());
}
