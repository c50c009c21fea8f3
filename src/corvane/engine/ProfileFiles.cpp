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

bool Corvane::ImportFavourites(const std::filesystem::path& path)
{
    std::string name;
    ProfileFamily read({});
    bool whole = true;
    if (!ReadPropertyDocument(path, [&](IClassProperty& root) {
            GetPropString(root, "Name", name);
            whole = ReadFamily(root, read);
        }))
        return false;
    for (const std::unique_ptr<Profile>& profile : read.GetProfiles()) AddFavourite(*profile, name, profile->GetName());
    if (!whole) OCShowMessage(OCMessageKind::Warning, LoadResourceString(IDS_PROFILE_FILE_DAMAGED) + "\n" + path.string());
    return true;
}

} // namespace OndixCorvane
