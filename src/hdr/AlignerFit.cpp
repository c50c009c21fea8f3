// The robust fit of the aligner: many random four-point trials, each acceptable one refined
// by least squares on its inliers; the refined candidate with the lowest summed error over
// the squared inlier count wins.
#include "src/hdr/ImageAligner.h"

#include "platform/kernel/NumericalRecipes.h"
#include "platform/parlane/Parlane.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

// One draw carried through both passes. The picks are positions in the match list, not corner
// numbers. A task writes only to the trial of its own index, so the parallel tasks need no lock.
struct Trial {
    int picks[4];
    bool usable = false;
    HdrHomography transform;
    std::vector<int> inliers;
    double score = -1.0; // before refinement, then after; negative: none
};

// What the tasks of both passes share. The pointers are borrowed from FitModel's arguments and
// locals, so this must not outlive that call. FitModel changes the gate only between the passes.
struct SearchState {
    const CImageAligner::Points* matches;
    const CImageAligner::Points* corners;
    const std::vector<int>* indices;
    const CImageAligner* aligner;
    double squaredThreshold;
    std::vector<Trial> trials;
    double gate = -1.0; // four times the best unrefined score
};

struct TrialRecord : Parlane_basedata {
    TrialRecord(int i, int n, SearchState* s) : Parlane_basedata(i, n), state(s) {}
    SearchState* state;
};

// The corner paired with match k. Nothing is checked here: the entry of k must already be known
// not to be negative.
O2DDblPoint Corner(const SearchState& s, int k)
{
    return (*s.corners)[size_t((*s.indices)[size_t(k)])];
}

// Sums plain distances, not squares, at full precision, unlike the rounded inlier test. The
// callers divide by the squared inlier count, so agreement counts as well as accuracy: 10 inliers
// with a sum of 5 score 0.05, 20 with a sum of 10 score 0.025.
double SummedError(const SearchState& s, const HdrHomography& t, const std::vector<int>& inliers)
{
    double e = 0;
    for (int j : inliers) {
        const O2DDblPoint p = t.Apply((*s.matches)[size_t(j)]), c = Corner(s, j);
        e += std::hypot(p.x - c.x, p.y - c.y);
    }
    return e;
}

// The transform of the trial's four correspondences and the ones it carries to within the
// threshold, both positions rounded to whole pixels.
class RansacTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        SearchState& s = *static_cast<TrialRecord*>(data)->state;
        Trial& trial = s.trials[size_t(data->m_index)];
        // A trial left early keeps usable at false, and so drops out of the gate, the refinement
        // and the final choice.
        if (s.aligner->IsAborting()) return;
        O2DDblPoint from[4], to[4];
        for (int i = 0; i < 4; ++i) {
            from[i] = (*s.matches)[size_t(trial.picks[i])];
            to[i] = Corner(s, trial.picks[i]);
        }
        if (!trial.transform.SetFromQuads(from, to)) return; // three points on a line
        const int count = int(s.matches->size());
        for (int j = 0; j < count; ++j) {
            // An unmatched entry is negative and would index far outside the corners.
            if ((*s.indices)[size_t(j)] < 0) continue;
            const O2DDblPoint p = trial.transform.Apply((*s.matches)[size_t(j)]), c = Corner(s, j);
            // Keeps the rounding below within what a long can hold, even one of 32 bits.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1e9 || std::abs(p.y) > 1e9) continue;
            // Whole-pixel offsets against a strict bound: with a threshold of 1 only points
            // rounding to the same pixel count, and with 5 an offset of (3, 3) gives 18 and passes
            // while (3, 4) gives 25 and fails.
            const double dx = double(std::lround(p.x) - std::lround(c.x)), dy = double(std::lround(p.y) - std::lround(c.y));
            if (dx * dx + dy * dy < s.squaredThreshold) trial.inliers.push_back(j);
        }
        const double m = double(trial.inliers.size());
        // More than a tenth of all entries, unmatched ones included, must agree: of 45 entries at
        // least 5. This also rules out zero inliers before the division by m * m.
        if (int(trial.inliers.size()) <= count / 10) return;
        trial.score = SummedError(s, trial.transform, trial.inliers) / (m * m);
        trial.usable = std::isfinite(trial.score);
    }
};

