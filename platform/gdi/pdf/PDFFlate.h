#pragma once
// Flate (zlib format) compression at level 9, as PDF streams with /Filter /FlateDecode hold it.
#include <string>
#include <string_view>

namespace OndixGDI {

std::string PDFFlate(std::string_view bytes);

} // namespace OndixGDI
