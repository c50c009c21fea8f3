// Response-curve inference: the least-squares recovery of the curve g that maps an 8-bit
// value to the log exposure that gave it, from samples at fixed positions in every exposure,
// with weights that trust mid-range values, a smoothness term and g(128) = 0, solved in the
// least-squares sense by singular value decomposition.
#include "src/hdr/HdrBuilder.h"

#include "platform/kernel/NumericalRecipes.h"
#include "platform/parlane/Parlane.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace {

inline double Weight(int z)
{
    return z <= 127 ? z : 255 - z;
}

struct SolveRecord : Parlane_basedata {
    SolveRecord(int i, int n) : Parlane_basedata(i, n) {}
    const CHdrBuilder::Samples* samples;
    const std::vector<double>* logExposures;
    CHdrBuilder::Curve* curve;
    CHdrBuilder* builder;
    std::atomic<bool>* result;
};

class InferResponseTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<SolveRecord*>(data);
        if (r->builder->IsAborting()) return;
        std::vector<double> irradiances;
        bool solved = CHdrBuilder::SolveResponseCurve(*r->samples, *r->logExposures, *r->curve, irradiances);
        r->builder->StepProgress();
        if (!solved) r->result->store(false);
    }
};

// Whether the smallest singular value of the upper triangle r is surely at least cut times its
// largest, by bounds that cost a back-substitution instead of a decomposition: the largest is
// at most the Frobenius norm of r, the smallest at least 1 / the Frobenius norm of r's inverse.
// False says nothing (the bounds may be loose by a factor of up to the order each).
bool SurelyConditioned(const NR::NRMat<double>& r, double cut)
{
    const int n = r.ncols();
    if (n == 0 || r.nrows() != n) return false;
    double norm = 0;
    for (int i = 0; i < n; ++i)
        for (int k = i; k < n; ++k) norm += r[i][k] * r[i][k];
    // Column j of the inverse: r x = e_j, x zero below row j.
    double inverseNorm = 0;
    std::vector<double> x(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        for (int i = j; i >= 0; --i) {
            double s = i == j ? 1 : 0;
            for (int k = i + 1; k <= j; ++k) s -= r[i][k] * x[size_t(k)];
            x[size_t(i)] = s / r[i][i];
            inverseNorm += x[size_t(i)] * x[size_t(i)];
        }
    }
    if (!std::isfinite(norm) || !std::isfinite(inverseNorm) || inverseNorm == 0) return false;
    return 1 / std::sqrt(inverseNorm) >= cut * std::sqrt(norm);
}

// An 8-bit copy, blue first, of a 16-bit source; null when it cannot be made.
Kernel::CPtr<Kernel::CBaseBitmap> EightBitCopy(const Kernel::CBaseBitmap& source)
{
    Kernel::CPtr<CRasterMemoryBitmap> copy(new CRasterMemoryBitmap);
    if (!copy->Create(source.Width(), source.Height(), 32, Kernel::ColourOrder::BGR, 0)) return nullptr;
    const int channels = source.GetChannels();
    const bool red = source.GetColourOrder() == Kernel::ColourOrder::RGB;
    for (int y = 0; y < source.Height(); ++y) {
        const BYTE* in = source.GetRow(y);
        BYTE* out = copy->GetRow(y);
        for (int x = 0; x < source.Width(); ++x, in += 2 * channels, out += 4) {
            for (int c = 0; c < 3; ++c) out[red ? 2 - c : c] = Kernel::Narrow16To8(Kernel::ReadSample(in, c, 2));
            out[3] = channels > 3 ? Kernel::Narrow16To8(Kernel::ReadSample(in, 3, 2)) : 255;
        }
    }
    return Kernel::CPtr<Kernel::CBaseBitmap>(copy.get());
}

} // namespace

