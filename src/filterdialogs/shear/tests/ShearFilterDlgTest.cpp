// The Shear panel hosted as the common filter dialog hosts it: the curve's turn follows the
// direction, the interpolation redraws and previews at once, curve edits preview later.
#include "src/filterdialogs/shear/ShearFilterDlg.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"

#include <gtest/gtest.h>

namespace {
// The panel gives its window exactly one curve, so the front one is the one shown.
const CSplineCurve& ShownCurve(const CShearFilterDlg& panel) { return panel.GetCurveWnd()->Editor().Curves().front(); }
void Click(CShearFilterDlg& panel, UINT id) { dynamic_cast<CButton*>(panel.GetDlgItem(id))->click(); }
} // namespace

TEST(ShearPanel, TheCurveIsShownTurnedForHorizontalShearsAndUnturnedForVertical)
{
    CShearFilterDlg::InstallTemplate();
    for (const int direction : {0, 1}) {
        CShearParams start;
        start.m_direction = direction;
        // Index 2 is the third entry of the list, whose text is checked below.
        start.m_undefinedAreas = 2;
        // A new host for each direction, so the second panel starts from its own parameters.
        PanelHost host;
        auto& panel = host.Host<CShearFilterDlg>(RUNTIME_CLASS(CShearFilterDlg), &start);
        EXPECT_EQ(ShownCurve(panel).vertical, direction == 0) << direction;
        // The Vertical button must be checked for direction 1 and unchecked for direction 0.
        EXPECT_EQ(dynamic_cast<CButton*>(panel.GetDlgItem(CShearFilterDlg::IDC_VERTICAL))->GetCheck() == BST_CHECKED,
                  direction == 1);
        EXPECT_EQ(dynamic_cast<CComboBox*>(panel.GetDlgItem(CShearFilterDlg::IDC_UNDEFINED))->GetWindowText(),
                  "Background Colour");
    }
}

TEST(ShearPanel, LinearRedrawsAndPreviewsAtOnceAndACurveEditPreviewsLater)
{
    CShearFilterDlg::InstallTemplate();
    PanelHost host;
    auto& panel = host.Host<CShearFilterDlg>(RUNTIME_CLASS(CShearFilterDlg));
    // Refers to the panel's own parameters and follows the clicks. It would dangle after a
    // SetParams call, which replaces the object.
    const auto& params = dynamic_cast<const CShearParams&>(*panel.GetParams());
    Click(panel, CShearFilterDlg::IDC_LINEAR);
    EXPECT_TRUE(params.m_curve.m_linear);
    EXPECT_TRUE(ShownCurve(panel).spline.m_linear) << "the window draws straight segments";
    // The count rises during the click itself, with no waiting.
    EXPECT_EQ(host.previews, 1);
    Click(panel, CShearFilterDlg::IDC_VERTICAL);
    EXPECT_EQ(params.m_direction, 1);
    EXPECT_FALSE(ShownCurve(panel).vertical);
    EXPECT_EQ(host.previews, 2);

    // A drag step: the window moves a knot and tells its parent.
    panel.GetCurveWnd()->MoveNode(1, 1.0, 0.8, -1);
    // The panel takes the curve over only on this command, so moving the knot alone would leave
    // its parameters unchanged.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CShearFilterDlg::IDC_CURVE, 0), 0);
    EXPECT_EQ(params.m_curve, ShownCurve(panel).spline);
    EXPECT_NE(params.m_curve.Evaluate(1.0), 0.5);
    // The count stays at 2 from the two clicks while the timer runs: a curve edit only starts the
    // delay.
    EXPECT_EQ(host.previews, 2);
    EXPECT_TRUE(panel.IsPreviewPending());
}
