#pragma once
// The file-name tokens' resource module: their captions and the text of a time the calendar
// cannot hold.
#include "platform/common/ResString.h"

namespace FileNameTokenStrings {
constexpr UINT TextCaption = 112;
constexpr UINT TimeCaption = 1405;
constexpr UINT DateCaption = 1406;
constexpr UINT DocumentNameCaption = 1407;
constexpr UINT SequenceCaption = 1408;
constexpr UINT InvalidDateTime = 55296;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace FileNameTokenStrings
