#pragma once
// Per-junction channel values interpolated across a patch of a scanned mesh: bilinearly from
// the patch's four corners, or bicubically from a 4 x 4 neighbourhood of junctions (rows and
// columns -1 to 2 around the patch, index 4 (row + 1) + (column + 1)), whose missing values
// (-1) are extrapolated from the known ones.
#include <array>

namespace MeshChannels {
using Neighbourhood = std::array<double, 16>;

// Fills the missing ends (-1) of a line of four values by the extrapolator (Constant, Linear,
// Quadratic, Symmetric, Zero, Mean); false, nothing changed, for an unknown one.
bool ExtrapolateLine(double& p0, double& p1, double& p2, double& p3, int extrapolator);
// Extrapolates the neighbourhood's missing values line by line: rows 0 and 1, columns 0 and 1,
// then the top and bottom rows.
void ExtrapolateNeighbourhood(Neighbourhood& values, int extrapolator);
// From the corners at indexes 5, 6, 9 and 10.
double Bilinear(const Neighbourhood& values, double u, double v);
// The cubic-convolution kernel with parameter +0.5 along both axes.
double Bicubic(const Neighbourhood& values, double u, double v);
} // namespace MeshChannels
