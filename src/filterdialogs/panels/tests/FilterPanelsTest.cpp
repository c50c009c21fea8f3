// The filter panels hosted as the common filter dialog hosts them: typed values, slider moves,
// the angle control and the lists reach the parameters with the preview requests each asks.
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/OUIPopupAngleCtrl.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/filterdialogs/panels/PanelFields.h"
#include "src/filters/FilterFactory.h"

#include <QTest>

#include <string_view>

namespace {

// The id must name an edit that the panel has, because the result of the cast is dereferenced
// without a check.
CEdit& EditOf(CFilterDialog& panel, UINT id) { return *dynamic_cast<CEdit*>(panel.GetDlgItem(id)); }
void Type(CFilterDialog& panel, UINT id, const char* text) { EditOf(panel, id).SetWindowText(text); }

// Moves a pair's slider to the position of a shown value and reports it with a scroll code.
void Slide(CTablePanel& panel, size_t pair, double shown, WORD code = SB_THUMBPOSITION)
{
    // SetPos comes before the message because the message carries the slider's position, read back
    // from the control. The pointer is converted to CSliderCtrl* before it becomes an LPARAM,
    // since an integer loses the type and a receiver can only turn it back into the exact type
    // that was put in.
    CSliderEdit& control = panel.GetPair(pair);
    control.GetSlider().SetPos(control.GetMapping().ValueToPosition(shown));
    panel.SendMessage(WM_HSCROLL, MAKEWPARAM(code, WORD(control.GetSlider().GetPos())),
                      LPARAM(static_cast<CSliderCtrl*>(&control.GetSlider())));
}

// A click on the angle control straight above its centre (90 degrees) or right of it (0).
void ClickAngle(OUIPopupAngleCtrl& control, int degrees)
{
    // Qt's y grows downwards, so y = 1 lies near the top edge, above the centre. A value of
    // degrees other than 90 clicks near the right edge.
    const QPoint centre = control.rect().center();
    QTest::mouseClick(&control, Qt::LeftButton, {},
                      degrees == 90 ? QPoint(centre.x(), 1) : QPoint(control.width() - 2, centre.y()));
}

// The cast to a reference throws std::bad_cast when the panel holds parameters of another class,
// so a mix-up fails the test at once. The panel must already have parameters.
template <class P>
P& ParamsOf(CFilterDialog& panel)
{
    return dynamic_cast<P&>(*panel.GetParams());
}

} // namespace

TEST(FilterPanelBase, TypingAsksForOnePreviewHalfASecondAfterTheLastKeyWhileTheParametersFollowEachKey)
{
    PanelHost host;
    CFilterDialog& panel = host.Host(RUNTIME_CLASS(CTwirlDialog));
    // Each text replaces the whole content of the edit, as it would stand after the keys 1, 2 and
    // 0. The parameter is read after each one, so storing cannot be waiting for the delayed
    // preview.
    for (const auto& [typed, stored] : {std::pair{"1", 1}, {"12", 12}, {"120", 120}}) {
        Type(panel, 1034, typed);
        EXPECT_EQ(ParamsOf<CTwirlParams>(panel).m_angle, stored);
    }
    EXPECT_EQ(host.previews, 0);
    EXPECT_TRUE(panel.IsPreviewPending());
    // The first wait ends as soon as one request arrives. The further 50 ms give a second request,
    // left over from one of the earlier keys, time to show up before the count is compared with
    // exactly 1.
    ProcessEventsUntil([&] { return host.previews > 0; });
    QTest::qWait(50);
    EXPECT_EQ(host.previews, 1);
    Slide(dynamic_cast<CTablePanel&>(panel), 0, 90);
    EXPECT_EQ(host.previews, 2) << "the slider asks at once";
}

