#pragma once
// String-table ids of the import and export texts, and the identifiers of the program's own
// file formats.
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/win/WinTypes.h"

// PSD files: opened by the layered reader (the library reads their merged image when it
// cannot), saved by the program's writer.
inline constexpr GUID kPsdFilter = OndixGDI::GUID_FilterPSD;

constexpr UINT IDS_FILTER_AUTOTRACE = 210;
constexpr UINT IDS_INSUFFICIENT_MEMORY = 535;
constexpr UINT IDS_PSP_TUBES_FILTER = 821;
constexpr UINT IDS_NATIVE_FILES = 5120;
constexpr UINT IDS_FILTER_HD_PHOTO = 23006;
constexpr UINT IDS_PSD_SIDE_LIMIT = 23028;
