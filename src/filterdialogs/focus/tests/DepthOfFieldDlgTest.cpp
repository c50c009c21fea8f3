// The Depth of Field panel hosted as the common filter dialog hosts it, with the depth-of-field
// tool registered: the focus type picks the canvas tool and what is enabled, the aperture
// edits refuse values out of range, and the panel lets go of the tool when it goes.
#include "src/filterdialogs/focus/DepthOfFieldDlg.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/filterdialogs/focus/ApertureCtrl.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"
#include "src/filters/tools/DepthOfFieldMt.h"
#include "src/filters/tools/FilterToolPanel.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <gtest/gtest.h>

namespace {

// The tests share the one CToolManager, so each registers its own tool and empties the manager
// afterwards. TearDown runs before the fixture's members are destroyed, so a panel still hosted at
// the end of a test outlives its tool.
struct DepthOfFieldPanel : ::testing::Test {
    void SetUp() override
    {
        CDepthOfFieldDlg::InstallTemplate();
        CToolManager::Instance().AddTool(new CDepthOfFieldMt(int(ID_TOOL_DEPTH_OF_FIELD)));
        // The tool is fetched back by id, so the tests look at the instance the manager holds. The
        // pointer is only borrowed: it dangles once RemoveAllTools has run.
        tool = dynamic_cast<CDepthOfFieldMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_DEPTH_OF_FIELD)));
    }
    void TearDown() override { CToolManager::Instance().RemoveAllTools(); }

    CDepthOfFieldDlg& Host(const CDepthOfFieldParams& params)
    {
        return host.Host<CDepthOfFieldDlg>(RUNTIME_CLASS(CDepthOfFieldDlg), &params);
    }
    // Reads through host.panel, so it cannot be called once a test has reset the panel. The
    // reference cast throws if the panel answers parameters of another class.
    const CDepthOfFieldParams& Params() const { return dynamic_cast<const CDepthOfFieldParams&>(*host.panel->GetParams()); }
    void Choose(CDepthOfFieldDlg& panel, int index)
    {
        // In Win32 a selection set from code sends no CBN_SELCHANGE, so the notification of a
        // user's choice is sent by hand.
        dynamic_cast<CComboBox*>(panel.GetDlgItem(CDepthOfFieldDlg::IDC_TYPE))->SetCurSel(index);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDepthOfFieldDlg::IDC_TYPE, CBN_SELCHANGE), 0);
    }
    bool Enabled(CDepthOfFieldDlg& panel, UINT id) { return panel.GetDlgItem(id)->GetWidget()->isEnabled(); }
    void Type(CDepthOfFieldDlg& panel, UINT id, const char* text)
    {
        panel.GetDlgItem(id)->SetWindowText(text);
        // The aperture edits are driven with EN_VALUECHANGED after the text is set. The distance
        // edit in the slider test is given its text alone, and the value is expected to be stored
        // from that.
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_VALUECHANGED), 0);
    }

    PanelHost host;
    CDepthOfFieldMt* tool = nullptr;
    // Another panel's binding, which a going panel must leave alone.
    struct : IFilterToolPanel {
        void RequestPreview() override {}
    } otherPanel;
    CFocusShape otherShape;
};

} // namespace

