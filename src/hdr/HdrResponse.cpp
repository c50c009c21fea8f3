// Response-curve inference: the least-squares recovery of the curve g that maps an 8-bit
// value to the log exposure that gave it, from samples at fixed positions in every exposure,
// with weights that trust mid-range values, a smoothness term and g(128) = 0, solved by
// singular value decomposition.
#include "src/hdr/HdrBuilder.h"

#include "platform/kernel/NumericalRecipes.h"
#include "platform/parlane/Parlane.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <atomic>
#include <cmath>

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
    m_samplingPlanes[0] = m_samplingPlanes[1] = nullptr;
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

bool CHdrBuilder::SolveResponseCurve(const Samples& samples, const std::vector<double>& logExposures, Curve& curve,
                                     std::vector<double>& logIrradiances)
{
    const int n = int(samples.size());
    const int m = n > 0 ? int(samples[0].size()) : 0;
    NR::NRMat<double> a(n * m + 257, 256 + m, 0.0);
    NR::NRVec<double> b(size_t(n * m + 257), 0.0);
    int r = 0;
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < m; ++k, ++r) {
            const int z = samples[size_t(j)][size_t(k)];
            const double w = Weight(z);
            a[r][z] = w;
            a[r][256 + k] = -w;
            b[size_t(r)] = w * logExposures[size_t(j)];
        }
    for (int z = 1; z <= 254; ++z, ++r) {
        const double w = Weight(z);
        a[r][z - 1] = 100 * w;
        a[r][z] = -200 * w;
        a[r][z + 1] = 100 * w;
    }
    a[r][128] = 1;
    try {
        NR::NRVec<double> singular, x;
        NR::NRMat<double> v;
        NR::svdcmp(a, singular, v);
        NR::ZeroSmallSingularValues(singular, 1e-13);
        NR::svbksb(a, singular, v, b, x);
        curve.assign(x.begin(), x.begin() + 256);
        logIrradiances.assign(x.begin() + 256, x.end());
    } catch (const NR::NRException&) {
        return false;
    }
    for (int z = 1; z <= 255; ++z)
        if (curve[size_t(z)] < curve[0]) return false;
    return true;
}