bool CHdrBuilder::InferResponseCurves()
{
    SetStage(kStageInferring, 6);
    Included in = CollectIncluded();
    if (in.sources.empty() || m_referenceIndex < 0 || size_t(m_referenceIndex) >= m_sources.size()) return false;
    BitmapPtr reference = m_sources[size_t(m_referenceIndex)];
    if (reference->GetBitsPerChannel() != 8) {
        reference = EightBitCopy(*reference);
        if (!reference) {
            Abort();
            return false;
        }
    }
    Samples samples[3];
    bool sampled = true;
    for (int c = 0; c < 3; ++c) {
        if (sampled) sampled = ChoosePixels(in.sources, *reference, in.sources[0]->GetBounds(), c, samples[c]);
        StepProgress();
    }
    m_curves.resize(3);
    if (!sampled) return false;

    static Parlane_graph_params params(Parlane_global_pools::static_pool(), -1, -1, false);
    static InferResponseTask task;
    std::atomic<bool> result{true};
    const int n = params.optimumthreads(-1, -1);
    ParlaneRunOps(params, task, 3, [&](int c) {
        auto* r = new SolveRecord(c, n);
        r->samples = &samples[c];
        r->logExposures = &in.logExposures;
        r->curve = &m_curves[size_t(c)];
        r->builder = this;
        r->result = &result;
        return r;
    });
    return result.load() && !IsAborting();
}

// The system has one unknown log irradiance E_k per sample position besides the 256 values
// of g. For a given g the best E_k is the w²-weighted mean of g(z) − B over its n rows, so
// the rows of position k are first projected away from their weight vector, which removes
// E_k and leaves what its best value leaves of them: a least-squares problem in g alone with
// the same solution. QR then shrinks it to 256 rows before the decomposition.
bool CHdrBuilder::SolveResponseCurve(const Samples& samples, const std::vector<double>& logExposures, Curve& curve,
                                     std::vector<double>& logIrradiances)
{
    const int n = int(samples.size());
    const int m = n > 0 ? int(samples[0].size()) : 0;
    NR::NRMat<double> a(n * m + 257, 256, 0.0);
    NR::NRVec<double> b(size_t(n * m + 257), 0.0);
    std::vector<double> weights(static_cast<size_t>(n));
    std::vector<int> values(static_cast<size_t>(n));
    int r = 0;
    for (int k = 0; k < m; ++k) {
        double squares = 0, weightedRhs = 0;
        for (int j = 0; j < n; ++j) {
            values[size_t(j)] = samples[size_t(j)][size_t(k)];
            weights[size_t(j)] = Weight(values[size_t(j)]);
            squares += weights[size_t(j)] * weights[size_t(j)];
            weightedRhs += weights[size_t(j)] * weights[size_t(j)] * logExposures[size_t(j)];
        }
        for (int j = 0; j < n; ++j, ++r) {
            const double w = weights[size_t(j)];
            a[r][values[size_t(j)]] += w;
            b[size_t(r)] = w * logExposures[size_t(j)];
            if (squares == 0) continue;
            const double share = w / squares;
            for (int i = 0; i < n; ++i) a[r][values[size_t(i)]] -= share * weights[size_t(i)] * weights[size_t(i)];
            b[size_t(r)] -= share * weightedRhs;
        }
    }
    for (int z = 1; z <= 254; ++z, ++r) {
        const double w = Weight(z);
        a[r][z - 1] = 100 * w;
        a[r][z] = -200 * w;
        a[r][z + 1] = 100 * w;
    }
    a[r][128] = 1;
    try {
        NR::qrreduce(a, b);
        NR::NRVec<double> singular, x;
        constexpr double kCut = 1e-13;
        bool conditioned = SurelyConditioned(a, kCut);
        if (!conditioned) {
            NR::svdvalues(a, singular);
            conditioned = !singular.empty() && singular.back() >= kCut * singular.front();
        }
        if (conditioned) {
            // No singular value to cut: the decomposition would give the one solution.
            NR::rsolve(a, b, x);
        } else {
            NR::NRMat<double> v;
            NR::svdcmp(a, singular, v);
            NR::ZeroSmallSingularValues(singular, kCut);
            NR::svbksb(a, singular, v, b, x);
        }
        curve.assign(x.begin(), x.end());
    } catch (const NR::NRException&) {
        return false;
    }
    logIrradiances.assign(size_t(m), 0.0);
    for (int k = 0; k < m; ++k) {
        double squares = 0, sum = 0;
        for (int j = 0; j < n; ++j) {
            const int z = samples[size_t(j)][size_t(k)];
            const double w2 = Weight(z) * Weight(z);
            squares += w2;
            sum += w2 * (curve[size_t(z)] - logExposures[size_t(j)]);
        }
        if (squares > 0) logIrradiances[size_t(k)] = sum / squares;
    }
    for (int z = 1; z <= 255; ++z)
        if (curve[size_t(z)] < curve[0]) return false;
    return true;
}
