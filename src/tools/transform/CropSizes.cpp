/*
 * Holds the table of preset print sizes, writes a size as text for the size box and finds a size
 * in the table.
 */
#include "src/tools/transform/CropSizes.h"

#include "src/util/units/UnitTable.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kInches = 1;
constexpr int kCentimetres = 0;

// Whole values are printed as integers and the rest with one decimal: 15 gives "15" and 12.5 gives
// "12.5".
std::string CropNumber(double value)
{
    char text[32];
    if (value == std::floor(value)) std::snprintf(text, sizeof text, "%d", int(value));
    else std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
} // namespace

const std::vector<CropSize>& CropPresetSizes()
{
    // The position in this list is the item data of the size box, so the order matters to both.
    static const std::vector<CropSize> sizes = {
        {2, 3, kInches},           {4, 6, kInches},           {4.5, 6, kInches},         {5, 7, kInches},
        {8, 10, kInches},          {3, 2, kInches},           {6, 4, kInches},           {6, 4.5, kInches},
        {7, 5, kInches},           {10, 8, kInches},          {15, 10, kCentimetres},    {15, 11.5, kCentimetres},
        {18, 12.5, kCentimetres},  {25, 20, kCentimetres},    {10, 15, kCentimetres},    {11.5, 15, kCentimetres},
        {12.5, 18, kCentimetres},  {20, 25, kCentimetres},
    };
    return sizes;
}

std::string CropSizeText(const CropSize& size)
{
    return CropNumber(size.width) + " x " + CropNumber(size.height) + " " + GetUnitAbbreviation(size.unit);
}

int FindCropPreset(const CropSize& size)
{
    const std::vector<CropSize>& sizes = CropPresetSizes();
    // Exact comparison works because whole and half numbers have exact binary forms. The unit and
    // orientation count: 4 x 6 and 6 x 4 are different presets.
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width == size.width && sizes[i].height == size.height && sizes[i].unit == size.unit) return int(i);
    return -1;
}