// The second pass, which needs the gate that FitModel derives from all the first scores. It
// replaces a trial's transform and score, or marks the trial unusable.
class RefineTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        SearchState& s = *static_cast<TrialRecord*>(data)->state;
        Trial& trial = s.trials[size_t(data->m_index)];
        if (s.aligner->IsAborting() || !trial.usable) return;
        // Spares clearly worse trials the costly refinement: with a best first score of 0.01 the
        // gate is 0.04, and a trial at 0.05 is dropped.
        if (trial.score > s.gate) {
            trial.usable = false;
            return;
        }
        HdrHomography t = trial.transform;
        // A homography is defined only up to scale, so the scale is settled before eight numbers
        // are taken to stand for it.
        if (!t.Normalize()) {
            trial.usable = false;
            return;
        }
        std::array<double, 8> p = t.GetParameters();
        std::vector<O2DDblPoint> reference, source;
        for (int j : trial.inliers) {
            reference.push_back((*s.matches)[size_t(j)]);
            source.push_back(Corner(s, j));
        }
        if (!RefineTransform(reference, source, p)) {
            trial.usable = false;
            return;
        }
        trial.transform = HdrHomography::FromParameters(p);
        // The inliers are not collected again. The new score covers the same points as the old
        // one, so only the summed error can change it.
        const double m = double(trial.inliers.size());
        trial.score = SummedError(s, trial.transform, trial.inliers) / (m * m);
        trial.usable = trial.transform.IsFinite() && std::isfinite(trial.score);
    }
};

} // namespace

// The inlier distance in pixels, a share of the picture's diagonal held between 1 and 5: 1600 by
// 1200 has a diagonal of 2000 and gives 2.5, while 4000 by 3000 would give 6.25 and is held at 5.
double CImageAligner::FitThreshold(int width, int height)
{
    return std::clamp(std::sqrt(double(width) * width + double(height) * height) / 800, 1.0, 5.0);
}

// Draws all trials, scores them in parallel, sets the gate, refines in parallel and picks the
// winner. The transform is reset first and assigned only on success, so a false return leaves the
// default one.
bool CImageAligner::FitModel(const Points& matches, const Points& corners, const std::vector<int>& indices,
                             HdrHomography& transform)
{
    transform = HdrHomography{};
    const int count = int(std::min(matches.size(), indices.size()));
    std::vector<int> usable;
    for (int k = 0; k < count; ++k)
        if (indices[size_t(k)] >= 0 && size_t(indices[size_t(k)]) < corners.size()) usable.push_back(k);
    // Four distinct usable entries are needed, or the draws would never end.
    if (usable.size() < 4 || m_sources.empty()) return false;

    SearchState state{&matches, &corners, &indices, this, 0, std::vector<Trial>(kTrials)};
    const double t = FitThreshold(m_sources[0]->Width(), m_sources[0]->Height());
    state.squaredThreshold = t * t;
    // A copy in which entries pointing outside the corners also become −1, so the tasks need to
    // test only the sign.
    std::vector<int> entries(size_t(count), -1);
    for (int k : usable) entries[size_t(k)] = indices[size_t(k)];
    state.indices = &entries;

    // The draws, in trial order from one generator, so a seed gives the same trials however
    // the pool schedules them.
    std::uint32_t seed = m_seeded ? m_seed
                                  : std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now().time_since_epoch())
                                                      .count());
    for (Trial& trial : state.trials) {
        int chosen = 0;
        while (chosen < 4) {
            // The unsigned product wraps by design. The index comes from the upper bits, as the
            // low bits of such a generator repeat after short periods.
            seed = seed * 1664525u + 1013904223u;
            const int index = int(((seed >> 16) & 0x7FFF) % std::uint32_t(count));
            if (entries[size_t(index)] < 0 || std::find(trial.picks, trial.picks + chosen, index) != trial.picks + chosen)
                continue;
            trial.picks[chosen++] = index;
        }
        // The same four picks drawn in another order now give the same input, and so the same
        // transform.
        std::sort(trial.picks, trial.picks + 4);
    }

    static Parlane_graph_params params(Parlane_global_pools::static_pool(), -1, -1, false);
    static RansacTask ransac;
    static RefineTask refine;
    const int threads = params.optimumthreads(-1, -1);
    ParlaneRunOps(params, ransac, kTrials, [&](int i) { return new TrialRecord(i, threads, &state); });
    for (const Trial& trial : state.trials)
        if (trial.usable && (state.gate < 0 || trial.score * 4 < state.gate)) state.gate = trial.score * 4;
    // A gate still negative means that no trial was usable.
    if (state.gate < 0 || IsAborting()) return false;
    ParlaneRunOps(params, refine, kTrials, [&](int i) { return new TrialRecord(i, threads, &state); });

    // The lowest score wins; of equal scores the earlier trial.
    const Trial* best = nullptr;
    for (const Trial& trial : state.trials)
        if (trial.usable && (!best || trial.score < best->score)) best = &trial;
    if (!best || IsAborting()) return false;
    transform = best->transform;
    return true;
}

