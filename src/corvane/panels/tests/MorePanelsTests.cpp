// The black-and-white film, lighting, kaleidoscope, lens filter, depth of field, ripple and
// shear panels: their defaults, rules and requests, and their windows.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/ListCheckPanelWnd.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginBWFilm.h"
#include "src/corvane/panels/PluginDepthOfField.h"
#include "src/corvane/panels/PluginKaleidoscope.h"
#include "src/corvane/panels/PluginLens.h"
#include "src/corvane/panels/PluginLighting.h"
#include "src/corvane/panels/PluginRipple.h"
#include "src/corvane/panels/PluginShear.h"
#include "src/corvane/panels/RequestPanelWnd.h"
#include "src/corvane/panels/ShearWnd.h"
#include "src/corvane/panels/tests/RecordingHost.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace OndixCorvane;

namespace {

// A session whose current image has the size.
struct SessionOfSize {
    // The picture is declared before the session, so it is created first and destroyed last. The
    // constructor fills it before adding it, and PostInit runs only once the session has an image.
    Kernel::CPtr<LockedBitmap> picture{new LockedLTB};
    Corvane session{nullptr};
    SessionOfSize(int width, int height)
    {
        picture->CreateBitmap(width, height, 32, 1, 0, true, 0xFF808080);
        CBrightnessContrastParams brightness;
        session.AddImage(picture, &brightness);
        session.PostInit(false);
    }
};

std::vector<double> Values(const CvnPlugin& panel, const std::vector<int>& sliders)
{
    std::vector<double> values;
    // Every id must name a slider of the panel, since the value is dereferenced without a check.
    for (const int slider : sliders) values.push_back(*panel.GetValue(slider));
    return values;
}

} // namespace

TEST(MorePanels, NewPanelsShowTheirOwnDefaults)
{
    const struct {
        const char* className;
        std::vector<int> sliders;
        std::vector<double> values;
    } cases[] = {
        {"PluginBWFilm", {1135, 1142, 1133, 1136, 1129, 1137, 1131, 1229, 1345}, {52, 60, 89, 59, 70, 11, 41, 40, 25}},
        {"PluginAdjustLighting", {1008, 1007, 1014, 1024, 1099, 1026}, {0, 4, 38, 4, 30, 8}},
        {"PluginShadowsAndHighlights", {1154, 1128, 1158, 1160, 1155, 1132, 1014}, {47, 8, 11, 16, 19, 37, 33}},
        {"PluginLens", {PluginLens::kDensitySlider}, {30}},
        {"PluginDepthOfField", {1037, 1321}, {12, 58}},
        {"PluginRipple", {1115}, {100}},
    };
    // Panels are made by class name, so each row checks the name's entry in the factory as well as
    // the defaults. The whole list is compared at once, and the trace names the panel that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = CreatePanelByName(c.className);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Values(*panel, c.sliders), c.values);
    }
    const PluginBWFilm film;
    EXPECT_FALSE(film.IsTinted());
    // The temporary panel is gone after this statement, while the parameters it returned live on
    // in the variable and can be read below.
    const auto lens = PluginLens().GetFilterParams();
    EXPECT_EQ(static_cast<const CLensFilterParams&>(*lens).m_colour, 0x0090F3u);
    EXPECT_TRUE(static_cast<const CLensFilterParams&>(*lens).m_preserveLuminosity);
    const auto ripple = PluginRipple().GetFilterParams();
    EXPECT_EQ(static_cast<const CRippleParams&>(*ripple).m_originX, 0.5);
    EXPECT_EQ(static_cast<const CRippleParams&>(*ripple).m_originY, 0.5);
}