TEST(FilterPanelBase, AValueAboveTheMaximumIsStoredAndShownAsTheMaximum)
{
    // The value is checked in two places, the text in the edit and the stored field. The field is
    // read by name through the property list, so one loop serves three parameter classes: 900
    // typed for the twirl angle must give the text 720 and an Angle of 720.
    struct Case {
        const CRuntimeClass* panel;
        UINT edit;
        const char* typed;
        const char* shown;
        const char* field;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CTwirlDialog), 1034, "900", "720", "Angle"},
        {RUNTIME_CLASS(CAverageBlurFilterDlg), 1600, "5000", "999", "Radius"},
        {RUNTIME_CLASS(CEmbossFilterDialog), 1607, "501", "500", "Amount"},
    };
    for (const Case& c : cases) {
        PanelHost host;
        CFilterDialog& panel = host.Host(c.panel);
        Type(panel, c.edit, c.typed);
        EXPECT_EQ(EditOf(panel, c.edit).GetWindowText(), c.shown) << c.typed;
        IClassProperty list;
        panel.GetParams()->GetProperties(list);
        CVariant value;
        ASSERT_TRUE(list.GetValue(c.field, value));
        EXPECT_EQ(value.AsInt(), std::stoi(c.shown)) << c.typed;
    }
}

TEST(FilterPanelBase, ParametersOfAnotherClassAreIgnoredAndAPanelWithoutDefaultsHasNoneUntilGiven)
{
    // This panel is created but never hosted, so its parameters can come from nowhere but
    // SetParams. Twirl parameters must leave it with none, while Gaussian ones are taken with
    // their radius of 3.5.
    std::unique_ptr<CFilterDialog> gaussian(dynamic_cast<CFilterDialog*>(RUNTIME_CLASS(CGaussianBlurDialog)->CreateObject()));
    EXPECT_EQ(gaussian->GetParams(), nullptr);
    EXPECT_EQ(gaussian->GetFilterName(), "");
    gaussian->SetParams(CTwirlParams());
    EXPECT_EQ(gaussian->GetParams(), nullptr);
    CGaussianBlurParams given;
    given.m_radius = 3.5;
    gaussian->SetParams(given);
    ASSERT_NE(gaussian->GetParams(), nullptr);
    EXPECT_EQ(ParamsOf<CGaussianBlurParams>(*gaussian).m_radius, 3.5);

    // Pinch/Punch and Sphere share their look but not their parameters.
    PanelHost host;
    CFilterDialog& pinch = host.Host(RUNTIME_CLASS(CPinchPunchDialog));
    const CFilterParams* before = pinch.GetParams();
    CSphereParams sphere;
    sphere.m_intensity = -70;
    pinch.SetParams(sphere);
    // Comparing the pointers shows that the panel still holds the same object. The edit is checked
    // as well, since the refused -70 could otherwise have reached the display without reaching the
    // parameters.
    EXPECT_EQ(pinch.GetParams(), before);
    EXPECT_NE(EditOf(pinch, 1137).GetWindowText(), "-70");
}

TEST(FilterPanelBase, EnterInAPanelEditEndsTheHostAsOkExceptInDiffuseGlow)
{
    const CDiffuseGlowParams glow;
    // A null params entry makes the host skip SetParams, so Twirl runs on what it has itself,
    // while Diffuse Glow is handed a set. The host counts the WM_COMMAND messages with IDOK that
    // reach it, hence 1 and 0.
    const struct {
        const CRuntimeClass* panel;
        const CFilterParams* params;
        UINT edit;
        int oks;
    } cases[] = {{RUNTIME_CLASS(CTwirlDialog), nullptr, 1034, 1}, {RUNTIME_CLASS(CDiffuseGlowDialog), &glow, 1358, 0}};
    for (const auto& c : cases) {
        PanelHost host;
        CFilterDialog& panel = host.Host(c.panel, c.params);
        QTest::keyClick(&EditOf(panel, c.edit), Qt::Key_Return);
        EXPECT_EQ(host.oks, c.oks) << c.edit;
    }
}

