// The panels that take places from the image view: motion blur's angle and distance, the
// origins of radial and zoom blur and lens flare, the vignette's rectangle, the offset, their
// labels in pixels, the requests they make of their host, their stored state and windows.
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/PanelControlsWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginLensFlare.h"
#include "src/corvane/panels/PluginMotionBlur.h"
#include "src/corvane/panels/PluginOffset.h"
#include "src/corvane/panels/PluginOriginBlur.h"
#include "src/corvane/panels/PluginVignette.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OndixCorvane;

namespace {

// A host that notes the panel's requests and changes as text.
struct NotingHost : PluginHostLink {
    // All kinds of call share one list, so a test can check the order between requests and changes
    // and not just how many came.
    std::vector<std::string> heard;
    // Just the control id goes into the text. An expected "changed 1020" therefore says nothing
    // about the two flags.
    void OnPluginSettingChanged(int controlId, bool, bool) override { heard.push_back("changed " + std::to_string(controlId)); }
    void SetEnabled(bool) override {}
    void OnPluginSizeChanged() override {}
    void RequestPoint() override { heard.push_back("point"); }
    // The edges are written left, right, top, bottom, while the O2DDblRect constructor takes left,
    // top, right, bottom. A rectangle from 100,75 to 700,525 reads "rect 100 700 75 525".
    void RequestRect(const O2DDblRect& r) override { heard.push_back("rect " + Numbers({r.left, r.right, r.top, r.bottom})); }
    void RequestColour() override { heard.push_back("colour"); }
    void CancelRequest() override { heard.push_back("cancel"); }
    // The angle arrives in hundredths of a degree: a fader at 30 is heard as "angle 3000 20".
    void StartAngleDistanceRequest(int angle, double distance) override { heard.push_back("angle " + Numbers({double(angle), distance})); }
    void EndAngleDistanceRequest() override { heard.push_back("end angle"); }
    void StartPanRequest(const O2DDblSize& d) override { heard.push_back("pan " + Numbers({d.cx, d.cy})); }
    void EndPanRequest() override { heard.push_back("end pan"); }
    // Joins the values with single spaces. QString::number prints whole doubles without a decimal
    // point, so 100.0 becomes "100" and the expected texts stay short.
    static std::string Numbers(std::initializer_list<double> values)
    {
        std::string text;
        for (const double v : values) text += (text.empty() ? "" : " ") + QString::number(v).toStdString();
        return text;
    }
};

// A session whose current image has the size.
struct ImageOfSize {
    // Declared before the session, so it is destroyed after it: members go in reverse order.
    Kernel::CPtr<LockedBitmap> picture{new LockedLTB};
    Corvane session{nullptr};
    ImageOfSize(int width, int height)
    {
        // No test reads the grey fill. Width and height matter, because they turn the panels'
        // fractions into pixels.
        picture->CreateBitmap(width, height, 32, 1, 0, true, 0xFF808080);
        session.AddImage(picture, nullptr);
        session.PostInit(false);
    }
    // Gives the panel the session and the host.
    void Show(CvnPlugin& panel, NotingHost& host)
    {
        panel.SetCvn(&session);
        // The panel gets the address of a local object, so the tests take it back with
        // SetHost(nullptr) before the host goes out of scope.
        panel.SetHost(&host);
    }
};

// Asks the panel for new parameters at the given preview scale, where 1 is full size, and checks
// that they are of the effect's own type. The result is a copy, because the object the panel hands
// out dies with the unique_ptr when the function returns.
template <class Params>
Params ParamsOf(const CvnPlugin& panel, double scale = 1)
{
    const std::unique_ptr<CFilterParams> params = panel.GetFilterParams(O2DLtScale(scale));
    EXPECT_NE(dynamic_cast<Params*>(params.get()), nullptr);
    return static_cast<const Params&>(*params);
}

} // namespace

