#pragma once
// The dialog templates of the panels and of the host frame, and their control ids.
#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

struct DlgItemTemplate;

namespace OndixCorvane {

// The host frame.
constexpr UINT IDD_PLUGIN_HOST = 4003;
constexpr UINT IDC_HOST_HEADER = 1002;
constexpr UINT IDC_EXPAND = 1003;
constexpr UINT IDC_ENABLE = 1006;
constexpr UINT IDC_TITLE = 4103;
constexpr UINT IDC_MASK = 1362;
constexpr UINT IDC_RESET = 1063;
constexpr UINT IDC_DELETE = 1016;
// The divider above a panel's advanced part.
constexpr UINT IDC_ADVANCED_DIVIDER = 4112;

// The panels' templates.
constexpr UINT IDD_PANEL_CURVES_PARAMETRIC = 4100;
constexpr UINT IDD_PANEL_RAW_OUTPUT = 4102;
constexpr UINT IDD_PANEL_RAW_WHITE_BALANCE = 4103;
constexpr UINT IDD_PANEL_RAW_NOISE = 4104;
constexpr UINT IDD_PANEL_RAW_HIGHLIGHTS = 4105;
constexpr UINT IDD_PANEL_RAW_ABERRATION = 4106;
constexpr UINT IDD_PANEL_RAW_OUTPUT_8BPS = 4107;
constexpr UINT IDD_PANEL_DENOISE = 4108;
constexpr UINT IDD_PANEL_UNSHARP_MASK = 4025;
constexpr UINT IDD_PANEL_LEVELS = 4052;
constexpr UINT IDD_PANEL_WHITE_BALANCE = 4068;
constexpr UINT IDD_PANEL_COLOUR_BALANCE = 4021;
constexpr UINT IDD_PANEL_HSL = 4051;
constexpr UINT IDD_PANEL_CURVES = 4004;
constexpr UINT IDD_PANEL_BW_FILM = 4055;
constexpr UINT IDD_PANEL_CHANNEL_MIXER_RGB = 4081;
constexpr UINT IDD_PANEL_CHANNEL_MIXER_CMYK = 4082;
constexpr UINT IDD_PANEL_DEPTH_OF_FIELD = 4036;
constexpr UINT IDD_PANEL_LIGHTING = 4090;
constexpr UINT IDD_PANEL_SHADOWS_HIGHLIGHTS = 4024;
constexpr UINT IDD_PANEL_SELECTIVE_COLOUR = 4029;
constexpr UINT IDD_PANEL_LENS_FILTER = 4063;
constexpr UINT IDD_PANEL_KALEIDOSCOPE = 4057;
constexpr UINT IDD_PANEL_RIPPLE = 4032;
constexpr UINT IDD_PANEL_SHEAR = 4062;

// Installs the templates in the library's resource module.
void InstallPanelTemplates();

// One row of a fader template: label, slider and value box.
struct FaderRow {
    UINT sliderId;
    UINT boxId;
    const char* labelText;
    UINT labelId = 0;
};

// Installs a template of fader rows only, one under the other.
void InstallFaderTemplate(UINT id, const std::vector<FaderRow>& rows);

// One row of a choice under the faders: a drop-down list, radio buttons side by side (at the id
// and the ids after it) or a check box, each with its label.
struct ChoiceRow {
    enum Kind { List, Radios, Check };
    UINT id;
    Kind kind;
    const char* labelText;
    std::vector<std::string> radioTexts;
};

// Installs a template of fader rows with choice rows under them; with advancedFrom above 0,
// the rows from that fader on (choices included) are the advanced part, under the expand
// button and the divider.
void InstallFaderTemplate(UINT id, const std::vector<FaderRow>& rows, const std::vector<ChoiceRow>& choices, size_t advancedFrom = 0);
// The pieces of the templates, in dialog units: a panel is kPanelWidth wide and a row
// kPanelRow high; each row adder answers the next row's top.
constexpr int kPanelWidth = 172;
constexpr int kPanelRow = 14;
DlgItemTemplate Label(UINT id, int top, const char* text, int width = 52);
int AddFaderRow(std::vector<DlgItemTemplate>& items, int top, const FaderRow& row);
int AddComboRow(std::vector<DlgItemTemplate>& items, int top, UINT comboId, const char* labelText);
void InstallPanelTemplate(UINT id, std::vector<DlgItemTemplate> items, int height);
// The templates of the panels of MorePanelTemplates.cpp.
void InstallMorePanelTemplates();

} // namespace OndixCorvane
