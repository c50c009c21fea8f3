// Warp mesh records as layers and mesh fills keep them (the net with its links, the scan
// settings). A record that reads stores stably, and its mesh renders a small warp.
#include "fuzz/FuzzRecords.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "src/mesh/WarpMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::unique_ptr<CWarpMesh> mesh = Fuzz::ReadRecordStoringStably<CWarpMesh>({data, size});
    if (!mesh) return 0;
    std::unique_ptr<CMesh> copy(mesh->Clone());
    CRasterMemoryBitmap source, target;
    if (!source.Create(8, 8, 32, 1, 0) || !target.Create(24, 24, 32, 1, 0)) return 0;
    source.Clear(0xFF336699);
    const CResampler resampler(source, 2);
    mesh->SetResampler(&resampler);
    mesh->SetSourceRect(source.GetBounds());
    mesh->Render(target, target.GetBounds());
    return 0;
}