TEST(MotionBlurPanel, DefaultsAndTheDistanceFollowThePreviewScaleWhileTheAngleDoesNot)
{
    PluginMotionBlur panel;
    // The distance is a length in pixels, so a preview at half size needs half of it: 20 * 0.5 =
    // 10. The angle is a direction and must come out the same at both scales.
    const struct {
        double scale;
        int angle, distance;
    } cases[] = {{1, 0, 20}, {0.5, 0, 10}};
    for (const auto& c : cases) {
        const auto params = ParamsOf<CMotionBlurParams>(panel, c.scale);
        EXPECT_EQ(params.m_angle, c.angle) << c.scale;
        EXPECT_EQ(params.m_distance, c.distance) << c.scale;
    }
}

TEST(MotionBlurPanel, AnswersOfTheViewSetTheFadersWithoutANewRequest)
{
    // The view answers in hundredths of a degree and the fraction is cut off, not rounded: 35999
    // gives 359. The cut comes before the turn into 0..360, so -4599 becomes -45 and then 315;
    // cutting last would give 314. Distances are rounded with halves going up: 12.5 shows 13 and
    // 0.49 shows 0.
    const struct {
        int hundredths;
        double distance;
        double angle, shown;
    } cases[] = {
        {35999, 0.49, 359, 0}, {4599, 12.5, 45, 13}, {0, 99.5, 0, 100},
        // A handle below the horizontal gives the same direction within 0..360.
        {-4599, 30, 315, 30},
    };
    for (const auto& c : cases) {
        NotingHost host;
        PluginMotionBlur panel;
        panel.SetHost(&host);
        // Starts the request from the default faders, which the host hears as "angle 0 20". The
        // answer below then arrives while the panel is dragging, the state in which a moved fader
        // would send a new request.
        panel.Drag();
        panel.AngleDistanceCallback(c.hundredths, c.distance);
        EXPECT_EQ(panel.GetValue(PluginMotionBlur::kAngleSlider), c.angle) << c.hundredths;
        EXPECT_EQ(panel.GetValue(PluginMotionBlur::kDistanceSlider), c.shown) << c.distance;
        // One answer sets two faders but reports a single change, with the id a move of the angle
        // fader also reports. A second "angle" entry would mean that the panel answers the view's
        // answer, and the two could go on calling each other.
        EXPECT_EQ(host.heard, (std::vector<std::string>{"angle 0 20", "changed 1020"})) << "no request answers an answer";
        panel.SetHost(nullptr);
    }
}

TEST(MotionBlurPanel, TheButtonStartsAndEndsOneRequestAndFadersMovedWhileDraggingRenewIt)
{
    NotingHost host;
    PluginMotionBlur panel;
    panel.SetHost(&host);
    panel.OnFaderMoved(PluginMotionBlur::kAngleSlider, 30); // idle: no request
    // Drag is a toggle: this call starts the request with the angle set while idle, and the same
    // call further down ends it.
    panel.Drag();
    EXPECT_TRUE(panel.IsDragging());
    // During a request a moved fader sends the new angle to the view first and reports the change
    // after it, as the order of "angle 9000 20" and "changed 1020" below shows.
    panel.OnFaderMoved(PluginMotionBlur::kAngleSlider, 90);
    EXPECT_FALSE(panel.Clone()->GetClassName().empty());
    // The dragging state belongs to the panel that made the request and is not cloned. Cloning is
    // also silent: neither clone leaves an entry in the host's list.
    EXPECT_FALSE(static_cast<PluginMotionBlur&>(*panel.Clone()).IsDragging()) << "a clone starts idle";
    panel.Drag();
    EXPECT_FALSE(panel.IsDragging());
    EXPECT_EQ(host.heard, (std::vector<std::string>{"changed 1020", "angle 3000 20", "angle 9000 20", "changed 1020", "end angle"}));

    // Parameters applied during a request leave the panel idle: the next click starts anew.
    host.heard.clear();
    panel.Drag();
    CMotionBlurParams applied;
    applied.m_angle = 45;
    applied.m_distance = 30;
    // Applying parameters drops the dragging state without telling the host: neither "end angle"
    // nor "changed" appears between the two requests below.
    panel.SetFilterParams(applied);
    // Had the panel still been dragging, this call would have sent "end angle". Instead it starts
    // a request from the applied values, 45 degrees being sent as 4500.
    panel.Drag();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"angle 9000 20", "angle 4500 30"}));
    // Another panel's request makes this one idle, with nothing sent back.
    panel.CallbackCancel();
    EXPECT_FALSE(panel.IsDragging());
    panel.SetHost(nullptr);
}

