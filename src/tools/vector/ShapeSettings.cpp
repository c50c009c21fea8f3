/*
 * Moves the shape settings between their fields and a registry section. Load checks the stored
 * numbers and replaces four fields, leaving combineMode untouched; Save writes the same four
 * unchecked, so range checking happens only on reading.
 */
#include "src/tools/vector/ShapeSettings.h"

#include "platform/common/OCRegistry.h"
#include "platform/raster/BlendMode.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/vector/VectorToolStrings.h"

namespace {
constexpr UINT kIdsAntialiased = 303; // of the settings' module
constexpr int kLastMode = 2;
constexpr int kMaxOpacity = 100;

std::string ValueName(UINT id) { return OCResString(id, VectorToolStrings::Module()).str(); }
} // namespace

void ShapeSettings::Load(const OCRegistry* registry, std::string_view section)
{
    // Fallbacks come from a fresh object, not from the current fields: an absent mode loads as 0
    // even if the field held 1.
    const ShapeSettings defaults;
    const auto read = [&](UINT id, int fallback) {
        // Without a registry each read yields its default.
        return registry ? registry->GetInt(section, ValueName(id), fallback) : fallback;
    };
    const int storedMode = read(VectorToolStrings::DrawModeValue, defaults.mode);
    const int storedBlend = read(VectorToolStrings::BlendModeValue, defaults.blendMode);
    const int storedOpacity = read(VectorToolStrings::OpacityValue, defaults.opacity);
    // A stored 3 exceeds kLastMode and gives 0; a stored DWORD(-1) arrives as -1 and fails the
    // lower bound.
    mode = storedMode >= 0 && storedMode <= kLastMode ? storedMode : defaults.mode;
    blendMode = BlendMode::IsSupported(storedBlend) ? storedBlend : defaults.blendMode;
    opacity = storedOpacity >= 0 && storedOpacity <= kMaxOpacity ? storedOpacity : defaults.opacity;
    const std::string antialiasedName = OCResString(kIdsAntialiased, SettingsStrings::Module()).str();
    antialiased = (registry ? registry->GetBool(section, antialiasedName, true) : true) ? 1 : 0;
}

void ShapeSettings::Save(OCRegistry* registry, std::string_view section) const
{
    if (!registry) return;
    registry->Set(section, ValueName(VectorToolStrings::DrawModeValue), DWORD(mode));
    registry->Set(section, ValueName(VectorToolStrings::BlendModeValue), DWORD(blendMode));
    registry->Set(section, ValueName(VectorToolStrings::OpacityValue), DWORD(opacity));
    registry->SetBool(section, OCResString(kIdsAntialiased, SettingsStrings::Module()).str(), antialiased != 0);
}
