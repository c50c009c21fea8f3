// The gradient map panel: the gradient handed to the effect, its stop bar and colour box, and
// the colour space it locks to.
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/GradientMapWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// A host that counts the panel's changes.
struct CountingHost : PluginHostLink {
    int changes = 0;
    // Ignores which setting changed; the test asks only whether the panel reported anything.
    void OnPluginSettingChanged(int, bool, bool) override { ++changes; }
    void SetEnabled(bool) override {}
    void OnPluginSizeChanged() override {}
    void RequestPoint() override {}
    void RequestRect(const O2DDblRect&) override {}
    void RequestColour() override {}
    void CancelRequest() override {}
};

// Colours have red in the low byte, so 0xFF0000FF is opaque red at the start and 0xFFFF0000 opaque
// blue at the end.
Kernel::CGradientSolid RedToBlue() { return Kernel::CGradientSolid(0xFF0000FF, 0xFFFF0000); }

} // namespace

// The same panel is asked before and after it gets a session with an image. Before that it still
// returns parameters, but they hold no gradient.
TEST(GradientMapPanel, ThePanelsGradientReachesTheEffectOnlyWithAnImage)
{
    PluginGradientMap panel;
    EXPECT_FALSE(static_cast<const CGradientMapParams&>(*panel.GetFilterParams()).HasGradient()) << "no image: no gradient";

    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(8, 8, 32, 1, 0, true, 0xFF808080);
    Corvane session(nullptr);
    session.AddImage(picture, nullptr);
    session.PostInit(false);
    panel.SetCvn(&session);
    EXPECT_TRUE(panel.GetFilterParams()->IsEqual(CGradientMapParams())) << "a new panel hands the default gradient";
    panel.SetGradient(RedToBlue());
    const auto params = panel.GetFilterParams();
    EXPECT_EQ(static_cast<const CGradientMapParams&>(*params).GetGradient().GetQuadValueDword(0) & 0xFFFFFF, 0x0000FFu);

    // Parameters whose gradient is not of colour stops leave the default.
    PluginGradientMap read;
    read.SetFilterParams(*params);
    // Read from the panel and not from its parameters, because this panel has no session and would
    // hand over no gradient.
    EXPECT_EQ(read.GetGradient().GetQuadValueDword(1) & 0xFFFFFF, 0xFF0000u);
    read.ResetParams();
    EXPECT_EQ(read.GetGradient().GetQuadValueDword(1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(GradientMapPanel, SelectingAStopShowsItsColourAndOnlyEditingItChangesThePanel)
{
    CountingHost host;
    PluginGradientMap panel;
    panel.SetHost(&host);
    std::unique_ptr<CvnPluginWnd> window(MakePanelWindow(panel));
    auto& map = dynamic_cast<GradientMapWnd&>(*window);
    ASSERT_TRUE(window->CreateIn(nullptr, CPoint(0, 0)));
    CGradientStopsWnd& bar = *map.GetBar();
    // Marker 1 is the end stop of the default gradient, which is white.
    const CRect white = bar.GetModel().GetMarkerRect(CGradientStopsModel::kColourBand, 1);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(white.CenterPoint().x, white.CenterPoint().y));
    ASSERT_TRUE(bar.GetModel().IsSelected());
    EXPECT_EQ(map.GetColourBox()->GetColour(), 0xFFFFFFu) << "the box shows the white stop";
    EXPECT_EQ(host.changes, 0) << "a selection is no change";

    HSLColourBoxCtrl& box = *map.GetColourBox();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.GetBoxRect().right - 2, box.GetBoxRect().top + 2));
    EXPECT_GT(host.changes, 0) << "a new colour for the stop is a change";
    // Index 1 is the end of the gradient, the stop that was selected: the box's new colour must
    // reach that stop and the panel must hold it.
    EXPECT_EQ(panel.GetGradient().GetQuadValueDword(1) & 0xFFFFFF, box.GetColour() & 0xFFFFFF);
    // Makes the check above mean something: had the click picked white again, the two colours
    // would agree without an edit having been made.
    EXPECT_NE(box.GetColour() & 0xFFFFFF, 0xFFFFFFu);
    // The host is taken off before window and panel are destroyed, so neither has a host to report
    // to while closing.
    panel.SetHost(nullptr);
}

TEST(GradientMapPanel, APanelMadeForACmykImageRefusesRgbImages)
{
    const PluginGradientMap cmyk(CGradientMapParams(), Kernel::ColourOrder::CMYK);
    const PluginGradientMap rgb(CGradientMapParams(), Kernel::ColourOrder::RGB);
    EXPECT_NE(cmyk.ImageSupport(), 0u);
    EXPECT_NE(rgb.ImageSupport(), 0u);
    // The two supports share no bit, so an image order accepted by one is refused by the other.
    EXPECT_EQ(cmyk.ImageSupport() & rgb.ImageSupport(), 0u);
    EXPECT_EQ(cmyk.Clone()->ImageSupport(), cmyk.ImageSupport()) << "a copy keeps the lock";
}

TEST(GradientMapPanel, OnACmykImageThePanelHandsItsGradientAsInks)
{
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(8, 8, 32, Kernel::ColourOrder::CMYK, 0, false, 0);
    Corvane session(nullptr);
    session.AddImage(picture, nullptr);
    session.PostInit(false);
    PluginGradientMap panel(CGradientMapParams(), Kernel::ColourOrder::CMYK);
    panel.SetCvn(&session);
    panel.SetGradient(RedToBlue());
    const auto params = panel.GetFilterParams();
    const auto& map = static_cast<const CGradientMapParams&>(*params);
    ASSERT_TRUE(map.HasGradient());
    EXPECT_TRUE(map.m_inks);
    // The inks lie with cyan in the low byte, then magenta, yellow and black on top. Red is
    // magenta and yellow in full, 0x00FF00 + 0xFF0000 = 0xFFFF00. The top byte is compared too, so
    // black must be 0.
    EXPECT_EQ(map.GetGradient().GetQuadValueDword(0), 0x00FFFF00u) << "red: magenta and yellow";
    EXPECT_EQ(map.GetGradient().GetQuadValueDword(1), 0x0000FFFFu) << "blue: cyan and magenta";
}
