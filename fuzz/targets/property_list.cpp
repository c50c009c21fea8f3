// Property lists in their XML form, as document forks, gallery files and presets hold them.
// A tree that reads writes to XML that reads to a tree writing the same XML.
#include "fuzz/FuzzSupport.h"
#include "platform/kernel/PropertyXml.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const auto tree = PropertyTreeFromXml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!tree) return 0;
    const std::string written = PropertyTreeToXml(*tree);
    const auto again = PropertyTreeFromXml(written);
    Fuzz::Check(again != nullptr, "written XML reads");
    Fuzz::Check(PropertyTreeToXml(*again) == written, "written XML reads to the same tree");
    return 0;
}
