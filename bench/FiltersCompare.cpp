// Our side of compare_filters.sh: one filter over the 5000 x 5000 RGBA picture (the file named
// in LUMVEX_BENCH_PICTURE, else noise) through one direct Apply, on one thread or on all,
// printing the median seconds of the runs: process CPU time (user + system, worker threads
// included), or wall time when the last argument is "wall".
//
//   filters_compare gaussian|unsharp|median|twirl 1|all RUNS [wall] [--dump PATH]
//
// With --dump PATH the filter runs once, untimed, and its result is written (BenchDump.h).
//
// gaussian: sigma 10; unsharp: sigma 2, amount 1, threshold 0; median: radius 5 (11 x 11);
// twirl: 180 degrees about the centre.
#include "BenchDump.h"
#include "BenchPicture.h"
#include "BenchProcess.h"

#include "platform/raster/filters/EffectParams.h"

#include <tbb/global_control.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

std::unique_ptr<CFilterParams> FcParams(const std::string& name)
{
    if (name == "gaussian") {
        auto blur = std::make_unique<CGaussianBlurParams>();
        blur->m_radius = 10;
        return blur;
    }
    if (name == "unsharp") {
        auto unsharp = std::make_unique<CUnsharpMaskParams>();
        unsharp->m_radius = 2;
        unsharp->m_amount = 1;
        unsharp->m_threshold = 0;
        return unsharp;
    }
    if (name == "median") {
        auto median = std::make_unique<CMedianFilterParams>();
        median->m_radius = 5;
        return median;
    }
    if (name != "twirl") return nullptr;
    auto twirl = std::make_unique<CTwirlParams>();
    twirl->m_angle = std::getenv("TW_ANGLE") ? std::atoi(std::getenv("TW_ANGLE")) : 180;
    twirl->m_originX = 0.5;
    twirl->m_originY = 0.5;
    return twirl;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const bool known = argc == 4 || (argc == 5 && std::string(argv[4]) == "wall");
    const std::unique_ptr<CFilterParams> params = known ? FcParams(argv[1]) : nullptr;
    const int runs = known ? std::atoi(argv[3]) : 0;
    if (!params || runs < 1 || runs > 50) {
        std::fprintf(stderr, "usage: %s gaussian|unsharp|median|twirl 1|all RUNS [wall]\n", argv[0]);
        return 2;
    }
    std::optional<tbb::global_control> one;
    if (std::string(argv[2]) == "1") one.emplace(tbb::global_control::max_allowed_parallelism, 1);
    const auto picture = BenchPicture::Load();
    CRasterMemoryBitmap output;
    output.Create(picture->Width(), picture->Height(), 32, picture->GetColourOrder(), 0);
    const std::unique_ptr<CEffectFilter> filter = params->CreateFilter();
    params->SetIntoFilter(*filter);
    FilterParamBlock block;
    block.input = picture.get();
    block.output = &output;
    // One run before the timed ones, so that every timed run finds its memory mapped.
    if (filter->Apply(block) != CEffectFilter::kDone) return 1;
    if (!dump.empty()) return BenchDump::WriteBitmap(dump, output) ? 0 : 1;
    const auto once = [&] { filter->Apply(block); };
    std::printf("%.6f\n", argc == 5 ? BenchProcess::MedianSeconds(once, runs) : BenchProcess::MedianCpuSeconds(once, runs));
    return 0;
}
