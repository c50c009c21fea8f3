// The pages commit each change to the layer as one merged undo step, show the matching
// preset, and keep their own rules for what their controls select.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/ColourSwatch.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/document/hints/HintCodes.h"
#include "src/filterdialogs/family/FamilyPairs.h"
#include "src/filterdialogs/hue/HueRangeBar.h"
#include "src/filterdialogs/hue/HueRangeEditor.h"
#include "src/filterdialogs/pages/FTHSLDlg.h"
#include "src/filterdialogs/pages/FTLevelsDlg.h"
#include "src/filterdialogs/pages/SimplePages.h"
#include "src/filterdialogs/pages/tests/PageTestDoc.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/settings/Preferences.h"
#include "src/view/gradients/GradientRect.h"

namespace {
// The text of the selected entry. A missing list or an empty selection gives an empty string, so
// the comparison fails with a readable message instead of a crash.
std::string PresetShown(CFTFilterDlg& page)
{
    const auto* list = dynamic_cast<CComboBox*>(page.GetDlgItem(CFTFilterDlg::IDC_PRESETS));
    return list && list->GetCurSel() >= 0 ? list->GetLBText(list->GetCurSel()) : std::string();
}

// Flips the check state before sending the command, since the message itself carries only the
// notification. Two clicks on one box therefore turn it on and off again. A control that is not a
// CButton just gets the command.
void Click(CDialog& dialog, UINT id, WORD code = BN_CLICKED)
{
    CWnd* control = dialog.GetDlgItem(id);
    if (auto* button = dynamic_cast<CButton*>(control)) button->SetCheck(button->GetCheck() ? BST_UNCHECKED : BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), code), LPARAM(control));
}

// Selects first and notifies second, so that the page finds the new entry when it handles the
// message. The id must name a combo box, as the result of the cast is used directly.
void Choose(CDialog& dialog, UINT id, int entry)
{
    dynamic_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(entry);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CBN_SELCHANGE), LPARAM(dialog.GetDlgItem(id)));
}

// A preset group of Posterize holding one preset per level count given.
struct PosterizePresets {
    int group = -1;
    explicit PosterizePresets(std::initializer_list<int> levels)
    {
        CAdjustmentManager& gallery = GetAdjustmentManager();
        // Paired with the RemoveObserver in the destructor, so each object of this type leaves the
        // observers as it found them.
        gallery.AddObserver(nullptr);
        auto made = gallery.CreateGroup();
        made->SetName("Posterize");
        group = gallery.AddGroup(std::move(made));
        for (int count : levels) {
            auto params = std::make_unique<CPosterizeParams>();
            params->m_levels = count;
            const Kernel::CPtr<CGalleryItem> item(new CAdjustmentItem(std::move(params)));
            // The name is what the preset list shows: a count of 9 gives "Levels 9", the text the
            // cases compare with.
            item->SetName("Levels " + std::to_string(count));
            gallery.AddItem(group, item.get());
        }
    }
    ~PosterizePresets()
    {
        // Finds the group by its name, not by the index kept at creation. Deleting it here lets
        // each case start without the presets of the case before.
        GetAdjustmentManager().DeleteGroup(GetAdjustmentManager().FindGroupByName("Posterize"), nullptr);
        GetAdjustmentManager().RemoveObserver(nullptr);
    }
};
} // namespace

