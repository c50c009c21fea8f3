/*
 * Moves the two settings structs to and from a registry section. Reading starts from a
 * default-built struct, passes each member as the fallback for its own value and then corrects
 * numbers out of range. Writing does no checks, so a bad number is caught only on the next read.
 * Value names must match between a reader and its writer.
 */
#include "src/tools/fill/FillToolSettings.h"

#include "platform/common/OCRegistry.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kLastBlendMode = 38;

int FillReadInt(const OCRegistry* registry, std::string_view section, const char* name, int fallback)
{
    // The null check sits here so that the readers can run without a registry and still return a
    // complete struct of defaults.
    return registry ? registry->GetInt(section, name, fallback) : fallback;
}

bool FillReadBool(const OCRegistry* registry, std::string_view section, const char* name, bool fallback)
{
    return registry ? registry->GetBool(section, name, fallback) : fallback;
}

} // namespace

bool IsListedBlendMode(int mode)
{
    // The list has gaps: 18 and 25 pass, while 19 to 24 do not.
    return (mode >= 0 && mode <= 18) || mode == 25 || mode == 35 || mode == 37 || mode == 38;
}

GradientFillSettings ReadGradientFillSettings(const OCRegistry* registry, std::string_view section)
{
    GradientFillSettings s;
    s.fillType = FillReadInt(registry, section, "FillType", s.fillType);
    // An unknown type falls back to 1 instead of being clamped, so a stored 9 gives linear and not
    // square.
    if (s.fillType < 1 || s.fillType > 4) s.fillType = 1;
    s.blendMode = FillReadInt(registry, section, "BlendMode", s.blendMode);
    // Only the range counts here: a stored 20 stays 20, while ReadFloodFillSettings turns it into
    // 0.
    if (s.blendMode < 0 || s.blendMode > kLastBlendMode) s.blendMode = 0;
    s.opacity = std::clamp(FillReadInt(registry, section, "Opacity", s.opacity), 0, 100);
    s.reverse = FillReadBool(registry, section, "Reverse", s.reverse);
    s.transparency = FillReadBool(registry, section, "Transparency Enabled", s.transparency);
    return s;
}

void WriteGradientFillSettings(OCRegistry* registry, std::string_view section, const GradientFillSettings& s)
{
    if (!registry) return;
    registry->Set(section, "FillType", DWORD(s.fillType));
    registry->Set(section, "BlendMode", DWORD(s.blendMode));
    registry->Set(section, "Opacity", DWORD(s.opacity));
    registry->SetBool(section, "Reverse", s.reverse);
    registry->SetBool(section, "Transparency Enabled", s.transparency);
}

FloodFillToolSettings ReadFloodFillSettings(const OCRegistry* registry, std::string_view section)
{
    FloodFillToolSettings s;
    // Clamping keeps the nearest valid number, so a stored 300 becomes 255 and -5 becomes 0.
    s.tolerance = std::clamp(FillReadInt(registry, section, "Tolerance", s.tolerance), 0, 255);
    s.opacity = std::clamp(FillReadInt(registry, section, "Opacity", s.opacity), 0, 100);
    s.blendMode = FillReadInt(registry, section, "BlendMode", s.blendMode);
    if (!IsListedBlendMode(s.blendMode)) s.blendMode = 0;
    s.sampleMerged = FillReadBool(registry, section, "Sample Merged", s.sampleMerged);
    s.antialiased = FillReadBool(registry, section, "Anti-Aliased", s.antialiased);
    s.contiguous = FillReadBool(registry, section, "Contiguous", s.contiguous);
    return s;
}

void WriteFloodFillSettings(OCRegistry* registry, std::string_view section, const FloodFillToolSettings& s)
{
    if (!registry) return;
    registry->Set(section, "Tolerance", DWORD(s.tolerance));
    registry->Set(section, "Opacity", DWORD(s.opacity));
    registry->Set(section, "BlendMode", DWORD(s.blendMode));
    registry->SetBool(section, "Sample Merged", s.sampleMerged);
    registry->SetBool(section, "Anti-Aliased", s.antialiased);
    registry->SetBool(section, "Contiguous", s.contiguous);
}
