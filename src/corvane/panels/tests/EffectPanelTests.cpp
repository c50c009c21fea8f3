// The effect panels beyond plain faders: their choices (lists, radio buttons, check boxes) reach
// the parameters and come back from them and from stored properties, add noise numbers CMYK
// channels from the other end, stroke lengths stay in order, the colour-select panel picks its
// colour through its host, and the artistic panels stop the live preview.
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/engine/PluginHostLink.h"
#include "src/corvane/panels/CSOPanelWnd.h"
#include "src/corvane/panels/FaderTablePanels.h"
#include "src/corvane/panels/FaderTableWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginCSO.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace OndixCorvane;

namespace {

// A missing class is recorded with EXPECT rather than ASSERT, because gtest's ASSERT macros return
// without a value and cannot be used in a function that returns one. The caller therefore still
// gets the null pointer and has to test it before using the panel.
std::unique_ptr<CvnPlugin> MakeEffectPanel(const char* className)
{
    std::unique_ptr<CvnPlugin> panel = CreatePanelByName(className);
    EXPECT_NE(panel, nullptr) << className;
    return panel;
}

// The cast is to a reference, so a panel that is not a PluginFaderTable throws std::bad_cast
// instead of yielding a null to test. The result refers to the caller's panel and lives no longer
// than it.
PluginFaderTable& TableOf(CvnPlugin& panel) { return dynamic_cast<PluginFaderTable&>(panel); }

// Builds the panel's parameters at the given preview scale, 1 being full size, and casts them to
// the class the test expects; another class throws std::bad_cast. The return is by value because
// the object from GetFilterParams dies with the local unique_ptr, so a reference to it would
// dangle.
template <class Params>
Params EffectParamsOf(const CvnPlugin& panel, double scale = 1)
{
    const std::unique_ptr<CFilterParams> params = panel.GetFilterParams(O2DLtScale(scale));
    return dynamic_cast<const Params&>(*params);
}

// Stands in for the panel's host and only records what the panel asks of it. Changed control ids
// are kept in order, so a test can check repeats as well as the id, while requests and cancels are
// counted separately to show which side ended a pick.
struct ColourRequestHost : PluginHostLink {
    void OnPluginSettingChanged(int controlId, bool, bool) override { changes.push_back(controlId); }
    void SetEnabled(bool) override {}
    void OnPluginSizeChanged() override {}
    void RequestPoint() override {}
    void RequestRect(const O2DDblRect&) override {}
    void RequestColour() override { ++colourRequests; }
    void CancelRequest() override { ++cancels; }
    std::vector<int> changes;
    int colourRequests = 0, cancels = 0;
};

} // namespace

