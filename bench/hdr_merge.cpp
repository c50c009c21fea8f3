// The HDR merge engine on three brackets of 4000 x 3000 8-bit RGB (made here; hdr_merge_opencv.py
// makes the same): a scene of soft tiles over a ramp seen by a gamma-2.2 camera at −2, 0 and
// +2 stops, the brightest bracket shifted by (3, 2) pixels. Times one step and prints
// cpu_seconds=<CPU seconds of the step, all threads>, median of the runs.
//
//   hdr_merge merge|infer|align [runs]
//   hdr_merge merge|infer|align --dump PATH
//
// With --dump the step runs once, untimed, and writes its result: the radiance (R G B, PFM),
// the response curves (a PFM of 256 x 1 holding ln g(z) of R G B), or for align a text file of
// how far the brightest bracket moves to meet the reference ("X Y").
//
//   hdr_merge peak
//
// With peak the brackets are 6000 x 4000, as a camera takes them, and the program's steps run
// once, as the HDR Merge dialog runs them: alignment, response-curve inference, the merge and
// the full-size tone mapping of OK.
// Prints the growth of the peak resident memory over the three brackets stored as float.
#include "BenchDump.h"
#include "ResidentMemory.h"
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/ImageAligner.h"
#include "src/hdr/ToneMapper.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kPeakWidth = 6000, kPeakHeight = 4000;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Each tile's level comes from a multiplicative hash of its number, so the scene repeats
// nowhere: a pattern that repeats but for brightness would let an aligner that ignores
// brightness find it again one period away.
double Radiance(int x, int y, int c)
{
    const int number = (y / 50) * 80 + x / 50;
    const int tile = int(((std::uint32_t(number) * 2654435761u) >> 16) % 97);
    return 0.002 * std::exp(0.07 * tile + 0.0004 * (x + y) + 0.1 * c);
}

Kernel::CPtr<Kernel::CBaseBitmap> Bracket(double exposure, int shiftX, int shiftY, int width = kWidth,
                                          int height = kHeight)
{
    Kernel::CPtr<CRasterMemoryBitmap> b(new CRasterMemoryBitmap);
    b->Create(width, height, 24, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < height; ++y) {
        BYTE* row = b->GetRow(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double v = std::min(1.0, Radiance(x + shiftX, y + shiftY, c) * exposure);
                row[3 * x + c] = BYTE(std::lround(255 * std::pow(v, 1 / 2.2)));
            }
    }
    return Kernel::CPtr<Kernel::CBaseBitmap>(b.get());
}

const std::vector<double> kExposures{0.25, 1, 4};
const O2DPolyPolygon kWhole(O2DArrayPoint{{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}});

// How far the brightest bracket moves to meet the reference at the frame's centre: the centre
// less where the fitted transform (reference to source pixels) puts it; (3, 2) is the truth.
bool AlignedMove(const CHdrBuilder::BitmapList& brackets, O2DDblPoint& move)
{
    CImageAligner aligner(brackets, true);
    aligner.SetSeed(1);
    aligner.Start();
    aligner.WaitUntilFinished(OCWorkerThread::INFINITE);
    // The reference (the middle bracket) trades places with the first, so the records of the
    // others keep their order: the brightest bracket's is the second.
    const auto& alignments = aligner.GetAlignments();
    if (aligner.GetReferenceIndex() != 1 || alignments.size() != 2 || !alignments[1].aligned) return false;
    const O2DDblPoint centre(kWidth / 2.0, kHeight / 2.0), at = alignments[1].transform.Apply(centre);
    move = O2DDblPoint(centre.x - at.x, centre.y - at.y);
    return true;
}

bool Dump(const std::string& step, const CHdrBuilder::BitmapList& sources, const std::string& path)
{
    if (step == "align") {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
        if (!file) return false;
        O2DDblPoint move;
        if (!AlignedMove(sources, move)) return false;
        std::fprintf(file.get(), "%.3f %.3f\n", move.x, move.y);
        return std::fflush(file.get()) == 0;
    }
    const bool infer = step == "infer";
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), kExposures, 1, kWhole, infer, false);
    if (infer) {
        if (!builder.InferResponseCurves() || builder.GetCurves().size() != 3) return false;
        // Bytes are B G R: curve c is channel c of the bracket.
        std::vector<float> curves(256 * 3);
        for (int z = 0; z < 256; ++z)
            for (int c = 0; c < 3; ++c) curves[size_t(z) * 3 + size_t(2 - c)] = float(builder.GetCurves()[size_t(c)][size_t(z)]);
        BenchDump::Picture picture(256, 1, 3, BenchDump::Sample::F32);
        picture.row = [&](int) -> const void* { return curves.data(); };
        return BenchDump::Write(path, picture);
    }
    builder.BuildRadiance();
    const CHdrBuilder::BitmapList planes = builder.GetResults();
    if (planes.size() != 3) return false;
    std::vector<float> row(size_t(kWidth) * 3);
    BenchDump::Picture picture(kWidth, kHeight, 3, BenchDump::Sample::F32);
    picture.row = [&](int y) -> const void* {
        for (int c = 0; c < 3; ++c) {
            const float* plane = reinterpret_cast<const float*>(planes[size_t(c)]->GetRow(y));
            for (int x = 0; x < kWidth; ++x) row[size_t(x) * 3 + size_t(2 - c)] = plane[x];
        }
        return row.data();
    };
    return BenchDump::Write(path, picture);
}

