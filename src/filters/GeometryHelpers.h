#pragma once
// Small helpers other parts call: the cubic-convolution weights of bicubic mesh warping, the
// angle at a vertex of two segments, and the parts of a stored path text.
#include "platform/win/Geometry.h"

#include <string>

// Weights of the four taps at distances 1 + t, t, 1 - t and 2 - t of a cubic-convolution
// kernel with parameter +0.5, for a horizontal and a vertical offset; they sum to 1.
struct CubicWeights {
    double wx[4] = {0, 1, 0, 0};
    double wy[4] = {0, 1, 0, 0};

    void Set(double fx, double fy);
    // The value interpolated from a 4 by 4 block, row-major with rows along y.
    double Interpolate(const double block[16]) const;
};

// The angle from segment b-c to segment b-a at the vertex b in hundredths of a degree,
// 0..35999; 0 when a or c coincides with b.
int AngleAtVertex(CPoint a, CPoint b, CPoint c);

// Parts of a path whose folders are separated by "\" (or "/") and whose drive ends in ":".
// The text after the last "." of the file name; empty without one.
std::string GetPathExtension(const std::string& path);
// The text after the last separator; without one, after the drive's ":"; else the whole path.
std::string GetPathFileName(const std::string& path);
// The path without the file name and the separator before it; the path itself when it has no
// file name.
std::string GetPathFolder(const std::string& path);