// Walks the table of panel entries, so a new entry is covered without a change here. The ends of
// each pair are given in shown units and must pass through CTablePanel::Stored before they can be
// compared with the range of the field.
TEST(FilterPanelBase, EveryPairsRangeAgreesWithItsFieldsRangeAsThePairShowsIt)
{
    for (const FilterPanelEntry& entry : FilterPanelEntries()) {
        std::unique_ptr<CFilterDialog> panel(dynamic_cast<CFilterDialog*>(entry.panelClass->CreateObject()));
        ASSERT_TRUE(panel);
        const std::unique_ptr<CFilterParams> params = GetFilterFactory().CreateParams(entry.filterType);
        ASSERT_TRUE(params) << entry.filterType;
        const std::vector<FilterFieldInfo> fields = params->GetFields();
        // Gives null for an unknown name, which the callers turn into a failure that names the
        // field. Fields without a name are skipped, because comparing a string_view with a null
        // char pointer is undefined.
        const auto field = [&](std::string_view name) -> const FilterFieldInfo* {
            for (const FilterFieldInfo& f : fields)
                if (f.name && name == f.name) return &f;
            return nullptr;
        };
        for (const PanelPair& pair : entry.layout->pairs) {
            const FilterFieldInfo* info = field(pair.field);
            ASSERT_TRUE(info) << pair.field;
            // A pair with segments takes its range from the start of the first segment to the end
            // of the last one; its own low and high are read only when it has no segments.
            const double low = pair.segments.empty() ? pair.low : pair.segments.front().first;
            const double high = pair.segments.empty() ? pair.high : pair.segments.back().last;
            EXPECT_DOUBLE_EQ(CTablePanel::Stored(pair, low), info->low) << entry.filterType << " " << pair.field;
            EXPECT_DOUBLE_EQ(CTablePanel::Stored(pair, high), info->high) << entry.filterType << " " << pair.field;
        }
        // Choices and the angle have no range to compare here, so it is enough that their field
        // exists. A null angle field means that the layout has no angle to check.
        for (const PanelChoice& choice : entry.layout->choices) EXPECT_TRUE(field(choice.field)) << choice.field;
        if (entry.layout->angle.field) { EXPECT_TRUE(field(entry.layout->angle.field)); }
    }
}

TEST(FilterPanelsFirstFamily, GaussianRadiusHas135PositionsAndKeepsATypedValueBetweenThem)
{
    PanelHost host;
    const CGaussianBlurParams start;
    auto& panel = host.Host<CTablePanel>(RUNTIME_CLASS(CGaussianBlurDialog), &start);
    // Positions count from 0, so a highest position of 134 makes 135 of them. They cannot stand
    // for every radius, which is why the typed 7.3 must be stored as it is and not moved to a
    // slider position.
    EXPECT_EQ(panel.GetPair(0).GetSlider().GetRangeMax(), 134);
    Type(panel, 1057, "7.3");
    EXPECT_DOUBLE_EQ(ParamsOf<CGaussianBlurParams>(panel).m_radius, 7.3);
    Slide(panel, 0, 55);
    EXPECT_DOUBLE_EQ(ParamsOf<CGaussianBlurParams>(panel).m_radius, 55);
    EXPECT_EQ(host.previews, 0) << "the slider defers too";
}

TEST(FilterPanelsFirstFamily, KaleidoscopeMakesATypedImageCountEven)
{
    // An odd count goes up to the next even number, 7 to 8 and 3 to 4, and the edit is rewritten
    // to match. Each case gets a fresh host, so neither starts from the result of the other.
    for (const auto& [typed, stored] : {std::pair{"7", 8}, {"3", 4}}) {
        PanelHost host;
        CFilterDialog& panel = host.Host(RUNTIME_CLASS(CKaleidoscopeFilterDlg));
        Type(panel, 2138, typed);
        EXPECT_EQ(ParamsOf<CKaleidoscopeParams>(panel).m_imageCount, stored) << typed;
        EXPECT_EQ(EditOf(panel, 2138).GetWindowText(), std::to_string(stored));
    }
}

