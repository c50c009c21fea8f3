#pragma once
// The factor by which the smart selection's distance grids reduce a picture: 1 up to 1,000,000
// pixels, 2 up to 10,000,000, else 4.
#include <cstdint>

inline int DistanceGridFactor(std::int64_t pixels) { return pixels <= 1000000 ? 1 : pixels <= 10000000 ? 2 : 4; }