TEST(RequestPanels, LabelsShowPixelsRoundedAwayFromZero)
{
    // The panels hold fractions of the picture and the labels multiply them by its size. An origin
    // of 0.5 on 101 by 51 is 50.5,25.5 and shows as 51,26. The vignette's default edges lie at
    // 0.125 and 0.875, so 800 by 600 gives 100,75 and 700,525.
    const struct {
        const char* what;
        int width, height;
        std::function<std::string(CvnPlugin&)> label;
        std::string shown;
    } cases[] = {
        {"radial blur origin", 101, 51, [](CvnPlugin&p) { return static_cast<PluginRadialBlur&>(p).GetOriginLabel(); }, "51,26"},
        {"offset", 101, 51, [](CvnPlugin& p) { return static_cast<PluginOffset&>(p).GetOffsetLabel(); }, "51,26"},
        {"negative offset", 100, 100,
         [](CvnPlugin& p) {
             // The answer comes in pixels. On a picture 100 wide, -0.5 is kept as -0.005, and the
             // label turns it back into -0.5 and shows -1; rounding halves upwards would show 0.
             p.CallbackPan(O2DDblSize{-0.5, -50});
             return static_cast<PluginOffset&>(p).GetOffsetLabel();
         },
         "-1,-50"},
        {"vignette", 800, 600, [](CvnPlugin& p) { return static_cast<PluginVignette&>(p).GetRectLabel(); }, "100,75 -> 700,525"},
        {"lens flare at the far corner", 640, 480,
         [](CvnPlugin& p) {
             // A point equal to the picture's size is the fraction 1,1, so the label shows 640,480
             // and not the last pixel, 639,479.
             p.CallbackPoint(O2DDblPoint(640, 480));
             return static_cast<PluginLensFlare&>(p).GetOriginLabel();
         },
         "640,480"},
    };
    // The keys repeat the "what" texts of the cases above. A new case needs an entry here under
    // the same text, or make.at throws.
    const std::map<std::string, std::function<std::unique_ptr<CvnPlugin>()>> make = {
        {"radial blur origin", [] { return std::make_unique<PluginRadialBlur>(); }},
        {"offset", [] { return std::make_unique<PluginOffset>(); }},
        {"negative offset", [] { return std::make_unique<PluginOffset>(); }},
        {"vignette", [] { return std::make_unique<PluginVignette>(); }},
        {"lens flare at the far corner", [] { return std::make_unique<PluginLensFlare>(); }},
    };
    for (const auto& c : cases) {
        ImageOfSize image(c.width, c.height);
        NotingHost host;
        const std::unique_ptr<CvnPlugin> panel = make.at(c.what)();
        // The label needs the session's picture to turn fractions into pixels, so the panel is
        // shown before the label is read.
        image.Show(*panel, host);
        EXPECT_EQ(c.label(*panel), c.shown) << c.what;
        panel->SetHost(nullptr);
    }
}

