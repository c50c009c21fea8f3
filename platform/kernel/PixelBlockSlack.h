#pragma once
// The bytes every Kernel::CPixelBlock has after its last row (CPixelBlock::Allocate adds them):
// a decoder may use them while it fills the rows from a working layout a byte a row longer, as
// PNG's filtered rows are, inside the block itself. The lead keeps a row's result that far
// before the bytes it is made from.
#include <cstddef>

namespace Kernel {

inline constexpr std::size_t kPixelBlockSlackLead = 64;

inline constexpr std::size_t PixelBlockSlack(int height) { return std::size_t(height) + kPixelBlockSlackLead; }

} // namespace Kernel
