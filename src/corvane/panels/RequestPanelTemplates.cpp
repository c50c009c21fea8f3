/*
 * Lays out the panels' dialog templates in code and installs each under its number with its
 * height. The functions add controls from top to bottom; AddFaderRow and AddComboRow return the
 * top for the next row, and the last top plus a margin becomes the height. The control ids must
 * agree with those the panels and their windows use, or a control is not found.
 */
#include "src/corvane/panels/RequestPanelTemplates.h"

#include "platform/ui/dialog/DialogTemplate.h"
#include "src/corvane/panels/PanelTemplates.h"

namespace OndixCorvane {

namespace {

// The width the rows are measured against: the pick button spans 172 - 25 - 2 = 145 to 170,
// leaving 2 at the right edge.
constexpr int kMoreWidth = 172;
// The pick buttons' square, at the right edge.
constexpr int kPickButtonSide = 25;

// Sits 2 below the given top, in the column from 4 to 56 left of the texts and boxes that start at
// 58.
DlgItemTemplate RightLabel(int top, const char* text) { return {0, DlgItemKind::Static, {4, top + 2, 56, top + 12}, text, WS_VISIBLE}; }

// A label and a text of pixels on the left, the pick button on the right.
void AddPickRow(std::vector<DlgItemTemplate>& items, int top, const char* label, UINT textId, UINT buttonId)
{
    // RightLabel adds 2 to the 7, so the label starts at top + 9, level with the text beside it
    // and about halfway down the 25 high button.
    items.push_back(RightLabel(top + 7, label));
    // Ends at 172 - 25 - 6 = 141, which keeps it 4 clear of the button.
    items.push_back({textId, DlgItemKind::Static, {58, top + 9, kMoreWidth - kPickButtonSide - 6, top + 19}, {}, WS_VISIBLE});
    items.push_back({buttonId, DlgItemKind::PushButton, {kMoreWidth - kPickButtonSide - 2, top, kMoreWidth - 2, top + kPickButtonSide}});
}

void InstallMotionBlur()
{
    std::vector<DlgItemTemplate> items;
    int top = AddFaderRow(items, 2, {1020, 1073, "Angle:"});
    top = AddFaderRow(items, top, {1152, 1153, "Distance:"});
    // The same square as in AddPickRow, without the label and text.
    items.push_back({1151, DlgItemKind::PushButton, {kMoreWidth - kPickButtonSide - 2, top, kMoreWidth - 2, top + kPickButtonSide}});
    InstallPanelTemplate(4023, std::move(items), top + kPickButtonSide + 4);
}

void InstallOriginBlur()
{
    std::vector<DlgItemTemplate> items;
    const int top = AddFaderRow(items, 2, {1115, 1113, "Intensity:"});
    AddPickRow(items, top, "Origin:", 1111, 1112);
    InstallPanelTemplate(4032, std::move(items), top + kPickButtonSide + 4);
}

void InstallLensFlare()
{
    std::vector<DlgItemTemplate> items;
    int top = AddFaderRow(items, 2, {1115, 1113, "Intensity:"});
    top = AddComboRow(items, top, 1070, "Lens Type:");
    AddPickRow(items, top, "Origin:", 1111, 1112);
    InstallPanelTemplate(4046, std::move(items), top + kPickButtonSide + 4);
}

void InstallVignette()
{
    std::vector<DlgItemTemplate> items;
    const int top = AddFaderRow(items, 2, {1037, 1103, "Blur:"});
    // The colour box ends at top + 64 and the pick row starts at top + 68. The 68 appears again in
    // the height, so both have to change together.
    items.push_back({1093, DlgItemKind::Placeholder, {4, top + 2, kMoreWidth - 4, top + 64}});
    AddPickRow(items, top + 68, "Rect:", 1241, 1242);
    InstallPanelTemplate(4053, std::move(items), top + 68 + kPickButtonSide + 4);
}

void InstallOffset()
{
    std::vector<DlgItemTemplate> items;
    // With no fader the tops are fixed: the button row starts at 2, the list at 2 + 25 + 4 = 31,
    // and the height of 47 allows 16 for the list row.
    AddPickRow(items, 2, "Offset:", 1329, 1330);
    AddComboRow(items, 2 + kPickButtonSide + 4, 1070, "Undefined Areas:");
    InstallPanelTemplate(4041, std::move(items), 2 + kPickButtonSide + 4 + 16);
}

void InstallPageCurl()
{
    std::vector<DlgItemTemplate> items;
    int top = AddComboRow(items, 2, 1070, "Origin:");
    // A heading 10 high; the faders start at top + 14, 2 below its end.
    items.push_back({0, DlgItemKind::Static, {4, top + 2, kMoreWidth - 4, top + 12}, "Offset", WS_VISIBLE});
    top = AddFaderRow(items, top + 14, {1243, 1246, "Horizontal:"});
    top = AddFaderRow(items, top, {1244, 1245, "Vertical:"});
    items.push_back({0, DlgItemKind::Static, {4, top + 2, kMoreWidth - 4, top + 12}, "Radii", WS_VISIBLE});
    top = AddFaderRow(items, top + 14, {1037, 1103, "Radius 1:"});
    top = AddFaderRow(items, top, {1045, 1107, "Radius 2:"});
    items.push_back({1138, DlgItemKind::CheckBox, {58, top, kMoreWidth - 4, top + 11}, "Taper", WS_VISIBLE | WS_TABSTOP});
    // The check box is 11 high, so this leaves a gap of 3.
    top += 14;
    items.push_back({0, DlgItemKind::Static, {4, top + 2, kMoreWidth - 4, top + 12}, "Colour", WS_VISIBLE});
    items.push_back({1093, DlgItemKind::Placeholder, {4, top + 14, kMoreWidth - 4, top + 76}});
    InstallPanelTemplate(4061, std::move(items), top + 80);
}

// The fill chooser below the advanced part's divider: the category list and the swatch grid;
// the template's height.
int AddFillChooser(std::vector<DlgItemTemplate>& items, int top)
{
    // The expand button and its caption stay above the divider, within the part that is not
    // advanced.
    items.push_back({IDC_EXPAND, DlgItemKind::PushButton, {4, top, 16, top + 11}});
    items.push_back({0, DlgItemKind::Static, {18, top + 2, 70, top + 11}, "Advanced", WS_VISIBLE});
    // One unit high over the full width, with style 0 and so without the WS_VISIBLE the captions
    // have.
    items.push_back({IDC_ADVANCED_DIVIDER, DlgItemKind::Static, {0, top + 14, kMoreWidth, top + 15}, {}, 0});
    top = AddComboRow(items, top + 18, 1070, "Category:");
    items.push_back({1248, DlgItemKind::Placeholder, {3, top, kMoreWidth - 3, top + 85}});
    // The swatch grid ends at top + 85, so 3 remain below it.
    return top + 88;
}

void InstallTexture()
{
    std::vector<DlgItemTemplate> items;
    int top = AddFaderRow(items, 2, {1167, 1173, "Depth:"});
    top = AddFaderRow(items, top, {1195, 1196, "Scale:"});
    // Two columns, from 16 and from 93, each a caption above its box. The taller box ends at top +
    // 56, and the fill chooser follows at top + 60.
    items.push_back({1394, DlgItemKind::Static, {16, top + 2, 60, top + 10}, "Direction", WS_VISIBLE});
    items.push_back({1395, DlgItemKind::Static, {93, top + 2, 148, top + 10}, "Pattern", WS_VISIBLE});
    items.push_back({1168, DlgItemKind::Placeholder, {16, top + 12, 57, top + 50}});
    items.push_back({1247, DlgItemKind::Placeholder, {93, top + 12, 148, top + 56}});
    // Kept as a separate statement: the order in which arguments are evaluated is not fixed, and
    // the chooser must be added before items is moved.
    const int height = AddFillChooser(items, top + 60);
    InstallPanelTemplate(4067, std::move(items), height);
}

void InstallDisplace()
{
    std::vector<DlgItemTemplate> items;
    int top = AddFaderRow(items, 2, {1243, 1246, "Horizontal:"});
    top = AddFaderRow(items, top, {1244, 1245, "Vertical:"});
    top = AddComboRow(items, top, 1076, "Scale Mode:");
    top = AddComboRow(items, top, 1090, "Undefined Areas:");
    items.push_back({0, DlgItemKind::Static, {93, top + 2, 148, top + 10}, "Pattern", WS_VISIBLE});
    items.push_back({1247, DlgItemKind::Placeholder, {93, top + 12, 148, top + 56}});
    const int height = AddFillChooser(items, top + 60);
    InstallPanelTemplate(4066, std::move(items), height);
}

void InstallGradientMap()
{
    // Fixed places: the boxes span 3 to 28 and 30 to 92, and the height of 95 leaves 3 below.
    InstallPanelTemplate(4050,
                         {{1088, DlgItemKind::Placeholder, {3, 3, 169, 28}}, {1093, DlgItemKind::Placeholder, {3, 30, 169, 92}}},
                         95);
}

} // namespace

void InstallRequestPanelTemplates()
{
    InstallMotionBlur();
    InstallOriginBlur();
    InstallLensFlare();
    InstallVignette();
    InstallOffset();
    InstallPageCurl();
    InstallTexture();
    InstallDisplace();
    InstallGradientMap();
}

} // namespace OndixCorvane
