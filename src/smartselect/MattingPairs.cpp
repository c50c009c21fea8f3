/*
 * Finds for each unknown pixel a cheap pair of sample indices of each of the three kinds.
 * InitialPass sizes and fills the arrays of colours, priors and pairs, numbered like the unknown
 * pixels in raster order, so it has to run before SearchPass. SearchPass then improves one kind in
 * place: Propagate borrows pairs from neighbours and RandomSearch tries others close by in the
 * lists. PairCost judges the candidates, and a pair gives way only to a strictly cheaper one.
 * InitialPass takes rows in parallel, while a search scan is serial because it builds on pairs it
 * has just improved.
 */
#include "src/smartselect/MattingPairs.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace {

float Dot(const MattingColour& a, const MattingColour& b) { return a.c0 * b.c0 + a.c1 * b.c1 + a.c2 * b.c2; }
MattingColour Minus(const MattingColour& a, const MattingColour& b) { return {a.c0 - b.c0, a.c1 - b.c1, a.c2 - b.c2}; }
MattingColour ColourOf(const MattingSample& s) { return {s.c0, s.c1, s.c2}; }
constexpr float kDegenerate = 1e-20f;

} // namespace

float PairAlpha(const MattingColour& c, const MattingColour& f, const MattingColour& b)
{
    const MattingColour fb = Minus(f, b);
    const float l = Dot(fb, fb);
    if (l < kDegenerate) return 0.0f;
    // On one channel, B = 100, F = 200 and C = 150 give 50 x 100 / 10000 = 0.5; C = 250 gives 1.5,
    // clamped to 1.
    return std::clamp(Dot(Minus(c, b), fb) / l, 0.0f, 1.0f);
}

const std::vector<MattingSample>& MattingPairSearch::FirstList(int kind) const
{
    return kind == BackgroundBackground ? m_context.samples.background : m_context.samples.foreground;
}

const std::vector<MattingSample>& MattingPairSearch::SecondList(int kind) const
{
    return kind == ForegroundForeground ? m_context.samples.foreground : m_context.samples.background;
}

float MattingPairSearch::PairCost(int kind, const SamplePair& pair, int x, int y, const MattingColour& c,
                                  const PairPrior& prior) const
{
    const MattingSample& s1 = FirstList(kind)[std::size_t(pair.first)];
    const MattingSample& s2 = SecondList(kind)[std::size_t(pair.second)];
    const MattingColour f = ColourOf(s1), b = ColourOf(s2), fb = Minus(f, b), cb = Minus(c, b);
    const float l = Dot(fb, fb), t = Dot(cb, fb);
    // The squared distance from the colour to the segment between B and F.
    float d2;
    // t / l is the place along the segment: t < 0 lies beyond B, t > l beyond F. A degenerate pair
    // counts as the point B, which also keeps a vanishing l out of the division. With fb = (10, 0,
    // 0) and cb = (5, 3, 0), t = 50 and l = 100, so d2 = 34 - 25 = 9.
    if (t < 0 || l < kDegenerate) d2 = Dot(cb, cb);
    else if (t > l) d2 = Dot(Minus(c, f), Minus(c, f));
    else d2 = std::fabs(Dot(cb, cb) - t * t / l);
    const float a = kind == ForegroundBackground ? (l < kDegenerate ? 0.0f : std::clamp(t / l, 0.0f, 1.0f))
                    : kind == ForegroundForeground ? 1.0f
                                                    : 0.0f;
    const float h = prior.prior;
    // k is h at alpha 0 and 1 - h at alpha 1, so agreement with the prior makes it small: h = 0.9
    // gives 0.9 and 0.1, which the fourth power spreads to 0.6561 against 0.0001.
    const double k = (1 - 2 * h) * a + h;
    const std::int32_t s1d = (x - s1.x) * (x - s1.x) + (y - s1.y) * (y - s1.y);
    const std::int32_t s2d = (x - s2.x) * (x - s2.x) + (y - s2.y) * (y - s2.y);
    // The + 1 keeps the distances in play when the colour fits exactly.
    double cost = double(s1d) * double(s2d) * (double(d2) + 1) * (double(d2) + 1) * k * k * k * k;
    if (kind == ForegroundForeground) cost *= prior.sameForegroundWeight;
    if (kind == BackgroundBackground) cost *= prior.sameBackgroundWeight;
    return float(cost);
}

