#pragma once
// The crop tool's preset print sizes and how the size box names a size.
#include <string>
#include <vector>

struct CropSize {
    double width;
    double height;
    // Unit-table id: 1 inches, 0 centimetres.
    int unit;
};

// The 18 presets in the size box's order.
const std::vector<CropSize>& CropPresetSizes();
// "4.5 x 6 in", "15 x 10 cm": whole numbers without decimals, others with one.
std::string CropSizeText(const CropSize& size);
// The index of the preset equal to the size (compared exactly), or -1.
int FindCropPreset(const CropSize& size);
