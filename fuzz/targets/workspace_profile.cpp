// Workspace profiles (".wtb") and the dock state as the main frame loads them into its docking
// farm: the property-list XML file, the farm's fork, its values and the window's layout block.
// What a farm read writes a profile that a second farm reads and writes to the same file.
#include "fuzz/FuzzDockFarm.h"
#include "fuzz/FuzzSupport.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::filesystem::path input = Fuzz::InputFile("profile.wtb", {data, size});
    const std::filesystem::path written = Fuzz::PrivatePath("written.wtb"), again = Fuzz::PrivatePath("again.wtb");
    {
        Fuzz::CDockFarm first;
        if (!first.Farm().ReadProfile(input)) return 0;
        Fuzz::Check(first.Farm().WriteProfile(written), "a profile that was read is written");
    }
    Fuzz::CDockFarm second;
    Fuzz::Check(second.Farm().ReadProfile(written), "a written profile reads");
    Fuzz::Check(second.Farm().WriteProfile(again), "a profile that was read is written");
    Fuzz::Check(Contents(written) == Contents(again), "a written profile reads and writes to the same file");
    return 0;
}
