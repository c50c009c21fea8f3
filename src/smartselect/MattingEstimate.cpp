/*
 * Turns the sample pairs chosen for each unknown pixel into colours, alpha and confidence in two
 * passes. EstimateFromPairs judges each pixel by its own pairs; SmoothEstimates then blends those
 * estimates with their neighbours and with the known pixels nearby, and solves for alpha once
 * more. Both walk the unknown runs in parallel bands of rows and address their vectors by the
 * pixel's unknown index, so the estimates must come from the same context. Colours stay in 0 to
 * 255 until the smoothed result is stored.
 */
#include "src/smartselect/MattingEstimate.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 0.3 × 255²: the residual at which confidence falls to 1/e.
constexpr double kColourFitScale = 19507.5;
// Above this alpha an estimate takes the pixel's own colour as its foreground.
constexpr double kPureForeground = 250.0 / 255.0;
constexpr int kWindowRadius = 5;
constexpr double kSpatialFalloff = 0.1413716694115407;
constexpr double kWeightFloor = 1e-6;

MattingColour Mix(float a, const MattingColour& f, const MattingColour& b)
{
    return {a * f.c0 + (1 - a) * b.c0, a * f.c1 + (1 - a) * b.c1, a * f.c2 + (1 - a) * b.c2};
}

float Distance(const MattingColour& a, const MattingColour& b)
{
    const float d0 = a.c0 - b.c0, d1 = a.c1 - b.c1, d2 = a.c2 - b.c2;
    return std::sqrt(d0 * d0 + d1 * d1 + d2 * d2);
}

MattingColour ColourOf(const MattingSample& s) { return {s.c0, s.c1, s.c2}; }

// Calls f(x, y, i) for every unknown pixel of the rows, i its unknown index.
template <class F>
void ForUnknownPixelsOfRows(const MattingContext& context, const tbb::blocked_range<int>& rows, F&& f)
{
    // NextUnknownRun can step past the band to a later row, so y is tested again; otherwise two
    // tasks would handle the same run. The index is looked up once a run and then counted up,
    // which needs the unknown pixels to be numbered in raster order.
    for (int y = rows.begin(), x = 0, end = 0; context.work.NextUnknownRun(&y, &x, &end) && y < rows.end(); x = end)
        for (int px = x, i = context.unknown.Get(x, y); px < end; ++px, ++i) f(px, y, i);
}

MatteEstimate EstimatePixel(const MattingContext& context, const MattingPairSearch& pairs, int x, int y, std::int32_t i)
{
    const MattingColour c = pairs.GetColours()[std::size_t(i)];
    const SamplePair fb = pairs.GetPairs(ForegroundBackground)[std::size_t(i)];
    const int hint = context.hints.GetLabel(x, y);
    // Answers for a pixel explained by two samples of one side: alpha is fixed by the caller and
    // both colours are the pixel's own. Only the confidence depends on the pair, through how
    // closely a mix of its samples comes to the pixel.
    const auto sameKind = [&](int kind, float alpha) {
        const SamplePair p = pairs.GetPairs(kind)[std::size_t(i)];
        const auto& list = kind == ForegroundForeground ? context.samples.foreground : context.samples.background;
        const MattingColour s1 = ColourOf(list[std::size_t(p.first)]), s2 = ColourOf(list[std::size_t(p.second)]);
        const float residual = Distance(Mix(PairAlpha(c, s1, s2), s1, s2), c);
        return MatteEstimate{c, c, alpha, float(MatteConfidence(residual)), 0};
    };
    // The comparison is strict, so on equal costs the mixed pair wins and alpha stays free.
    if (hint == TrimapForeground && fb.cost > pairs.GetPairs(ForegroundForeground)[std::size_t(i)].cost)
        return sameKind(ForegroundForeground, 1.0f);
    if (hint == TrimapBackground && fb.cost > pairs.GetPairs(BackgroundBackground)[std::size_t(i)].cost)
        return sameKind(BackgroundBackground, 0.0f);
    const MattingColour f = ColourOf(context.samples.foreground[std::size_t(fb.first)]);
    const MattingColour b = ColourOf(context.samples.background[std::size_t(fb.second)]);
    const float alpha = PairAlpha(c, f, b);
    // Only the reported foreground and the spread switch to the pixel's own colour; the residual
    // below is still measured with the sample f that produced alpha.
    const MattingColour shown = double(alpha) > kPureForeground ? c : f;
    const float residual = Distance(Mix(alpha, f, b), c);
    return {shown, b, alpha, float(MatteConfidence(residual)), Distance(b, shown)};
}

} // namespace

double MatteConfidence(float residual) { return std::exp(-double(residual + 1e-6f) / kColourFitScale); }

std::vector<MatteEstimate> EstimateFromPairs(const MattingContext& context, const MattingPairSearch& pairs)
{
    std::vector<MatteEstimate> estimates(std::size_t(context.count));
    // The vector has its full size beforehand and each index belongs to one pixel, so the tasks
    // write without locks.
    tbb::parallel_for(tbb::blocked_range<int>(0, context.pixels.Height(), 1), [&](const tbb::blocked_range<int>& rows) {
        ForUnknownPixelsOfRows(context, rows, [&](int x, int y, std::int32_t i) {
            estimates[std::size_t(i)] = EstimatePixel(context, pairs, x, y, i);
        });
    });
    return estimates;
}

