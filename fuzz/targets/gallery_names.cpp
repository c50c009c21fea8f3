// Translation files of gallery names, as a gallery's import reads them: every name and
// translation the map takes came from one line of the input, and a name translates to what
// the map holds for it.
#include "fuzz/FuzzSupport.h"
#include "src/galleries/core/GalleryNameFiles.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    GalleryNameMap map;
    ReadTranslationText(std::string_view(reinterpret_cast<const char*>(data), size), map);
    for (const auto& [name, translation] : map) {
        Fuzz::Check(name.size() < size && translation.size() < size, "a name longer than the file it came from");
        Fuzz::Check(TranslateName(map, name) == translation, "a name does not translate to what the map holds");
    }
    return 0;
}
