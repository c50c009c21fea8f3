#pragma once
// PackBits, the run-length code of PSD channel rows: a header byte h, then h + 1 literal
// bytes (h 0..127), nothing (h 128) or one byte repeated 257 - h times (h 129..255).
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <vector>

namespace OndixIMG {

// Appends the row's code to out and answers its length, always even: a code of odd length
// ends with the no-op byte 128.
std::size_t PackBitsEncodeRow(const BYTE* row, std::size_t length, std::vector<BYTE>& out);
// Decodes the input into the row; never reads past the input or writes past the row.
// Answers how many row bytes were written.
std::size_t PackBitsDecode(const BYTE* input, std::size_t inputLength, BYTE* row, std::size_t rowLength);

} // namespace OndixIMG
