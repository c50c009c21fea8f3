#pragma once
// A large buffer is given memory page by page as it is first written. Asking for large pages
// takes one such step every 2 MB instead of every 4 KB, which matters for pictures and the
// files they come from. Only a request: the system may decline; small buffers are left alone.
#include <cstddef>

namespace Kernel {

// Call before the buffer's bytes are first written.
void AdviseLargePages(void* data, std::size_t bytes);

} // namespace Kernel
