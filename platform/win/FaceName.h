#pragma once
// The face name of a LOGFONTW. A record may lie at any address inside a packed one, so the
// field is copied as bytes rather than read or written as char16_t.
#include "platform/win/LogFont.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// The face name, up to its end or to the field's end.
inline std::u16string FaceNameOf(const LOGFONTW& font)
{
    char16_t face[LF_FACESIZE];
    std::memcpy(face, font.lfFaceName, sizeof face);
    return std::u16string(face, std::find(face, face + LF_FACESIZE, u'\0'));
}

// Stores a face name, cut to leave room for its end, with the rest of the field cleared.
inline void SetFaceName(LOGFONTW& font, std::u16string_view name)
{
    char16_t face[LF_FACESIZE] = {};
    std::copy_n(name.begin(), std::min<size_t>(name.size(), LF_FACESIZE - 1), face);
    std::memcpy(font.lfFaceName, face, sizeof face);
}
