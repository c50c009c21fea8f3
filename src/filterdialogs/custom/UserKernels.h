#pragma once
// The user's named convolution kernels of the Custom filter, kept in the registry section
// "User Filters": "Count", then one text per kernel under its index: the name, the divisor,
// the bias and the 49 coefficients of a 7 by 7 kernel, each followed by "~" (the name's own
// "~" and "\" escaped with "\"). A stored divisor below 1 loads as 1.
#include "platform/raster/filters/SpatialFilter.h"

#include <string>
#include <string_view>
#include <vector>

class OCRegistry;

namespace UserKernels {
constexpr int kSize = 7;
constexpr const char* kSection = "User Filters";
constexpr const char* kCount = "Count";

// A 7 by 7 kernel with a centre of 1; a smaller kernel's weights, centred, when given one.
CSpatialFilterKernel Grid(const CSpatialFilterKernel* from = nullptr);
std::string Format(const CSpatialFilterKernel& kernel);
CSpatialFilterKernel Parse(std::string_view text);
std::vector<CSpatialFilterKernel> Load(const OCRegistry& registry);
void Save(OCRegistry& registry, const std::vector<CSpatialFilterKernel>& kernels);
// "Untitled n" for the smallest n from 1 that no kernel is named.
std::string UniqueName(const std::vector<CSpatialFilterKernel>& kernels);
} // namespace UserKernels