TEST(FilterPanelsFirstFamily, TheAngleControlReportsTheOppositeSenseAndTypedAnglesAreClamped)
{
    for (const CRuntimeClass* panelClass : {RUNTIME_CLASS(CEmbossFilterDialog), RUNTIME_CLASS(CMotionBlurDlg)}) {
        PanelHost host;
        auto& panel = host.Host<CTablePanel>(panelClass);
        ASSERT_TRUE(panel.GetAngleControl());
        const auto angle = [&] { return int(GetPanelField(*panel.GetParams(), "Angle")); };
        // The stored angle is 360 minus the angle of the control: a click at 90 stores 270. A
        // click at 0 would give 360 by the same sum, and has to wrap round to 0.
        ClickAngle(*panel.GetAngleControl(), 90);
        EXPECT_EQ(angle(), 270);
        EXPECT_EQ(EditOf(panel, CTablePanel::kAngleEdit).GetWindowText(), "270");
        EXPECT_GT(host.previews, 0) << "the control previews at once";
        ClickAngle(*panel.GetAngleControl(), 0);
        EXPECT_EQ(angle(), 0) << "not 360";
        // Typed angles are limited to 0 to 359 and not wrapped, so 400 becomes 359 and not 40. The
        // last entry leaves 123 stored, and the check after the loop expects the control to stand
        // at 360 - 123 = 237.
        for (const auto& [typed, stored] : {std::pair{"400", 359}, {"-5", 0}, {"123", 123}, {"", 123}}) {
            Type(panel, CTablePanel::kAngleEdit, typed);
            EXPECT_EQ(angle(), stored) << typed;
        }
        EXPECT_EQ(panel.GetAngleControl()->GetAngle(), 360 - 123);
    }
}

TEST(FilterPanelsFirstFamily, AGreyscaleChangeUnmutesAndAddNoisePreviewsAChannelAtOnceAndADistributionLater)
{
    PanelHost greyHost;
    // The parameters start muted, so the check after typing can pass only if the edit itself
    // lifted the muting.
    CGrayscaleParams muted;
    muted.SetMuted(true, true);
    CFilterDialog& grey = greyHost.Host(RUNTIME_CLASS(CGreyscaleDlg), &muted);
    Type(grey, 1864, "50");
    EXPECT_FALSE(grey.GetParams()->IsMuted());
    EXPECT_EQ(ParamsOf<CGrayscaleParams>(grey).m_red, 50);

    PanelHost host;
    CFilterDialog& noise = host.Host(RUNTIME_CLASS(CAddNoiseFilterDialog));
    auto* channel = dynamic_cast<CComboBox*>(noise.GetDlgItem(1059));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->GetLBText(3), "Blue");
    // Selecting a row from code does not raise Qt's activated signal, which is kept for the user's
    // own choice, so the test emits it. The row is set first, so that list and signal agree on 2.
    channel->SetCurSel(2);
    emit channel->activated(2);
    EXPECT_EQ(ParamsOf<CAddNoiseParams>(noise).m_channel, 2);
    EXPECT_EQ(host.previews, 1);
    dynamic_cast<CButton*>(noise.GetDlgItem(2033))->click();
    EXPECT_EQ(ParamsOf<CAddNoiseParams>(noise).m_distribution, 1);
    // The count stays at the 1 left by the channel change, and the pending flag shows that the
    // distribution's request was put off, not lost.
    EXPECT_EQ(host.previews, 1);
    EXPECT_TRUE(noise.IsPreviewPending());
}