TEST_F(PageTestDoc, ThePresetListShowsTheMatchingPresetElseDefaultOrCustom)
{
    // Read from a fresh object, so the cases follow the default level count if it changes.
    const int defaultLevels = CPosterizeParams().m_levels;
    struct Case {
        // The arrays behind these lists live as long as the table, because brace initialisation of
        // an aggregate extends them like a bound reference. Giving Case a constructor would end
        // that and leave the lists dangling.
        std::initializer_list<int> presets;
        int levels;
        std::string shown;
    };
    const Case cases[] = {
        {{}, defaultLevels, "Default"},
        {{}, 9, "Custom"},
        {{9}, 9, "Levels 9"},
        // A preset equal to the defaults wins over "Default".
        {{7, defaultLevels}, defaultLevels, "Levels " + std::to_string(defaultLevels)},
    };
    for (const Case& c : cases) {
        // Declared before the probe and so destroyed after it: the group is still in the gallery
        // for as long as the page that lists it exists.
        const PosterizePresets presets(c.presets);
        auto params = std::make_unique<CPosterizeParams>();
        params->m_levels = c.levels;
        AddAdjustment(std::move(params));
        // The page of Posterize has no list: its base rules are those of every page.
        CFTColourBalanceDlg probe;
        ASSERT_TRUE(probe.CreatePage(0, CRect(), nullptr));
        // The list must be filled before a match is sought, because the selection can only fall on
        // an entry that is already there.
        probe.FillPresetList(FilterType::Posterize);
        probe.SelectMatchingPreset(*static_cast<CAdjustmentLayer*>(doc.GetActiveLayer())->GetParams());
        EXPECT_EQ(PresetShown(probe), c.shown) << c.levels;
    }
}

TEST_F(PageTestDoc, DefaultResetsTheLayerAndCustomChangesNothing)
{
    auto params = std::make_unique<CColourBalanceParams>();
    // One value away from the defaults is enough to make the page show "Custom" when no preset
    // matches.
    params->m_values[0][1] = 40;
    AddAdjustment(std::move(params));
    EXPECT_EQ(PresetShown(*Page()), "Custom");
    Choose(*Page(), CFTFilterDlg::IDC_PRESETS, 1); // "Custom"
    EXPECT_EQ(LayerParams<CColourBalanceParams>().m_values[0][1], 40);
    // AddAdjustment adds its layer directly to the document and leaves no undo step. The count
    // therefore starts at zero, and the one step expected further down is the reset's own.
    EXPECT_EQ(Steps(), 0);
    // Entry 0 is "Default". It takes the 40 back to 0 through the undo stack, while entry 1 left
    // both the value and the stack alone.
    Choose(*Page(), CFTFilterDlg::IDC_PRESETS, 0);
    EXPECT_EQ(LayerParams<CColourBalanceParams>().m_values[0][1], 0);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PageTestDoc, TenSliderStepsAreOneUndoStepBackToTheFirstValue)
{
    AddAdjustment(std::make_unique<VibranceParams>());
    auto& page = static_cast<CFTPairsPage&>(*Page());
    for (int step = 1; step <= 10; ++step) {
        // The position is worked out by the pair from the value, so the test needs no knowledge of
        // the slider's scale. The ten values run 5, 10, up to 50.
        page.GetPair(0).GetSlider().SetPos(page.GetPair(0).ValueToPosition(step * 5));
        // The message names neither a slider nor a position, so the page has to take the value
        // from its own controls.
        page.SendMessage(WM_HSCROLL, 0, 0);
    }
    EXPECT_EQ(LayerParams<VibranceParams>().m_vibrance, 50);
    EXPECT_EQ(Steps(), 1);
    // One undo must go from 50 back to 0. Were the scrolls separate steps, it would stop at 45.
    stack->Undo();
    EXPECT_EQ(LayerParams<VibranceParams>().m_vibrance, 0);
}

