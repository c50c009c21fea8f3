#pragma once
// The built-in codecs' resource module: the descriptions of their file types and why a file
// could not be read or written.
#include "platform/common/ResString.h"

namespace CodecStrings {
// Why a PSD file could not be read as one picture.
constexpr UINT IDS_PSD_DEPTH = 23025;
constexpr UINT IDS_PSD_COLOUR_MODE = 23026;
constexpr UINT IDS_PSD_COMPRESSION = 23027;

const OCResourceModule* Module();
} // namespace CodecStrings
