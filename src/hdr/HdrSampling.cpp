// Sample selection for the response curve: positions spread over 32 brightness classes of
// the reference, each taken from the flattest spot of a cell of a 20 × 20 grid, where a small
// misalignment between the exposures changes the value least.
#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrBuilder.h"

#include "platform/parlane/Parlane.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct PlaneRecord : Parlane_basedata {
    PlaneRecord(int i, int n, CHdrBuilder* b, const Kernel::CBaseBitmap* in, Kernel::CBaseBitmap* out, int c)
        : Parlane_basedata(i, n), builder(b), input(in), output(out), channel(c)
    {
    }
    CHdrBuilder* builder;
    const Kernel::CBaseBitmap* input;
    Kernel::CBaseBitmap* output;
    int channel;
};

// |gx| + |gy| of the channel with 3 × 3 column and row differences, edges repeated.
void GradientBand(Kernel::CBaseBitmap& out, const Kernel::CBaseBitmap& reference, int channel, int top, int bottom)
{
    const int width = reference.Width(), height = reference.Height(), step = reference.GetBytesPerPixel();
    for (int y = top; y < bottom; ++y) {
        const BYTE* rows[3];
        for (int k = 0; k < 3; ++k) rows[k] = reference.GetRow(std::clamp(y + k - 1, 0, height - 1)) + channel;
        float* o = HdrPlanes::FloatRow(out, y);
        for (int x = 0; x < width; ++x) {
            const int xs[3] = {std::max(x - 1, 0) * step, x * step, std::min(x + 1, width - 1) * step};
            auto a = [&](int dx, int dy) { return int(rows[dy + 1][xs[dx + 1]]); };
            const int gx = a(-1, -1) + a(-1, 0) + a(-1, 1) - a(1, -1) - a(1, 0) - a(1, 1);
            const int gy = a(-1, 1) + a(0, 1) + a(1, 1) - a(-1, -1) - a(0, -1) - a(1, -1);
            o[x] = float(std::abs(gx) + std::abs(gy));
        }
    }
}

class GradientTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<PlaneRecord*>(data);
        if (r->builder->IsAborting()) return;
        ParlaneRowBand band = ParlaneRowBandOf(*r, r->input->Height());
        GradientBand(*r->output, *r->input, r->channel, band.top, band.bottom);
    }
};

class SampleSmoothTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<PlaneRecord*>(data);
        if (r->builder->IsAborting()) return;
        static const std::vector<float> taps = HdrPlanes::GaussianTaps(10, 3.0);
        ParlaneRowBand band = ParlaneRowBandOf(*r, r->input->Height());
        HdrPlanes::SmoothBand(*r->input, *r->output, taps, band.top, band.bottom);
    }
};

struct Candidate {
    int x = -1, y = -1;
    float value = -1.0f;
};

// Whether p lies inside or on the convex polygon.
bool InsideConvex(const CPoint* points, int count, CPoint p)
{
    int sign = 0;
    for (int i = 0; i < count; ++i) {
        CPoint a = points[i], b = points[(i + 1) % count];
        long long cross = (long long)(b.x - a.x) * (p.y - a.y) - (long long)(b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

} // namespace

bool RegionContainsRect(const O2DPolyPolygon& region, const CRect& rect)
{
    const CPoint corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    size_t start = 0;
    for (int count : region.GetCounts()) {
        const CPoint* points = region.GetPoints().data() + start;
        start += size_t(count);
        if (count >= 3 && std::all_of(std::begin(corners), std::end(corners),
                                      [&](CPoint c) { return InsideConvex(points, count, c); }))
            return true;
    }
    return false;
}

bool CHdrBuilder::ChoosePixels(const BitmapList& included, const Kernel::CBaseBitmap& reference, const CRect& rect,
                               int channel, Samples& samples)
{
    const int width = reference.Width(), height = reference.Height();
    const int n = int(included.size());
    // One pass of band ops over the picture from `input` into a new plane; null (the builder
    // aborted) when the plane cannot be made.
    auto pass = [&](Parlane_graph_params& params, Parlane_basetask& task, const Kernel::CBaseBitmap* input,
                    BitmapPtr& plane) {
        // The three channels' calls share their planes (fresh pages cost more than the pass).
        if (!plane || plane->GetSize() != CSize(width, height)) plane = HdrPlanes::CreateFloatPlane(width, height);
        if (!plane) {
            Abort();
            return false;
        }
        const int ops = params.optimumthreads(width, height);
        ParlaneRunOps(params, task, ops, [&](int i) { return new PlaneRecord(i, ops, this, input, plane.get(), channel); });
        return true;
    };
    static Parlane_graph_params gradientParams(Parlane_global_pools::static_pool(), 64, 64, false);
    static GradientTask gradientTask;
    BitmapPtr& gradient = m_samplingPlanes[0];
    if (!pass(gradientParams, gradientTask, &reference, gradient)) return false;
    static Parlane_graph_params convolveParams(Parlane_global_pools::static_pool(), 64, 64, false);
    static SampleSmoothTask convolveTask;
    BitmapPtr& smoothed = m_samplingPlanes[1];
    if (!pass(convolveParams, convolveTask, gradient.get(), smoothed)) return false;

    const int target = n > 0 ? 512 / n : 0;
    // Per bin the candidates by ascending value; an equal value already held keeps its place.
    std::map<float, CPoint> bins[32];
    const int cw = width / 20, ch = height / 20;
    const int step = reference.GetBytesPerPixel();
    for (int cx = 0; cx < 20; ++cx)
        for (int cy = 0; cy < 20; ++cy) {
            CRect cell(cx * cw, cy * ch, cx * cw + cw, cy * ch + ch);
            cell.IntersectRect(cell, rect);
            if (cell.IsRectEmpty() || !RegionContainsRect(m_validRegion, cell)) continue;
            Candidate best[32];
            for (int y = cell.top; y < cell.bottom; ++y) {
                const BYTE* ref = reference.GetRow(y);
                const float* v = HdrPlanes::FloatRow(*smoothed, y);
                for (int x = cell.left; x < cell.right; ++x) {
                    Candidate& c = best[ref[ptrdiff_t(x) * step] / 8];
                    if (c.value < 0 || v[x] < c.value) c = {x, y, v[x]};
                }
            }
            for (int b = 0; b < 32; ++b)
                if (best[b].value >= 0 && best[b].value < 50) bins[b].emplace(best[b].value, CPoint(best[b].x, best[b].y));
        }

    std::vector<CPoint> chosen;
    for (float threshold : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}) {
        bool choseAny = true;
        while (choseAny && int(chosen.size()) < target) {
            choseAny = false;
            for (auto& bin : bins) {
                if (int(chosen.size()) >= target) break;
                if (bin.empty() || !(bin.begin()->first < threshold)) continue;
                chosen.push_back(bin.begin()->second);
                bin.erase(bin.begin());
                choseAny = true;
            }
        }
    }

    samples.assign(size_t(n), std::vector<BYTE>(chosen.size()));
    const bool wide = n > 0 && included[0]->GetBitsPerChannel() == 16;
    for (int j = 0; j < n; ++j) {
        const Kernel::CBaseBitmap& src = *included[size_t(j)];
        for (size_t i = 0; i < chosen.size(); ++i) {
            const BYTE* p = src.GetBits(chosen[i]);
            samples[size_t(j)][i] = wide ? BYTE((p[2 * channel] | (p[2 * channel + 1] << 8)) / 257) : p[channel];
        }
    }
    return true;
}
