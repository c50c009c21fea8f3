// The panel's state without windows: copies, stored defaults, image support, faders and their
// stored values, and the Denoise panel's values.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PluginDenoise.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OndixCorvane;
using OndixUiGdi::Fader;

namespace {

// A panel of the Gaussian blur's radius fader.
struct GaussianRadiusPanel : CvnPlugin {
    // No parameter object is passed, so the value under test can come from nowhere but the fader
    // added here.
    GaussianRadiusPanel() : CvnPlugin(0, nullptr, 4042)
    {
        // The tests below rely on these arguments: values stay within 1 to 250, 5 replaces an
        // unreadable stored value, 1037 is the id for GetValue and SetValue, and "Radius" is the
        // key in the property list.
        AddFader(std::make_unique<Fader>(4, 1, 250, 5, 1037, 1103, "Radius"));
    }
};

std::unique_ptr<CFilterParams> Brightness(int value)
{
    // Only the brightness is set; the other fields keep the defaults of the parameter class.
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = value;
    return params;
}

int BrightnessOf(const CvnPlugin& panel)
{
    // The cast is unchecked, so the panel must have been made with Brightness(). GetFilterParams
    // returns a new owner by value, which lives until the end of this statement, long enough to
    // copy the int out.
    return static_cast<const CBrightnessContrastParams&>(*panel.GetFilterParams()).m_brightness;
}

} // namespace

// Both flags that are checked at the start are then flipped, so a copy that merely started afresh
// would fail.
TEST(PanelBase, ACopyKeepsTheFlagsSharesTheMaskAndClonesTheFaders)
{
    GaussianRadiusPanel panel;
    EXPECT_TRUE(panel.IsEnabled());
    EXPECT_TRUE(panel.IsMinimized());
    panel.SetEnabled(false);
    panel.Minimize(false);
    panel.SetFirstInGroup(true);
    panel.SetTemporary(true);
    Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask);
    panel.SetMask(mask, false);
    panel.SetValue(1037, 17);
    // Counted after the panel took the mask, so the one extra reference below can only be the
    // copy's.
    const int references = mask->GetRefCount();

    const std::unique_ptr<CvnPlugin> copy = panel.Clone();
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_FALSE(copy->IsMinimized());
    EXPECT_TRUE(copy->IsFirstInGroup());
    EXPECT_TRUE(copy->IsTemporary());
    EXPECT_EQ(copy->GetMask().get(), mask.get());
    EXPECT_EQ(mask->GetRefCount(), references + 1);
    // Different fader objects alone would not prove independence, so the original is moved to 30
    // afterwards and the copy must still hold 17.
    EXPECT_NE(copy->GetFader(1037), panel.GetFader(1037));
    EXPECT_EQ(copy->GetValue(1037), 17);
    panel.SetValue(1037, 30);
    EXPECT_EQ(copy->GetValue(1037), 17);
}

// Four values tell the sources apart: 20 from construction, 42 stored first, 7 stored too late and
// -5 current. ResetToDefault must give 42, while ResetParams goes to the class default of 0.
TEST(PanelBase, StoredDefaultsAreTakenOnceAndResetLoadsThemNotTheClassDefaults)
{
    CvnPlugin panel(0, Brightness(20));
    // The temporary parameters die at the end of this statement, so StoreDefaults has to keep its
    // own copy for the later reset to find 42.
    panel.StoreDefaults(Brightness(42).get());
    panel.StoreDefaults(Brightness(7).get());
    panel.SetFilterParams(*Brightness(-5));
    panel.ResetToDefault();
    EXPECT_EQ(BrightnessOf(panel), 42);
    panel.ResetParams();
    EXPECT_EQ(BrightnessOf(panel), 0);
}

TEST(PanelBase, OnlyTheEmptyTemplateIsAutomatic)
{
    EXPECT_TRUE(CvnPlugin(0, nullptr, IDD_PANEL_EMPTY).IsAuto());
    EXPECT_FALSE(PluginDenoise().IsAuto());
}

// Orders come in pairs: 0 and 1 give space 1, 2 and 3 give space 2, 4 and 5 give space 3. Order 7
// belongs to none and gives space 0 with an empty mask.
TEST(PanelBase, ColourOrdersGiveColourSpacesAndSupportMasks)
{
    const struct {
        int order, space;
        DWORD mask;
    } cases[] = {{0, 1, 0xC071E}, {1, 1, 0xC071E}, {2, 2, 0x1800}, {3, 2, 0x1800}, {4, 3, 0xE001}, {5, 3, 0xE001}, {7, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CvnPlugin::ColourSpaceFromColourOrder(c.order), c.space) << c.order;
        EXPECT_EQ(SupportMaskFromColourOrder(c.order), c.mask) << c.order;
    }
}