// Aligns the brackets, infers the curves, merges the aligned brackets and tone-maps the merge at
// full size, each step's worker gone before the next starts; whether a picture came out.
bool AlignInferMerge(const CHdrBuilder::BitmapList& brackets)
{
    std::vector<std::string> names(brackets.size()), excluded;
    std::vector<double> exposures = kExposures;
    CHdrBuilder::BitmapList aligned, second;
    int reference = 0;
    O2DPolyPolygon region;
    {
        CImageAligner aligner(brackets, true);
        aligner.Start();
        aligner.WaitUntilFinished(OCWorkerThread::INFINITE);
        aligner.GetResults(names, exposures, aligned, second, reference, region, excluded);
    }
    CHdrBuilder::BitmapList planes;
    {
        CHdrBuilder builder(aligned, CHdrBuilder::BitmapList(aligned.size()), exposures, reference, region, true, false);
        aligned.clear();
        if (!builder.InferResponseCurves()) return false;
        builder.BuildRadiance();
        planes = builder.GetResults();
    }
    if (planes.size() != 3) return false;
    CFrameworksToneMapper mapper(planes);
    planes.clear();
    mapper.SetLocalContrastRadius(mapper.GetDefaultRadius());
    mapper.SetRegion(1, kPeakWidth, kPeakHeight, 0, 0);
    mapper.Start();
    mapper.WaitUntilFinished(OCWorkerThread::INFINITE);
    mapper.Compose(true);
    return true;
}

int PeakMemory()
{
    const CHdrBuilder::BitmapList brackets{Bracket(0.25, 0, 0, kPeakWidth, kPeakHeight), Bracket(1, 0, 0, kPeakWidth, kPeakHeight),
                                           Bracket(4, 3, 2, kPeakWidth, kPeakHeight)};
    ResidentMemory::ResetPeak();
    const double before = ResidentMemory::StatusBytes("VmRSS");
    const bool merged = AlignInferMerge(brackets);
    const double growth = ResidentMemory::StatusBytes("VmHWM") - before;
    const double asFloat = 3.0 * kPeakWidth * kPeakHeight * 3 * sizeof(float);
    std::printf("brackets: 3 of %d x %d RGB, 8 bits: %.1f MB; stored as float: %.1f MB\n", kPeakWidth, kPeakHeight,
                3.0 * kPeakWidth * kPeakHeight * 3 / 1e6, asFloat / 1e6);
    std::printf("resident before the merge: %.1f MB\n", before / 1e6);
    std::printf("growth: %.1f MB = %.2f x the brackets as float (goal <= 4)\n", growth / 1e6, growth / asFloat);
    if (!merged) std::fprintf(stderr, "the merge gave no picture\n");
    return merged ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dumpPath = BenchDump::TakePath(argc, argv);
    const char* step = argc > 1 ? argv[1] : "merge";
    if (std::strcmp(step, "peak") == 0) return PeakMemory();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    CHdrBuilder::BitmapList sources{Bracket(0.25, 0, 0), Bracket(1, 0, 0), Bracket(4, 3, 2)};
    if (!dumpPath.empty()) {
        if (Dump(step, sources, dumpPath)) return 0;
        std::fprintf(stderr, "cannot make or write %s\n", dumpPath.c_str());
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        double start = 0, end = 0;
        if (std::strcmp(step, "align") == 0) {
            CImageAligner aligner(sources, true);
            start = CpuSeconds();
            aligner.Start();
            aligner.WaitUntilFinished(OCWorkerThread::INFINITE);
            end = CpuSeconds();
        } else {
            const bool infer = std::strcmp(step, "infer") == 0;
            CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), kExposures, 1, kWhole, infer, false);
            start = CpuSeconds();
            if (infer)
                builder.InferResponseCurves();
            else
                builder.BuildRadiance();
            end = CpuSeconds();
        }
        times.push_back(end - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("cpu_seconds=%.6f\n", times[times.size() / 2]);
    return 0;
}
