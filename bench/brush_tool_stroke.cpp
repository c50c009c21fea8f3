// A 2000-pixel paintbrush stroke of 50-pixel dabs (hardness 50, 12 % spacing) on a 4000 x 3000
// layer, three ways: through the whole tool path (mouse events into a document view, the
// stroke layer, its merge, the undo difference and the update hints), through the brush
// engine alone, and, when it was found at configure time, through libmypaint's fixed tiled
// surface with the same dabs. Prints the median CPU seconds of each and the ratios.
//
//   brush_tool_stroke [runs]     (default 7; run offscreen: QT_QPA_PLATFORM=offscreen)
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/PaintTools.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#ifdef BENCH_WITH_LIBMYPAINT
#include <mypaint-fixed-tiled-surface.h>
#endif

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kDiameter = 50;
constexpr int kHardness = 50;
constexpr int kSpacingPercent = 12;
constexpr CPoint kFrom(1000, 1500);
constexpr CPoint kTo(3000, 1500);
// The pointer reports a move every this many pixels.
constexpr int kMoveStep = 4;

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double CpuSeconds(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

void SendMouse(CTavrinView& view, QEvent::Type type, CPoint docPoint)
{
    const CPoint at = view.DocToView(docPoint);
    const QPointF p(at.x, at.y);
    QMouseEvent event(type, p, p, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// The tool path: the paintbrush chosen in the tool manager and dragged across a shown view.
// The preparation of the next stroke (the undo record's copy of the layer, the stroke layer)
// runs at idle time before the press, outside the timed part, as in the program.
double ToolStroke(int runs)
{
    CTavrinDoc document;
    document.SetSize({kWidth, kHeight});
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap({kWidth, kHeight}, ColourMode::RGB, 8, false);
    layer->FillColour(0xFFFFFF, 100, nullptr, 7);
    document.AddLayer(std::move(layer), true);
    document.SetCommandStack(std::make_unique<LumivexCmdStack>(&document, 3));
    CTavrinView view;
    view.resize(800, 600);
    view.SetDocument(&document);
    view.show();
    view.OnInitialUpdate();
    view.SetZoom(1, 1);
    CToolManager& manager = CToolManager::Instance();
    manager.SetActiveView(true, &view, nullptr);
    auto* brush = new CPaintbrushMt(int(ID_TOOL_PAINTBRUSH));
    brush->SetBrushTip(new VirUVRoundBrushTip(kDiameter, kHardness, kSpacingPercent));
    brush->SetOpacity(60);
    manager.AddTool(brush);
    manager.SelectTool(int(ID_TOOL_PAINTBRUSH));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        manager.OnIdle();
        times.push_back(CpuSeconds([&] {
            SendMouse(view, QEvent::MouseButtonPress, kFrom);
            for (int x = kFrom.x + kMoveStep; x <= kTo.x; x += kMoveStep) SendMouse(view, QEvent::MouseMove, {x, kFrom.y});
            SendMouse(view, QEvent::MouseButtonRelease, kTo);
        }));
    }
    if (GetCommandStack(&document)->UndoSize() == 0) std::fprintf(stderr, "warning: the stroke made no undo step\n");
    manager.RemoveAllTools();
    return Median(times);
}

// The brush engine alone: the same dabs straight into a layer's bitmap.
double EngineStroke(int runs)
{
    Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
    target->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0);
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(kDiameter, kHardness, kSpacingPercent));
    VirUVBrush brush(tip.get());
    brush.SetColour(0);
    brush.m_opacity = 60;
    WinPaintContext context;
    context.SetTarget(target.get());
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(CpuSeconds([&] {
            brush.BeginStroke(&context, kFrom);
            for (int x = kFrom.x + kMoveStep; x <= kTo.x; x += kMoveStep) brush.StrokeTo(&context, {x, kFrom.y});
        }));
    }
    return Median(times);
}

#ifdef BENCH_WITH_LIBMYPAINT
double MypaintStroke(int runs)
{
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kWidth, kHeight);
    auto* surface = reinterpret_cast<MyPaintSurface*>(fixed);
    const double spacing = kDiameter * kSpacingPercent / 100.0;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(CpuSeconds([&] {
            mypaint_surface_begin_atomic(surface);
            for (double x = kFrom.x; x <= kTo.x; x += spacing)
                mypaint_surface_draw_dab(surface, float(x), float(kFrom.y), kDiameter / 2.0f, 0, 0, 0, 0.6f,
                                         kHardness / 100.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
            MyPaintRectangle roi;
            mypaint_surface_end_atomic(surface, &roi);
        }));
    }
    mypaint_surface_unref(surface);
    return Median(times);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    RegisterUndoRecords(ProgramUndoRecords());
    const double tool = ToolStroke(runs);
    const double engine = EngineStroke(runs);
    std::printf("tool path      %.4f s\n", tool);
    std::printf("engine alone   %.4f s\n", engine);
    std::printf("tool / engine  %.2f\n", engine > 0 ? tool / engine : 0.0);
#ifdef BENCH_WITH_LIBMYPAINT
    const double mypaint = MypaintStroke(runs);
    std::printf("libmypaint     %.4f s\n", mypaint);
    std::printf("tool / libmypaint    %.2f\n", mypaint > 0 ? tool / mypaint : 0.0);
    std::printf("engine / libmypaint  %.2f\n", mypaint > 0 ? engine / mypaint : 0.0);
#else
    std::printf("libmypaint was not found at configure time\n");
#endif
    return 0;
}