TEST(RequestPanels, PointsAtTheFarCornerGiveOriginOneOneAndPointsBeyondAreKept)
{
    // The three panels are tested through their common base. They also report an origin change
    // under the same id, 1112, so one expected list serves them all.
    const std::function<std::unique_ptr<OriginPickPanel>()> makers[] = {
        [] { return std::make_unique<PluginRadialBlur>(); },
        [] { return std::make_unique<PluginZoomBlur>(); },
        [] { return std::make_unique<PluginLensFlare>(); },
    };
    for (const auto& make : makers) {
        ImageOfSize image(200, 100);
        NotingHost host;
        const std::unique_ptr<OriginPickPanel> panel = make();
        image.Show(*panel, host);
        panel->Pick();
        // Points come in pixels and are divided by the picture's size: 200,100 on a 200 by 100
        // picture gives 1,1.
        panel->CallbackPoint(O2DDblPoint(200, 100));
        EXPECT_EQ(panel->GetOrigin(), O2DDblPoint(1, 1)) << panel->GetClassName();
        panel->CallbackPoint(O2DDblPoint(300, -50));
        // 300 / 200 = 1.5 and -50 / 100 = -0.5: the origin is not clamped to the picture, so an
        // effect may be centred outside it.
        EXPECT_EQ(panel->GetOrigin(), O2DDblPoint(1.5, -0.5)) << panel->GetClassName();
        EXPECT_TRUE(panel->IsPicking()) << "each further click moves the origin again";
        panel->Pick();
        // The list shows the whole course: the first Pick asks for a point, each answer reports
        // one change without asking again, and the second Pick cancels the request.
        EXPECT_EQ(host.heard, (std::vector<std::string>{"point", "changed 1112", "changed 1112", "cancel"})) << panel->GetClassName();
        panel->SetHost(nullptr);
    }
}

TEST(RequestPanels, RequestsStartFromTheCurrentPlaceInPixels)
{
    const struct {
        int width, height;
        std::function<void(ImageOfSize&, NotingHost&)> press;
        std::string request;
    } cases[] = {
        {800, 600,
         [](ImageOfSize& image, NotingHost& host) {
             static PluginVignette panel;
             image.Show(panel, host);
             // Nothing has been set, so the request carries the default rectangle in pixels: 0.125
             // and 0.875 of 800 are 100 and 700, and of 600 they are 75 and 525.
             panel.Pick();
             panel.SetHost(nullptr);
         },
         "rect 100 700 75 525"},
        {400, 300,
         [](ImageOfSize& image, NotingHost& host) {
             static PluginOffset panel;
             COffsetParams offset;
             offset.m_horizontal = 0.25;
             offset.m_vertical = 0.5;
             // The offset is applied before the panel has a host, so the pan request is the one
             // entry that can reach the list.
             panel.SetFilterParams(offset);
             image.Show(panel, host);
             // The fractions go out as pixels of the 400 by 300 picture: 0.25 * 400 = 100 and 0.5
             // * 300 = 150.
             panel.Pan();
             panel.SetHost(nullptr);
         },
         "pan 100 150"},
    };
    for (const auto& c : cases) {
        ImageOfSize image(c.width, c.height);
        NotingHost host;
        c.press(image, host);
        // The whole list is compared, so this also shows that starting a request does not count as
        // a changed setting.
        EXPECT_EQ(host.heard, std::vector<std::string>{c.request});
    }
}

TEST(RequestPanels, WhatReachesTheEffectAtFullSizeAndInPreviews)
{
    ImageOfSize image(3200, 2400);
    NotingHost host;
    PluginLensFlare flare;
    image.Show(flare, host);
    // The intensity becomes a brightness by dividing by 100 and ignores the preview scale. The
    // flare's size follows it: 2 at full size for this picture, and 2 * 0.25 = 0.5 in a quarter
    // preview.
    const struct {
        double intensity, scale;
        double brightness, flareScale;
    } flares[] = {{76, 1, 0.76, 2}, {200, 1, 2, 2}, {76, 0.25, 0.76, 0.5}};
    for (const auto& c : flares) {
        // One panel serves all rows, so each row sets its own intensity; the last one has to undo
        // the 200 of the row before.
        flare.SetValue(PluginLensFlare::kIntensitySlider, c.intensity);
        const auto params = ParamsOf<CLensFlaresParams>(flare, c.scale);
        EXPECT_NEAR(params.m_brightness, c.brightness, 1e-6) << c.intensity;
        EXPECT_DOUBLE_EQ(params.m_scaleX, c.flareScale) << c.scale;
        EXPECT_DOUBLE_EQ(params.m_scaleY, c.flareScale) << c.scale;
    }
    flare.SetHost(nullptr);

    // The vignette's fade width follows the preview scale, its rectangle does not; the radial
    // intensity and the offset do not change with it either.
    PluginVignette vignette;
    const auto half = ParamsOf<CVignetteParams>(vignette, 0.5);
    EXPECT_EQ(half.m_blur, 12);
    // The edge is a fraction of the picture, so the same 0.125 fits a preview of any size; scaling
    // it would move the rectangle.
    EXPECT_EQ(half.m_left, 0.125);
    EXPECT_EQ(ParamsOf<CRadialBlurParams>(PluginRadialBlur(), 0.25).m_intensity, 8);
    EXPECT_EQ(ParamsOf<CZoomBlurParams>(PluginZoomBlur(), 0.25).m_intensity, 15);
    const auto offset = ParamsOf<COffsetParams>(PluginOffset(), 0.25);
    EXPECT_EQ(offset.m_horizontal, 0.5);
    EXPECT_EQ(offset.m_further, 1) << "offsets handed over as fractions of the picture";
}

