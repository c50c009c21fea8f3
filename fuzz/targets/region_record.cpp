// Selection regions as their records are read from documents and undo pages (every stored
// schema, the older mask records included). A region that reads stores stably and bears what
// a selection goes through.
#include "fuzz/FuzzRecords.h"
#include "src/util/region/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::unique_ptr<CRegion> region = Fuzz::ReadRecordStoringStably<CRegion>({data, size});
    if (!region) return 0;
    region->GetBounds();
    std::unique_ptr<CDrawObject> copy(region->Clone());
    region->BuildEdges(nullptr);
    region->CropToContent();
    return 0;
}