TEST(MorePanels, LightingRadiiFollowThePreviewScaleAndExposureMovesInTenths)
{
    const struct {
        double scale;
        int lightingRadius;
        int shadowRadius;
    } cases[] = {{1, 25, 11}, {0.5, 13, 6}, {0.01, 1, 0}};
    // The radii are 25 and 11 at full size and shrink with the preview. At 0.5 they are 12.5 and
    // 5.5, which become 13 and 6. At 0.01 the two panels part: 0.25 still gives a radius of 1 for
    // the lighting panel, while 0.11 gives 0 for shadows and highlights.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const auto lighting = PluginAdjustLighting().GetFilterParams(O2DLtScale(c.scale));
        EXPECT_EQ(static_cast<const CAdjustLightingParams&>(*lighting).m_shadowRadius, c.lightingRadius);
        EXPECT_EQ(static_cast<const CAdjustLightingParams&>(*lighting).m_highlightRadius, c.lightingRadius);
        const auto shadows = PluginShadowsAndHighlights().GetFilterParams(O2DLtScale(c.scale));
        EXPECT_EQ(static_cast<const CAdjustLightingParams&>(*shadows).m_shadowRadius, std::max(c.shadowRadius, 0));
    }
    PluginAdjustLighting panel;
    OndixUiGdi::Fader& exposure = *panel.GetFader(PluginAdjustLighting::kExposureSlider);
    // One position along the track is worth 0.1. That step belongs to the track only: a value of
    // 1.25 handed to the panel directly reaches the parameters unrounded.
    EXPECT_DOUBLE_EQ(exposure.ValueOfPosition(exposure.PositionOf(0) + 1), 0.1);
    panel.OnFaderMoved(PluginAdjustLighting::kExposureSlider, 1.25);
    EXPECT_DOUBLE_EQ(static_cast<const CAdjustLightingParams&>(*panel.GetFilterParams()).m_exposure, 1.25);

    // The parameters remember their panel: through the factory each comes back as itself.
    for (const char* name : {"PluginAdjustLighting", "PluginShadowsAndHighlights"}) {
        const std::unique_ptr<CvnPlugin> made = CreatePanelByName(name);
        // Both panels use the same parameter type, so the type alone can't tell the factory which
        // one to make. The parameters must carry the panel's identity, or a shadows and highlights
        // entry would reopen as the lighting panel.
        EXPECT_EQ(CreatePanel(*made->GetFilterParams(), 1)->GetClassName(), name);
    }
    const std::unique_ptr<CFilterParams> entry = DefaultParamsOfPanel(3018);
    ASSERT_NE(entry, nullptr) << "a shadows and highlights entry has parameters of its own";
    EXPECT_EQ(CreatePanel(*entry, 1)->GetClassName(), "PluginShadowsAndHighlights");
}

TEST(MorePanels, KaleidoscopeImagesMoveInEvensAndExteriorModesMap)
{
    const struct {
        double typed;
        double slider;
        double shown;
    } rule[] = {{7, 3, 6}, {9, 4, 8}, {8, 4, 8}, {1, 2, 4}, {500, 180, 360}};
    // The slider holds half the number of images, cut to a whole number, and the box shows twice
    // that. Typing 7 gives 3 and shows 6. The slider also keeps to 2 to 180, so 1 becomes 2 and
    // shows 4, and 500, whose half is 250, becomes 180 and shows 360.
    for (const auto& r : rule) {
        SCOPED_TRACE(r.typed);
        PluginKaleidoscope panel;
        OndixUiGdi::Fader& images = *panel.GetFader(PluginKaleidoscope::kImagesSlider);
        images.SetEditValue(r.typed);
        EXPECT_EQ(images.GetValue(), r.slider);
        EXPECT_EQ(images.GetEditValue(), r.shown);
    }
    const auto fresh = PluginKaleidoscope().GetFilterParams();
    const auto& kaleidoscope = static_cast<const CKaleidoscopeParams&>(*fresh);
    EXPECT_EQ(kaleidoscope.m_imageCount, 8);
    EXPECT_EQ(kaleidoscope.m_systemAngle, 320);
    EXPECT_EQ(kaleidoscope.m_undefinedAreas, 1);

    const struct {
        int mode;
        int exterior;
        int readBack;
    } modes[] = {{0, 0, 1}, {1, 0, 1}, {2, 1, 2}, {3, 1, 2}};
    // The panel has two exterior choices for four stored modes, so reading and writing isn't a
    // round trip for all of them: 0 and 1 are both written back as 1, and 2 and 3 both as 2. The
    // odd count of 9 images puts the slider at 4, by the same halving as typed numbers.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        CKaleidoscopeParams params;
        params.m_imageCount = 9;
        params.m_undefinedAreas = m.mode;
        PluginKaleidoscope panel(params);
        EXPECT_EQ(panel.GetExterior(), m.exterior);
        EXPECT_EQ(*panel.GetValue(PluginKaleidoscope::kImagesSlider), 4);
        EXPECT_EQ(static_cast<const CKaleidoscopeParams&>(*panel.GetFilterParams()).m_undefinedAreas, m.readBack);
    }
}

