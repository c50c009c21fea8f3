// Gallery and preset group files (either file form) as a gallery reads one when it is first
// used: every item is of a gallery's kind, and what read saves and reads again.
#include "fuzz/GalleryGroupFiles.h"
#include "fuzz/GalleryKinds.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    Fuzz::ReadGroupFile({data, size}, [](const CGalleryItem& item) {
        return std::any_of(std::begin(Fuzz::kGalleryItemKinds), std::end(Fuzz::kGalleryItemKinds),
                           [&](const CRuntimeClass* kind) { return item.IsKindOf(kind); });
    }, "an item is of a gallery's kind");
    return 0;
}