TEST(EffectPanels, EachClassHasItsNamePreviewAndColourSpaces)
{
    const struct {
        const char* className;
        const char* name;
        bool preview;
        int colourSpaces;
    } cases[] = {
        {"PluginGlass", "Glass", false, 1},       {"PluginMosaic", "Pixelate", true, 3},
        {"PluginSolarize", "Solarize", true, 1},  {"PluginBrellan", "Brellan", false, 1},
        {"PluginWatercolour2", "Watercolour II", false, 1}, {"PluginOil", "Oil", false, 1},
        {"PluginInvert", "Negative", true, 3},    {"PluginGlowingEdges", "Glowing Edges", true, 1},
        {"PluginMeanshiftFilter", "Surface Blur", true, 3}, {"PluginTraceContour", "Trace Contour", true, 1},
        {"PluginTileMaker", "Tile Maker", true, 3}, {"PluginDeinterlace", "Deinterlace", true, 3},
        {"PluginCSO", "CSO", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = MakeEffectPanel(c.className);
        ASSERT_NE(panel, nullptr);
        // Name, preview flag and colour spaces are EXPECT checks, so one wrong column does not
        // hide the others in the same row; only a panel that could not be made ends the test.
        EXPECT_EQ(panel->GetName(), c.name);
        EXPECT_EQ(panel->ShouldPreview(), c.preview);
        EXPECT_EQ(panel->ColourSpaceSupport(), c.colourSpaces);
        // The factory makes the same class from the panel's own parameters.
        EXPECT_EQ(CreatePanel(*panel->GetFilterParams(), Kernel::ColourOrder::RGB)->GetClassName(), c.className);
    }
}

TEST(EffectPanels, GlassBendsByTheRenderScaleAndSurfaceBlurMovesInQuarters)
{
    const std::unique_ptr<CvnPlugin> glass = MakeEffectPanel("PluginGlass");
    // The render scale reaches the effect as a percentage: 1 gives 100 and 0.5 gives 50. The
    // refraction and smoothness faders themselves are handed over unscaled, so this member is what
    // tells the effect that the picture is smaller.
    EXPECT_EQ(EffectParamsOf<CGlassFilterParams>(*glass).m_scale, 100);
    EXPECT_EQ(EffectParamsOf<CGlassFilterParams>(*glass, 0.5).m_scale, 50);
    const std::unique_ptr<CvnPlugin> surface = MakeEffectPanel("PluginMeanshiftFilter");
    // Four steps to the unit let these two faders rest on quarters such as 5.25.
    EXPECT_EQ(surface->GetFader(1308)->GetSteps(), 4);
    EXPECT_EQ(surface->GetFader(1359)->GetSteps(), 4);
    // The cylinder's default lies above its maximum and is held to it.
    EXPECT_EQ(MakeEffectPanel("PluginCylinderDistort")->GetValue(1115), 100);
}

TEST(EffectPanels, AddNoiseNumbersCmykChannelsFromTheOtherEnd)
{
    // In CMYK the list runs from Cyan at 1 to Black at 4 while the effect counts from the other
    // end, so an entry other than the first becomes 5 minus its index: Black gives 5 - 4 = 1 and
    // Cyan gives 5 - 1 = 4. Entry 0, the whole picture, stays 0, and in RGB the index is the
    // channel.
    const struct {
        int colourOrder;
        int index;   // chosen in the list
        int channel; // handed to the effect
        const char* entry;
    } cases[] = {
        {Kernel::ColourOrder::CMYK, 4, 1, "Black"}, {Kernel::ColourOrder::CMYK, 1, 4, "Cyan"},
        {Kernel::ColourOrder::CMYK, 0, 0, "CMYK"},  {Kernel::ColourOrder::RGB, 3, 3, "Blue"},
        {Kernel::ColourOrder::RGB, 0, 0, "RGB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The panel is made from parameters together with a colour order, because that order
        // decides both the list's texts and the numbering. Making it by name alone leaves it
        // unlocked, which is the case tested after the loop.
        std::unique_ptr<CvnPlugin> panel = CreatePanel(CAddNoiseParams(), c.colourOrder);
        ASSERT_NE(panel, nullptr);
        PluginFaderTable& noise = TableOf(*panel);
        // at() throws for an index past the end, so a list that is too short shows up as a failure
        // instead of reading beyond the vector.
        EXPECT_EQ(noise.GetChoiceTexts(0).at(size_t(c.index)), c.entry);
        noise.Choose(0, c.index);
        EXPECT_EQ(EffectParamsOf<CAddNoiseParams>(noise).m_channel, c.channel);
        // The stored "Channel" is the list's index.
        IClassProperty stored;
        noise.GetProperties(stored);
        // No list entry has the index -1, so a start value left untouched cannot pass for a stored
        // one, not even in the rows that expect 0.
        int index = -1;
        EXPECT_TRUE(GetPropInt(stored, "Channel", index));
        EXPECT_EQ(index, c.index);
        // Parameters with the channel select the entry again.
        noise.Choose(0, 0);
        CAddNoiseParams params;
        params.m_channel = c.channel;
        // The way back has to undo the same mapping: in CMYK channel 1 selects entry 4 again. As
        // the list was just put to 0, a row with another index can only pass if the parameters
        // moved the selection.
        noise.SetFilterParams(params);
        EXPECT_EQ(noise.GetChoice(0), c.index);
    }
    // A panel not yet locked to a colour space hands the index through.
    const std::unique_ptr<CvnPlugin> unlocked = MakeEffectPanel("PluginNoise");
    // Entry 1 stays channel 1 here, where a panel locked to CMYK would hand over 4.
    TableOf(*unlocked).Choose(0, 1);
    EXPECT_EQ(EffectParamsOf<CAddNoiseParams>(*unlocked).m_channel, 1);
}

TEST(EffectPanels, ChoicesStartAtTheirDefaultsAndFeedTheirMembers)
{
    // Each row brings its own check because each panel fills a different parameter class. The
    // checks may change the panel freely, since the loop makes a new one for every row.
    const struct {
        const char* className;
        std::function<void(CvnPlugin&)> check;
    } cases[] = {
        {"PluginDeinterlace",
         [](CvnPlugin& panel) {
             IClassProperty stored;
             panel.GetProperties(stored);
             // Both start at 0 so that the expected 1 can only come from the stored record.
             int eliminate = 0, replace = 0;
             EXPECT_TRUE(GetPropInt(stored, "Eliminate", eliminate));
             EXPECT_TRUE(GetPropInt(stored, "Replace", replace));
             EXPECT_EQ(eliminate, 1);
             EXPECT_EQ(replace, 1);
             EXPECT_EQ(EffectParamsOf<CDeInterlaceParams>(panel).m_replacement, 1);
         }},
        {"PluginOil",
         [](CvnPlugin& panel) {
             // The default is checked by its text as well as through the parameters, so reordering
             // the list without moving the default is noticed.
             EXPECT_EQ(TableOf(panel).GetChoiceTexts(0).at(size_t(TableOf(panel).GetChoice(0))), "Medium");
             EXPECT_EQ(EffectParamsOf<COilParams>(panel).m_segment, 1);
         }},
        {"PluginPointillist",
         [](CvnPlugin& panel) {
             EXPECT_EQ(TableOf(panel).GetChoiceTexts(0).at(size_t(TableOf(panel).GetChoice(0))), "Off");
             EXPECT_EQ(EffectParamsOf<CPointillistParams>(panel).m_segment, 1);
         }},
        {"PluginPencil",
         [](CvnPlugin& panel) {
             EXPECT_EQ(EffectParamsOf<CPencilParams>(panel).m_pencilNib, 0);
             EXPECT_EQ(EffectParamsOf<CPencilParams>(panel).m_leaveGaps, 1);
         }},
        {"PluginTileMaker",
         [](CvnPlugin& panel) {
             CTileMakerParams params;
             params.m_resizeToFit = 1;
             panel.SetFilterParams(params);
             EXPECT_EQ(TableOf(panel).GetChoice(0), 1);
             // The box is ticked at this point from the step before, so 2 has to clear it
             // actively; a panel that merely ignored unknown values would stay at 1.
             params.m_resizeToFit = 2;
             panel.SetFilterParams(params);
             EXPECT_EQ(TableOf(panel).GetChoice(0), 0) << "only 1 resizes";
         }},
        {"PluginTiles",
         [](CvnPlugin& panel) {
             // Three different values go in, 33, 44 and 2, so two members fed from each other's
             // control would show.
             panel.SetValue(1331, 33);
             panel.SetValue(1329, 44);
             TableOf(panel).Choose(0, 2);
             const CTilesParams tiles = EffectParamsOf<CTilesParams>(panel);
             EXPECT_EQ(tiles.m_tiles, 33);
             EXPECT_EQ(tiles.m_maximumOffset, 44);
             EXPECT_EQ(tiles.m_undefinedAreas, 2);
         }},
        {"PluginExpressionist",
         [](CvnPlugin& panel) {
             // The curvature fader is live under the default choice and goes dead under entry 1.
             // The test needs this first look, or a fader that was disabled from the start would
             // pass.
             EXPECT_TRUE(panel.GetFader(1266)->IsEnabled());
             panel.SetValue(1266, 70);
             TableOf(panel).Choose(0, 1); // "Static"
             EXPECT_FALSE(panel.GetFader(1266)->IsEnabled());
             // The quarter scale shows that the curvature is not scaled either: 70 stays 70 and
             // does not become 17.5.
             const CExpressionistParams params = EffectParamsOf<CExpressionistParams>(panel, 0.25);
             EXPECT_EQ(params.m_curveMode, 1);
             EXPECT_EQ(params.m_curvature, 70) << "a disabled fader still hands its value over";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = MakeEffectPanel(c.className);
        ASSERT_NE(panel, nullptr);
        c.check(*panel);
    }
}

TEST(EffectPanels, StrokeLengthsStayInOrderWhicheverEndMoves)
{
    // Control 1258 holds the shortest stroke and 1260 the longest. The end that moves stops at its
    // partner and never pushes it along: with 11 and 54, dragging the minimum to 60 leaves it at
    // 54, and dragging the maximum to 5 leaves it at 11. Both ends are then equal, so one expected
    // number serves for both.
    const struct {
        const char* className;
        int minimum, maximum; // shown before the move
        int moved, to;
        int expected; // both ends after it
    } cases[] = {
        {"PluginExpressionist", 11, 54, 1258, 60, 54},
        {"PluginExpressionist", 11, 54, 1260, 5, 11},
        {"PluginOil", 20, 30, 1258, 31, 30},
        {"PluginPointillist", 20, 30, 1260, 19, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.moved));
        const std::unique_ptr<CvnPlugin> panel = MakeEffectPanel(c.className);
        panel->SetValue(1258, c.minimum);
        panel->SetValue(1260, c.maximum);
        // SetValue only lays out the pair; the ordering is tested through OnFaderMoved, the call
        // that reports a fader's move to the panel.
        panel->OnFaderMoved(c.moved, c.to);
        EXPECT_EQ(panel->GetValue(1258), c.expected);
        EXPECT_EQ(panel->GetValue(1260), c.expected);
    }
    // Pencil's length is one fader without a partner.
    const std::unique_ptr<CvnPlugin> pencil = MakeEffectPanel("PluginPencil");
    pencil->OnFaderMoved(1304, 100);
    EXPECT_EQ(pencil->GetValue(1304), 100);
}

// Every choice and the picked colour survive a favourite; a record written before they were
// stored reads as before.
TEST(EffectPanels, StoredPanelsComeBackWithTheirChoices)
{
    // Each row changes a panel through set, and check is then run on a second panel that has seen
    // nothing but the stored record. The key is only printed, to name the entry at stake when the
    // older record fails.
    const struct {
        const char* className;
        std::function<void(CvnPlugin&)> set;
        std::function<void(const CvnPlugin&)> check;
        const char* key; // the key a record without it lacks
    } cases[] = {
        {"PluginCSO", [](CvnPlugin& panel) { panel.CallbackColour(0x0133AA55); },
         [](const CvnPlugin& panel) { EXPECT_EQ(static_cast<const PluginCSO&>(panel).GetColour(), 0x0133AA55u); }, "Colour"},
        {"PluginGlass", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 1); },
         [](const CvnPlugin& panel) { EXPECT_TRUE(EffectParamsOf<CGlassFilterParams>(panel).m_invert); }, "Invert"},
        {"PluginExpressionist", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 1); },
         [](const CvnPlugin& panel) {
             EXPECT_EQ(EffectParamsOf<CExpressionistParams>(panel).m_curveMode, 1);
             // Reading the record must also apply what follows from the choice: the curvature
             // fader has to be disabled again, not just the mode restored.
             EXPECT_FALSE(panel.GetFader(1266)->IsEnabled());
         },
         "CurveMode"},
        {"PluginPointillist",
         [](CvnPlugin& panel) {
             TableOf(panel).Choose(0, 0);
             TableOf(panel).Choose(1, 0);
         },
         [](const CvnPlugin& panel) {
             EXPECT_EQ(EffectParamsOf<CPointillistParams>(panel).m_enhance, 0);
             EXPECT_EQ(EffectParamsOf<CPointillistParams>(panel).m_segment, 0);
         },
         "Enhance"},
        {"PluginTraceContour", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 1); },
         [](const CvnPlugin& panel) { EXPECT_EQ(EffectParamsOf<CTraceContourParams>(panel).m_edge, 1); }, "Edge"},
        {"PluginCylinderDistort", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 1); },
         [](const CvnPlugin& panel) { EXPECT_EQ(EffectParamsOf<CCylinderParams>(panel).m_mode, 1); }, "Mode"},
        {"PluginPolarCoordinates", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 1); },
         [](const CvnPlugin& panel) { EXPECT_EQ(EffectParamsOf<CPolarCoordinatesParams>(panel).m_conversion, 1); }, "Mode"},
        {"PluginRemoveMatte", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 1); },
         [](const CvnPlugin& panel) { EXPECT_EQ(EffectParamsOf<CRemoveMatteParams>(panel).m_mode, 1); }, "Mode"},
        {"PluginTiles", [](CvnPlugin& panel) { TableOf(panel).Choose(0, 3); },
         [](const CvnPlugin& panel) { EXPECT_EQ(EffectParamsOf<CTilesParams>(panel).m_undefinedAreas, 3); }, "Undefined"},
        {"PluginOil",
         [](CvnPlugin& panel) {
             // Both choices leave their defaults, the list going from 1 to 2 and the second choice
             // from 1 to 0, so a record that loses either of them fails.
             TableOf(panel).Choose(0, 2);
             TableOf(panel).Choose(1, 0);
         },
         [](const CvnPlugin& panel) {
             EXPECT_EQ(EffectParamsOf<COilParams>(panel).m_enhance, 2);
             EXPECT_EQ(EffectParamsOf<COilParams>(panel).m_segment, 0);
         },
         "Enhance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = MakeEffectPanel(c.className);
        ASSERT_NE(panel, nullptr);
        c.set(*panel);
        IClassProperty stored;
        panel->GetProperties(stored);
        const std::unique_ptr<CvnPlugin> read = MakeEffectPanel(c.className);
        read->SetProperties(stored);
        c.check(*read);
        // The row's check looks at the members it names; this one compares the whole parameter
        // objects, so a fader that changed on the way through the record is caught as well.
        EXPECT_TRUE(read->GetFilterParams()->IsEqual(*panel->GetFilterParams()));

        // An older record without the key keeps the new panel's choice.
        IClassProperty older;
        older.SetValue("Enabled", CVariant(true));
        const std::unique_ptr<CvnPlugin> fresh = MakeEffectPanel(c.className);
        fresh->SetProperties(older);
        // The yardstick is another new panel that never read a record, so the defaults need not be
        // repeated here.
        EXPECT_TRUE(fresh->GetFilterParams()->IsEqual(*MakeEffectPanel(c.className)->GetFilterParams())) << c.key;
    }
}

