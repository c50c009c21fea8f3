// A photo-workspace session's settings file (favourites and default profile) as the next
// session reads it from the user folder. What a session read it writes back, and that file
// reads to the same favourites.
#include "fuzz/FuzzSupport.h"
#include "src/corvane/engine/Corvane.h"

namespace {

std::vector<std::string> FavouriteNames(const OndixCorvane::Corvane& session)
{
    std::vector<std::string> names;
    for (const auto& family : session.GetUserClan()->GetFamilies()) {
        names.push_back(family->GetName());
        for (const auto& profile : family->GetProfiles()) names.push_back(" " + profile->GetName());
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::filesystem::path input = Fuzz::InputFile("Corvane", {data, size});
    OndixCorvane::Corvane session(nullptr);
    if (!session.ReadSettingsFile(input)) return 0;

    const std::filesystem::path written = Fuzz::PrivatePath("corvane-written");
    std::filesystem::remove(written);
    Fuzz::Check(session.WriteSettingsFile(written), "settings that were read can be written");
    OndixCorvane::Corvane next(nullptr);
    Fuzz::Check(next.ReadSettingsFile(written), "written settings can be read");
    Fuzz::Check(FavouriteNames(next) == FavouriteNames(session), "written favourites read to the same names");
    return 0;
}
