/*
 * Stores filter parameters as gallery items and ties a category to an adjustment kind purely by
 * its name. One table links names and filter types, and lookups use it both ways: a type gives the
 * name to search for among the groups, and a group's name gives its type. An item owns its
 * parameters, saves them as a child of its properties and clones them when copied, so a copy can
 * outlive its source.
 */
#include "src/galleries/presets/AdjustmentGallery.h"

#include "platform/raster/filters/FilterTypes.h"
#include "src/galleries/presets/PresetGalleryStrings.h"

#include <string_view>
#include <utility>

IMPLEMENT_SERIAL(CAdjustmentItem, CGalleryItem, 1)

namespace {

// The adjustment kinds with presets, in the order they are searched.
constexpr std::pair<std::string_view, int> kAdjustmentKinds[] = {
    {"Levels", FilterType::Levels},
    {"Curves", FilterType::Curves},
    {"ColourBalance", FilterType::ColourBalance},
    {"BrightnessContrast", FilterType::BrightnessContrast},
    {"HSL", FilterType::HSL},
    {"Colourize", FilterType::Colourize},
    {"Vibrance", FilterType::Vibrance},
    {"SelectiveColour", FilterType::SelectiveColour},
    {"ChannelMixer", FilterType::ChannelMixer},
    {"GradientMap", FilterType::GradientMap},
    {"Lens", FilterType::LensFilter},
    {"BlackAndWhiteFilm", FilterType::BlackAndWhiteFilm},
    {"Threshold", FilterType::Threshold},
    {"Invert", FilterType::Invert},
    {"Posterize", FilterType::Posterize},
};

} // namespace

// The manager is created on the first call and shared by later callers.
CAdjustmentManager& GetAdjustmentManager()
{
    static CAdjustmentManager manager;
    return manager;
}

CAdjustmentItem::CAdjustmentItem(const CAdjustmentItem& other)
    : CGalleryItem(other), m_params(other.m_params ? other.m_params->Clone() : nullptr)
{
}

bool CAdjustmentItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    if (m_params) return list.AddChild("AdjustmentParams")->WriteObject(*m_params);
    // Having no parameters is not a failure; an empty child marks it when the list wants defaults.
    if (list.WritesDefaults()) list.AddChild("AdjustmentParams");
    return true;
}

bool CAdjustmentItem::SetProperties(IClassProperty& list)
{
    if (!CGalleryItem::SetProperties(list)) return false;
    // Cleared after the base has succeeded: a failure there keeps the old parameters, a missing
    // child does not.
    m_params.reset();
    // Parameters of another class, or none, leave an item without parameters.
    if (IClassProperty* params = list.GetChild("AdjustmentParams")) m_params = params->ReadObjectOf<CFilterParams>();
    return true;
}

std::string CAdjustmentManager::GetFolderKey() const
{
    return OCResString(PresetGalleryStrings::IDS_ADJUSTMENTS_DIR, PresetGalleryStrings::Module());
}

// On false the caller's name is left as it was.
bool CAdjustmentManager::GetTypeName(int filterType, std::string& name)
{
    for (const auto& [kindName, type] : kAdjustmentKinds)
        if (type == filterType) {
            name = kindName;
            return true;
        }
    return false;
}

int CAdjustmentManager::FindGroupByName(const std::string& name) const
{
    for (int g = 0; g < GetGroupCount(); ++g)
        if (GetGroup(g)->GetName() == name) return g;
    return -1;
}

int CAdjustmentManager::FindGroupByType(int filterType) const
{
    std::string name;
    return GetTypeName(filterType, name) ? FindGroupByName(name) : -1;
}

int CAdjustmentManager::GetGroupType(int group) const
{
    const CGalleryGroup* g = GetGroup(group);
    // An index without a group gives 0, the same as a name outside the table.
    if (!g) return 0;
    for (const auto& [kindName, type] : kAdjustmentKinds)
        if (g->GetName() == kindName) return type;
    return 0;
}
