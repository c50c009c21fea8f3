// The photo workspace's image view over a transparent 6000 x 4000 RGBA picture at 33 % in the
// split (before and after) mode, in a window that shows the whole scaled picture:
//   PanFrame          one frame of a hand pan: both screen pictures rendered again (scaled over
//                     the checkerboard) and composed into the back buffer;
//   CachedPaint       a paint from the kept screen pictures (block copies and the divider);
//   Checkerboard      the checkerboard filling the window's pixels;
//   CopySameBytes     a memcpy of the same bytes, for the checkerboard's comparison.
// Run with --write=FOLDER to save the "After" picture the view draws (raw BGRA, window size) for
// compare_corvane_view.sh to measure against OpenCV's.
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/GridDraw.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using OndixCorvane::CCorvaneScrollView;

constexpr int kWidth = 6000, kHeight = 4000, kZoom = 33;
// The window: the picture at 33 % (1980 x 1320) and a margin.
constexpr int kClientWidth = 1984, kClientHeight = 1324;

// A smooth colour picture whose alpha falls from opaque at the left to clear at the right, with
// a fine ripple so that scaling has detail to average; before and after differ in hue.
void PaintPicture(LockedBitmap& picture, int shift)
{
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = picture.GetRow(y);
        for (int x = 0; x < kWidth; ++x, row += 4) {
            const int ripple = int(24 * std::sin(x * 0.05) * std::sin(y * 0.07));
            row[0] = BYTE(std::clamp(x * 255 / kWidth + ripple, 0, 255));
            row[1] = BYTE(std::clamp(y * 255 / kHeight - ripple, 0, 255));
            row[2] = BYTE((x + y + shift) / 40 % 256);
            row[3] = BYTE(255 - x * 255 / kWidth);
        }
    }
}

struct ViewOfPicture {
    OndixCorvane::FakeViewSession session{kWidth, kHeight};
    CCorvaneScrollView view;

    ViewOfPicture()
    {
        PaintPicture(*session.original, 0);
        PaintPicture(*session.target, 2000);
        view.resize(kClientWidth, kClientHeight);
        view.show();
        view.SetCvn(&session);
        view.SetBitmap(session.GetCurrentBitmap(true), true);
        view.SetZoomPercent(kZoom);
        view.SetDisplayMode(CCorvaneScrollView::SplitH, 2);
        view.SetSplit(0.5, 0.5);
        view.GenerateScreenBitmaps(true);
    }
    void Paint() { view.PaintBackBuffer(CRect(0, 0, kClientWidth, kClientHeight)); }
};

// Kept to the end of the process: the window must not outlive the application object.
ViewOfPicture& View()
{
    static ViewOfPicture* view = new ViewOfPicture;
    return *view;
}

void PanFrame(benchmark::State& state)
{
    ViewOfPicture& v = View();
    for (auto _ : state) {
        v.view.GenerateScreenBitmaps(true);
        v.Paint();
    }
}
BENCHMARK(PanFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void CachedPaint(benchmark::State& state)
{
    ViewOfPicture& v = View();
    for (auto _ : state) v.Paint();
}
BENCHMARK(CachedPaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void Checkerboard(benchmark::State& state)
{
    OndixGDI::CScreenRC rc;
    rc.SetRect(CRect(0, 0, kClientWidth, kClientHeight));
    OndixGDI::GridDraw grid;
    for (auto _ : state) {
        grid.Paint(rc.GetBaseBitmap());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Checkerboard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void CopySameBytes(benchmark::State& state)
{
    const size_t bytes = size_t(kClientWidth) * kClientHeight * 4;
    std::vector<BYTE> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopySameBytes)->Unit(benchmark::kMillisecond);

// The scaled "After" picture over the checkerboard, drawn as in the split mode but alone (the
// loupe mode): the area the picture covers, saved as raw BGRA rows, its place and size in a
// text file beside it; and the unscaled "After" picture for OpenCV.
void WriteAfter(const std::string& folder)
{
    ViewOfPicture& v = View();
    v.view.SetDisplayMode(CCorvaneScrollView::Loupe, 2);
    v.view.GenerateScreenBitmaps(true);
    v.Paint();
    const CRect area = v.view.GetImageToPixel().ApplyToMaxRect(O2DDblRect(0, 0, kWidth, kHeight));
    const QImage& pixels = v.view.GetBackBuffer().GetImage();
    const int left = std::max(0, int(area.left)), top = std::max(0, int(area.top));
    const int right = std::min(pixels.width(), int(area.right)), bottom = std::min(pixels.height(), int(area.bottom));
    std::ofstream out(folder + "/view_after.bgra", std::ios::binary);
    for (int y = top; y < bottom; ++y) out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)) + left * 4, (right - left) * 4);
    std::ofstream(folder + "/view_after.txt") << left << " " << top << " " << right - left << " " << bottom - top << "\n";
    std::ofstream source(folder + "/after.bgra", std::ios::binary);
    for (int y = 0; y < kHeight; ++y) source.write(reinterpret_cast<const char*>(v.session.target->GetRow(y)), kWidth * 4);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--write=", 8) == 0) {
            WriteAfter(argv[i] + 8);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
