// The Lighting panel hosted as the common filter dialog hosts it, with the lighting tool
// registered: the light page edits the tool's selected light with the pages' scales, Delete
// keeps the page on the light that is selected afterwards, and the panel lets go of the tool.
#include "src/filterdialogs/lighting/LightingDialog.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/filterdialogs/lighting/LightingPages.h"
#include "src/filterdialogs/lighting/LightingScales.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <gtest/gtest.h>

#include <numbers>

// Runs the conversions without a panel, on values whose results can be worked out by hand.
TEST(LightingScales, PercentagesMapToExponentsAndCoefficientsBothWays)
{
    struct Case {
        int percent;
        double exponent;
    };
    // Each row is checked in both directions. For 90 %: the rest is 10, 10 * 10 * 0.01 + 1 = 2,
    // and back, sqrt(2 - 1) * 10 = 10, which leaves 90.
    for (const Case c : {Case{50, 26}, Case{0, 101}, Case{100, 1}, Case{90, 2}}) {
        EXPECT_DOUBLE_EQ(LightingScales::ExponentOfPercent(c.percent), c.exponent);
        EXPECT_EQ(LightingScales::PercentOfExponent(c.exponent), c.percent);
    }
    // sqrt(0.0625) is 0.25, times 10 is 2.5; that rounds to 3, and 100 - 3 = 97. Rounding half to
    // even would give 98.
    EXPECT_EQ(LightingScales::PercentOfExponent(1.0625), 97) << "2.5 rounds away from zero";
    EXPECT_DOUBLE_EQ(LightingScales::AttenuationOfPercent(50), 0.01);
    EXPECT_EQ(LightingScales::PercentOfAttenuation(0.01), 50);
}

namespace {

// Registers a fresh lighting tool in the shared tool manager before each test and empties the
// manager afterwards. TearDown runs before the members are destroyed, so a panel still hosted at
// the end of a test goes after the tools were removed.
struct LightingPanel : ::testing::Test {
    void SetUp() override
    {
        CLightingDialog::InstallTemplates();
        CToolManager::Instance().AddTool(new CLightingMt(int(ID_TOOL_LIGHTING)));
        // A borrowed pointer, looked up the way other code would find the tool; it must not be
        // used after RemoveAllTools.
        tool = dynamic_cast<CLightingMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_LIGHTING)));
    }
    void TearDown() override { CToolManager::Instance().RemoveAllTools(); }

    // Lights at x = 10, 20, 30 ...
    CLightingDialog& Host(int lights)
    {
        // Lights the parameters start with are taken out first, so the panel gets exactly the
        // number asked for, at known positions.
        CLightingFilterParams params;
        while (params.GetLightCount() > 0) params.RemoveLight(0);
        for (int i = 0; i < lights; ++i) {
            CPointLight light;
            light.x = 10 * (i + 1);
            params.AddLight(light);
        }
        return host.Host<CLightingDialog>(RUNTIME_CLASS(CLightingDialog), &params);
    }
    // Asks the panel each time, because SetParams leaves it with a new object and a reference kept
    // from before would not follow.
    CLightingFilterParams& Params() { return *dynamic_cast<CLightingDialog&>(*host.panel).GetLightingParams(); }
    // Page 0 is the light page; casting to a reference makes a wrong page throw instead of giving
    // a null pointer.
    CLightPropsDlg& LightPage(CLightingDialog& panel) { return dynamic_cast<CLightPropsDlg&>(*panel.GetPage(0)); }
    std::string Text(CLightingDialog& panel, UINT id) { return LightPage(panel).GetDlgItem(id)->GetWindowText(); }

    PanelHost host;
    CLightingMt* tool = nullptr;
    // Another panel's binding, which a going panel must leave alone.
    struct : ILightingToolPanel {
        void RequestPreview() override {}
        void LightsChanged() override {}
    } otherPanel;
    CLightingFilterParams otherParams;
};

} // namespace

// Opening has to replace whatever state the tool was left in: its selection, its binding and the
// manager's current tool.
TEST_F(LightingPanel, OpeningBindsAndSelectsTheToolAndShowsTheLightPage)
{
    tool->SetSelected(5); // left over by an earlier panel
    CLightingDialog& panel = Host(2);
    EXPECT_TRUE(tool->IsBound());
    // The stale index 5 does not exist among two lights; the last one, index 1, is selected, and
    // its x is 10 * (1 + 1) = 20.
    EXPECT_EQ(tool->GetSelected(), 1);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_LIGHTING));
    EXPECT_EQ(panel.GetPageIndex(), 0);
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_X), "20");
    EXPECT_TRUE(panel.GetDeleteButton().isEnabled());

    // The link's click is sent as a command with the id in the low word and notification code 0 in
    // the high word. The pages trade visibility, so just one shows.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CLightingDialog::IDC_SHADER_LINK, 0), 0);
    EXPECT_EQ(panel.GetPageIndex(), 1);
    EXPECT_FALSE(panel.GetPage(1)->isHidden());
    EXPECT_TRUE(panel.GetPage(0)->isHidden());

    panel.GetAddButton().click();
    EXPECT_EQ(tool->GetMode(), CLightingMt::kModeAdd);
}

