// Profile files: one family of favourites, its root holding the family as the settings file
// holds each of its families.
#include "src/corvane/engine/Corvane.h"

#include "platform/common/OCMessage.h"
#include "platform/common/XMLForks.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/ProfileProperties.h"

namespace OndixCorvane {

bool Corvane::ExportFavourites(const ProfileFamily& family, const std::filesystem::path& path) const
{
    return WritePropertyDocument(path, [&](IClassProperty& root) { WriteFamily(root, family); });
}

ProfileFamily* Corvane::ImportFavourites(const std::filesystem::path& path)
{
    ProfileClan* favourites = GetUserClan();
    if (!favourites) return nullptr;
    std::string name;
    auto read = std::make_unique<ProfileFamily>(std::string());
    bool whole = true;
    if (!ReadPropertyDocument(path, [&](IClassProperty& root) {
            GetPropString(root, "Name", name);
            whole = ReadFamily(root, *read);
        }))
        return nullptr;
    const GalleryThread::ClanChange change(m_gallery);
    // A category of that name already there: "Name 2", "Name 3", ...
    std::string unique = name;
    for (int number = 2; favourites->FindFamily(unique); ++number) unique = name + " " + std::to_string(number);
    auto family = std::make_unique<ProfileFamily>(unique);
    family->SetOpen(read->IsOpen());
    for (const std::unique_ptr<Profile>& profile : read->GetProfiles()) {
        auto copy = std::make_unique<Profile>(*profile);
        copy->SetLivePreview(!GetUISettings().m_bNoLivePreview);
        // A copy has no picture of its own: the favourite keeps the one the file gave it.
        copy->SetBitmap(profile->GetBitmap());
        family->AddProfile(std::move(copy));
    }
    if (!whole) OCShowMessage(OCMessageKind::Warning, LoadResourceString(IDS_PROFILE_FILE_DAMAGED) + "\n" + path.string());
    return &favourites->AddFamily(std::move(family));
}

} // namespace OndixCorvane
