// The user's settings file as start-up reads it: the registry's XML store, and the preferences
// loaded from it. What the preferences save into it must read and save to the same file.
#include "fuzz/FuzzSupport.h"
#include "platform/common/OCAppRegistry.h"
#include "src/settings/Preferences.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Opens the user registry afresh (the store reads its file again) and gives the preferences
// the values it holds, then saves them back; answers the file that leaves.
std::string LoadAndSave(const std::filesystem::path& file)
{
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    {
        CPreferences preferences;
        preferences.LoadConfiguration(preferences.GetDefaultKey());
        preferences.SaveConfiguration(preferences.GetDefaultKey());
    }
    OCAppRegistry::ExitInstance();
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = [] {
        setenv("XDG_CONFIG_HOME", Fuzz::PrivatePath("config").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        const std::filesystem::path path = OCAppRegistry::UserRegistry()->GetFilePath();
        OCAppRegistry::ExitInstance();
        std::filesystem::create_directories(path.parent_path());
        return path;
    }();
    const Fuzz::CInputScope run(size);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::string saved = LoadAndSave(file);
    Fuzz::Check(LoadAndSave(file) == saved, "saved preferences read and save to the same file");
    return 0;
}