TEST(EffectPanels, TheColourButtonPicksUntilReleasedOrCancelled)
{
    PluginCSO panel;
    ColourRequestHost host;
    panel.SetHost(&host);
    // The button is a toggle: this click starts picking and asks the host for a colour once, and a
    // click while picking ends it and cancels the request.
    panel.ClickColourButton();
    EXPECT_TRUE(panel.IsPicking());
    EXPECT_EQ(host.colourRequests, 1);
    // Every reported colour is taken whole, and picking goes on.
    panel.CallbackColour(0xFF102030);
    panel.CallbackColour(0xFF405060);
    EXPECT_TRUE(panel.IsPicking());
    EXPECT_EQ(EffectParamsOf<CSOParams>(panel).m_colour, 0xFF405060u);
    // Each colour is reported to the host as a change of the colour button, so two colours give
    // the same id twice and are not merged into one notice.
    EXPECT_EQ(host.changes, (std::vector<int>{int(PluginCSO::kColourButton), int(PluginCSO::kColourButton)}));
    panel.ClickColourButton();
    EXPECT_FALSE(panel.IsPicking());
    EXPECT_EQ(host.cancels, 1);
    // Another panel's request cancels this one's; the panel does not cancel again.
    panel.ClickColourButton();
    // The host is the one ending the pick here, so the panel only drops its own state. The cancel
    // count stays at the 1 left by the click above.
    panel.CallbackCancel();
    EXPECT_FALSE(panel.IsPicking());
    EXPECT_EQ(host.cancels, 1);
    // The tolerance does not follow the preview scale.
    panel.SetValue(PluginCSO::kToleranceSlider, 40);
    // Scaled to a quarter, the tolerance would arrive as 10 instead of 40.
    EXPECT_EQ(EffectParamsOf<CSOParams>(panel, 0.25).m_tolerance, 40);
    // The host is declared after the panel and so is destroyed first; letting go of it here keeps
    // the panel's destructor from seeing a dead host.
    panel.SetHost(nullptr);
}

