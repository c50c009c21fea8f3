#include "src/corvane/engine/Catalogue.h"

#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/CorvaneResources.h"

#include <vector>

namespace OndixCorvane {

namespace {

// Names in the library's string table.
constexpr UINT IDS_FAVOURITES = 3173;
constexpr UINT IDS_ADJUSTMENTS = 3174;
constexpr UINT IDS_EFFECTS = 3175;
constexpr UINT IDS_QUICK_ADD = 1044;
constexpr UINT IDS_FAMILY_NOISE = 3030;
constexpr UINT IDS_FAMILY_STYLISTIC = 1086;
constexpr UINT IDS_FAMILY_ARTISTIC = 3160;
constexpr UINT IDS_PANEL_FILM_GRAIN = 3050;
constexpr UINT IDS_PANEL_IMPRESSIONIST = 3148;
constexpr UINT IDS_PANEL_WATERCOLOUR_2 = 3159;

// Film Grain's faders and the values its Noise and Stylistic entries start from.
constexpr int kGrainAmount = 1169;
constexpr int kGrainSize = 1210;
constexpr int kGrainOpacity = 1164;

// Thumbnails of the Artistic entries, one per panel kind from Impressionist on.
constexpr int kFirstArtisticThumbnail = 2058;
// Clan thumbnails.
constexpr int kFavouritesThumbnail = 2051;
constexpr int kAdjustmentsThumbnail = 2052;
constexpr int kEffectsThumbnail = 2053;
constexpr int kQuickAddThumbnail = 2054;

// One family: its name, whether it starts open, and its panels by display-name id.
struct FamilyRow {
    UINT nameId;
    bool open;
    std::vector<UINT> panels;
};

// Adjustments
const FamilyRow kAdjustmentsFamilies[] = {
    {1040, true, {3006, 1008, 3018, 3014, 3088, 3025, 3066, 3033}}, // Quick Fix
    {1042, true, {3007, 3004, 3112, 3008, 3046, 3169, 3028, 3023, 3105, 3076, 3043, 3059, 3041, 3036, 3060, 3050}}, // Pro Edit
};
// Effects
const FamilyRow kEffectsFamilies[] = {
    {3048, false, {3085, 3075, 3087, 3070, 3080, 3053}}, // Distort
    {3029, false, {3039, 3011, 3034, 3079, 3017, 3185, 3008}}, // Blur
    {3176, false, {3068, 3081, 3042, 3065, 3082, 3056, 3086}}, // Style
    {3030, false, {3010, 3050, 3009}}, // Noise
    {3031, false, {3061, 3054, 3024}}, // Render
    {3032, false, {3062, 3037, 3026, 3051, 3119}}, // Other
    {3160, true, {3148, 3149, 3150, 3151, 3152, 3153, 3154, 3155, 3156, 3157, 3158, 3159}}, // Artistic
};
// Gallery
const FamilyRow kGalleryFamilies[] = {
    {3048, false, {3043, 3044, 3053, 3059, 3062, 3067, 3070, 3072, 3075, 3077, 3080, 3085, 3087}}, // Distort
    {3029, false, {3039, 3046, 3052, 3008, 3079, 3017, 3034, 3011, 3185}}, // Blur
    {3033, false, {3023}}, // Sharpen
    {3038, false, {3051, 3054, 3037}}, // Edge
    {3030, false, {3010, 3025, 3009, 3066}}, // Noise
    {3031, false, {3061, 3024}}, // Render
    {1086, false, {3042, 3026, 3050, 3056, 3058, 3065, 3068, 3069, 3035, 3081, 3084}}, // Stylistic
    {3032, false, {3086, 3057, 3063, 3064, 3071, 3041, 3119}}, // Other
    {3160, true, {3148, 3149, 3150, 3151, 3152, 3153, 3154, 3155, 3156, 3157, 3158, 3159}}, // Artistic
};
// QuickAdd
const FamilyRow kQuickAddFamilies[] = {
    {1040, false, {3006, 1008, 3018, 3027, 3014, 3088, 3025, 3066, 3033}}, // Quick Fix
    {1042, false, {3007, 3004, 3112, 3008, 3046, 3169, 3028, 3015, 3023, 3105, 3076, 3057, 3043, 3059, 3041, 3036, 3060, 3050, 3016}}, // Pro Edit
    {3048, false, {3085, 3075, 3087, 3070, 3080, 3077, 3047, 3058, 3053}}, // Distort
    {3029, false, {3039, 3011, 3034, 3079, 3017, 3185, 3008}}, // Blur
    {3176, false, {3068, 3081, 3069, 3042, 3065, 3082, 3056, 3035, 3086}}, // Style
    {3030, false, {3010, 3050, 3009}}, // Noise
    {3031, false, {3061, 3054, 3024}}, // Render
    {3032, false, {3062, 3037, 3026, 3045, 3051, 3119, 1080}}, // Other
    {3160, false, {3148, 3149, 3150, 3151, 3152, 3153, 3154, 3155, 3156, 3157, 3158, 3159}}, // Artistic
};
// One entry: a profile named after its one panel, with the Artistic kinds' fixed thumbnail or
// else a live preview.
std::unique_ptr<Profile> CatalogueEntry(UINT panelId, UINT familyId)
{
    auto panel = std::make_unique<CvnPlugin>(panelId);
    if (panelId == IDS_PANEL_FILM_GRAIN && (familyId == IDS_FAMILY_NOISE || familyId == IDS_FAMILY_STYLISTIC)) {
        panel->SetValue(kGrainAmount, 23);
        panel->SetValue(kGrainSize, 4);
        panel->SetValue(kGrainOpacity, 11);
    }
    auto profile = std::make_unique<Profile>(panel->GetName());
    profile->AddPlugin(std::move(panel));
    if (familyId == IDS_FAMILY_ARTISTIC && panelId >= IDS_PANEL_IMPRESSIONIST && panelId <= IDS_PANEL_WATERCOLOUR_2)
        profile->SetThumbnailId(kFirstArtisticThumbnail + int(panelId - IDS_PANEL_IMPRESSIONIST));
    else
        profile->SetLivePreview(true);
    return profile;
}

template <size_t N>
std::unique_ptr<ProfileClan> CatalogueClan(UINT nameId, const GUID& guid, int kind, int thumbnail, const FamilyRow (&rows)[N])
{
    auto clan = std::make_unique<ProfileClan>(LoadResourceString(nameId), guid, kind, thumbnail);
    for (const FamilyRow& row : rows) {
        ProfileFamily& family = clan->AddFamily(std::make_unique<ProfileFamily>(LoadResourceString(row.nameId)));
        family.SetOpen(row.open);
        for (const UINT panel : row.panels) family.AddProfile(CatalogueEntry(panel, row.nameId));
    }
    return clan;
}

} // namespace

std::vector<std::unique_ptr<ProfileClan>> BuiltInClans()
{
    std::vector<std::unique_ptr<ProfileClan>> clans;
    clans.push_back(std::make_unique<ProfileClan>(LoadResourceString(IDS_FAVOURITES), kFavouritesClan, 1, kFavouritesThumbnail));
    clans.push_back(CatalogueClan(IDS_ADJUSTMENTS, kAdjustmentsClan, 2, kAdjustmentsThumbnail, kAdjustmentsFamilies));
    clans.push_back(CatalogueClan(IDS_EFFECTS, kEffectsClan, 1, kEffectsThumbnail, kEffectsFamilies));
    clans.push_back(CatalogueClan(IDS_EFFECTS, kGalleryEffectsClan, 1, kEffectsThumbnail, kGalleryFamilies));
    clans.push_back(CatalogueClan(IDS_QUICK_ADD, kQuickAddClan, 0, kQuickAddThumbnail, kQuickAddFamilies));
    return clans;
}

} // namespace OndixCorvane
