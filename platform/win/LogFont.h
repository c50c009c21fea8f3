#pragma once
// The font descriptions that older stored formats hold: LOGFONTW (92 bytes, UTF-16 face name)
// and its 8-bit form LOGFONTA (60 bytes), both little-endian and without padding.
#include "platform/win/WinTypes.h"

constexpr int LF_FACESIZE = 32;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

#pragma pack(push, 1)
struct LOGFONTA {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
struct LOGFONTW {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char16_t lfFaceName[LF_FACESIZE];
};
#pragma pack(pop)
static_assert(sizeof(LOGFONTA) == 60 && sizeof(LOGFONTW) == 92);
