/*
 * Builds dialog templates for the panels and the host frame in code and installs them in the
 * resource module under their ids. An installer collects items in a vector, tracking a running top
 * that the row adders move down, then hands the vector over with the height reached. Coordinates
 * are left, top, right, bottom in dialog units, and a row's three columns start at 4, 58 and 140.
 * Some layouts use fixed tops instead, and those must be changed together. The item ids have to
 * match the ones the panel classes give their faders and buttons.
 */
#include "src/corvane/panels/PanelTemplates.h"

#include "platform/ui/dialog/DialogTemplate.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PluginLevels.h"

#include <string>
#include <vector>

namespace OndixCorvane {

namespace {

constexpr int kWidth = kPanelWidth;
constexpr int kRow = kPanelRow;
// Lacks WS_VISIBLE, so the template itself does not show the items that get it: the host's header
// and title and the advanced dividers.
constexpr DWORD kHidden = 0;

} // namespace

// Starts at 4 and sits 2 units below the row's top, to line up with the text in the box beside it.
// The default width of 52 ends at 56, just short of the controls at 58; a narrower label lets a
// box start further left.
DlgItemTemplate Label(UINT id, int top, const char* text, int width)
{
    return {id, DlgItemKind::Static, {4, top + 2, 4 + width, top + 12}, text, WS_VISIBLE};
}

namespace {

} // namespace

// Fills three columns: label 4 to 56, slider 58 to 138, box 140 to 168. The controls are 12 high
// in a row of 14, which leaves a gap of 2. From top 2 they end at 14 and the answer is 16.
int AddFaderRow(std::vector<DlgItemTemplate>& items, int top, const FaderRow& row)
{
    items.push_back(Label(row.labelId, top, row.labelText));
    items.push_back({row.sliderId, DlgItemKind::Slider, {58, top, 138, top + 12}});
    items.push_back({row.boxId, DlgItemKind::Edit, {140, top, kWidth - 4, top + 12}});
    return top + kRow;
}

// The list takes the slider and box columns together, 58 to 168. Its label gets id 0, so it cannot
// be told from other id 0 labels by id.
int AddComboRow(std::vector<DlgItemTemplate>& items, int top, UINT comboId, const char* labelText)
{
    items.push_back(Label(0, top, labelText));
    items.push_back({comboId, DlgItemKind::DropDownList, {58, top, kWidth - 4, top + 12}});
    return top + kRow;
}

// Takes the items by value, so a caller that is done with its vector moves it in. The width is the
// same for each panel; only the height differs.
void InstallPanelTemplate(UINT id, std::vector<DlgItemTemplate> items, int height)
{
    InstallDialogTemplate(id, {std::string(), {kWidth, height}, std::move(items)}, GetResourceModule());
}

namespace {

void Install(UINT id, std::vector<DlgItemTemplate> items, int height) { InstallPanelTemplate(id, std::move(items), height); }

// Puts the fader rows under whatever the caller has already placed, so top must be the first free
// position below those items. The height is the next row's top plus a margin of 2: one row from 16
// ends at 30 and gives 32.
void InstallFaderPanel(UINT id, std::vector<DlgItemTemplate> items, int top, std::initializer_list<FaderRow> rows)
{
    for (const FaderRow& row : rows) top = AddFaderRow(items, top, row);
    Install(id, std::move(items), top + 2);
}

// The buttons and the title lie inside the header's area of 172 by 16. The template is 236 high,
// and no items are placed below the header.
void InstallHost()
{
    Install(IDD_PLUGIN_HOST,
            {{IDC_HOST_HEADER, DlgItemKind::Static, {0, 0, kWidth, 16}, {}, kHidden},
             {IDC_EXPAND, DlgItemKind::PushButton, {1, 1, 13, 12}},
             {IDC_ENABLE, DlgItemKind::PushButton, {15, 1, 27, 12}},
             {IDC_TITLE, DlgItemKind::Static, {30, 2, 110, 12}, {}, kHidden},
             {IDC_MASK, DlgItemKind::PushButton, {112, 1, 138, 12}},
             {IDC_RESET, DlgItemKind::PushButton, {139, 1, 155, 12}},
             {IDC_DELETE, DlgItemKind::PushButton, {155, 1, 171, 12}}},
            236);
}

void InstallCurves()
{
    using namespace CurvesIds;
    std::vector<DlgItemTemplate> items;
    // The returned top is not used, as the tops below are fixed. It would be 16, the value of
    // pickers, so a change to the row height has to be carried over there.
    AddComboRow(items, 2, kChannel, "Channel:");
    const int pickers = 16;
    items.push_back({kBlackPicker, DlgItemKind::PushButton, {4, pickers, 18, pickers + 12}});
    items.push_back({kGreyPicker, DlgItemKind::PushButton, {20, pickers, 34, pickers + 12}});
    items.push_back({kWhitePicker, DlgItemKind::PushButton, {36, pickers, 50, pickers + 12}});
    const int curveTop = 30;
    // The curve takes 30 to 154 and the range bar 156 to 164. Both run from 12 to 162, which keeps
    // the bar lined up with the curve above it.
    items.push_back({kSpline, DlgItemKind::Placeholder, {12, curveTop, 162, curveTop + 124}});
    items.push_back({kRange, DlgItemKind::Placeholder, {12, curveTop + 126, 162, curveTop + 134}});
    const int boxes = curveTop + 138;
    // Width 24 ends the label at 28, before the box at 30; the default width would run under the
    // box.
    items.push_back(Label(kInputLabel, boxes, "Input:", 24));
    items.push_back({kInputBox, DlgItemKind::Edit, {30, boxes, 60, boxes + 12}});
    // Written out because Label can only start at 4, and this one stands in the middle of the row.
    items.push_back({0, DlgItemKind::Static, {90, boxes + 2, 120, boxes + 12}, "Output:", WS_VISIBLE});
    items.push_back({kOutputBox, DlgItemKind::Edit, {122, boxes, 152, boxes + 12}});
    Install(IDD_PANEL_CURVES_PARAMETRIC, std::move(items), boxes + 16);
}

// Control ids need to be unique only within one template, so the two output panels share the
// colour list's id, and the highlights and noise panels share the strength ids.
void InstallRaw()
{
    using namespace RawIds;
    std::vector<DlgItemTemplate> output;
    AddComboRow(output, 2, kBitDepth, "Bit Depth:");
    AddComboRow(output, 2 + kRow, kColour, "Colour:");
    Install(IDD_PANEL_RAW_OUTPUT, std::move(output), 2 + 2 * kRow + 2);
    // The 8-bit variant has no bit depth row, so its colour list moves up to 2 and the height
    // drops from 32 to 18.
    std::vector<DlgItemTemplate> output8;
    AddComboRow(output8, 2, kColour, "Colour:");
    Install(IDD_PANEL_RAW_OUTPUT_8BPS, std::move(output8), 2 + kRow + 2);

    std::vector<DlgItemTemplate> highlights;
    AddComboRow(highlights, 2, kHighlightMode, "Mode:");
    // The strength label gets an id of its own, unlike the labels of the other raw faders, so that
    // code can address it.
    InstallFaderPanel(IDD_PANEL_RAW_HIGHLIGHTS, std::move(highlights), 2 + kRow,
                      {{kStrengthSlider, kStrengthBox, "Strength:", kStrengthLabel}});
    std::vector<DlgItemTemplate> balance;
    AddComboRow(balance, 2, kWhiteBalanceMode, "White Balance:");
    InstallFaderPanel(IDD_PANEL_RAW_WHITE_BALANCE, std::move(balance), 2 + kRow,
                      {{kExposureSlider, kExposureBox, "Exposure:"}, {kBlackSlider, kBlackBox, "Black Point:"}});
    InstallFaderPanel(IDD_PANEL_RAW_NOISE, {}, 2, {{kStrengthSlider, kStrengthBox, "Strength:"}});
    InstallFaderPanel(IDD_PANEL_RAW_ABERRATION, {}, 2,
                      {{kRedCyanSlider, kRedCyanBox, "Red/Cyan:"}, {kBlueYellowSlider, kBlueYellowBox, "Blue/Yellow:"}});
}

// Two rows carry the caption "Blend:"; each belongs to the fader above it and is told apart by its
// ids alone. Five rows from 2 end at 72, giving a height of 74.
void InstallDenoise()
{
    using namespace DenoiseIds;
    InstallFaderPanel(IDD_PANEL_DENOISE, {}, 2,
                      {{kLumaSlider, kLumaBox, "Luminance:"},
                       {kBlendLumaSlider, kBlendLumaBox, "Blend:"},
                       {kChromaSlider, kChromaBox, "Colour:"},
                       {kBlendChromaSlider, kBlendChromaBox, "Blend:"},
                       {kComplexitySlider, kComplexityBox, "Quality:"}});
}

// The expand button, its caption and the divider above an advanced part; the next row's top.
int AddAdvancedPart(std::vector<DlgItemTemplate>& items, int top)
{
    // Reuses the id of the host frame's expand button, which works because the two are in
    // different templates. From top 16 the button ends at 27, the divider lies at 30 and the next
    // row starts at 32.
    items.push_back({IDC_EXPAND, DlgItemKind::PushButton, {4, top, 16, top + 11}});
    items.push_back({0, DlgItemKind::Static, {18, top + 2, 70, top + 11}, "Advanced", WS_VISIBLE});
    items.push_back({IDC_ADVANCED_DIVIDER, DlgItemKind::Static, {0, top + 14, kWidth, top + 15}, {}, kHidden});
    return top + 16;
}

// Amount above, Radius and Threshold in the advanced part.
void InstallUnsharpMask()
{
    std::vector<DlgItemTemplate> items;
    // The inner call runs first, so Amount is added at 2 and its answer, 16, becomes the top of
    // the advanced part. Radius then lands at 32 and Threshold at 46, for a height of 62.
    const int top = AddAdvancedPart(items, AddFaderRow(items, 2, {1169, 1170, "Amount:"}));
    InstallFaderPanel(IDD_PANEL_UNSHARP_MASK, std::move(items), top, {{1037, 1103, "Radius:"}, {1161, 1165, "Threshold:"}});
}

// The automatic buttons and pickers, the channel, histogram and sliders; the value boxes and
// clip faders in the advanced part.
void InstallLevels()
{
    std::vector<DlgItemTemplate> items = {
        {LevelsIds::kAutoLevel, DlgItemKind::PushButton, {4, 2, 58, 13}, "Auto-Level"},
        {LevelsIds::kAutoContrast, DlgItemKind::PushButton, {60, 2, 122, 13}, "Auto-Contrast"},
        {LevelsIds::kBlackPicker, DlgItemKind::PushButton, {138, 2, 152, 13}},
        {LevelsIds::kWhitePicker, DlgItemKind::PushButton, {154, 2, 168, 13}},
    };
    // Ends at 30, where the graph's fixed top begins.
    AddComboRow(items, 16, LevelsIds::kChannel, "Channel:");
    items.push_back({LevelsIds::kGraph, DlgItemKind::Placeholder, {2, 30, 170, 112}});
    items.push_back({LevelsIds::kInputSlider, DlgItemKind::Placeholder, {2, 113, 170, 122}});
    items.push_back(Label(0, 123, "Output Levels:", 80));
    items.push_back({LevelsIds::kOutputBar, DlgItemKind::Placeholder, {2, 135, 170, 139}});
    items.push_back({LevelsIds::kOutputSlider, DlgItemKind::Placeholder, {2, 140, 170, 149}});
    // These three items repeat the offsets of AddAdvancedPart for a top of 152, which is why the
    // input row follows at 168. Keep the two layouts in step.
    items.push_back({IDC_EXPAND, DlgItemKind::PushButton, {4, 152, 16, 163}});
    items.push_back({0, DlgItemKind::Static, {18, 154, 70, 163}, "Advanced", WS_VISIBLE});
    items.push_back({IDC_ADVANCED_DIVIDER, DlgItemKind::Static, {0, 166, kWidth, 167}, {}, kHidden});
    // Width 30 ends the label at 34 and leaves room for two boxes from 36 and 70 in the same row.
    items.push_back(Label(0, 168, "Input:", 30));
    items.push_back({LevelsIds::kInputBlackBox, DlgItemKind::Edit, {36, 168, 66, 180}});
    items.push_back({LevelsIds::kInputWhiteBox, DlgItemKind::Edit, {70, 168, 100, 180}});
    items.push_back({0, DlgItemKind::Static, {106, 170, 136, 180}, "Gamma:", WS_VISIBLE});
    items.push_back({LevelsIds::kGammaBox, DlgItemKind::Edit, {138, 168, 168, 180}});
    items.push_back(Label(0, 182, "Output:", 30));
    items.push_back({LevelsIds::kOutputBlackBox, DlgItemKind::Edit, {36, 182, 66, 194}});
    items.push_back({LevelsIds::kOutputWhiteBox, DlgItemKind::Edit, {70, 182, 100, 194}});
    // The output row starts at 182, so the faders begin one row later at 196. Two of them end at
    // 224, for a height of 226.
    InstallFaderPanel(IDD_PANEL_LEVELS, std::move(items), 196,
                      {{LevelsIds::kClipBlacksSlider, LevelsIds::kClipBlacksBox, "Clip Blacks:"}, {LevelsIds::kClipWhitesSlider, LevelsIds::kClipWhitesBox, "Clip Whites:"}});
}

// The preset list and picker above the three faders.
void InstallWhiteBalance()
{
    std::vector<DlgItemTemplate> items;
    items.push_back(Label(0, 2, "Preset:"));
    // Stops at 138 rather than at the panel's edge, to leave room for the picker at 154. That is
    // why AddComboRow is not used here.
    items.push_back({1070, DlgItemKind::DropDownList, {58, 2, 138, 14}});
    items.push_back({1019, DlgItemKind::PushButton, {154, 2, 168, 13}});
    InstallFaderPanel(IDD_PANEL_WHITE_BALANCE, std::move(items), 2 + kRow,
                      {{1249, 1250, "Temp:"}, {1213, 1251, "Tint:"}, {1345, 1346, "Saturation:"}});
}

// The tone range and the luminosity box above the three faders.
void InstallColourBalance()
{
    std::vector<DlgItemTemplate> items;
    AddComboRow(items, 2, 1070, "Channel:");
    items.push_back({1139, DlgItemKind::CheckBox, {58, 16, kWidth - 4, 27}, "Preserve Luminosity", WS_VISIBLE});
    // The check box ends at 27, so the faders start at 30, not on the 14-unit grid.
    InstallFaderPanel(IDD_PANEL_COLOUR_BALANCE, std::move(items), 30,
                      {{1116, 1119, "Cyan/Red:"}, {1122, 1123, "Mag/Grn:"}, {1125, 1126, "Yel/Blue:"}});
}

// The channel list above the three faders, the Colourize box below them.
void InstallHSL()
{
    std::vector<DlgItemTemplate> items;
    AddComboRow(items, 2, 1070, "Channel:");
    std::vector<FaderRow> rows = {{1349, 1355, "Hue:"}, {1351, 1357, "Saturation:"}, {1353, 1201, "Lightness:"}};
    int top = 2 + kRow;
    // The rows are added here and not by InstallFaderPanel, because the box below them needs the
    // top they end at: 16 plus three rows is 58, and the height becomes 72.
    for (const FaderRow& row : rows) top = AddFaderRow(items, top, row);
    items.push_back({1141, DlgItemKind::CheckBox, {58, top, kWidth - 4, top + 11}, "Colourize", WS_VISIBLE});
    Install(IDD_PANEL_HSL, std::move(items), top + 14);
}

// The tolerance fader above the colour button and its swatch.
void InstallCSO()
{
    std::vector<DlgItemTemplate> items;
    const int top = AddFaderRow(items, 2, {1383, 1384, "Tolerance:"});
    items.push_back(Label(0, top + 4, "Colour:"));
    items.push_back({1077, DlgItemKind::PushButton, {58, top, 84, top + 19}});
    items.push_back({1385, DlgItemKind::Static, {88, top + 2, 108, top + 17}, {}, WS_VISIBLE});
    Install(4094, std::move(items), top + 22);
}

} // namespace

// Lays the rows out from 2 in the order given, so two rows give a height of 32.
void InstallFaderTemplate(UINT id, const std::vector<FaderRow>& rows)
{
    std::vector<DlgItemTemplate> items;
    int top = 2;
    for (const FaderRow& row : rows) top = AddFaderRow(items, top, row);
    Install(id, std::move(items), top + 2);
}

void InstallFaderTemplate(UINT id, const std::vector<FaderRow>& rows, const std::vector<ChoiceRow>& choices, size_t advancedFrom)
{
    std::vector<DlgItemTemplate> items;
    int top = 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The advanced part is inserted just before the fader with this index; 0 means none, and
        // so does an index at or past the number of rows. With four faders and advancedFrom 2, the
        // button goes to 30 and the third fader to 46.
        if (advancedFrom > 0 && i == advancedFrom) top = AddAdvancedPart(items, top);
        top = AddFaderRow(items, top, rows[i]);
    }
    for (const ChoiceRow& choice : choices) {
        switch (choice.kind) {
        case ChoiceRow::List: top = AddComboRow(items, top, choice.id, choice.labelText); break;
        case ChoiceRow::Check:
            items.push_back(Label(0, top, choice.labelText));
            // The caption is the label on the left, so the box has no text and is only 12 wide.
            items.push_back({choice.id, DlgItemKind::CheckBox, {58, top, 70, top + 11}, {}});
            top += kRow;
            break;
        case ChoiceRow::Radios:
            // One radio button a row, the label beside the first.
            items.push_back(Label(0, top, choice.labelText));
            for (size_t i = 0; i < choice.radioTexts.size(); ++i) {
                // The buttons take consecutive ids from choice.id on, so those ids must be free in
                // this template. They are 12 apart, tighter than a row of 14, and 2 is added after
                // the last: three from 30 stand at 30, 42 and 54, and the next row starts at 68.
                items.push_back({choice.id + UINT(i), DlgItemKind::RadioButton, {58, top, kWidth - 4, top + 11}, choice.radioTexts[i]});
                top += kRow - 2;
            }
            top += 2;
            break;
        }
    }
    Install(id, std::move(items), top + 2);
}

// The installers pass nothing to each other. Run this before a dialog is created from one of these
// ids.
void InstallPanelTemplates()
{
    InstallHost();
    Install(IDD_PANEL_EMPTY, {}, 24);
    InstallCurves();
    InstallRaw();
    InstallDenoise();
    InstallUnsharpMask();
    InstallLevels();
    InstallWhiteBalance();
    InstallColourBalance();
    InstallHSL();
    InstallCSO();
    InstallMorePanelTemplates();
}

} // namespace OndixCorvane