// Gauss-Newton steps, at most 20, moving the images of the reference points towards the source
// points of the same index. After a false return p may hold an earlier step, so the caller must
// discard it.
bool RefineTransform(const std::vector<O2DDblPoint>& reference, const std::vector<O2DDblPoint>& source,
                     std::array<double, 8>& p)
{
    const int m = int(reference.size());
    double previous = -1;
    for (int iteration = 0; iteration < 20; ++iteration) {
        const HdrHomography t = HdrHomography::FromParameters(p);
        NR::NRMat<double> j(2 * m, 8, 0.0);
        NR::NRVec<double> r(size_t(2 * m));
        double e = 0;
        for (int i = 0; i < m; ++i) {
            const O2DDblPoint q = t.Apply(reference[size_t(i)]);
            const double u = q.x, v = q.y;
            e += std::hypot(source[size_t(i)].x - u, source[size_t(i)].y - v);
            // Derivatives of a projective map at the identity, taken at the image point (u, v):
            // for (2, 3) the x row is 2, 3, 1, 0, 0, 0, −4, −6. Each point gives two rows, one for
            // x and one for y.
            const double rowU[8] = {u, v, 1, 0, 0, 0, -u * u, -u * v};
            const double rowV[8] = {0, 0, 0, u, v, 1, -u * v, -v * v};
            std::copy(rowU, rowU + 8, j[2 * i]);
            std::copy(rowV, rowV + 8, j[2 * i + 1]);
            r[size_t(2 * i)] = source[size_t(i)].x - u;
            r[size_t(2 * i + 1)] = source[size_t(i)].y - v;
        }
        // Stops once the summed error moves by less than 0.1. Starting from −1, the first
        // difference is at least 1, so one step is always tried.
        if (std::abs(e - previous) < 0.1) break;
        NR::NRVec<double> w, delta;
        NR::NRMat<double> v;
        try {
            NR::svdcmp(j, w, v);
        } catch (const NR::NRException&) {
            return false;
        }
        // Directions the points do not determine get no step; dividing by a tiny singular value
        // would give a huge one.
        NR::ZeroSmallSingularValues(w, 1e-13);
        NR::svbksb(j, w, v, r, delta);
        std::array<double, 8> d;
        std::copy(delta.begin(), delta.begin() + 8, d.begin());
        // The Jacobian is taken at T's image of each point, so the step applies after T.
        HdrHomography next = t.Then(HdrHomography::FromParameters(d));
        if (!next.Normalize() || !next.IsFinite()) return false;
        p = next.GetParameters();
        previous = e;
    }
    return true;
}
