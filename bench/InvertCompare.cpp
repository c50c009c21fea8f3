// Invert over the 5000 x 5000 RGBA picture three ways, in one run: through the preview worker
// in tiles (CFilterBitmapThread), as one direct Apply, and as vips' invert in this process on
// the same pixels, from memory into memory as ours (VipsInMemory.h; built with libvips-dev).
// Ours run on one thread and on all threads, vips on all. Prints the median wall time of five
// runs of each and the ratios.
//
//   build/bench/invert_compare
#include "BenchPicture.h"
#include "BenchProcess.h"
#include "VipsInMemory.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/PointEffects.h"
#include "src/filters/FilterBitmapThread.h"

#include <tbb/global_control.h>

#include <cstdio>

namespace {

using BenchProcess::kRuns;
using BenchProcess::MedianSeconds;

double Direct(const CRasterMemoryBitmap& picture, CRasterMemoryBitmap& output)
{
    return MedianSeconds([&] {
        FilterParamBlock block;
        block.input = const_cast<CRasterMemoryBitmap*>(&picture);
        block.output = &output;
        CInvertEffect().Apply(block);
    });
}

double Tiled(const CRasterMemoryBitmap& picture)
{
    const CInvertParams params;
    auto* bitmap = new CRasterMemoryBitmap;
    bitmap->Create(picture.Width(), picture.Height(), 32, picture.GetColourOrder(), 0);
    const Kernel::CPtr<Kernel::CBaseBitmap> output(bitmap);
    return MedianSeconds([&] {
        // The worker's output starts as a copy of the source, as the dialog's preview does.
        bitmap->BitBlt(0, 0, picture.Width(), picture.Height(), &picture, 0, 0);
        CFilterBitmapThread worker(output, picture.GetBounds(), nullptr, CRect(), params, true);
        worker.Start();
        worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    });
}

} // namespace

int main(int, char** argv)
{
    const auto picture = BenchPicture::Load();
    CRasterMemoryBitmap output;
    output.Create(picture->Width(), picture->Height(), 32, picture->GetColourOrder(), 0);
    // The worker copies the picture into its output first, as the dialog's preview does; the
    // direct form gets the same copy counted.
    const double copy = MedianSeconds(
        [&] { output.BitBlt(0, 0, picture->Width(), picture->Height(), picture.get(), 0, 0); });

    double directOne, tiledOne;
    {
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        directOne = Direct(*picture, output) + copy;
        tiledOne = Tiled(*picture);
    }
    const double directAll = Direct(*picture, output) + copy;
    const double tiledAll = Tiled(*picture);

    CVipsInMemory vipsSide(argv[0], *picture);
    const double vips = vipsSide.MedianSeconds("invert", CVipsInMemory::Clock::Wall);

    std::printf("invert, 5000 x 5000 RGBA, median of %d runs (seconds)\n", kRuns);
    std::printf("  direct Apply, one thread   %.4f\n", directOne);
    std::printf("  tiled worker, one thread   %.4f   ratio to direct %.2f (goal <= 1.10)\n", tiledOne, tiledOne / directOne);
    std::printf("  direct Apply, all threads  %.4f\n", directAll);
    std::printf("  tiled worker, all threads  %.4f   faster than one thread: %s\n", tiledAll,
                tiledAll < tiledOne ? "yes" : "no");
    if (vips > 0) {
        std::printf("  vips invert (in memory)    %.4f, %d threads\n", vips, vipsSide.Threads());
        std::printf("  tiled all threads / vips invert %.2f (goal <= 1.50)\n", tiledAll / vips);
    } else {
        std::printf("  vips invert: not available (build with libvips-dev)\n");
    }
    return 0;
}
