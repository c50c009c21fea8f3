#pragma once
// The file commands' resource module and the ids of its texts.
#include "platform/common/ResString.h"

namespace FileCommandStrings {
constexpr UINT IDS_ANIMATED_PNG = 163;
constexpr UINT IDS_SLICES_EXIST = 197;
constexpr UINT IDS_PREVIEW_FAILED = 307;
constexpr UINT IDS_READING_FILES = 524;
constexpr UINT IDS_NO_SCANNER = 567;
constexpr UINT IDS_REVERT_QUESTION = 983;
constexpr UINT IDS_FILE_NEW = 1019;
constexpr UINT IDS_FILE_OPEN = 1020;
constexpr UINT IDS_REVERT = 1022;
constexpr UINT IDS_EXPORT = 1041;
constexpr UINT IDS_PUBLISH_PDF = 1042;
constexpr UINT IDS_EXPORTING_PICTURE = 1176;
constexpr UINT IDS_SEND_FAILED = 1387;
constexpr UINT IDS_SAVE = 1649;
constexpr UINT IDS_CLOSE = 1650;
constexpr UINT IDS_PDF_FILES = 26814;
constexpr UINT IDS_PDF_WRITE_FAILED = 26815;

const OCResourceModule* Module();
std::string Text(UINT id);
// The tooltip of a menu command: the text after the line break of its prompt.
std::string CommandTooltip(UINT commandId);
} // namespace FileCommandStrings