TEST_F(PageTestDoc, TypedValuesAreKeptInTheirRangesAndReachTheLayer)
{
    struct Case {
        // A factory instead of a finished object, because a unique_ptr inside this const table
        // could not be moved into AddAdjustment.
        std::function<std::unique_ptr<CFilterParams>()> make;
        UINT edit;
        const char* typed;
        // Serves as the expected text and, through stoi, as the expected stored number, so it must
        // be a whole number. Typing 400 as a hue has to give "359" in the edit and 359 in the
        // layer.
        const char* shown;
        std::function<int(const CFilterParams&)> stored;
    };
    const Case cases[] = {
        {[] { return std::make_unique<ColourizeParams>(); }, 1017, "400", "359",
         [](const CFilterParams& p) { return static_cast<const ColourizeParams&>(p).m_hue; }},
        {[] { return std::make_unique<ColourizeParams>(); }, 1021, "-5", "0",
         [](const CFilterParams& p) { return static_cast<const ColourizeParams&>(p).m_saturation; }},
        {[] { return std::make_unique<CBlackAndWhiteFilmParams>(); }, 1864, "250", "200",
         [](const CFilterParams& p) { return static_cast<const CBlackAndWhiteFilmParams&>(p).GetPercentage(0); }},
        {[] { return std::make_unique<CBlackAndWhiteFilmParams>(); }, 2086, "150", "100",
         [](const CFilterParams& p) { return static_cast<const CBlackAndWhiteFilmParams&>(p).m_tintSaturation; }},
        {[] { return std::make_unique<CPosterizeParams>(); }, 1290, "1", "2",
         [](const CFilterParams& p) { return static_cast<const CPosterizeParams&>(p).m_levels; }},
    };
    for (const Case& c : cases) {
        // Each case puts another layer on top and makes it current. The earlier ones stay below,
        // and the page and the checks work on the newest.
        AddAdjustment(c.make());
        Type(c.edit, c.typed);
        EXPECT_EQ(Page()->GetDlgItemText(c.edit), c.shown) << c.typed;
        EXPECT_EQ(c.stored(*static_cast<CAdjustmentLayer*>(doc.GetActiveLayer())->GetParams()), std::stoi(c.shown));
    }
}

TEST_F(PageTestDoc, ColourBalanceRangesAreThePagesAndSelectiveColourRangesAreParameters)
{
    AddAdjustment(std::make_unique<CColourBalanceParams>());
    // Picks the row that the edits stand for. This choice is the page's own and is not stored in
    // the parameters, hence no undo step. The 30 typed next lands in row 0, column 0.
    Click(*Page(), CFTColourBalanceDlg::IDC_RANGES[0]);
    EXPECT_EQ(Steps(), 0);
    Type(1370, "30");
    EXPECT_EQ(LayerParams<CColourBalanceParams>().m_values[0][0], 30);
    EXPECT_EQ(LayerParams<CColourBalanceParams>().m_values[0][1], 0);

    AddAdjustment(std::make_unique<CSelectiveColourParams>());
    // The typed colour balance value has already left a step, so the second half counts from here.
    const int before = Steps();
    // Here the choice is itself a parameter, m_selectedRange, so unlike the ranges of the page
    // above it is committed and costs a step.
    Choose(*Page(), CFTSelectiveColourDlg::IDC_COLOURS, 4);
    EXPECT_EQ(LayerParams<CSelectiveColourParams>().m_selectedRange, 4);
    EXPECT_EQ(Steps(), before + 1);
    // The inks edit the selected range's row only.
    Type(1351, "-30");
    EXPECT_EQ(LayerParams<CSelectiveColourParams>().m_values[4][1], -30);
    EXPECT_EQ(LayerParams<CSelectiveColourParams>().m_values[0][1], 0);
}

TEST_F(PageTestDoc, MonochromeOnAndOffBothReachTheLayer)
{
    AddAdjustment(std::make_unique<CChannelMixerParams>());
    // The order matters: the box starts clear, so the first click turns it on and the second off.
    // With monochrome on, the output list shrinks to one entry; off, it has the three RGB outputs
    // again.
    for (const bool monochrome : {true, false}) {
        Click(*Page(), CFTChannelMixerDlg::IDC_MONOCHROME);
        EXPECT_EQ(LayerParams<CChannelMixerParams>().m_monochrome, monochrome);
        EXPECT_EQ(dynamic_cast<CComboBox*>(Page()->GetDlgItem(CFTChannelMixerDlg::IDC_OUTPUT))->GetCount(),
                  monochrome ? 1 : 3);
    }
}

