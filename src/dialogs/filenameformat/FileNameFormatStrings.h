#pragma once
// The file-name template dialog's resource module: the sample's name (the tokens' captions
// are the tokens' own).
#include "platform/common/ResString.h"

namespace FileNameFormatStrings {
constexpr UINT SampleDocumentName = 16512;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace FileNameFormatStrings
