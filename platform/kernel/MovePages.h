#pragma once
// Hands the bytes of one large buffer to another without copying them where it can: the system
// moves the pages the two share at the same offset within a page, so that the target's pages
// are never given memory, zeroed and written over, and the source's are not copied.
#include "platform/win/WinTypes.h"

#include <cstddef>

namespace Kernel {

// How far past from the bytes lie that share to's offset within a page (less than a page).
std::size_t SharedPageOffsetShift(const BYTE* to, const BYTE* from);

// Copies bytes from one buffer of the process's own (private) memory to another that does not
// overlap it, moving the whole pages where both lie at the same offset in a page (copying the
// rest). Afterwards the source's bytes are unspecified (moved pages read as zeros).
void MoveBytes(BYTE* to, BYTE* from, std::size_t bytes);

} // namespace Kernel
