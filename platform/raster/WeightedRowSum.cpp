/*
 * Accumulates a scaled row into a running sum, in blocks and then singly.
 */
#include "platform/raster/WeightedRowSum.h"

#include "platform/raster/TargetClones.h"

#include <cstring>

namespace {
using FloatX8 = float __attribute__((vector_size(32)));
} // namespace

ONDIX_TARGET_CLONES("avx2", "default") void AddWeightedRow(const float* row, float weight, int count, float* sum)
{
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        FloatX8 a, b;
        // The copies let rows start at any float, where a FloatX8 pointer would need 32-byte
        // alignment.
        std::memcpy(&a, sum + j, sizeof a);
        std::memcpy(&b, row + j, sizeof b);
        a += b * weight;
        std::memcpy(sum + j, &a, sizeof a);
    }
    // With count 19 this adds elements 16 to 18.
    for (; j < count; ++j) sum[j] += row[j] * weight;
}
