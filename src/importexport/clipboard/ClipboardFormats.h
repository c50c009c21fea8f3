#pragma once
// The MIME types under which the program's clipboard and drag-and-drop data travel: its own
// registered formats by their registered names, and the pictures other programs read.
#include <string>

namespace ClipboardFormats {
// "Ondix Lumivex 7.0 Selection": an archive holding one bitmap object.
const std::string& SelectionMime();
// "Ondix Transparent DIB": a packed 32-bit DIB whose alpha is meaningful.
const std::string& TransparentDibMime();
// The picture every program reads (the standard DIB); its alpha is not trusted.
inline constexpr const char* kPng = "image/png";
inline constexpr const char* kBmp = "image/bmp";
} // namespace ClipboardFormats
