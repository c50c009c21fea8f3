/*
 * Fills the gaps in a patch's 4 x 4 junction values and interpolates between them.
 * ExtrapolateNeighbourhood has to run before Bicubic, which blends a remaining -1 like a real
 * value, while Bilinear reads just the four inner values. Those four must be known beforehand,
 * since nothing here fills them.
 */
#include "src/mesh/MeshChannels.h"

#include "platform/common/Assert.h"
#include "src/mesh/ScanMesh.h"

namespace {
constexpr double kMissing = -1;

std::array<double, 4> CubicWeights(double t)
{
    const double t2 = t * t, t3 = t2 * t;
    // The weights add up to 1 and pick out an inner value at either end: t = 0 gives 0, 1, 0, 0,
    // and t = 0.5 gives 0.0625, 0.4375, 0.4375, 0.0625.
    return {0.5 * t3 - t2 + 0.5 * t, 2.5 * t3 - 3.5 * t2 + 1, -2.5 * t3 + 4 * t2 - 0.5 * t, 0.5 * t2 - 0.5 * t3};
}
} // namespace

bool MeshChannels::ExtrapolateLine(double& p0, double& p1, double& p2, double& p3, int extrapolator)
{
    const bool first = p0 == kMissing, last = p3 == kMissing;
    if (!first && !last) return true;
    switch (extrapolator) {
    case MeshExtrapolator::Constant:
        if (first) p0 = p1;
        if (last) p3 = p2;
        return true;
    case MeshExtrapolator::Quadratic:
        // The parabola through the three known values, where only one end is missing.
        if (first && !last) {
            // With 1, 4 and 9 known, p0 becomes 3 - 12 + 9 = 0.
            p0 = 3 * p1 - 3 * p2 + p3;
            return true;
        }
        if (last && !first) {
            p3 = p0 - 3 * p1 + 3 * p2;
            return true;
        }
        // With both ends missing, two values remain, too few for a parabola, so a straight line is
        // used.
        [[fallthrough]];
    case MeshExtrapolator::Linear:
        if (first) p0 = 2 * p1 - p2;
        if (last) p3 = 2 * p2 - p1;
        return true;
    case MeshExtrapolator::Symmetric:
        if (first) p0 = p2;
        if (last) p3 = p1;
        return true;
    case MeshExtrapolator::Zero:
        if (first) p0 = 0;
        if (last) p3 = 0;
        return true;
    case MeshExtrapolator::Mean:
        if (first) p0 = (p1 + p2) / 2;
        if (last) p3 = (p1 + p2) / 2;
        return true;
    default: OCAssertFailed("Verify failed", "VirUV", "ScanMesh", __LINE__); return false;
    }
}

void MeshChannels::ExtrapolateNeighbourhood(Neighbourhood& values, int extrapolator)
{
    // The order matters: the corners 0, 3, 12 and 15 come last, from 1, 2, 13 and 14, which the
    // two columns may have just filled.
    constexpr int kLines[6][4] = {{4, 5, 6, 7}, {8, 9, 10, 11}, {1, 5, 9, 13}, {2, 6, 10, 14}, {0, 1, 2, 3}, {12, 13, 14, 15}};
    for (const auto& line : kLines)
        if (!ExtrapolateLine(values[line[0]], values[line[1]], values[line[2]], values[line[3]], extrapolator)) return;
}

double MeshChannels::Bilinear(const Neighbourhood& values, double u, double v)
{
    const double q00 = values[5], q10 = values[6], q01 = values[9], q11 = values[10];
    return q00 + (q10 - q00) * u + (q01 - q00) * v + (q11 - q01 - q10 + q00) * u * v;
}

double MeshChannels::Bicubic(const Neighbourhood& values, double u, double v)
{
    const std::array<double, 4> wu = CubicWeights(u), wv = CubicWeights(v);
    double sum = 0;
    for (int r = 0; r < 4; ++r) {
        double row = 0;
        for (int c = 0; c < 4; ++c) row += wu[size_t(c)] * values[size_t(4 * r + c)];
        sum += wv[size_t(r)] * row;
    }
    return sum;
}
