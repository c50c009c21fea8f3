// A photo-workspace profile file (one family of favourites) as a session imports it, with the
// filter panel classes registered, so that panels stored by class read their own properties.
// What a session imported it exports again, and that file imports to the same favourites.
#include "fuzz/FuzzSupport.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"

namespace {

std::vector<std::string> FavouriteNames(const OndixCorvane::Corvane& session)
{
    std::vector<std::string> names;
    for (const auto& family : session.GetUserClan()->GetFamilies())
        for (const auto& profile : family->GetProfiles()) names.push_back(family->GetName() + "/" + profile->GetName());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (OndixCorvane::RegisterCorvanePanels(), true);
    static_cast<void>(registered);
    const Fuzz::CInputScope run(size);
    const std::filesystem::path input = Fuzz::InputFile("profile.crf", {data, size});
    OndixCorvane::Corvane session(nullptr);
    if (!session.ImportFavourites(input) || session.GetUserClan()->GetFamilies().empty()) return 0;

    const std::filesystem::path written = Fuzz::PrivatePath("profile-written.crf");
    std::filesystem::remove(written);
    Fuzz::Check(session.ExportFavourites(*session.GetUserClan()->GetFamilies().front(), written),
                "an imported family can be exported");
    OndixCorvane::Corvane next(nullptr);
    Fuzz::Check(next.ImportFavourites(written), "an exported family can be imported");
    Fuzz::Check(FavouriteNames(next) == FavouriteNames(session), "an exported family imports to the same favourites");
    return 0;
}
