#pragma once
// The registry values of the gradient and flood fill tools, read with the checks each value
// gets on load and written back.
#include <string_view>

class OCRegistry;

struct GradientFillSettings {
    int fillType = 1; // 1 linear, 2 radial, 3 conical, 4 square
    int blendMode = 0;
    int opacity = 100;
    bool reverse = false;
    bool transparency = true;
};

struct FloodFillToolSettings {
    int tolerance = 31;
    int opacity = 100;
    int blendMode = 0;
    bool sampleMerged = false;
    bool antialiased = true;
    bool contiguous = true;
};

// A fill type outside 1 to 4 reads as 1 (linear), a blend mode outside 0 to 38 as 0, the
// opacity is clamped to 0 to 100. A missing value (or no registry) gives the default.
GradientFillSettings ReadGradientFillSettings(const OCRegistry* registry, std::string_view section);
void WriteGradientFillSettings(OCRegistry* registry, std::string_view section, const GradientFillSettings& settings);
// The tolerance is clamped to 0 to 255, the opacity to 0 to 100; a blend mode that the blend
// list does not offer reads as 0.
FloodFillToolSettings ReadFloodFillSettings(const OCRegistry* registry, std::string_view section);
void WriteFloodFillSettings(OCRegistry* registry, std::string_view section, const FloodFillToolSettings& settings);
// The blend modes the blend-mode list offers: 0 to 18, 25, 35, 37 and 38.
bool IsListedBlendMode(int mode);
