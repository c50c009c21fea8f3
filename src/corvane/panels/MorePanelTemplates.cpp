// The templates of the curves, tone, colour, request and distortion panels with controls of
// their own.
#include "src/corvane/panels/PanelTemplates.h"

#include "src/corvane/panels/PanelIds.h"

namespace OndixCorvane {

namespace MoreTemplates {

constexpr int kWidth = kPanelWidth;

// Returned without moving top, so the caller has to make room itself: the box is 11 units high,
// and a caller that goes on below it adds 13, which leaves a gap of 2.
DlgItemTemplate CheckBox(UINT id, int top, const char* text) { return {id, DlgItemKind::CheckBox, {58, top, kWidth - 4, top + 11}, text}; }

// Each row is placed at the top the one before it returned, so the list's order is the order on
// the panel. The result is the top of the first free row.
int AddRows(std::vector<DlgItemTemplate>& items, int top, std::initializer_list<FaderRow> rows)
{
    for (const FaderRow& row : rows) top = AddFaderRow(items, top, row);
    return top;
}

// The text of a picked point or line, and its pick button at the right edge.
int AddRequestRow(std::vector<DlgItemTemplate>& items, int top, const char* label, UINT textId, UINT buttonId)
{
    items.push_back(Label(0, top, label));
    items.push_back({textId, DlgItemKind::Static, {58, top + 2, 150, top + 12}, {}, WS_VISIBLE});
    // The text ends at 150 and the button starts at 154, a gap of 4. The button gets no caption
    // here.
    items.push_back({buttonId, DlgItemKind::PushButton, {154, top, kWidth - 4, top + 12}});
    return top + kPanelRow;
}

void InstallCurves()
{
    std::vector<DlgItemTemplate> items;
    int top = AddComboRow(items, 2, PlainCurvesIds::kChannel, "Channel:");
    // The placeholder is 122 units high and top moves by 124, leaving 2 free. The midpoint slider
    // below takes 11 and the rows start 13 further on, again 2 apart.
    items.push_back({PlainCurvesIds::kCurve, DlgItemKind::Placeholder, {4, top, kWidth - 4, top + 122}});
    top += 124;
    items.push_back({PlainCurvesIds::kMidpoint, DlgItemKind::Slider, {58, top, 114, top + 11}});
    top = AddRows(items, top + 13,
                  {{PlainCurvesIds::kShadowsSlider, PlainCurvesIds::kShadowsBox, "Shadows:"},
                   {PlainCurvesIds::kMidtonesSlider, PlainCurvesIds::kMidtonesBox, "Midtones:"},
                   {PlainCurvesIds::kHighlightsSlider, PlainCurvesIds::kHighlightsBox, "Highlights:"}});
    // The vector is moved away here, so nothing may be added to it afterwards. The 2 added to top
    // leaves a margin under the last row.
    InstallPanelTemplate(IDD_PANEL_CURVES, std::move(items), top + 2);
}

void InstallBlackAndWhiteFilm()
{
    std::vector<DlgItemTemplate> items;
    int top = AddRows(items, 2,
                      {{1135, 1338, "Red:"}, {1142, 1342, "Orange:"}, {1133, 1185, "Yellow:"}, {1136, 1339, "Green:"},
                       {1129, 1181, "Cyan:"}, {1137, 1340, "Blue:"}, {1131, 1183, "Magenta:"}});
    items.push_back(CheckBox(FilmIds::kTint, top, "Tint"));
    top = AddRows(items, top + 13, {{FilmIds::kHueSlider, 1344, "Hue:"}, {FilmIds::kSaturationSlider, 1346, "Saturation:"}});
    InstallPanelTemplate(IDD_PANEL_BW_FILM, std::move(items), top + 2);
}

// Builds two templates that differ in their colour rows: three for RGB, four for CMYK. The check
// box, the channel list and the constant row have the same ids in both, so code that looks those
// up need not know which one is in use. The vector is made anew in each pass because installing
// moves it away.
void InstallChannelMixer()
{
    for (const bool cmyk : {false, true}) {
        std::vector<DlgItemTemplate> items;
        items.push_back(CheckBox(MixerIds::kMonochrome, 2, "Monochrome"));
        // The check box above spans 2 to 13, so the list starts at 15.
        int top = AddComboRow(items, 15, MixerIds::kChannel, "Channel:");
        if (cmyk)
            top = AddRows(items, top, {{1129, 1181, "Cyan:"}, {1131, 1183, "Magenta:"}, {1133, 1185, "Yellow:"}, {1175, 1187, "Black:"}});
        else
            top = AddRows(items, top, {{1135, 1338, "Red:"}, {1136, 1339, "Green:"}, {1137, 1340, "Blue:"}});
        top = AddFaderRow(items, top, {MixerIds::kConstantSlider, 1343, "Constant:"});
        InstallPanelTemplate(cmyk ? IDD_PANEL_CHANNEL_MIXER_CMYK : IDD_PANEL_CHANNEL_MIXER_RGB, std::move(items), top + 2);
    }
}

void InstallSelectiveColour()
{
    std::vector<DlgItemTemplate> items;
    int top = AddComboRow(items, 2, SelectiveIds::kRangeList, "Channel:");
    top = AddRows(items, top, {{1178, 1181, "Cyan:"}, {1182, 1183, "Magenta:"}, {1184, 1185, "Yellow:"}, {1186, 1187, "Black:"}});
    items.push_back(CheckBox(SelectiveIds::kRelative, top, "Relative"));
    // The check box did not move top, so its 11 units and a margin of 3 are added here, where a
    // panel ending in a fader row adds 2.
    InstallPanelTemplate(IDD_PANEL_SELECTIVE_COLOUR, std::move(items), top + 14);
}

void InstallLensFilter()
{
    std::vector<DlgItemTemplate> items;
    int top = AddComboRow(items, 2, LensIds::kPresetList, "Preset:");
    items.push_back(Label(0, top, "Custom"));
    // The caption and the colour box share one row, and neither moves top; the density row below
    // therefore adds kPanelRow itself.
    items.push_back({LensIds::kColourBox, DlgItemKind::Placeholder, {58, top, kWidth - 4, top + 12}});
    top = AddFaderRow(items, top + kPanelRow, {LensIds::kDensitySlider, 1234, "Density:"});
    items.push_back(CheckBox(LensIds::kPreserveLightness, top, "Preserve Lightness"));
    InstallPanelTemplate(IDD_PANEL_LENS_FILTER, std::move(items), top + 14);
}

// Installs two templates: the lighting panel with six plain rows, and the shadows and highlights
// panel, whose further rows sit under an expand button. The contrast faders have the same ids,
// 1014 and 1147, in both.
void InstallLighting()
{
    std::vector<DlgItemTemplate> lighting;
    const int top = AddRows(lighting, 2,
                            {{1008, 1149, "Exposure:"}, {1007, 1148, "Brightness:"}, {1014, 1147, "Contrast:"}, {1099, 1101, "Shadows:"},
                             {1024, 1104, "Highlights:"}, {1026, 1106, "Black Point:"}});
    InstallPanelTemplate(IDD_PANEL_LIGHTING, std::move(lighting), top + 2);

    // The two amounts above, radii, ranges and contrast in the advanced part.
    std::vector<DlgItemTemplate> items;
    int row = AddRows(items, 2, {{1154, 1156, "Shadow:"}, {1128, 1130, "Highlights:"}});
    // The button, its caption and the divider are placed from one row value. With row at r, the
    // button covers r to r + 11, the divider is one unit high at r + 14, and the next heading
    // starts at r + 16.
    items.push_back({IDC_EXPAND, DlgItemKind::PushButton, {4, row, 16, row + 11}});
    items.push_back({0, DlgItemKind::Static, {18, row + 2, 70, row + 11}, "Advanced", WS_VISIBLE});
    // The divider is passed 0 where the caption passes WS_VISIBLE. Its own id lets code find it,
    // while the caption has id 0.
    items.push_back({IDC_ADVANCED_DIVIDER, DlgItemKind::Static, {0, row + 14, kWidth, row + 15}, {}, 0});
    row += 16;
    // The headings tell apart two groups whose rows have the same captions, Radius and Range, but
    // different ids. A heading takes 12 units before its first row.
    items.push_back(Label(0, row, "Shadow"));
    row = AddRows(items, row + 12, {{1158, 1159, "Radius:"}, {1155, 1157, "Range:"}});
    items.push_back(Label(0, row, "Highlight"));
    row = AddRows(items, row + 12, {{1160, 1163, "Radius:"}, {1132, 1134, "Range:"}, {1014, 1147, "Contrast:"}});
    InstallPanelTemplate(IDD_PANEL_SHADOWS_HIGHLIGHTS, std::move(items), row + 2);
}

void InstallDepthOfField()
{
    std::vector<DlgItemTemplate> items;
    int top = AddComboRow(items, 2, DepthIds::kDepthMap, "Depth Map:");
    // The text id and the button id go in that order; both are UINT, so the compiler would not
    // notice a swap.
    top = AddRequestRow(items, top, "Gradient:", DepthIds::kGradientText, DepthIds::kPathButton);
    top = AddRows(items, top, {{1037, 1103, "Radius:"}, {1321, 1322, "F. Distance:"}});
    InstallPanelTemplate(IDD_PANEL_DEPTH_OF_FIELD, std::move(items), top + 2);
}

void InstallKaleidoscope()
{
    std::vector<DlgItemTemplate> items;
    int top = AddRows(items, 2, {{1224, 1225, "Images:"}, {1020, 1073, "Angle:"}});
    top = AddComboRow(items, top, KaleidoscopeIds::kExterior, "Exterior:");
    InstallPanelTemplate(IDD_PANEL_KALEIDOSCOPE, std::move(items), top + 2);
}

void InstallRipple()
{
    std::vector<DlgItemTemplate> items;
    int top = AddRequestRow(items, 2, "Origin:", OriginIds::kOriginText, OriginIds::kOriginButton);
    top = AddFaderRow(items, top, {1115, 1113, "Intensity:"});
    InstallPanelTemplate(IDD_PANEL_RIPPLE, std::move(items), top + 2);
}

void InstallShear()
{
    std::vector<DlgItemTemplate> items;
    int top = AddComboRow(items, 2, ShearIds::kDirection, "Direction:");
    top = AddComboRow(items, top, ShearIds::kInterpolation, "Interpolation:");
    top = AddComboRow(items, top, ShearIds::kUndefinedAreas, "Undefined Areas:");
    // The curve is 108 wide and 82 high. The 86 added below covers it and leaves a margin of 4.
    items.push_back({ShearIds::kCurve, DlgItemKind::Placeholder, {32, top, 140, top + 82}});
    InstallPanelTemplate(IDD_PANEL_SHEAR, std::move(items), top + 86);
}

} // namespace MoreTemplates

// Each call fills its own vector and installs under its own template ids, and none uses the result
// of another.
void InstallMorePanelTemplates()
{
    MoreTemplates::InstallCurves();
    MoreTemplates::InstallBlackAndWhiteFilm();
    MoreTemplates::InstallChannelMixer();
    MoreTemplates::InstallSelectiveColour();
    MoreTemplates::InstallLensFilter();
    MoreTemplates::InstallLighting();
    MoreTemplates::InstallDepthOfField();
    MoreTemplates::InstallKaleidoscope();
    MoreTemplates::InstallRipple();
    MoreTemplates::InstallShear();
}

} // namespace OndixCorvane
