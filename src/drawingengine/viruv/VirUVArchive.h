#pragma once
// The framework's array forms inside the drawing engine's descriptors: an element count (one
// 16-bit word, or 0xFFFF and a 32-bit count), then the elements. Counts read are checked
// against the bytes left before anything is allocated.
#include "platform/afx/Archive.h"

#include <vector>

namespace VirUVArchive {

void WriteCount(CArchive& ar, size_t count);
// A count whose elements need at least minBytesEach bytes each; end-of-file when they cannot.
size_t ReadCount(CArchive& ar, ULONGLONG minBytesEach);
// The word-array form.
void SerializeWords(CArchive& ar, std::vector<WORD>& words);

} // namespace VirUVArchive
