#pragma once
// Texts of the session dialog's histogram pane and of the filter stack's header bars.
#include "platform/common/ResString.h"
#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

// The histogram window's title is its command's name.
constexpr UINT IDS_HISTOGRAM = IDS_ACCEL_HISTOGRAM;
// The channel selector: RGB channels, then inks.
constexpr UINT IDS_ALL_COLOURS = 1423;
constexpr UINT IDS_REDS = 3106;
constexpr UINT IDS_GREENS = 3108;
constexpr UINT IDS_BLUES = 3110;
constexpr UINT IDS_CYANS = 3109;
constexpr UINT IDS_MAGENTAS = 3111;
constexpr UINT IDS_YELLOWS = 3107;
constexpr UINT IDS_BLACKS = 1032;
// The stack's header bar and its trial zone bar: titles and button tips.
constexpr UINT IDS_FILTERS_TITLE = 3172;
constexpr UINT IDS_TRIAL_ZONE = 3177;
constexpr UINT IDS_TIP_QUICK_ADD = 1316;
constexpr UINT IDS_TIP_LOCK = 1050;
constexpr UINT IDS_TIP_SAVE = 1047;
constexpr UINT IDS_TIP_COMMIT = 1030;
constexpr UINT IDS_SAVE_AS_DEFAULT = 1099;
// Keeping the profile as a favourite: a category name taken, a profile name taken.
constexpr UINT IDS_CATEGORY_EXISTS = 3183;
constexpr UINT IDS_REPLACE_PROFILE = 3184;
// The favourites palette while it holds no profile.
constexpr UINT IDS_NO_FAVOURITES = 1403;

// The mask chooser and the area manager.
constexpr UINT IDS_FILTERS_LABEL = 1098;
constexpr UINT IDS_FILTERS_OF_GROUP = 3189;
constexpr UINT IDS_NEW_MASK_ENTRY = 1090;
constexpr UINT IDS_MANAGE_MASKS_ENTRY = 1094;
constexpr UINT IDS_RENAME_AREA = 1092;

void InstallPaneStrings(OCStringTable& table);

} // namespace OndixCorvane
