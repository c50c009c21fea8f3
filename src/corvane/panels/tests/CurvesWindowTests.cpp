// The parametric curves panel in its host over a session, with a small stand-in for the filter
// stack that renders the profile after each change: the black pointer dragged with the mouse
// blackens the levels below it, and reset brings the straight curve back.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/CurvesParametricWnd.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/PluginHostOwner.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

struct RampWindow : QWidget, CWnd {
    RampWindow() : CWnd(this) { resize(400, 600); }
};

// A 64 x 64 grey ramp: column x holds level 4x. Its stack renders the profile on every change.
struct RenderingStack : PluginHostOwner {
    RampWindow window;
    Kernel::CPtr<LockedBitmap> picture{new LockedLTB};
    Corvane session{nullptr};
    Kernel::CPtr<LockedBitmap> preview;
    RenderingStack()
    {
        picture->CreateBitmap(64, 64, 32, 1, 0, true, 0xFF000000);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) std::fill_n(picture->GetRow(y) + 4 * x, 3, BYTE(4 * x));
        CCurvesParams curves;
        curves.m_parametric = true;
        session.AddImage(picture, &curves);
        session.PostInit(false);
    }
    // The level the preview shows at a column (the original where nothing renders).
    int Level(int x) const { return (preview ? preview : picture)->GetRow(32)[4 * x]; }
    CvnPlugin& Panel() { return *session.GetCurrentResource()->GetProfile().GetPlugin(0); }

    CWnd* GetHostParent() override { return &window; }
    Corvane* GetCvn() const override { return const_cast<Corvane*>(&session); }
    Profile* GetShownProfile() const override { return &session.GetCurrentResource()->GetProfile(); }
    void OnPluginSettingChanged(CvnPlugin*, int, bool) override
    {
        const std::unique_ptr<EffectFilter> render = session.CreateEffectFilter(false, nullptr);
        preview = render && render->Render() == 0 ? render->GetResult() : nullptr;
    }
    void OnExpand(CvnPluginHost*) override {}
    void OnDelete(CvnPluginHost*) override {}
    void SetCurrentHost(CvnPluginHost*) override {}
    void OnMoveHost(CvnPluginHost*, const CPoint&) override {}
    void OnDropHost(CvnPluginHost*, const CPoint&) override {}
    bool SetModal(bool, bool) override { return true; }
    void ClearCache() override {}
};

} // namespace

TEST(CurvesWindow, DraggingTheBlackPointerBlackensTheLevelsBelowItAndResetStraightensTheCurve)
{
    RenderingStack stack;
    CvnPlugin& panel = stack.Panel();
    ASSERT_EQ(panel.GetClassName(), PluginCurvesParametric::kClassName);
    panel.SetEnabled(false);
    CvnPluginHost host(&panel);
    ASSERT_TRUE(host.Create(&stack, CRect(0, 0, 300, 300)));
    auto& window = static_cast<CurvesParametricWnd&>(*host.GetPluginWindow());
    CLevelsSlider& range = window.GetRangeSlider();

    // Drag the black pointer from the left end until it reaches level 64.
    QTest::mousePress(&range, Qt::LeftButton, {}, QPoint(0, range.height() / 2));
    for (int x = 0; x < range.width() && range.GetHandleValue(0) < 64; ++x) QTest::mouseMove(&range, QPoint(x, range.height() / 2));
    QTest::mouseRelease(&range, Qt::LeftButton, {}, QPoint(range.x(), range.height() / 2));
    const auto& curves = static_cast<const PluginCurvesParametric&>(panel);
    const int black = curves.GetBlack(0);
    ASSERT_GE(black, 64);
    ASSERT_LE(black, 66);
    EXPECT_TRUE(panel.IsEnabled());
    EXPECT_EQ(stack.Level(16), 0);   // level 64
    EXPECT_GT(stack.Level(48), 150); // level 192 stays light

    host.OnReset();
    EXPECT_EQ(curves.GetCurve(0).GetKnots(), Kernel::CSpline().GetKnots());
    EXPECT_NEAR(stack.Level(16), 64, 1);
}

