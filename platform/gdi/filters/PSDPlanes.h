#pragma once
// The compressions of PSD channel data and their decoding into planes of big-endian samples:
// raw rows, PackBits rows (a byte count a row before the rows), and zlib streams of the whole
// plane whose rows may hold each sample as its difference from the one to its left.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OndixIMG::PSDPlanes {

enum Compression { kRaw = 0, kRLE = 1, kZip = 2, kZipPredicted = 3 };

bool IsKnown(int compression);
bool IsZip(int compression);

// The fewest bytes a plane of rows x rowBytes can take in a file, whichever compression it
// uses: PackBits' best with its row counts, or deflate's best. A file shorter than that for
// the planes it declares is damaged, and their size must not be allocated for it.
std::uint64_t FewestBytes(std::uint64_t rowBytes, std::uint64_t rows);

// Inflates a zlib stream until out is full; false when the stream is damaged or ends before.
bool Inflate(const BYTE* data, std::size_t size, std::vector<BYTE>& out);
// Undoes a zlib plane's prediction, row by row: each 8- or 16-bit sample was stored as its
// difference from the one to its left.
void Unpredict(BYTE* plane, std::size_t rowBytes, std::size_t rows, int depth);

// One channel's plane of rows x rowBytes from its data after the compression word: raw rows,
// PackBits rows after their 16-bit counts, or a zlib stream. Raw and PackBits data that ends
// early leaves the rest zero; false for an unknown compression or a damaged zlib stream.
bool DecodePlane(const BYTE* data, std::size_t size, int compression, std::size_t rowBytes, std::size_t rows, int depth,
                 std::vector<BYTE>& plane);

} // namespace OndixIMG::PSDPlanes