TEST(MorePanels, ALensColourSelectsItsPresetOrBecomesTheCustomEntry)
{
    // The presets come before this index, so the custom entry is the one after preset 8.
    const int custom = 9;
    const struct {
        const char* name;
        std::function<void(PluginLens&)> act;
        int entry;
        // A COLORREF keeps red in its lowest byte, so 0x0090F3 is red 243, green 144, blue 0, and
        // 0x12265E is red 94, green 38, blue 18.
        COLORREF colour;
    } cases[] = {
        {"new", [](PluginLens&) {}, 0, 0x0090F3},
        {"sepia", [](PluginLens& lens) { lens.SetColour(0x12265E); }, 8, 0x12265E},
        {"no preset", [](PluginLens& lens) { lens.SetColour(0x123456); }, custom, 0x123456},
        {"custom again",
         [](PluginLens& lens) {
             lens.SetColour(0x123456);
             // Choosing a preset must not overwrite the stored custom colour. Going back to the
             // custom entry afterwards has to bring 0x123456 back.
             lens.ChooseEntry(2);
             lens.ChooseEntry(custom);
         },
         custom, 0x123456},
        {"custom before any", [](PluginLens& lens) { lens.ChooseEntry(custom); }, custom, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PluginLens lens;
        c.act(lens);
        EXPECT_EQ(lens.GetSelectedEntry(), c.entry);
        EXPECT_EQ(lens.GetColour(), c.colour);
        // The custom entry takes a colour only when one matches no preset. In the cases that end
        // on a preset it is still 0, which is also what choosing it before any custom colour
        // gives.
        EXPECT_EQ(lens.GetEntries()[custom].colour, c.entry == custom ? c.colour : 0u);
    }
}

TEST(MorePanels, DepthOfFieldTakesItsLineFromTheImage)
{
    SessionOfSize image(3000, 2000);
    PluginDepthOfField panel;
    panel.SetCvn(&image.session);
    // The line is stored in fractions of the image and shown in pixels. The default runs down the
    // middle: half of 3000 is 1500, from the top at 0 to the bottom at 2000.
    EXPECT_EQ(panel.GetGradientText(), "1500,0 -> 1500,2000");
    RecordingHost host;
    panel.SetHost(&host);
    panel.ClickPathButton();
    EXPECT_TRUE(panel.IsRequesting());
    // The view reports pixels and the panel divides by the image size: 750 / 3000 and 500 / 2000
    // are both 0.25, and 2250 / 3000 and 1500 / 2000 are both 0.75.
    panel.CallbackPath(O2DDblPoint(750, 500), O2DDblPoint(2250, 1500));
    EXPECT_EQ(panel.GetStart(), O2DDblPoint(0.25, 0.25));
    EXPECT_EQ(panel.GetEnd(), O2DDblPoint(0.75, 0.75));
    EXPECT_EQ(host.changes, std::vector<int>{PluginDepthOfField::kPathButton});
    EXPECT_TRUE(panel.IsRequesting()) << "the request stays open";
    // The parameters are kept in a variable so that the reference taken from them stays valid for
    // both checks.
    const auto params = panel.GetFilterParams();
    const auto& depth = static_cast<const CDepthOfFieldParams&>(*params);
    EXPECT_EQ(depth.m_type, CDepthOfFieldParams::Radial);
    EXPECT_EQ(depth.m_axisAX, 0.75);

    QWidget parent;
    auto* window = static_cast<RequestPanelWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    // The window is made after the path was set, so it must read the panel's present state: the
    // line in pixels again, the radial type and the button of the open request.
    EXPECT_EQ(window->GetText().GetWindowText(), "750,500 -> 2250,1500");
    EXPECT_EQ(window->GetList(DepthIds::kDepthMap)->GetLBText(1), "Radial Gradient");
    EXPECT_EQ(window->GetList(DepthIds::kDepthMap)->GetCurSel(), 1);
    EXPECT_TRUE(window->GetButton().IsPressed());
    panel.CallbackCancel();
    EXPECT_FALSE(window->GetButton().IsPressed()) << "cancelling from the view releases the button";
    // Cancelling ends the request but keeps the line already taken.
    EXPECT_EQ(panel.GetEnd(), O2DDblPoint(0.75, 0.75));
    // The host is declared after the panel and so is destroyed before it. Detaching it here keeps
    // the panel from holding a pointer to a host that no longer exists.
    panel.SetHost(nullptr);
    panel.SetCvn(nullptr);
}

TEST(MorePanels, ARippleClickAtTheCentreKeepsTheOriginAndTellsTheStack)
{
    SessionOfSize image(400, 300);
    PluginRipple panel;
    panel.SetCvn(&image.session);
    RecordingHost host;
    panel.SetHost(&host);
    panel.Pick();
    EXPECT_EQ(host.pointRequests, 1);
    // The click falls on 200 / 400 and 150 / 300, the default centre, so the origin doesn't
    // change. The host must be told all the same, exactly once.
    panel.CallbackPoint(O2DDblPoint(200, 150));
    EXPECT_EQ(panel.GetOrigin(), O2DDblPoint(0.5, 0.5));
    EXPECT_EQ(host.changes, std::vector<int>{PluginRipple::kOriginButton});
    // A click on the bottom edge is still inside the range: 300 / 300 gives 1, and 100 / 400 gives
    // 0.25.
    panel.CallbackPoint(O2DDblPoint(100, 300));
    EXPECT_EQ(panel.GetOrigin(), O2DDblPoint(0.25, 1));
    EXPECT_EQ(panel.GetOriginLabel(), "100,300");
    // The callbacks leave the request open, so a second Pick cancels it instead of asking for
    // another point.
    panel.Pick();
    EXPECT_EQ(host.cancels, 1);
    panel.SetHost(nullptr);
    panel.SetCvn(nullptr);
}

TEST(MorePanels, RippleRecordsReadAndWriteAsBeforeWithTheOriginKeptInsideTheImage)
{
    // A record as the ripple panel has always written it: the base's keys, the fader's key and
    // the child "Origin" with "X" and "Y".
    const struct {
        double x, y;
        O2DDblPoint read;
    } cases[] = {{0.25, 0.75, {0.25, 0.75}}, {1.5, -0.5, {1, 0}}, {std::nan(""), 0.5, {0.5, 0.5}}};
    // Each coordinate is limited to 0 to 1 by itself, so 1.5 and -0.5 become 1 and 0. NaN needs
    // its own rule, because every ordered comparison with it is false and a plain limit would let
    // it through; it falls back to the centre, 0.5, while the other coordinate keeps its value.
    for (const auto& c : cases) {
        IClassProperty record;
        record.SetValue("Enabled", CVariant(true));
        record.SetValue("Intensity", CVariant(150));
        IClassProperty& origin = *record.AddChild("Origin");
        origin.SetValue("X", CVariant(c.x));
        origin.SetValue("Y", CVariant(c.y));
        PluginRipple panel;
        ASSERT_TRUE(panel.SetProperties(record));
        EXPECT_EQ(panel.GetOrigin(), c.read) << c.x << "," << c.y;
        EXPECT_EQ(panel.GetValue(PluginRipple::kIntensitySlider), 150);

        IClassProperty written;
        ASSERT_TRUE(panel.GetProperties(written));
        const IClassProperty* stored = written.GetChild("Origin");
        ASSERT_NE(stored, nullptr);
        // The start values lie outside the permitted range, so a coordinate that was never read
        // can't pass for a stored one.
        double x = -1, y = -1;
        EXPECT_TRUE(GetPropDouble(*stored, "X", x) && GetPropDouble(*stored, "Y", y));
        // The record written back holds the corrected origin, not the values that were read, and
        // the effect's parameters below get the same point.
        EXPECT_EQ(O2DDblPoint(x, y), c.read);
        const auto params = panel.GetFilterParams();
        const auto& ripple = static_cast<const CRippleParams&>(*params);
        EXPECT_EQ(O2DDblPoint(ripple.m_originX, ripple.m_originY), c.read);
    }
}

TEST(MorePanels, ShearListsReachTheEffect)
{
    PluginShear panel;
    // The list's index and the effect's number differ: entry 2 stands for 3. The mapping is
    // checked in both directions, since a panel built from stored parameters has to find the entry
    // again.
    panel.SetUndefinedAreas(2);
    EXPECT_EQ(static_cast<const CShearParams&>(*panel.GetFilterParams()).m_undefinedAreas, 3) << "transparent";
    CShearParams transparent;
    transparent.m_undefinedAreas = 3;
    EXPECT_EQ(PluginShear(transparent).GetUndefinedAreas(), 2);
    panel.SetInterpolation(1);
    EXPECT_TRUE(static_cast<const CShearParams&>(*panel.GetFilterParams()).m_curve.m_linear);

    QWidget parent;
    auto* window = static_cast<ShearWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_EQ(window->GetList(ShearIds::kUndefinedAreas)->GetLBText(2), "Transparent");
    EXPECT_EQ(window->GetList(ShearIds::kInterpolation)->GetCurSel(), 1);
    // The curve is copied before the direction changes, so the later comparison is with the old
    // state and not with the panel's own curve.
    const Kernel::CSpline before = panel.GetCurve();
    const QImage horizontal = window->GetCurveEditor().grab().toImage();
    window->GetList(ShearIds::kDirection)->SetCurSel(1);
    // Selecting an entry from code doesn't notify the window, so the selection message is sent
    // explicitly; it is what carries the new direction to the panel.
    window->SendMessage(WM_COMMAND, MAKEWPARAM(ShearIds::kDirection, CBN_SELCHANGE), 0);
    EXPECT_EQ(panel.GetDirection(), 1);
    EXPECT_EQ(panel.GetCurve(), before) << "the curve itself is unchanged";
    EXPECT_NE(window->GetCurveEditor().grab().toImage(), horizontal) << "the editor turns with the direction";
}

TEST(MorePanels, TheFilmTintBoxFollowsThePanel)
{
    PluginBWFilm film;
    QWidget parent;
    auto* window = static_cast<ListCheckPanelWnd*>(MakePanelWindow(film));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    QTest::mouseClick(window->GetCheckBox(FilmIds::kTint), Qt::LeftButton);
    EXPECT_TRUE(film.IsTinted());
    EXPECT_TRUE(static_cast<const CBlackAndWhiteFilmParams&>(*film.GetFilterParams()).m_tint);
    IClassProperty stored;
    // The record is empty, so the flag decides the outcome: with it an absent key counts as its
    // default, which for the tint is off.
    stored.SetResetsMissing(true);
    film.SetProperties(stored);
    EXPECT_FALSE(film.IsTinted()) << "a record without Tint, read with defaults";
    // Nothing was clicked this time, so the box can only have cleared because the window follows
    // changes made in the panel.
    EXPECT_EQ(window->GetCheckBox(FilmIds::kTint)->GetCheck(), BST_UNCHECKED);
}

TEST(MorePanels, SliderTracksShowTheirColours)
{
    PluginBWFilm film;
    const std::unique_ptr<CvnPlugin> halftone = CreatePanelByName("PluginHalftone");
    ASSERT_NE(halftone, nullptr);
    QWidget parent; // owns the windows, which go before their panels
    CvnPluginWnd* window = MakePanelWindow(film);
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    // The colour near a slider's left or right end, in the middle of its track.
    const auto trackColour = [&](int slider, bool right) {
        QWidget& widget = *window->GetSliderEdit(slider)->GetSlider().GetWidget();
        const QImage drawn = widget.grab().toImage();
        const CRect channel = window->GetSliderEdit(slider)->GetSlider().GetChannelRect();
        // The sample lies two pixels inside either end: the rectangle's right edge is exclusive,
        // so its last pixel is right - 1 and right - 3 is two before that.
        return QColor(drawn.pixel(right ? int(channel.right) - 3 : int(channel.left) + 2, widget.height() / 2));
    };
    const struct {
        int slider;
        bool right;
        QColor expected;
    } cases[] = {{1135, true, QColor(255, 0, 0)}, {1135, false, QColor(0, 0, 0)}, {1137, true, QColor(0, 0, 255)},
                 {1131, true, QColor(255, 0, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        const QColor drawn = trackColour(c.slider, c.right);
        // Being slightly inside the end, the sample isn't the pure end colour of the gradient, so
        // each component may be off by up to 24.
        EXPECT_NEAR(drawn.red(), c.expected.red(), 24);
        EXPECT_NEAR(drawn.green(), c.expected.green(), 24);
        EXPECT_NEAR(drawn.blue(), c.expected.blue(), 24);
    }
    // The halftone's screen angles: each track one colour from end to end (looked at right of
    // the thumbs, which sit near the left at the default angles).
    CvnPluginWnd* screens = MakePanelWindow(*halftone);
    ASSERT_TRUE(screens->CreateIn(&parent, CPoint(0, 300)));
    // The middle and the far right of each track must show the same colour, which a track that
    // fades from black, like the film's, would not pass.
    for (const auto& [slider, expected] : {std::pair{1135, QColor(255, 0, 0)}, std::pair{1136, QColor(0, 255, 0)}, std::pair{1137, QColor(0, 0, 255)}})
        for (const double along : {0.5, 0.99}) {
            SCOPED_TRACE(slider);
            QWidget& widget = *screens->GetSliderEdit(slider)->GetSlider().GetWidget();
            const QImage drawn = widget.grab().toImage();
            const CRect channel = screens->GetSliderEdit(slider)->GetSlider().GetChannelRect();
            // Four pixels are taken off the width so that the sample stays inside the track: at
            // 0.99 of a 104-pixel track it lies 99 pixels from the left, short of the end.
            const QColor shown(drawn.pixel(int(channel.left + along * (channel.Width() - 4)), widget.height() / 2));
            EXPECT_NEAR(shown.red(), expected.red(), 24);
            EXPECT_NEAR(shown.green(), expected.green(), 24);
            EXPECT_NEAR(shown.blue(), expected.blue(), 24);
        }
    // The saturation track follows the hue: at hue 240 its saturated end is blue.
    window->GetSliderEdit(PluginBWFilm::kHueSlider)->GetEdit().setText("240");
    const QColor saturated = trackColour(PluginBWFilm::kSaturationSlider, true);
    // The check compares blue with red instead of naming exact values, since only the hue of the
    // saturated end matters.
    EXPECT_GT(saturated.blue(), saturated.red() + 150);
    const QColor grey = trackColour(PluginBWFilm::kSaturationSlider, false);
    // At the other end there is no saturation, so red and blue must nearly agree whatever the hue.
    EXPECT_NEAR(grey.red(), grey.blue(), 12);
}