TEST(EffectPanels, WindowsShowTheChoicesAndTheColour)
{
    const std::unique_ptr<CvnPlugin> expressionist = MakeEffectPanel("PluginExpressionist");
    const std::unique_ptr<CvnPlugin> oil = MakeEffectPanel("PluginOil");
    PluginCSO cso;
    QWidget parent; // owns the windows, which go before their panels
    auto* strokes = dynamic_cast<FaderTableWnd*>(MakePanelWindow(*expressionist));
    ASSERT_NE(strokes, nullptr);
    ASSERT_TRUE(strokes->CreateIn(&parent, CPoint(0, 0)));
    // The first number is the choice and the second the entry in it, so this is the second radio
    // button of the first choice.
    CButton* still = strokes->GetButton(0, 1);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->GetWindowText(), "Static");
    // The click goes through the real button, so the whole way is tested: the window tells the
    // panel, the other radio button is released, and the fader the choice disables goes grey in
    // the window too.
    QTest::mouseClick(still, Qt::LeftButton);
    EXPECT_EQ(TableOf(*expressionist).GetChoice(0), 1);
    EXPECT_EQ(strokes->GetButton(0, 0)->GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(strokes->GetSliderEdit(1266)->GetSlider().GetWidget()->isEnabled()) << "curvature follows the image only";

    auto* oilWindow = dynamic_cast<FaderTableWnd*>(MakePanelWindow(*oil));
    ASSERT_TRUE(oilWindow->CreateIn(&parent, CPoint(0, 0)));
    ASSERT_NE(oilWindow->GetList(0), nullptr);
    EXPECT_EQ(oilWindow->GetList(0)->GetCurSel(), 1);
    EXPECT_EQ(oilWindow->GetList(0)->itemText(1), "Medium");
    COilParams high;
    high.m_enhance = 0;
    // The parameters go to the panel while its window is already open, and nothing else is called:
    // the panel itself has to bring the list up to date, from 1 to 0.
    oil->SetFilterParams(high);
    EXPECT_EQ(oilWindow->GetList(0)->GetCurSel(), 0) << "the list follows new parameters";

    cso.CallbackColour(0xFF0000FF); // red, with bits above 24
    auto* csoWindow = dynamic_cast<CSOPanelWnd*>(MakePanelWindow(cso));
    ASSERT_NE(csoWindow, nullptr);
    ASSERT_TRUE(csoWindow->CreateIn(&parent, CPoint(0, 0)));
    // Grabbing renders the widget into a pixmap without its ever being shown, and the pixel in the
    // middle keeps clear of any frame round the edge.
    const QImage swatch = csoWindow->GetSwatch().grab().toImage();
    // Red sits in the lowest byte of the panel's colour, so 0xFF0000FF has to come out as red and
    // not blue. QColor made from a pixel ignores alpha, so the comparison is of red, green and
    // blue alone.
    EXPECT_EQ(QColor(swatch.pixel(swatch.width() / 2, swatch.height() / 2)), QColor(255, 0, 0));
}