TEST(RequestPanels, StoredPanelsComeBackWithTheirPlacesAndChoices)
{
    const struct {
        const char* className;
        std::function<void(CvnPlugin&)> set;
        std::function<void(const CvnPlugin&)> check;
    } cases[] = {
        {"PluginRadialBlur", [](CvnPlugin& p) { p.SetFilterParams([] { CRadialBlurParams r; r.m_intensity = 40; r.m_originX = 0.2; r.m_originY = 0.9; return r; }()); },
         [](const CvnPlugin& p) { EXPECT_EQ(static_cast<const PluginRadialBlur&>(p).GetOrigin(), O2DDblPoint(0.2, 0.9)); }},
        {"PluginZoomBlur", [](CvnPlugin& p) { p.SetValue(1115, 70); }, [](const CvnPlugin& p) { EXPECT_EQ(p.GetValue(1115), 70); }},
        {"PluginLensFlare",
         [](CvnPlugin& p) {
             static_cast<PluginLensFlare&>(p).ChooseLens(2);
             p.SetValue(1115, 150);
         },
         [](const CvnPlugin& p) { EXPECT_EQ(static_cast<const PluginLensFlare&>(p).GetLensType(), 2); }},
        {"PluginVignette",
         [](CvnPlugin& p) {
             CVignetteParams v;
             // The four edges all differ, so a pair swapped while storing or reading would show in
             // the check.
             v.m_left = 0.3, v.m_right = 0.6, v.m_top = 0.1, v.m_bottom = 0.2, v.m_colour = 0x123456, v.m_blur = 80;
             p.SetFilterParams(v);
         },
         [](const CvnPlugin& p) {
             const auto& v = static_cast<const PluginVignette&>(p);
             EXPECT_EQ(v.GetRect(), O2DDblRect(0.3, 0.1, 0.6, 0.2));
             EXPECT_EQ(v.GetColour(), 0x123456u);
         }},
        {"PluginOffset",
         [](CvnPlugin& p) {
             COffsetParams o;
             // The offset lies outside 0..1 in both directions, so this row also shows that
             // storing neither clamps nor wraps it.
             o.m_horizontal = -0.25, o.m_vertical = 1.5, o.m_undefinedAreas = 3;
             p.SetFilterParams(o);
         },
         [](const CvnPlugin& p) {
             EXPECT_EQ(static_cast<const PluginOffset&>(p).GetOffset(), O2DDblPoint(-0.25, 1.5));
             EXPECT_EQ(static_cast<const PluginOffset&>(p).GetMode(), 3);
         }},
        {"PluginMotionBlur", [](CvnPlugin& p) { p.SetValue(1020, 123); }, [](const CvnPlugin& p) { EXPECT_EQ(p.GetValue(1020), 123); }},
    };
    for (const auto& c : cases) {
        // The check functions do not name the panel in their messages; the trace adds the class
        // name to any failure inside them.
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = CreatePanelByName(c.className);
        // Stops the whole test when the factory does not know the name, because the next lines
        // dereference the panel.
        ASSERT_NE(panel, nullptr);
        c.set(*panel);
        panel->SetEnabled(false);
        IClassProperty stored;
        panel->GetProperties(stored);
        // A second panel of the same class starts from the defaults, so the values found in it
        // below must have come through the record.
        const std::unique_ptr<CvnPlugin> read = CreatePanelByName(c.className);
        read->SetProperties(stored);
        EXPECT_FALSE(read->IsEnabled());
        c.check(*read);
        // Compares the panels by the parameters they give their effects, in addition to the row's
        // check, which reads just one or two settings.
        EXPECT_TRUE(read->GetFilterParams()->IsEqual(*panel->GetFilterParams()));
    }
}

