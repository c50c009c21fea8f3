// The coverage of a 2000-vertex star over a 4000 x 3000 canvas: built by a vector layer
// (CVectorLayer::Rasterise, the path's region at 8 x 8 samples, then the fill), side by side
// with Anti-Grain Geometry's scanline rasteriser writing the same polygon's coverage into an
// 8-bit grey buffer. Prints the best of several runs of each, the share of the coverage region
// and the ratio.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/util/region/Region.h"

#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kVertices = 2000;
constexpr int kRuns = 5;

// The star's corners in pixels: alternately on an outer and an inner ellipse.
std::vector<O2DDblPoint> StarCorners()
{
    std::vector<O2DDblPoint> corners;
    for (int i = 0; i < kVertices; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / kVertices;
        const double r = i % 2 ? 0.55 : 0.98;
        corners.push_back({kWidth / 2 + r * kWidth / 2 * std::sin(a), kHeight / 2 - r * kHeight / 2 * std::cos(a)});
    }
    return corners;
}

double BestSeconds(const std::function<void()>& work)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
} // namespace

int main()
{
    const std::vector<O2DDblPoint> corners = StarCorners();

    CTavrinDoc document;
    document.SetSize({kWidth, kHeight});
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve((corners[0] * 32).Round());
    for (size_t i = 1; i < corners.size(); ++i) curve->AddLine((corners[i] * 32).Round());
    curve->AddClose();
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
    auto owned = std::make_unique<CVectorLayer>();
    CVectorLayer* layer = owned.get();
    const CSolidFill fill(0xFF000000, 255);
    layer->SetFill(&fill);
    layer->SetPath(std::move(path));
    document.AddLayer(std::move(owned), true);
    const double ours = BestSeconds([&] {
        layer->DiscardBitmap();
        layer->Rasterise();
    });

    // The part of that spent in the shape's coverage region.
    const double region = BestSeconds([&] { layer->CreateRegion(8); });
    std::vector<unsigned char> grey(size_t(kWidth) * kHeight);
    const double agg = BestSeconds([&] {
        std::fill(grey.begin(), grey.end(), 0);
        agg::rendering_buffer buffer(grey.data(), kWidth, kHeight, kWidth);
        agg::pixfmt_gray8 format(buffer);
        agg::renderer_base<agg::pixfmt_gray8> base(format);
        agg::renderer_scanline_aa_solid<agg::renderer_base<agg::pixfmt_gray8>> renderer(base);
        agg::rasterizer_scanline_aa<> rasteriser;
        agg::scanline_u8 scanline;
        rasteriser.move_to_d(corners[0].x, corners[0].y);
        for (size_t i = 1; i < corners.size(); ++i) rasteriser.line_to_d(corners[i].x, corners[i].y);
        rasteriser.close_polygon();
        renderer.color(agg::gray8(255));
        agg::render_scanlines(rasteriser, scanline, renderer);
    });

    std::printf("vector layer (region at 8x8 samples, then the fill): %.1f ms\n", ours * 1000);
    std::printf("  of which the coverage region:                      %.1f ms\n", region * 1000);
    std::printf("AGG rasterizer_scanline_aa into gray8:               %.1f ms\n", agg * 1000);
    std::printf("ratio: %.2f (goal: at most 2)\n", ours / agg);
    return 0;
}