// Types into the fields one after another and checks the stored light after each step; later steps
// build on the values left by earlier ones.
TEST_F(LightingPanel, TheLightPageStoresWhatIsTypedThroughItsScalesAndClampsAngles)
{
    CLightingDialog& panel = Host(1);
    CLightPropsDlg& page = LightPage(panel);
    // Setting the text stands in for typing: nothing else is called before the parameters are
    // checked, so the field's change notice must do the storing.
    const auto type = [&](UINT id, const char* text) { page.GetDlgItem(id)->SetWindowText(text); };
    // Held by reference through the whole test, which works because no light is added or removed
    // and the parameters are not replaced.
    const CPointLight& light = Params().GetLight(0);

    type(CLightPropsDlg::IDC_FOCUS, "50");
    EXPECT_DOUBLE_EQ(light.focus, 26);
    type(CLightPropsDlg::IDC_ATTENUATION, "50");
    EXPECT_DOUBLE_EQ(light.attenuation, 0.01);
    type(CLightPropsDlg::IDC_BRIGHTNESS, "150");
    EXPECT_DOUBLE_EQ(light.brightness, 1.5);
    // 400 is cut to the top of the range, 359, and not wrapped to 40. The field is corrected too,
    // and the light stores the angle in radians.
    type(CLightPropsDlg::IDC_SPIN, "400");
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_SPIN), "359");
    EXPECT_NEAR(light.spin, 359 * std::numbers::pi / 180, 1e-12);
    type(CLightPropsDlg::IDC_TILT, "100");
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_TILT), "90");
    // An emptied field stores nothing: the tilt stays at the 90 degrees, pi / 2, left by the step
    // before, instead of dropping to 0.
    type(CLightPropsDlg::IDC_TILT, "");
    EXPECT_NEAR(light.tilt, std::numbers::pi / 2, 1e-12);
    type(CLightPropsDlg::IDC_X, "77");
    EXPECT_EQ(light.x, 77);
    EXPECT_TRUE(panel.IsPreviewPending());

    // A directional light has no position, cone, focus or attenuation; a point light's tilt is
    // straight down.
    auto* check = dynamic_cast<CButton*>(page.GetDlgItem(CLightPropsDlg::IDC_DIRECTIONAL));
    check->click();
    EXPECT_TRUE(light.directional);
    EXPECT_FALSE(page.GetDlgItem(CLightPropsDlg::IDC_X)->GetWidget()->isEnabled());
    // 30 is typed while the light is directional. Switching back must discard it, in the light as
    // well as in the field, which shows 90 again.
    type(CLightPropsDlg::IDC_TILT, "30");
    check->click();
    EXPECT_FALSE(light.directional);
    EXPECT_NEAR(light.tilt, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_TILT), "90");
    EXPECT_TRUE(page.GetDlgItem(CLightPropsDlg::IDC_FOCUS)->GetWidget()->isEnabled());
}

// Starts from lights at x = 10, 20 and 30 with the middle one selected, and deletes until one is
// left.
TEST_F(LightingPanel, DeleteSelectsTheLastLightAndThePageShowsIt)
{
    CLightingDialog& panel = Host(3);
    tool->SetSelected(1);
    // Selecting in the tool does not go through the panel here, so the panel is told by hand
    // before its page is read.
    panel.OnLightsChanged();
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_X), "20");
    panel.GetDeleteButton().click();
    ASSERT_EQ(Params().GetLightCount(), 2);
    // Removing index 1 leaves 10 and 30. The last light is selected, which is index 1 again but
    // now the one at 30, so the page must reload although the index did not change.
    EXPECT_EQ(Params().GetLight(1).x, 30);
    EXPECT_EQ(tool->GetSelected(), 1);
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_X), "30");
    EXPECT_TRUE(panel.GetDeleteButton().isEnabled());
    // The delete accounts for the single preview counted so far; opening the panel and following
    // the selection asked for none.
    EXPECT_EQ(host.previews, 1);
    panel.GetDeleteButton().click();
    EXPECT_EQ(Params().GetLightCount(), 1);
    EXPECT_FALSE(panel.GetDeleteButton().isEnabled());
    // Sends the command straight to the panel, past the disabled button, so the handler itself has
    // to refuse to delete the last light.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CLightingDialog::IDC_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(Params().GetLightCount(), 1) << "one light always remains";
}