TEST(RequestPanels, AResettingListWithoutTheKeysGivesZerosNotTheDefaults)
{
    IClassProperty empty;
    // With this set, reading a missing key yields zero instead of leaving the member alone. The
    // radial origin therefore goes from its default 0.5,0.5 to 0,0.
    empty.SetResetsMissing(true);
    PluginRadialBlur radial;
    radial.SetProperties(empty);
    EXPECT_EQ(radial.GetOrigin(), O2DDblPoint(0, 0));
    PluginVignette vignette;
    vignette.SetProperties(empty);
    EXPECT_EQ(vignette.GetRect(), O2DDblRect());
    EXPECT_EQ(vignette.GetColour(), 0u);
    PluginOffset offset;
    offset.SetProperties(empty);
    EXPECT_EQ(offset.GetOffset(), O2DDblPoint(0, 0));
    PluginLensFlare flare;
    flare.SetProperties(empty);
    EXPECT_EQ(flare.GetLensType(), 0);
    EXPECT_EQ(flare.GetOrigin(), O2DDblPoint(0, 0));
}

TEST(RequestPanels, WindowsShowThePlaceThePressedButtonAndTakeTheColour)
{
    ImageOfSize image(800, 600);
    NotingHost host;
    PluginVignette panel;
    image.Show(panel, host);
    // Declared after the panel, so the window is destroyed before the panel it shows.
    std::unique_ptr<CvnPluginWnd> window(MakePanelWindow(panel));
    auto* controls = dynamic_cast<PanelControlsWnd*>(window.get());
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(window->CreateIn(nullptr, CPoint(0, 0)));
    EXPECT_EQ(controls->GetLabelText(), "100,75 -> 700,525");
    // Taken before the click, as the picture to compare the pressed button with.
    const QImage released = controls->GetButton().grab().toImage();
    QTest::mouseClick(&controls->GetButton(), Qt::LeftButton);
    EXPECT_TRUE(panel.IsPicking());
    EXPECT_NE(controls->GetButton().grab().toImage(), released) << "the button draws pressed while picking";
    // The answer is in pixels of the 800 by 600 picture. The test does not refresh the window
    // itself, so the panel's change must reach the label on its own.
    panel.CallbackRect(O2DDblRect(0, 0, 400, 300));
    EXPECT_EQ(controls->GetLabelText(), "0,0 -> 400,300");

    // A pick in the colour box becomes the vignette's colour.
    HSLColourBoxCtrl* box = controls->GetColourBox();
    ASSERT_NE(box, nullptr);
    const CRect strip = box->GetStripRect();
    // Two pixels in from the top right corner, because a rectangle's right edge already lies
    // outside it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->GetBoxRect().right - 2, box->GetBoxRect().top + 2));
    EXPECT_EQ(panel.GetColour(), box->GetColour());
    // The comparison above would also hold if the click had changed neither the panel nor the box,
    // so the colour must differ from 0xBEBEBE as well.
    EXPECT_NE(panel.GetColour(), 0xBEBEBEu);
    EXPECT_FALSE(strip.IsRectEmpty());
    const QImage shown = window->grab().toImage();
    const CPoint inBox = box->GetBoxRect().CenterPoint();
    // The rectangle is in the box's own coordinates, so the box's position is added to find the
    // pixel in the window's picture. Pixel 1,1 stands for the window's bare ground.
    EXPECT_NE(shown.pixel(box->x() + inBox.x, box->y() + inBox.y), shown.pixel(1, 1)) << "the colour box is drawn";
    panel.SetHost(nullptr);
}
