#pragma once
// Texts of the filter panels and their host frame in the library's string table: tool tips,
// the mask menu, list entries and the panels' names that no catalogue entry shares.
#include "platform/common/ResString.h"

namespace OndixCorvane {

constexpr UINT IDS_TIP_EXPAND = 1003;
constexpr UINT IDS_TIP_ENABLE = 1006;
constexpr UINT IDS_TIP_BLACK_PICKER = 1011;
constexpr UINT IDS_PROMPT_DRAG_PANEL = 1013;
constexpr UINT IDS_TIP_DELETE = 1016;
constexpr UINT IDS_TIP_WHITE_PICKER = 1019;
constexpr UINT IDS_PANEL_HIGHLIGHTS = 1038;
constexpr UINT IDS_MASK_NONE_TIP = 1045;
constexpr UINT IDS_MASK_NONE = 1048;
constexpr UINT IDS_MASK_NEW = 1052;
constexpr UINT IDS_MASK_EDIT = 1061;
constexpr UINT IDS_TIP_RESET = 1063;
constexpr UINT IDS_MASK_TIP = 1084;
constexpr UINT IDS_WB_CUSTOM = 1328;
constexpr UINT IDS_MASK_NEW_FROM = 1385;
constexpr UINT IDS_TIP_GREY_PICKER = 1408;
constexpr UINT IDS_TIP_SET_PATH = 1324;
constexpr UINT IDS_TIP_SELECT_ORIGIN = 1112;
constexpr UINT IDS_CHANNEL_RGB = 3019;
constexpr UINT IDS_CHANNEL_CMYK = 3113;
constexpr UINT IDS_PANEL_CURVES = 3007;
constexpr UINT IDS_PANEL_NOISE_REDUCTION = 3066;
constexpr UINT IDS_PANEL_ABERRATION = 3043;
constexpr UINT IDS_PANEL_OUTPUT_FORMAT = 4103;
constexpr UINT IDS_BITS_8 = 4104;
constexpr UINT IDS_WB_AUTO = 4106;
constexpr UINT IDS_WB_CAMERA = 4107;
constexpr UINT IDS_SPACE_RAW = 4108;
constexpr UINT IDS_PANEL_COLOUR_TONE = 4113;
constexpr UINT IDS_HIGHLIGHT_CLIP = 4114;

void InstallPanelStrings(OCStringTable& table);

} // namespace OndixCorvane