TEST(PanelBase, SupportFollowsTheColourSpacesAndALockedSpaceNarrowsIt)
{
    // Denoise works on RGB and grey pictures, not on CMYK ones.
    PluginDenoise denoise;
    // The panel's RGB part, 0xC0600, is a subset of the full RGB mask 0xC071E. That is why the RGB
    // check below asks for a non-zero overlap and not for equality.
    EXPECT_EQ(denoise.GetSupportMask(), 0xC0600u | 0xE001u);
    EXPECT_NE(denoise.ImageSupport() & 0xC071E, 0u);
    EXPECT_NE(denoise.ImageSupport() & 0xE001, 0u);
    EXPECT_EQ(denoise.ImageSupport() & 0x1800, 0u);

    CvnPlugin grey(0, Brightness(0));
    // Locking to space 3 must leave exactly the grey mask, the one the table above gives for
    // orders 4 and 5.
    grey.SetColourSpace(3);
    EXPECT_EQ(grey.ImageSupport(), 0xE001u);
    CvnPlugin rgb(0, Brightness(0));
    rgb.SetColourSpace(1);
    EXPECT_EQ(rgb.ImageSupport() & (0x1800 | 0xE001), 0u);
}

TEST(Faders, AFaderRoundTripsThroughPropertiesAndReadsBadValuesSafely)
{
    GaussianRadiusPanel panel;
    panel.SetValue(1037, 12);
    IClassProperty stored;
    panel.GetProperties(stored);
    GaussianRadiusPanel read;
    read.SetProperties(stored);
    EXPECT_EQ(read.GetValue(1037), 12);

    const struct {
        CVariant stored;
        // A number out of range goes to the nearer limit, 1000 to 250 and -3 to 1. NaN and text
        // have no nearest value and give the fader's default of 5.
        double expected;
    } cases[] = {{CVariant(1000.0), 250}, {CVariant(std::nan("")), 5}, {CVariant(-3.0), 1}, {CVariant(std::string("wide")), 5}};
    for (const auto& c : cases) {
        IClassProperty list;
        list.SetValue("Radius", c.stored);
        // A key that no fader owns must be ignored and must not disturb the one that is read.
        list.SetValue("Unknown", CVariant(3.0));
        GaussianRadiusPanel panel;
        // Starting at 40 shows that the 5 expected for NaN and text is really the default and not
        // a value left in place.
        panel.SetValue(1037, 40);
        panel.SetProperties(list);
        EXPECT_EQ(panel.GetValue(1037), c.expected);
    }
    // A missing key leaves the value as it was.
    IClassProperty empty;
    // This is the outer panel again, still at 12; the loop's panel of the same name only hid it.
    panel.SetProperties(empty);
    EXPECT_EQ(panel.GetValue(1037), 12);
}

TEST(Faders, LengthsAreReadAtThePreviewScale)
{
    Fader radius(4, 1, 250, 5, 1037, 1103, "Radius");
    radius.SetValue(40);
    // 40 at a quarter scale is 40 * 0.25 = 10. Without a scale the full length comes back.
    EXPECT_EQ(radius.GetIntValue(O2DLtScale(0.25)), 10);
    EXPECT_EQ(radius.GetIntValue(), 40);
}

TEST(DenoisePanel, StartsAtItsDefaultsAndGivesItsValuesInOrder)
{
    PluginDenoise panel;
    // GetFilterParams hands over a pointer to the base class, so ownership is released and wrapped
    // again as the concrete type to reach its fields.
    auto params = std::unique_ptr<CDenoiseParams>(static_cast<CDenoiseParams*>(panel.GetFilterParams().release()));
    // The order here must match the defaults below, since the two arrays are compared by index.
    const int values[] = {params->m_luminanceStrength, params->m_luminanceBlend, params->m_colourStrength,
                          params->m_colourBlend, params->m_quality};
    const int defaults[] = {100, 75, 100, 100, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(values[i], defaults[i]) << i;

    CDenoiseParams muted;
    muted.m_luminanceStrength = 150;
    muted.m_quality = 4;
    muted.SetMuted(true, true);
    // The factory picks the panel from the type of the parameters. The muted flag must arrive as a
    // disabled panel, and 150 and 4 differ from the defaults 100 and 2, so they must have been
    // carried over.
    const std::unique_ptr<CvnPlugin> made = CreatePanel(muted, 1);
    ASSERT_EQ(made->GetClassName(), PluginDenoise::kClassName);
    EXPECT_FALSE(made->IsEnabled());
    EXPECT_EQ(made->GetValue(DenoiseIds::kLumaSlider), 150);
    EXPECT_EQ(made->GetValue(DenoiseIds::kComplexitySlider), 4);
    EXPECT_EQ(made->GetName(), "Noise Reduction");
}
