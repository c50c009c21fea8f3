// Tool-preset group files ("vgn", either file form) as the Tool Presets tab reads one: every
// item is a tool-preset item, and what read saves and reads again.
#include "fuzz/GalleryGroupFiles.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/presets/SelectionToolPresets.h"
#include "src/tools/presets/ToolPresetGallery.h"
#include "src/tools/presets/ZoomToolPreset.h"

namespace Fuzz {

// A class from each file of preset classes, so that the program links them all and a file can
// name any of them (kept with external linkage, so that no optimisation drops the references).
extern const CRuntimeClass* const kToolPresetFamilies[];
const CRuntimeClass* const kToolPresetFamilies[] = {
    RUNTIME_CLASS(CBrushToolPreset),
    RUNTIME_CLASS(CDropperToolPreset),
    RUNTIME_CLASS(CBaseSelectionToolPreset),
    RUNTIME_CLASS(CZoomToolPreset),
};

} // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    Fuzz::ReadGroupFile(
        {data, size}, [](const CGalleryItem& item) { return item.IsKindOf(RUNTIME_CLASS(CToolPresetItem)); },
        "an item is a tool-preset item");
    return 0;
}