TEST_F(LightingPanel, NewParametersRebindTheToolAndRefreshThePageAndAGonePanelLetsTheToolGo)
{
    CLightingDialog& panel = Host(2);
    // A copy with both positions changed, so that the values read afterwards can only come from
    // the new parameters.
    CLightingFilterParams other = Params();
    other.GetLight(0).x = 111;
    other.GetLight(1).x = 222;
    tool->SetSelected(1);
    panel.SetParams(other);
    // The selection survives the exchange: index 1 is still selected and the page shows its new x.
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_X), "222");
    // Parameters of another filter type are ignored, so light 0 keeps the 111 set just before.
    panel.SetParams(CShearParams{});
    EXPECT_EQ(Params().GetLight(0).x, 111);
    // The tool edits the panel's new object and the page follows it.
    tool->AddLightAt(CPoint(5, 6));
    ASSERT_EQ(Params().GetLightCount(), 3);
    EXPECT_EQ(Params().GetLight(2).x, 5);
    // The added light becomes the selected one, since the page now shows its x.
    EXPECT_EQ(Text(panel, CLightPropsDlg::IDC_X), "5");

    host.panel.reset();
    EXPECT_FALSE(tool->IsBound());
}

// Frees the tool while the panel is still open, then lets the panel go.
TEST_F(LightingPanel, APanelWhoseToolWasFreedGoesWithoutTouchingItAndLeavesANewToolAlone)
{
    Host(2);
    CToolManager::Instance().RemoveAllTools();
    // The new tool has the same id as the freed one, so a panel that merely looked the tool up by
    // id while closing would find this one and could unbind it from its new owner.
    CToolManager::Instance().AddTool(new CLightingMt(int(ID_TOOL_LIGHTING)));
    tool = dynamic_cast<CLightingMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_LIGHTING)));
    tool->Bind(&otherPanel, &otherParams);
    host.panel.reset(); // the sanitizer build stops a use of the freed tool here
    EXPECT_TRUE(tool->IsBoundTo(&otherPanel));
}

// Follows the link between blur and depth through its states: on at the start, broken by a depth
// edit, and made again by a click.
TEST_F(LightingPanel, TheShaderPageLinksDepthToBlurAndStoresTheColours)
{
    CLightingFilterParams params;
    params.m_textureChannel = 2;
    params.m_bumpBlur = 50;
    // 50.4 rounds to 50, the same as the blur, so the page opens with the link checked although
    // the stored values differ.
    params.m_setup.m_textureDepth = 50.4;
    CLightingDialog& panel = host.Host<CLightingDialog>(RUNTIME_CLASS(CLightingDialog), &params);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CLightingDialog::IDC_SHADER_LINK, 0), 0);
    auto& page = dynamic_cast<CShaderPropsDlg&>(*panel.GetPage(1));
    const auto type = [&](UINT id, const char* text) { page.GetDlgItem(id)->SetWindowText(text); };
    auto* link = dynamic_cast<CButton*>(page.GetDlgItem(CShaderPropsDlg::IDC_LINK));
    ASSERT_EQ(link->GetCheck(), BST_CHECKED) << "blur and depth round alike";

    type(CShaderPropsDlg::IDC_BLUR, "80");
    EXPECT_DOUBLE_EQ(Params().m_bumpBlur, 80);
    EXPECT_DOUBLE_EQ(Params().m_setup.m_textureDepth, 80) << "the depth follows while linked";
    EXPECT_EQ(page.GetDlgItem(CShaderPropsDlg::IDC_DEPTH)->GetWindowText(), "80");
    type(CShaderPropsDlg::IDC_DEPTH, "30");
    EXPECT_EQ(link->GetCheck(), BST_UNCHECKED) << "moving the depth unlinks";
    // Unlinked, the blur moves alone and the depth keeps its 30.
    type(CShaderPropsDlg::IDC_BLUR, "90");
    EXPECT_DOUBLE_EQ(Params().m_setup.m_textureDepth, 30);
    link->click();
    EXPECT_DOUBLE_EQ(Params().m_setup.m_textureDepth, 90) << "linking again takes the blur";

    // The two wells get different colours, so storing one in the other's place would show.
    page.GetColourWell(false)->SetColour(0x0000FF, true);
    page.GetColourWell(true)->SetColour(0x00FF00, true);
    EXPECT_EQ(Params().m_ambientColour, 0x0000FFu);
    EXPECT_EQ(Params().m_specularColour, 0x00FF00u);

    auto* texture = dynamic_cast<CComboBox*>(page.GetDlgItem(CShaderPropsDlg::IDC_TEXTURE));
    texture->SetCurSel(0);
    // As in Win32, SetCurSel sends no CBN_SELCHANGE, so the notice a user's choice would cause is
    // sent by hand.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CShaderPropsDlg::IDC_TEXTURE, CBN_SELCHANGE), LPARAM(texture));
    for (const UINT id : {CShaderPropsDlg::IDC_BLUR, CShaderPropsDlg::IDC_DEPTH})
        EXPECT_FALSE(page.GetDlgItem(id)->GetWidget()->isEnabled()) << id;
}
