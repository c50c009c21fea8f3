#pragma once
// The file-name template dialog's resource module: the tokens' captions and the sample's name.
#include "platform/common/ResString.h"

namespace FileNameFormatStrings {
constexpr UINT TextCaption = 112;
constexpr UINT TimeCaption = 1405;
constexpr UINT DateCaption = 1406;
constexpr UINT DocumentNameCaption = 1407;
constexpr UINT SequenceCaption = 1408;
constexpr UINT SampleDocumentName = 16512;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace FileNameFormatStrings