TEST_F(DepthOfFieldPanel, TheFocusTypeChoosesTheCanvasToolAndWhetherDistanceApplies)
{
    CDepthOfFieldParams start;
    start.m_type = CDepthOfFieldParams::Radial;
    CDepthOfFieldDlg& panel = Host(start);
    // Hosting the panel is enough to bind and select the tool: no choice has been made in the list
    // yet.
    EXPECT_TRUE(tool->IsBound());
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_DEPTH_OF_FIELD));
    EXPECT_TRUE(panel.GetToolButton().IsPressed());

    // The index is the position in the combo box, the type is the value expected in the
    // parameters; the last two fields say whether the canvas tool and the distance controls apply.
    struct Case {
        int index;
        int type;
        bool toolButton, distance;
    };
    // The two flags are independent: Tilt Shift and Elliptical have a tool but no distance, Layer
    // Mask has distance but no tool, Linear and Radial have both and Uniform has neither.
    const Case cases[] = {
        {0, CDepthOfFieldParams::TiltShift, true, false}, {1, CDepthOfFieldParams::Elliptical, true, false},
        {2, CDepthOfFieldParams::Linear, true, true},     {3, CDepthOfFieldParams::Radial, true, true},
        {4, CDepthOfFieldParams::LayerMask, false, true}, {5, CDepthOfFieldParams::Uniform, false, false},
    };
    for (const Case& c : cases) {
        Choose(panel, c.index);
        EXPECT_EQ(Params().m_type, c.type);
        EXPECT_EQ(panel.GetShape().type, c.type) << "the tool edits the shape of the chosen type";
        EXPECT_EQ(panel.GetToolButton().isEnabled(), c.toolButton) << c.index;
        // A type without a canvas shape must not leave the depth-of-field tool active, so the
        // panel is expected to switch to Zoom.
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(c.toolButton ? ID_TOOL_DEPTH_OF_FIELD : ID_TOOL_ZOOM));
        EXPECT_EQ(panel.GetToolButton().IsPressed(), c.toolButton);
        for (const UINT id : {CDepthOfFieldDlg::IDC_DISTANCE_LABEL, CDepthOfFieldDlg::IDC_DISTANCE_SLIDER, CDepthOfFieldDlg::IDC_DISTANCE})
            EXPECT_EQ(Enabled(panel, id), c.distance) << c.index << " " << id;
        EXPECT_TRUE(panel.IsPreviewPending());
    }
    // The tool button selects the tool again.
    Choose(panel, 1);
    // Choosing Elliptical has already selected the depth-of-field tool. Zoom is selected in
    // between so that the final check can pass only through the button's click.
    CToolManager::Instance().SelectTool(int(ID_TOOL_ZOOM));
    panel.GetToolButton().click();
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_DEPTH_OF_FIELD));
}

TEST_F(DepthOfFieldPanel, ApertureEditsStoreValuesInRangeAndRedrawTheApertureAndRefuseOthers)
{
    CDepthOfFieldParams start;
    start.m_bladeCount = 5;
    CDepthOfFieldDlg& panel = Host(start);
    // The aperture picture takes its blades from the hosted parameters before anything is typed.
    EXPECT_EQ(panel.GetAperture()->GetBlades(), 5);

    Type(panel, CDepthOfFieldDlg::IDC_BLADES, "7");
    Type(panel, CDepthOfFieldDlg::IDC_CURVATURE, "20");
    Type(panel, CDepthOfFieldDlg::IDC_ANGLE, "90");
    Type(panel, CDepthOfFieldDlg::IDC_RADIUS, "12");
    EXPECT_EQ(Params().m_bladeCount, 7);
    EXPECT_EQ(Params().m_bladeCurvature, 20);
    EXPECT_EQ(Params().m_apertureAngle, 90);
    EXPECT_EQ(Params().m_radius, 12);
    EXPECT_EQ(panel.GetAperture()->GetBlades(), 7);
    EXPECT_EQ(panel.GetAperture()->GetCurvature(), 20);
    // The parameter is in degrees but the aperture control answers radians: 90 degrees is pi / 2,
    // about 1.5708.
    EXPECT_NEAR(panel.GetAperture()->GetAngle(), 3.14159265 / 2, 1e-6);
    EXPECT_TRUE(panel.IsPreviewPending());

    // Eleven blades are refused: nothing is stored and Enter does not close the dialog.
    Type(panel, CDepthOfFieldDlg::IDC_BLADES, "11");
    EXPECT_EQ(Params().m_bladeCount, 7);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(host.oks, 0);
    // A value in range lifts the refusal, so the same OK command now reaches the host and its
    // count goes from 0 to 1.
    Type(panel, CDepthOfFieldDlg::IDC_BLADES, "8");
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(host.oks, 1);
}