MatteResult SmoothEstimates(const MattingContext& context, const std::vector<MatteEstimate>& estimates)
{
    MatteResult result;
    const std::size_t n = std::size_t(context.count);
    result.foreground.assign(n, {});
    result.background.assign(n, {});
    result.alpha.assign(n, 0);
    result.confidence.assign(n, 0);
    const int w = context.pixels.Width(), h = context.pixels.Height();
    // The spatial weights are computed once for all pixels: 1 at the centre, about 0.87 one pixel
    // away and about 0.03 five pixels away along an axis.
    std::array<double, (2 * kWindowRadius + 1) * (2 * kWindowRadius + 1)> gauss{};
    for (int dy = -kWindowRadius; dy <= kWindowRadius; ++dy)
        for (int dx = -kWindowRadius; dx <= kWindowRadius; ++dx)
            gauss[std::size_t((dy + kWindowRadius) * (2 * kWindowRadius + 1) + dx + kWindowRadius)] =
                std::exp(-kSpatialFalloff * (dx * dx + dy * dy));
    // Neighbours are read from estimates and results go to separate vectors, so no pixel sees a
    // smoothed value and the order of the bands does not matter.
    tbb::parallel_for(tbb::blocked_range<int>(0, h, 1), [&](const tbb::blocked_range<int>& rows) {
        ForUnknownPixelsOfRows(context, rows, [&](int x, int y, std::int32_t i) {
            const MattingColour c = context.pixels.Read(x, y);
            const double ap = estimates[std::size_t(i)].alpha;
            double sumWa = 0, sumWaA = 0, sumWf = 0, sumWb = 0, sumWd = 0, sumWdD = 0;
            double f[3] = {0, 0, 0}, b[3] = {0, 0, 0};
            for (int qy = std::max(0, y - kWindowRadius); qy <= std::min(h - 1, y + kWindowRadius); ++qy)
                for (int qx = std::max(0, x - kWindowRadius); qx <= std::min(w - 1, x + kWindowRadius); ++qx) {
                    const double g = gauss[std::size_t((qy - y + kWindowRadius) * (2 * kWindowRadius + 1) + qx - x + kWindowRadius)];
                    const std::int32_t j = context.unknown.Get(qx, qy);
                    MatteEstimate q;
                    double known = 0;
                    if (j >= 0) {
                        q = estimates[std::size_t(j)];
                        if (q.confidence < 0) continue;
                    } else {
                        const MattingColour qc = context.pixels.Read(qx, qy);
                        // A pixel without an unknown index serves as a certain sample of its own
                        // colour; any label but foreground counts as alpha 0.
                        q = {qc, qc, context.work.GetLabel(qx, qy) == TrimapForeground ? 1.0f : 0.0f, 1.0f, 0};
                        known = 1;
                    }
                    const double aq = q.alpha, fq = q.confidence;
                    // For the alpha average a known pixel gets a whole 1 on top of its spatial
                    // weight, so it outweighs an unknown pixel at the same distance.
                    const double wa = fq * g + known;
                    // For the colours a neighbour counts more the further its alpha lies from this
                    // pixel's; the pixel itself, whose difference would be 0, gets factor 1. With
                    // ap = 0.5, a known foreground pixel next to it gets about 0.87 x 0.5 = 0.43,
                    // nearly all of it in wf.
                    const double wc = fq * g * (qx == x && qy == y ? 1.0 : std::fabs(aq - ap));
                    const double wf = wc * aq + kWeightFloor, wb = wc * (1 - aq) + kWeightFloor;
                    // Peaks at alpha 0.5 and falls to the floor at 0 and 1, so the mean spread
                    // comes mainly from mixed pixels; distance plays no part. The floors keep the
                    // colour and spread sums above zero.
                    const double wd = fq * aq * (1 - aq) + kWeightFloor;
                    sumWa += wa;
                    sumWaA += wa * aq;
                    sumWf += wf;
                    sumWb += wb;
                    sumWd += wd;
                    sumWdD += wd * q.spread;
                    const float qf[3] = {q.foreground.c0, q.foreground.c1, q.foreground.c2};
                    const float qb[3] = {q.background.c0, q.background.c1, q.background.c2};
                    for (int k = 0; k < 3; ++k) {
                        f[k] += wf * qf[k];
                        b[k] += wb * qb[k];
                    }
                }
            const MattingColour fs{float(f[0] / sumWf), float(f[1] / sumWf), float(f[2] / sumWf)};
            const MattingColour bs{float(b[0] / sumWb), float(b[1] / sumWb), float(b[2] / sumWb)};
            const double spread = sumWdD / sumWd, smoothAlpha = sumWaA / sumWa;
            const float ae = PairAlpha(c, fs, bs);
            const float residual = Distance(Mix(ae, fs, bs), c);
            // Smoothed colours that lie closer together than the usual spread lower the
            // confidence: a distance of 30 against a spread of 60 halves it.
            const double confidence = std::min(1.0, double(Distance(fs, bs)) / (spread + kWeightFloor)) * MatteConfidence(residual);
            const std::size_t at = std::size_t(i);
            result.foreground[at] = {fs.c0 / 255, fs.c1 / 255, fs.c2 / 255};
            result.background[at] = {bs.c0 / 255, bs.c1 / 255, bs.c2 / 255};
            result.confidence[at] = float(confidence);
            // The less the new alpha is trusted, the more the window's average counts: confidence
            // 0.5, average 0.8 and new alpha 0.6 give 0.7.
            result.alpha[at] = float((1 - confidence) * smoothAlpha + confidence * ae);
        });
    });
    return result;
}
