#pragma once
// Opening an input as File > Open does, through the document template, under a file name that
// gives the reader its road (".Vxd" for the native readers, a picture extension for the
// filters). A document that opens is saved natively and opened again: both must flatten to
// the same pixels with the same layer count.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class CTavrinDoc;
namespace Kernel {
class CBaseBitmap;
}

namespace Fuzz {

// A 16 x 12 document of that many layers: a gradient in each, alpha falling to the right in
// every layer but the first, a pixel mask on the second.
std::unique_ptr<CTavrinDoc> MakeSmallDocument(int layers);
// Paints a 32-bit picture with the gradient, transparent or opaque.
void PaintGradient(Kernel::CBaseBitmap& bitmap, bool transparent);

void OpenAsDocument(std::span<const std::uint8_t> bytes, std::string_view fileName);

} // namespace Fuzz
