// Plug-in files as the plug-in list scans its folder: the file is read as ELF data for its
// resource sections and exports (never loaded), and each description block is read.
#include "fuzz/FuzzSupport.h"
#include "src/filters/plugins/PluginList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        const auto path = Fuzz::PrivatePath("plugins");
        std::filesystem::create_directories(path);
        return path;
    }();
    const Fuzz::CInputScope run(size);
    Fuzz::InputFile("plugins/input.so", {data, size});
    CPluginList::CreateInstance("", 0);
    GetPluginList()->Scan(folder);
    CPluginList::DestroyInstance();
    return 0;
}