TEST(FilterPanelsSecondFamily, ScaledPairsShowAndStoreThroughTheirMappings)
{
    PanelHost smartHost;
    CSmartBlurParams smart;
    smart.m_threshold = 128;
    CFilterDialog& blur = smartHost.Host(RUNTIME_CLASS(CSmartBlurDialog), &smart);
    // The pair shows a percentage of the stored threshold. The conversion does not come back to
    // the same number: 128 is shown as 50, but 50 typed stores 127, so a field must not be stored
    // again merely because it was shown.
    EXPECT_EQ(EditOf(blur, 1601).GetWindowText(), "50");
    for (const auto& [typed, stored] : {std::pair{"1", 3}, {"50", 127}, {"100", 255}}) {
        Type(blur, 1601, typed);
        EXPECT_EQ(ParamsOf<CSmartBlurParams>(blur).m_threshold, stored) << typed;
    }

    PanelHost unsharpHost;
    const CUnsharpMaskParams unsharpStart;
    auto& unsharp = unsharpHost.Host<CTablePanel>(RUNTIME_CLASS(CUnsharpMaskDialog), &unsharpStart);
    Type(unsharp, 1643, "150");
    EXPECT_DOUBLE_EQ(ParamsOf<CUnsharpMaskParams>(unsharp).m_amount, 1.5);
    // The radius is typed first, and then the slider of pair 0, the amount, is moved. A handler
    // that read all the sliders on a scroll could replace 7.3 with the value of a slider position.
    Type(unsharp, 1057, "7.3");
    Slide(unsharp, 0, 120);
    EXPECT_DOUBLE_EQ(ParamsOf<CUnsharpMaskParams>(unsharp).m_radius, 7.3) << "only the moved slider stores";
    EXPECT_DOUBLE_EQ(ParamsOf<CUnsharpMaskParams>(unsharp).m_amount, 1.2);

    PanelHost flareHost;
    CFilterDialog& flare = flareHost.Host(RUNTIME_CLASS(CLensFlaresDialog));
    Type(flare, 1278, "150");
    EXPECT_DOUBLE_EQ(ParamsOf<CLensFlaresParams>(flare).m_brightness, 1.5);

    PanelHost solarizeHost;
    CFilterDialog& solarize = solarizeHost.Host(RUNTIME_CLASS(CSolarizeFilterDlg));
    // This edit has the same id as the Smart Blur one above, but its value is stored unscaled and
    // may go to 256, one past the 255 that 100 gives there.
    Type(solarize, 1601, "256");
    EXPECT_EQ(ParamsOf<CSolarizeParams>(solarize).m_threshold, 256);
}

TEST(FilterPanelsSecondFamily, TileMakerPreviewsOnlyWhenTheThumbIsReleased)
{
    PanelHost host;
    const CTileMakerParams start;
    auto& panel = host.Host<CTablePanel>(RUNTIME_CLASS(CTileMakerFilterDlg), &start);
    // SB_THUMBTRACK is sent while the thumb is dragged and SB_THUMBPOSITION when it is let go. The
    // overlap must follow the drag straight away, although the preview waits for the release.
    Slide(panel, 0, 10, SB_THUMBTRACK);
    EXPECT_EQ(ParamsOf<CTileMakerParams>(panel).m_overlap, 10);
    EXPECT_EQ(host.previews, 0);
    Slide(panel, 0, 12, SB_THUMBPOSITION);
    EXPECT_EQ(host.previews, 1);
}

TEST(FilterPanelsSecondFamily, AnyOffsetChangeClearsItsFlag)
{
    for (const bool bySlider : {true, false}) {
        PanelHost host;
        COffsetParams start;
        start.m_further = 1;
        auto& panel = host.Host<CTablePanel>(RUNTIME_CLASS(COffsetFilterDlg), &start);
        // The slider is put at the starting horizontal value, so the flag has to be cleared by the
        // scroll itself and not by a comparison of old and new values.
        if (bySlider) Slide(panel, 0, start.m_horizontal);
        else Type(panel, 1769, "5");
        EXPECT_EQ(ParamsOf<COffsetParams>(panel).m_further, 0) << bySlider;
    }
}

TEST(FilterPanelsSecondFamily, PageCurlWithoutTaperDisablesTheSecondRadius)
{
    PanelHost host;
    CPageCurlParams start;
    start.m_taper = false;
    CFilterDialog& panel = host.Host(RUNTIME_CLASS(CPageCurlDlg), &start);
    // The three controls are tested in both states, so the check box must switch them back on as
    // well as the first display switch them off.
    for (const UINT id : {2136u, 1599u, 1601u}) EXPECT_FALSE(panel.GetDlgItem(id)->GetWidget()->isEnabled()) << id;
    dynamic_cast<CButton*>(panel.GetDlgItem(2135))->click();
    EXPECT_TRUE(ParamsOf<CPageCurlParams>(panel).m_taper);
    for (const UINT id : {2136u, 1599u, 1601u}) EXPECT_TRUE(panel.GetDlgItem(id)->GetWidget()->isEnabled()) << id;
}