TEST_F(PageTestDoc, ChannelMixerBindsEachSourceAndTheConstantToTheirColumnsByColourMode)
{
    struct Case {
        int colourMode;
        const char* firstSource;
        const char* fourth;
        int outputs;
        UINT constantEdit;
        // The constant comes after the sources: with three sources in RGB it is column 3, with
        // four in CMYK column 4. The fourth label is therefore the constant's in RGB but the black
        // source's in CMYK.
        size_t constantColumn;
    };
    const Case cases[] = {{ColourMode::RGB, "Red:", "Constant:", 3, 1867, 3}, {ColourMode::CMYK, "Cyan:", "Black:", 4, 2252, 4}};
    for (const Case& c : cases) {
        // Set before the layer is added, because the hint sent by AddAdjustment is what brings up
        // the page with its labels and outputs.
        doc.SetColourMode(c.colourMode);
        AddAdjustment(std::make_unique<CChannelMixerParams>());
        EXPECT_EQ(Page()->GetDlgItemText(CFTChannelMixerDlg::IDC_LABELS[0]), c.firstSource);
        EXPECT_EQ(Page()->GetDlgItemText(CFTChannelMixerDlg::IDC_LABELS[3]), c.fourth);
        EXPECT_EQ(dynamic_cast<CComboBox*>(Page()->GetDlgItem(CFTChannelMixerDlg::IDC_OUTPUT))->GetCount(), c.outputs);
        // The last row, its constant: choosing the row commits nothing, the constant its own column.
        const int steps = Steps();
        // The last output is row 2 in RGB and row 3 in CMYK. A row other than 0 shows that the
        // typed constant goes to the chosen row.
        Choose(*Page(), CFTChannelMixerDlg::IDC_OUTPUT, c.outputs - 1);
        EXPECT_EQ(Steps(), steps);
        Type(c.constantEdit, "25");
        const auto& mix = LayerParams<CChannelMixerParams>().m_values;
        EXPECT_EQ(mix[size_t(c.outputs - 1)][c.constantColumn], 25) << c.colourMode;
        // By default each output takes 100 of its own source. That value must survive the edit of
        // the constant beside it, and row 0 must keep a constant of 0.
        EXPECT_EQ(mix[size_t(c.outputs - 1)][size_t(c.outputs - 1)], 100);
        EXPECT_EQ(mix[0][c.constantColumn], 0);
    }
}

TEST_F(PageTestDoc, ChannelMixerMonochromeCopiesTheRowAndWritesEveryRow)
{
    AddAdjustment(std::make_unique<CChannelMixerParams>());
    // Row 1 holds 0, 100, 0 for the three sources by default. Turning monochrome on while it is
    // chosen must copy these values to the other rows and move the page to row 0.
    Choose(*Page(), CFTChannelMixerDlg::IDC_OUTPUT, 1);
    Click(*Page(), CFTChannelMixerDlg::IDC_MONOCHROME);
    EXPECT_EQ(static_cast<CFTChannelMixerDlg*>(Page())->GetRow(), 0);
    Type(2239, "30");
    const auto& mix = LayerParams<CChannelMixerParams>().m_values;
    // The typed 30 reaches column 0 of each row. The 100 in column 1 shows where the values came
    // from: row 0 had it in column 0 before, so a copy of row 0 would fail here.
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(mix[row][0], 30) << row;
        EXPECT_EQ(mix[row][1], 100) << row;
    }
}

