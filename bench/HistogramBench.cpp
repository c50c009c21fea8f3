// The Histogram tab's exact recompute of a 4000 x 3000 RGB document: building the source (the
// composite of the visible layers) and counting it, red alone and all three colour channels.
// Prints the median CPU seconds of each part; with a path argument, also writes the counted
// pixels there (BGRA rows) for histogram_opencv.py to count the same bytes, and beside them
// (path.bins) the red and the all-colours counts of one more count each, 256 32-bit numbers
// apiece, for compare_histogram.sh to set beside OpenCV's.
#include "bench/TenLayerDocument.h"
#include "src/panels/histogram/HistogramSource.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 9;

double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

template <class Work>
double Median(Work work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = CpuSeconds();
        work();
        times.push_back(CpuSeconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(TenLayerDocument::kCanvas);
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(TenLayerDocument::kCanvas, ColourMode::RGB, 8, false);
    TenLayerDocument::FillLayer(*layer->GetBitmap(), 0);
    doc->AddLayer(std::move(layer), true);

    Kernel::CPtr<LockedBitmap> source;
    const double flatten = Median([&] { source = BuildHistogramSource(*doc, true); });
    if (!source) return 1;
    CHistogramStatistics::Bins bins{};
    const double red = Median([&] { CountHistogram(*source, ColourMode::RGB, CHistogramStatistics::kRed, 1, bins); });
    const double all =
        Median([&] { CountHistogram(*source, ColourMode::RGB, CHistogramStatistics::kAllColours, 1, bins); });
    std::printf("flatten_seconds=%.4f\ncount_red_seconds=%.4f\ncount_all_seconds=%.4f\n", flatten, red, all);
    if (argc > 1) {
        std::ofstream out(argv[1], std::ios::binary);
        for (int y = 0; y < source->Height(); ++y)
            out.write(reinterpret_cast<const char*>(source->GetRow(y)), std::streamsize(source->Width()) * 4);
        if (!out) return 1;
        std::ofstream counts(std::string(argv[1]) + ".bins", std::ios::binary);
        for (const int channel : {CHistogramStatistics::kRed, CHistogramStatistics::kAllColours}) {
            bins.fill(0);
            if (!CountHistogram(*source, ColourMode::RGB, channel, 1, bins)) return 1;
            counts.write(reinterpret_cast<const char*>(bins.data()), sizeof bins);
        }
        if (!counts) return 1;
    }
    return 0;
}
