#pragma once
// String-table ids of the import and export texts.
#include "platform/win/WinTypes.h"

constexpr UINT IDS_FILTER_AUTOTRACE = 210;
constexpr UINT IDS_INSUFFICIENT_MEMORY = 535;
constexpr UINT IDS_PSP_TUBES_FILTER = 821;
constexpr UINT IDS_NATIVE_FILES = 5120;
constexpr UINT IDS_FILTER_HD_PHOTO = 23006;
