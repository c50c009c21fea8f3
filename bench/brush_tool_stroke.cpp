// A 2000-pixel paintbrush stroke of 50-pixel dabs (hardness 50, 12 % spacing) on a 4000 x 3000
// layer, three ways: through the whole tool path (mouse events into a document view, the
// stroke layer, its merge, the undo difference and the update hints), through the brush
// engine alone, and, when it was found at configure time, through libmypaint's fixed tiled
// surface with the same dabs. A fourth run sends the scripted tablet's packets before every
// move, their pressure rising along the stroke through a five-point response curve, so the
// dabs grow with the pen (packets, curve, smoothing and the tool path); libmypaint paints the
// same radius ramp beside it. Prints the median CPU seconds of each and the ratios.
//
//   brush_tool_stroke [runs]     (default 7; run offscreen: QT_QPA_PLATFORM=offscreen)
#include "platform/common/OCAppRegistry.h"
#include "platform/tablet/FakeTabletBackend.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/tablet/PressureResponse.h"
#include "src/tablet/ResponseCurve.h"
#include "src/tablet/TabletInput.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/PaintTools.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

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
// runs at idle time before the press, outside the timed part, as in the program. beforeMove,
// when given, runs before each mouse event with its x; pressureSized makes the dabs follow pressure.
double ToolStroke(int runs, const std::function<void(int x)>& beforeMove = {}, bool pressureSized = false)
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
    auto* tip = new VirUVRoundBrushTip(kDiameter, kHardness, kSpacingPercent);
    if (pressureSized) tip->m_SizeController = DynamicsController::Pressure;
    brush->SetBrushTip(tip);
    brush->SetOpacity(60);
    manager.AddTool(brush);
    manager.SelectTool(int(ID_TOOL_PAINTBRUSH));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        manager.OnIdle();
        times.push_back(CpuSeconds([&] {
            if (beforeMove) beforeMove(kFrom.x);
            SendMouse(view, QEvent::MouseButtonPress, kFrom);
            for (int x = kFrom.x + kMoveStep; x <= kTo.x; x += kMoveStep) {
                if (beforeMove) beforeMove(x);
                SendMouse(view, QEvent::MouseMove, {x, kFrom.y});
            }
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

// The pen's pressure along the stroke, from nothing at its start to full at its end.
UINT RampPressure(int x) { return UINT(1024 * (x - kFrom.x) / (kTo.x - kFrom.x)); }

// The five-point response curve the pen's packets pass through.
std::unique_ptr<O2DCurve> FivePointCurve() { return MakeResponseCurve({{0, 0}, {0.25, 0.1}, {0.5, 0.4}, {0.75, 0.8}, {1, 1}}); }

// The tool path with the scripted tablet: a packet of the ramp before every mouse event.
double TabletStroke(int runs)
{
    QTemporaryDir registry;
    setenv("XDG_CONFIG_HOME", registry.path().toLocal8Bit().constData(), 1);
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    auto driver = std::make_shared<FakeTabletBackend>();
    WinTabSetBackend(driver);
    double seconds = 0;
    {
        CTabletInput input;
        input.Start(nullptr, false);
        input.OnTabletProximity(driver->Context(), true);
        input.GetPressureCurves()->SetCurve(1, FivePointCurve().get());
        PACKET packet;
        packet.pkCursor = 1;
        seconds = ToolStroke(runs, [&](int x) {
            packet.pkNormalPressure = RampPressure(x);
            input.OnTabletPacket(driver->SendPacket(packet), driver->Context());
        }, true);
    }
    WinTabSetBackend(nullptr);
    OCAppRegistry::ExitInstance();
    return seconds;
}

#ifdef BENCH_WITH_LIBMYPAINT
// The smallest dab of a pressure-sized tip, as the brush engine takes it.
int MinimumDiameter(const VirUVBrushTip& tip) { return std::max(1, kDiameter * tip.GetMinDiameter() / 100); }

// The same dabs drawn by libmypaint; radiusAt gives a dab's radius from its x, and the dabs
// are spaced by the same share of their diameter as the tip's.
double MypaintStroke(int runs, const std::function<float(double x)>& radiusAt)
{
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kWidth, kHeight);
    auto* surface = reinterpret_cast<MyPaintSurface*>(fixed);
    const auto spacing = [&](double x) { return std::max(1.0, 2 * radiusAt(x) * kSpacingPercent / 100.0); };
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(CpuSeconds([&] {
            mypaint_surface_begin_atomic(surface);
            for (double x = kFrom.x; x <= kTo.x; x += spacing(x))
                mypaint_surface_draw_dab(surface, float(x), float(kFrom.y), radiusAt(x), 0, 0, 0, 0.6f,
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
    const double mypaint = MypaintStroke(runs, [](double) { return kDiameter / 2.0f; });
    std::printf("libmypaint     %.4f s\n", mypaint);
    std::printf("tool / libmypaint    %.2f\n", mypaint > 0 ? tool / mypaint : 0.0);
    std::printf("engine / libmypaint  %.2f\n", mypaint > 0 ? engine / mypaint : 0.0);
#endif
    const double tablet = TabletStroke(runs);
    std::printf("tablet path    %.4f s\n", tablet);
#ifdef BENCH_WITH_LIBMYPAINT
    const auto curve = FivePointCurve();
    const int minimum = MinimumDiameter(VirUVRoundBrushTip(kDiameter, kHardness, kSpacingPercent));
    const double ramp = MypaintStroke(runs, [&](double x) {
        const double pressure = EvaluateResponseCurve(*curve, RampPressure(int(x)) / 1024.0);
        return float(((kDiameter - minimum) * pressure + minimum) / 2);
    });
    std::printf("libmypaint ramp      %.4f s\n", ramp);
    std::printf("tablet / libmypaint  %.2f\n", ramp > 0 ? tablet / ramp : 0.0);
#else
    std::printf("libmypaint was not found at configure time\n");
#endif
    return 0;
}
