// One segmentation pass of the Smart Selection Brush (GraphCut::Segment, coarse to fine over
// four levels) on a 2000 x 2000 photograph-like picture: colour gradients, eight discs and
// pixel noise. The stroke is a bar inside the first disc, the opposite side a frame along the
// edges; the picture's pyramid and edge tables are made once, as the brush makes them when it
// binds. compare_opencv_graph_cut.sh runs one iteration of OpenCV's grabCut on the same mask.
// Cutout Studio's cut (CutoutSegmenter, hard edge) runs on the same picture and marks: the bar
// marked to keep, the frame outside the selection it starts from.
// With --dump PATH it segments once and writes the foreground as a mask (255 inside); with
// --benchmark_filter=CutoutStudioCut, Cutout Studio's.
#include "BenchDumpMain.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/CutoutSegmenter.h"
#include "src/smartselect/GraphCut.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSide = 2000;
constexpr int kFrame = 16;

// The same formulas as graph_cut_opencv.py.
struct Disc {
    int cx, cy, r, red, green, blue;
};

Disc DiscOf(int k)
{
    return {(k * 613 + 300) % kSide, (k * 389 + 500) % kSide, 150 + (k * 97) % 300,
            (40 + k * 67) % 256,     (200 + k * 41) % 256,    (90 + k * 113) % 256};
}

Kernel::CPtr<Kernel::CBaseBitmap> Picture()
{
    Kernel::CPtr<Kernel::CBaseBitmap> picture(new Kernel::CMemoryBaseBitmap);
    picture->Create(kSide, kSide, 24, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int red = 90 + x * 80 / kSide, green = 120 + y * 60 / kSide, blue = 150 - (x + y) * 50 / (2 * kSide);
            for (int k = 0; k < 8; ++k) {
                const Disc d = DiscOf(k);
                if ((x - d.cx) * (x - d.cx) + (y - d.cy) * (y - d.cy) < d.r * d.r) {
                    red = d.red;
                    green = d.green;
                    blue = d.blue;
                }
            }
            const int noise = int((long(x) * 7919 + long(y) * 104729) % 23) - 11;
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[0] = BYTE(std::clamp(blue + noise, 0, 255));
            p[1] = BYTE(std::clamp(green + noise, 0, 255));
            p[2] = BYTE(std::clamp(red + noise, 0, 255));
        }
    return picture;
}

// The bar of label 1 inside the first disc and the frame of label 2.
Trimap Strokes()
{
    Trimap strokes(kSide, kSide);
    const Disc d = DiscOf(0);
    for (int y = d.cy - 5; y < d.cy + 5; ++y) strokes.SetRun(d.cx - 60, y, 120, TrimapForeground);
    strokes.SetOutside(CRect(kFrame, kFrame, kSide - kFrame, kSide - kFrame), TrimapBackground);
    return strokes;
}

std::vector<int> Histogram(const Kernel::CBaseBitmap& picture, const Trimap& t, int label, int* total)
{
    std::vector<int> bins(GraphCut::kBins, 0);
    *total = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (t.GetLabel(x, y) == label) {
                ++bins[std::size_t(GraphCut::ColourBin(picture.GetBits(CPoint(x, y)), picture.GetLayout()))];
                ++*total;
            }
    return bins;
}

// The brush's pass, its picture and stroke histograms made beforehand.
struct Pass {
    Kernel::CPtr<Kernel::CBaseBitmap> picture = Picture();
    GraphCut cut;
    Trimap strokes = Strokes();
    int totalA = 0, totalB = 0;
    std::vector<int> a = Histogram(*picture, strokes, TrimapForeground, &totalA);
    std::vector<int> b = Histogram(*picture, strokes, TrimapBackground, &totalB);

    Pass() { cut.SetImage(picture); }
    void Segment(Trimap& out)
    {
        cut.Segment(strokes, TrimapForeground, a.data(), totalA, TrimapBackground, b.data(), totalB,
                    CRect(0, 0, kSide, kSide), 0.1f, 0.5f, &out);
    }
};

void GraphCutPass(benchmark::State& state)
{
    Pass pass;
    for (auto _ : state) {
        Trimap out(kSide, kSide);
        pass.Segment(out);
        benchmark::DoNotOptimize(out.GetLabel(DiscOf(0).cx, DiscOf(0).cy));
    }
}

// Cutout Studio's segmenter bound to the picture, the bar marked to keep and the selection
// inside the frame, as the studio has them when the user ends the stroke.
struct Cutout {
    CutoutSegmenter segmenter;

    Cutout()
    {
        segmenter.SetImage(Picture());
        Kernel::CPtr<Kernel::CBaseBitmap> inside(new Kernel::CMemoryBaseBitmap);
        inside->Create(kSide - 2 * kFrame, kSide - 2 * kFrame, 8, Kernel::ColourOrder::Grey, 0);
        inside->Clear(0xFFFFFFFF);
        segmenter.SetSelection(*inside, CPoint(kFrame, kFrame));
        const Disc d = DiscOf(0);
        for (int x = d.cx - 55; x <= d.cx + 55; x += 5) segmenter.Mark(CPoint(x, d.cy), 5, true);
    }
};

void CutoutStudioCut(benchmark::State& state)
{
    Cutout cutout;
    for (auto _ : state) benchmark::DoNotOptimize(cutout.segmenter.Cut(0.1f, 0));
}

bool DumpForeground(const std::string& path, std::string_view filter)
{
    std::vector<BYTE> cover;
    if (filter.find("Cutout") != std::string_view::npos) {
        cover = Cutout().segmenter.Cut(0.1f, 0);
    } else {
        Pass pass;
        Trimap out(kSide, kSide);
        pass.Segment(out);
        cover.resize(std::size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) cover[std::size_t(y) * kSide + std::size_t(x)] = out.GetLabel(x, y) == TrimapForeground ? 255 : 0;
    }
    BenchDump::Picture mask{kSide, kSide, 1};
    mask.row = [&](int y) -> const void* { return cover.data() + std::size_t(y) * kSide; };
    return BenchDump::Write(path, mask);
}

} // namespace

BENCHMARK(GraphCutPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(CutoutStudioCut)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpForeground); }