TEST_F(PageTestDoc, LevelsKeepsItsEditsApartAndAChannelChangeIsNoStep)
{
    AddAdjustment(std::make_unique<CLevelsParams>(FilterType::Levels));
    struct Case {
        UINT edit;
        const char* typed;
        const char* shown;
    };
    // The cases share one layer, so their order counts. White is still 255 when 254 is typed for
    // black, and the gap of 2 gives 253. Black must then return to 0 before white is tried: 1
    // becomes 0 + 2 = 2.
    const Case cases[] = {
        {CLevelsControls::IDC_INPUT_BLACK, "254", "253"},
        {CLevelsControls::IDC_INPUT_BLACK, "0", "0"},
        {CLevelsControls::IDC_INPUT_WHITE, "1", "2"},
        {CLevelsControls::IDC_INPUT_WHITE, "255", "255"},
        {CLevelsControls::IDC_GAMMA, "0.05", "0.10"},
        {CLevelsControls::IDC_GAMMA, "9", "8.00"},
    };
    for (const Case& c : cases) {
        Type(c.edit, c.typed);
        EXPECT_EQ(Page()->GetDlgItemText(c.edit), c.shown) << c.typed;
    }
    // The edit shows two decimals, but the layer holds the limit itself. Index 0 is the entry
    // edited before another channel is chosen.
    EXPECT_DOUBLE_EQ(LayerParams<CLevelsParams>().m_gamma[0], 8.0);
    const int steps = Steps();
    Choose(*Page(), CLevelsControls::IDC_CHANNEL, 2);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(PageTestDoc, LevelsAutoPutsTheClipPercentagesIntoTheLayer)
{
    AutoColourOptions options = GetPreferences().GetAutoColourOptions();
    const AutoColourOptions kept = options;
    // The two percentages differ, so blacks and whites put in each other's place would be noticed.
    options.clipMin = 2.5;
    options.clipMax = 1.5;
    GetPreferences().SetAutoColourOptions(options);
    AddAdjustment(std::make_unique<CLevelsParams>(FilterType::Levels));
    // Sent directly, as Click would also flip the button's check state.
    Page()->SendMessage(WM_COMMAND, MAKEWPARAM(CLevelsControls::IDC_AUTO, BN_CLICKED),
                        LPARAM(Page()->GetDlgItem(CLevelsControls::IDC_AUTO)));
    // The preferences are shared beyond this test, so they are put back as soon as the command is
    // handled and before the results are checked.
    GetPreferences().SetAutoColourOptions(kept);
    EXPECT_DOUBLE_EQ(LayerParams<CLevelsParams>().m_clipBlacks, 2.5);
    EXPECT_DOUBLE_EQ(LayerParams<CLevelsParams>().m_clipWhites, 1.5);
}

TEST_F(PageTestDoc, ALevelsEditChangesThePixelsAndItsUndoBringsThePageBack)
{
    AddAdjustment(std::make_unique<CLevelsParams>(FilterType::Levels));
    // Default levels must leave the grey of 100 unchanged, otherwise the numbers below would mean
    // nothing; hence ASSERT.
    ASSERT_EQ(FlatBlue(), 100);
    Type(CLevelsControls::IDC_INPUT_BLACK, "40");
    // With black at 40 the range 40 to 255 is stretched over 0 to 255: 60 * 255 / 215 = 71 in
    // whole numbers. The tolerance of 1 allows for rounding in the filter.
    EXPECT_NEAR(FlatBlue(), (100 - 40) * 255 / 215, 1);
    stack->Undo();
    // The host is told of the undo by hand. The page has to reread the layer on this hint, which
    // brings the edit back to 0.
    Hint(Hint::LayerChanged);
    EXPECT_EQ(FlatBlue(), 100);
    EXPECT_EQ(Page()->GetDlgItemText(CLevelsControls::IDC_INPUT_BLACK), "0");
}

TEST_F(PageTestDoc, TheLensColourWellCommitsTheColourItIsGiven)
{
    AddAdjustment(std::make_unique<CLensFilterParams>());
    auto* well = dynamic_cast<CColourRect*>(Page()->GetDlgItem(CFTLensDlg::IDC_COLOUR));
    ASSERT_TRUE(well);
    // Given to the control itself, with no command sent by the test, so the page must learn of it
    // from the well. The three bytes differ, so swapped channels would show.
    well->SetColour(0x123456, true);
    EXPECT_EQ(LayerParams<CLensFilterParams>().m_colour, 0x123456u);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PageTestDoc, TheHslPageHidesTheRangeOnMasterAndABoundsDragChangesOnlyItsRange)
{
    using E = CHueRangeEditor;
    AddAdjustment(std::make_unique<CHSLParams>());
    auto* page = dynamic_cast<CFTHSLDlg*>(Page());
    ASSERT_NE(page, nullptr);
    CHueRangeEditor& editor = page->GetEditor();
    // Asks whether the text would be visible if the page were, since isVisible is false for a
    // child whose window has not been shown.
    EXPECT_FALSE(page->GetDlgItem(E::IDC_RANGE_TEXT)->GetWidget()->isVisibleTo(page));
    EXPECT_FALSE(page->GetDlgItem(E::IDC_PICKER)->GetWidget()->isEnabled());
    EXPECT_FALSE(editor.GetRangeBar()->IsEnabled());

    // Has to be a copy: a reference into the layer could follow the drag, and the bounds would be
    // compared with themselves.
    const auto before = LayerParams<CHSLParams>().m_bounds;
    // Selects range 3. It enables the picker but changes no parameter, so the undo count stays at
    // zero.
    Click(*page, E::IDC_FIRST_SWATCH + 3);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(page->GetDlgItem(E::IDC_PICKER)->GetWidget()->isEnabled());
    const COLORREF swatch = editor.GetSwatch(3)->GetColour();
    // Marker 2 of the bar stands for bound 2 of the selected range, so 200 is expected in
    // m_bounds[3][2] and nowhere else.
    editor.GetRangeBar()->MoveMarker(2, 200);
    const CHSLParams& after = LayerParams<CHSLParams>();
    for (size_t range = 0; range < size_t(CHSLParams::kRanges); ++range)
        if (range != 3) { EXPECT_EQ(after.m_bounds[range], before[range]) << range; }
    EXPECT_EQ(after.m_bounds[3][2], 200);
    // The swatch takes its colour from its range's bounds, so moving one of them must recolour it.
    EXPECT_NE(editor.GetSwatch(3)->GetColour(), swatch);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PageTestDoc, TheLegacyBoxIsTickedWhileTheLayerIsNotModernAndAClickTurnsItOver)
{
    AddAdjustment(std::make_unique<CBrightnessContrastParams>());
    auto* legacy = dynamic_cast<CButton*>(Page()->GetDlgItem(FamilyPairs::kBrightnessContrastLegacy));
    ASSERT_NE(legacy, nullptr);
    // The box shows the opposite of m_modern, which is true by default: clear for a modern layer,
    // ticked for one that is not.
    EXPECT_EQ(legacy->GetCheck(), BST_UNCHECKED);
    Click(*Page(), FamilyPairs::kBrightnessContrastLegacy);
    EXPECT_FALSE(LayerParams<CBrightnessContrastParams>().m_modern);
    EXPECT_EQ(Steps(), 1);

    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_modern = false;
    AddAdjustment(std::move(params));
    // Looked up again because the host may have built a new page for the new layer, which would
    // leave the old pointer dangling.
    legacy = dynamic_cast<CButton*>(Page()->GetDlgItem(FamilyPairs::kBrightnessContrastLegacy));
    EXPECT_EQ(legacy->GetCheck(), BST_CHECKED);
}

TEST_F(PageTestDoc, TheGradientMapSwatchShowsTheLayersGradientReversedAsTheLayerSays)
{
    auto params = std::make_unique<CGradientMapParams>();
    // Opaque green at the start and white at the end, so the first colour tells which way round
    // the gradient is held.
    const Kernel::CGradientSolid green(0xFF00FF00, 0xFFFFFFFF);
    params->SetGradient(&green);
    params->m_reverse = true;
    AddAdjustment(std::move(params));
    auto* page = dynamic_cast<CFTGradientMapDlg*>(Page());
    ASSERT_NE(page, nullptr);
    CGradientRect& swatch = *page->GetSwatch();
    EXPECT_TRUE(swatch.isVisibleTo(page));
    EXPECT_FALSE(swatch.GetShowTransparency());
    // Still green although the layer is reversed: the swatch keeps the gradient as stored and
    // carries the reversal as a separate flag.
    EXPECT_EQ(swatch.GetGradient()->GetQuadValueDword(0), 0xFF00FF00u);
    EXPECT_TRUE(swatch.IsReversed());
    // No hint follows the click, so the page itself has to update the swatch along with the
    // parameter.
    Click(*page, CFTGradientMapDlg::IDC_REVERSE);
    EXPECT_FALSE(LayerParams<CGradientMapParams>().m_reverse);
    EXPECT_FALSE(swatch.IsReversed());
}
