#pragma once
// OCCompressorZLib: zlib streams in memory at the compression level given at construction.
// Expanding never writes past the size the caller gives, however much the stream holds.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <vector>

class OCCompressorZLib {
public:
    // Level 0 (store) to 9 (smallest); out-of-range levels are clamped.
    explicit OCCompressorZLib(int level = 6);

    // The whole input as one zlib stream into out (replaced); false when zlib fails.
    bool Compress(const BYTE* data, std::size_t size, std::vector<BYTE>& out) const;
    // The stream expanded into output, which holds outputSize bytes; what the stream leaves
    // short stays as it was. False when the stream is damaged, ends before its end marker or
    // would produce more than outputSize bytes.
    bool Expand(const BYTE* data, std::size_t size, BYTE* output, std::size_t outputSize) const;

private:
    int m_level;
};