void MattingPairSearch::InitialPass(const RunGrid<NearestSample>& nearestForeground,
                                    const RunGrid<NearestSample>& nearestBackground, float hintWeight)
{
    const std::size_t n = std::size_t(m_context.count);
    m_colours.assign(n, {});
    m_priors.assign(n, {});
    for (auto& pairs : m_pairs) pairs.assign(n, {});
    const int nf = int(m_context.samples.foreground.size()), nb = int(m_context.samples.background.size());
    const double w = 1.0 - hintWeight;
    tbb::parallel_for(tbb::blocked_range<int>(0, m_context.pixels.Height(), 1), [&](const tbb::blocked_range<int>& rows) {
        // The run may lie below this task's rows, hence the test on y. Seeding by run makes the
        // draws independent of how the rows are split among tasks.
        for (int y = rows.begin(), x = 0, end = 0; m_context.work.NextUnknownRun(&y, &x, &end) && y < rows.end(); x = end) {
            // Each run draws from x + y of its first pixel on: twelve draws a pixel.
            MattingRandom random{std::uint32_t(x + y)};
            for (int px = x, i = m_context.unknown.Get(x, y); px < end; ++px, ++i) {
                const MattingColour c = m_context.pixels.Read(px, y);
                m_colours[std::size_t(i)] = c;
                const NearestSample f = nearestForeground.Get(px, y), b = nearestBackground.Get(px, y);
                const double df = f.distance, db = b.distance;
                double h = db / (df + db);
                const int hint = m_context.hints.GetLabel(px, y);
                // With hintWeight 0.25, w is 0.75, and h = 0.4 becomes 0.85 under a foreground
                // hint and 0.1 under a background hint.
                if (hint == TrimapForeground) h = h * (1 - w) + w;
                else if (hint == TrimapBackground) h = h * (1 - w);
                // Two foreground samples cost about df to the fourth in distance; the factor db² /
                // df² brings that to the df² x db² of a mixed pair, so the kinds compare on one
                // scale. The background weight mirrors it.
                const PairPrior prior{float(h), float(100 * db * db / (df * df)) * hintWeight,
                                      float(100 * df * df / (db * db)) * hintWeight};
                m_priors[std::size_t(i)] = prior;
                // No sample found (-1) becomes index 0, which exists because neither list may be
                // empty.
                const std::int32_t nearF = std::int32_t(std::max<std::int64_t>(0, f.index));
                const std::int32_t nearB = std::int32_t(std::max<std::int64_t>(0, b.index));
                const SamplePair first[3] = {{nearF, nearB, 0}, {nearF, nearF, 0}, {nearB, nearB, 0}};
                const int sizes[3][2] = {{nf, nb}, {nf, nf}, {nb, nb}};
                for (int kind = 0; kind < 3; ++kind) {
                    SamplePair best = first[kind];
                    best.cost = PairCost(kind, best, px, y, c, prior);
                    SamplePair trial{random.Index(sizes[kind][0]), 0, 0};
                    trial.second = random.Index(sizes[kind][1]);
                    trial.cost = PairCost(kind, trial, px, y, c, prior);
                    m_pairs[std::size_t(kind)][std::size_t(i)] = trial.cost < best.cost ? trial : best;
                }
            }
        }
    });
}

bool MattingPairSearch::Visits(int kind, int x, int y, std::int32_t i) const
{
    const int hint = m_context.hints.GetLabel(x, y);
    // Same-kind pairs are searched only where the hint agrees; other pixels keep their pair from
    // InitialPass.
    if (kind == ForegroundForeground && hint != TrimapForeground) return false;
    if (kind == BackgroundBackground && hint != TrimapBackground) return false;
    // A cost that is not a number is never improved.
    return m_pairs[std::size_t(kind)][std::size_t(i)].cost > -1;
}

void MattingPairSearch::SearchPass(int kind, std::atomic<int>* progress)
{
    MattingRandom random;
    // i advances for skipped pixels too, or it would drift from the numbering of the arrays.
    for (int y = 0, x = 0, end = 0, i = 0; m_context.work.NextUnknownRun(&y, &x, &end); x = end)
        for (int px = x; px < end; ++px, ++i)
            if (Visits(kind, px, y, i)) Propagate(kind, px, y, i, true, random);
    if (progress) progress->fetch_add(500);
    for (int y = m_context.pixels.Height() - 1, start = 0, end = m_context.pixels.Width(), i = m_context.count - 1;
         m_context.work.PrevUnknownRun(&y, &start, &end); end = start)
        for (int px = end - 1; px >= start; --px, --i)
            if (Visits(kind, px, y, i)) Propagate(kind, px, y, i, false, random);
    if (progress) progress->fetch_add(500);
}

void MattingPairSearch::Propagate(int kind, int x, int y, std::int32_t i, bool forward, MattingRandom& random)
{
    // These neighbours come earlier in the scan, so a good pair can travel across the whole band
    // in one pass.
    static constexpr int kForward[4][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}};
    static constexpr int kBackward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    std::vector<SamplePair>& pairs = m_pairs[std::size_t(kind)];
    const MattingColour& c = m_colours[std::size_t(i)];
    const PairPrior& prior = m_priors[std::size_t(i)];
    SamplePair best = pairs[std::size_t(i)];
    for (const auto& d : forward ? kForward : kBackward) {
        const std::int32_t j = m_context.unknown.Get(x + d[0], y + d[1]);
        if (j < 0) continue;
        SamplePair candidate = pairs[std::size_t(j)];
        // The neighbour's cost holds for its own position, colour and prior, so the pair is priced
        // anew here.
        candidate.cost = PairCost(kind, candidate, x, y, c, prior);
        if (candidate.cost < best.cost) best = candidate;
    }
    pairs[std::size_t(i)] = best;
    RandomSearch(kind, i, x, y, random);
}

void MattingPairSearch::RandomSearch(int kind, std::int32_t i, int x, int y, MattingRandom& random)
{
    SamplePair& best = m_pairs[std::size_t(kind)][std::size_t(i)];
    const int n = int(FirstList(kind).size()), m = int(SecondList(kind).size());
    // The windows halve until either reaches 1. Lists of 1600 and 800 give 100 and 50, then 50 and
    // 25, 25 and 12, 12 and 6, 6 and 3: five trials. With fewer than 32 samples in either list
    // there are none.
    for (int e = n / 16, f = m / 16; e > 1 && f > 1; e = std::max(1, e / 2), f = std::max(1, f / 2)) {
        SamplePair trial;
        // best is a reference, so each window centres on the latest improvement; e = 100 reaches
        // from -50 to +49, cut at the list's ends.
        trial.first = std::clamp(best.first + random.Index(e) - e / 2, 0, n - 1);
        trial.second = std::clamp(best.second + random.Index(f) - f / 2, 0, m - 1);
        trial.cost = PairCost(kind, trial, x, y, m_colours[std::size_t(i)], m_priors[std::size_t(i)]);
        if (trial.cost < best.cost) best = trial;
    }
}