TEST_F(DepthOfFieldPanel, ASliderStoresEveryPairAndPreviewsAtOnceWhileTypingWaits)
{
    CDepthOfFieldParams start;
    // Linear is one of the types for which distance applies, so the distance edit used below is
    // enabled.
    start.m_type = CDepthOfFieldParams::Linear;
    CDepthOfFieldDlg& panel = Host(start);
    CSliderEdit& brightness = panel.GetPair(CDepthOfFieldDlg::Brightness);
    // The mapping turns the value 40 into a slider position, so the test does not depend on the
    // slider's own scale.
    brightness.GetSlider().SetPos(brightness.GetMapping().ValueToPosition(40));
    // The handler finds the slider through the LPARAM. The cast to CSliderCtrl* comes first
    // because a pointer to another base of the same object could have a different address.
    panel.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), LPARAM(static_cast<CSliderCtrl*>(&brightness.GetSlider())));
    EXPECT_EQ(Params().m_brightness, 40);
    // The scroll stores the other pairs too, so the threshold must come back from its own pair
    // unchanged.
    EXPECT_EQ(Params().m_threshold, start.m_threshold);
    EXPECT_EQ(host.previews, 1);

    panel.GetDlgItem(CDepthOfFieldDlg::IDC_DISTANCE)->SetWindowText("77");
    EXPECT_EQ(Params().m_distance, 77);
    // The count stays at the one preview the slider caused; the typed distance is stored but its
    // preview is only pending.
    EXPECT_EQ(host.previews, 1);
    EXPECT_TRUE(panel.IsPreviewPending());
}

TEST_F(DepthOfFieldPanel, NewParametersReachTheControlsAndTheToolAndAGonePanelLetsTheToolGo)
{
    CDepthOfFieldDlg& panel = Host(CDepthOfFieldParams{});
    CDepthOfFieldParams other;
    other.m_type = CDepthOfFieldParams::Elliptical;
    other.m_centreX = 0.25;
    other.m_bladeCount = 9;
    panel.SetParams(other);
    EXPECT_EQ(dynamic_cast<CComboBox*>(panel.GetDlgItem(CDepthOfFieldDlg::IDC_TYPE))->GetCurSel(), 1);
    EXPECT_EQ(panel.GetShape().c.x, 0.25);
    EXPECT_EQ(panel.GetAperture()->GetBlades(), 9);
    // Parameters of another filter's class are ignored, so the nine blades set before are still
    // there.
    panel.SetParams(CShearParams{});
    EXPECT_EQ(Params().m_bladeCount, 9);

    ASSERT_TRUE(tool->IsBound());
    // Destroys the panel while the tool is still registered, so the tool can be asked afterwards
    // whether it was unbound.
    host.panel.reset();
    EXPECT_FALSE(tool->IsBound());
}

TEST_F(DepthOfFieldPanel, APanelWhoseToolWasFreedGoesWithoutTouchingItAndLeavesANewToolAlone)
{
    Host(CDepthOfFieldParams{});
    // Frees the tool the panel was bound to while the panel lives on. The fixture's own pointer is
    // stale too until it is fetched again below.
    CToolManager::Instance().RemoveAllTools();
    CToolManager::Instance().AddTool(new CDepthOfFieldMt(int(ID_TOOL_DEPTH_OF_FIELD)));
    tool = dynamic_cast<CDepthOfFieldMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_DEPTH_OF_FIELD)));
    // The new tool has the same id but belongs to another panel, so finding a tool by id is not
    // enough reason to unbind it.
    tool->Bind(&otherPanel, &otherShape);
    host.panel.reset(); // the sanitizer build stops a use of the freed tool here
    EXPECT_TRUE(tool->IsBoundTo(&otherPanel));
}
