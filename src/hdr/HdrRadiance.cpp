// The radiance merge: per pixel and channel the weighted mean over the included exposures of
// g(z) − ln(exposure), stored as exp of it in three float planes. g is the inferred response
// curve, or the sRGB decoding when none was inferred. Pixels no exposure shows well enough are
// marked (+∞ too bright, −∞ too dark) and then take the picture's largest or smallest radiance.
#include "src/hdr/HdrBuilder.h"

#include "platform/parlane/Parlane.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The markers cannot pass for dark radiances, since exp is never negative, and Band never takes
// them, so they do not distort the range.
const float kTooBright = std::numeric_limits<float>::infinity();
const float kTooDark = -std::numeric_limits<float>::infinity();

// One instance lives in BuildHDR for the length of the merge, and all bands point to it. The lists
// are only read and each band writes its own rows of the planes; minimum and maximum are the
// fields that need the lock. A value of −1 means that no radiance was found yet.
struct MergeShared {
    CHdrBuilder* builder;
    const CHdrBuilder::BitmapList* sources;
    const CHdrBuilder::BitmapList* masks;
    const std::vector<double>* logExposures;
    Kernel::CBaseBitmap* planes[3];
    const std::vector<CHdrBuilder::Curve>* curves;
    const std::vector<double>* table; // without curves
    std::mutex lock{};
    float minimum = -1.0f;
    float maximum = -1.0f;
};

struct MergeRecord : Parlane_basedata {
    MergeRecord(int i, int n, MergeShared* s) : Parlane_basedata(i, n), shared(s) {}
    MergeShared* shared;
};

// Where a source's pixel takes part: its mask's first sample, else its fourth sample when
// it has four, else everywhere. Answers the address of the first such sample and its step.
struct MaskReader {
    const BYTE* row = nullptr;
    int step = 0;
    int wide = 0; // 16-bit samples
    bool Takes(int x) const
    {
        if (!row) return true;
        const BYTE* p = row + ptrdiff_t(x) * step;
        // A 16-bit sample such as 0x0100 has a zero low byte, so both bytes are tested.
        return wide ? (p[0] | p[1]) != 0 : *p != 0;
    }
};

MaskReader MaskRow(const Kernel::CBaseBitmap* source, const Kernel::CBaseBitmap* mask, int y)
{
    const int sampleBytes = source->GetBitsPerChannel() / 8;
    if (mask) return {mask->GetRow(y), mask->GetBytesPerPixel(), mask->GetBitsPerChannel() == 16};
    // The fourth sample starts 3 bytes into an 8-bit pixel and 6 bytes into a 16-bit one. A given
    // mask takes precedence over it.
    if (source->GetBytesPerPixel() == 4 * sampleBytes)
        return {source->GetRow(y) + 3 * sampleBytes, source->GetBytesPerPixel(), sampleBytes == 2};
    return {};
}

// The range found by one band, kept locally so that the shared lock is taken once per band and not
// per pixel.
struct Band {
    float minimum = -1.0f;
    float maximum = -1.0f;
    void Take(float v)
    {
        if (minimum < 0 || v < minimum) minimum = v;
        if (maximum < 0 || v > maximum) maximum = v;
    }
};

// Trusts mid-tones most: 0 and 255 weigh nothing, 127 and 128 weigh 127.
inline int Weight8(int z)
{
    return z <= 127 ? z : 255 - z;
}
// Falls to 0 at 64512, so samples must be capped there first or the weight would turn negative.
inline int Weight16(int z)
{
    return z <= 32256 ? z : 64512 - z;
}

// One source's row as a band reads it.
struct SourceRow {
    const BYTE* pixels;
    int step;
    MaskReader takes;
    double logExposure;
};

// Merges the rows of one band for 8-bit or 16-bit samples. Each source taking part adds its log
// radiance per channel, weighted by how well exposed the pixel is; the exp of the mean goes to the
// planes, or a marker where the weights are too small.
template <bool Wide>
void MergeBand(MergeShared& s, ParlaneRowBand rows)
{
    const size_t n = s.sources->size();
    const int width = (*s.sources)[0]->Width();
    const bool haveCurves = !s.curves->empty();
    const double* table = s.table->data();
    const double* curves[3] = {};
    if (haveCurves)
        for (int c = 0; c < 3; ++c) curves[c] = (*s.curves)[size_t(c)].data();
    std::vector<SourceRow> in(n);
    Band band;
    for (int y = rows.top; y < rows.bottom; ++y) {
        for (size_t j = 0; j < n; ++j) {
            const Kernel::CBaseBitmap* source = (*s.sources)[j].get();
            in[j] = {source->GetRow(y), source->GetBytesPerPixel(), MaskRow(source, (*s.masks)[j].get(), y),
                     (*s.logExposures)[j]};
        }
        float* out[3];
        for (int c = 0; c < 3; ++c) out[c] = reinterpret_cast<float*>(s.planes[c]->GetRow(y));
        for (int x = 0; x < width; ++x) {
            // Starts true, so a pixel that no source takes ends up marked too bright. Otherwise
            // the last source taking part sets it.
            bool bright = true;
            double sum = 0, sums[3] = {0, 0, 0};
            int largest = 0;
            for (const SourceRow& r : in) {
                if (!r.takes.Takes(x)) continue;
                const BYTE* p = r.pixels + ptrdiff_t(x) * r.step;
                int z[3];
                double d[3];
                for (int c = 0; c < 3; ++c) {
                    if constexpr (Wide) {
                        z[c] = std::min(int(p[2 * c] | (p[2 * c + 1] << 8)), 64512);
                        if (haveCurves) {
                            const double* g = curves[c];
                            // The curve has 256 entries, 257 sample steps apart: sample 1000 gives
                            // i = 3 with 229 left over, so it reads 229 / 257 ≈ 0.89 of the way
                            // from g[3] to g[4].
                            const int i = z[c] / 257;
                            d[c] = i == 255 ? g[255] : g[i] + double(z[c] - 257 * i) / 257.0 * (g[i + 1] - g[i]);
                        } else {
                            d[c] = table[z[c]];
                        }
                    } else {
                        z[c] = p[c];
                        d[c] = haveCurves ? curves[c][z[c]] : table[z[c]];
                    }
                    // Makes the exposures comparable: a source exposed twice as long has ln 2 ≈
                    // 0.69 taken off.
                    d[c] -= r.logExposure;
                }
                const int zs = z[0] + z[1] + z[2];
                int w;
                if constexpr (Wide) {
                    bright = zs > 98688;
                    w = Weight16(z[0]) + Weight16(z[1]) + Weight16(z[2]);
                } else {
                    bright = zs > 384;
                    // One weight serves all three channels, so they are averaged over the sources
                    // in the same proportions. Samples 200, 100 and 20 give 55 + 100 + 20 = 175.
                    w = Weight8(z[0]) + Weight8(z[1]) + Weight8(z[2]);
                }
                largest = std::max(largest, w);
                sum += w;
                for (int c = 0; c < 3; ++c) sums[c] += w * d[c];
            }
            // A lone source showing 255, 255, 250 is bright with a weight of 5, below 10, so it is
            // marked; 1, 1, 0 is dark with a weight of 2, below 3. Past these tests the largest
            // weight is at least 3, so sum is not zero in the division.
            if (bright && largest < 10) {
                for (int c = 0; c < 3; ++c) out[c][x] = kTooBright;
            } else if (!bright && largest < 3) {
                for (int c = 0; c < 3; ++c) out[c][x] = kTooDark;
            } else {
                for (int c = 0; c < 3; ++c) {
                    out[c][x] = std::exp(float(sums[c] / sum));
                    band.Take(out[c][x]);
                }
            }
        }
        s.builder->StepProgress();
    }
    std::lock_guard lock(s.lock);
    // A band that found nothing still has −1, which must not replace a real minimum; for the
    // maximum, −1 loses the comparison by itself.
    if (band.minimum >= 0 && (s.minimum < 0 || s.minimum > band.minimum)) s.minimum = band.minimum;
    if (s.maximum < 0 || s.maximum < band.maximum) s.maximum = band.maximum;
}

class BuildHdrTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        MergeShared& s = *static_cast<MergeRecord*>(data)->shared;
        if (s.builder->IsAborting()) return;
        ParlaneRowBand rows = ParlaneRowBandOf(*data, (*s.sources)[0]->Height());
        if ((*s.sources)[0]->GetBitsPerChannel() == 16)
            MergeBand<true>(s, rows);
        else
            MergeBand<false>(s, rows);
    }
};

// Gives the natural log of the linear light for each sample value: of 256 entries, entry 128
// decodes to about 0.216 and holds −1.53. The floor of 0.0001 keeps entry 0 finite, at about
// −9.21.
std::vector<double> SrgbDecodingTable(int entries)
{
    std::vector<double> table(static_cast<size_t>(entries));
    for (int k = 0; k < entries; ++k) {
        double v = double(k) / (entries - 1);
        double linear = v > 0.0405 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
        table[size_t(k)] = std::log(std::max(linear, 0.0001));
    }
    return table;
}

} // namespace

bool CHdrBuilder::CreatePlanes(int width, int height)
{
    // Fills the entries that BuildRadiance has put in m_results; on an empty list it would create
    // nothing. A failure aborts the whole run.
    for (BitmapPtr& plane : m_results) {
        Kernel::CPtr<CRasterMemoryBitmap> bitmap(new CRasterMemoryBitmap);
        if (!bitmap->Create(width, height, 32, Kernel::ColourOrder::Grey, 0)) {
            Abort();
            return false;
        }
        plane = bitmap;
    }
    return true;
}

void CHdrBuilder::BuildRadiance()
{
    m_results.assign(3, nullptr);
    // One step per row, matching the StepProgress call that both merges make after each row.
    SetStage(kStageBuilding, m_sources.front()->Height());
    // The linear merge reads 16-bit samples as linear data; 8-bit sources always take the curves.
    if (m_linear && m_sources.front()->GetBitsPerChannel() == 16)
        BuildLinearHDR();
    else
        BuildHDR();
}

void CHdrBuilder::BuildHDR()
{
    Included in = CollectIncluded();
    const int width = m_sources.front()->Width(), height = m_sources.front()->Height();
    if (!CreatePlanes(width, height) || in.sources.empty()) return;
    std::vector<double> table;
    if (m_curves.empty()) table = SrgbDecodingTable(in.sources[0]->GetBitsPerChannel() == 16 ? 65536 : 256);
    // Holds the addresses of locals, so all bands must have finished before this method returns.
    MergeShared shared{this, &in.sources, &in.masks, &in.logExposures, {}, &m_curves, &table};
    for (int c = 0; c < 3; ++c) shared.planes[c] = m_results[size_t(c)].get();

    static Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
    static BuildHdrTask task;
    const int ops = params.optimumthreads(width, height);
    ParlaneRunOps(params, task, ops, [&](int i) { return new MergeRecord(i, ops, &shared); });

    // Markers can be replaced only now, as the range of the whole picture is known once all bands
    // have added theirs.
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < height; ++y) {
            float* row = reinterpret_cast<float*>(m_results[size_t(c)]->GetRow(y));
            for (int x = 0; x < width; ++x) {
                if (row[x] == kTooDark) row[x] = shared.minimum;
                else if (row[x] == kTooBright) row[x] = shared.maximum;
            }
        }
    }
    // No pixel gave a value: there is no picture to show.
    if (shared.maximum < 0) m_results.clear();
}

// Merges 16-bit sources in a plain loop over the rows, reading each sample as two bytes. The
// weights peak in the middle of the full 16-bit range, and pixels without any weight get their
// final value at once, so no markers or second pass are needed.
void CHdrBuilder::BuildLinearHDR()
{
    Included in = CollectIncluded();
    const int width = m_sources.front()->Width(), height = m_sources.front()->Height();
    if (!CreatePlanes(width, height) || in.sources.empty()) return;
    std::vector<double> table(65536);
    for (int k = 0; k < 65536; ++k) table[size_t(k)] = std::log(std::max(k / 65535.0, 0.0001));
    // The radiance of a full sample in the shortest exposure: its log is 0, so exposures of 0.25,
    // 1 and 4 give exp(−ln 0.25) = 4.
    const float saturated = std::exp(-float(*std::min_element(in.logExposures.begin(), in.logExposures.end())));
    const size_t n = in.sources.size();
    for (int y = 0; y < height; ++y) {
        float* out[3];
        for (int c = 0; c < 3; ++c) out[c] = reinterpret_cast<float*>(m_results[size_t(c)]->GetRow(y));
        for (int x = 0; x < width; ++x) {
            bool bright = true;
            double sum = 0, sums[3] = {0, 0, 0};
            for (size_t j = 0; j < n; ++j) {
                if (!MaskRow(in.sources[j].get(), in.masks[j].get(), y).Takes(x)) continue;
                const BYTE* p = in.sources[j]->GetRow(y) + ptrdiff_t(x) * in.sources[j]->GetBytesPerPixel();
                int s[3], w = 0;
                for (int c = 0; c < 3; ++c) {
                    s[c] = p[2 * c] | (p[2 * c + 1] << 8);
                    w += s[c] <= 32768 ? s[c] : 65535 - s[c];
                }
                bright = s[0] + s[1] + s[2] > 98304;
                for (int c = 0; c < 3; ++c) {
                    // Inferred curves have 256 entries: read them at the sample's top byte.
                    double g = m_curves.empty() ? table[size_t(s[c])] : m_curves[size_t(c)][size_t(s[c] >> 8)];
                    sums[c] += w * (g - in.logExposures[j]);
                }
                sum += w;
            }
            // The sum is 0 when no source takes the pixel or when its samples are all 0 or 65535;
            // it then becomes saturated or black, as bright says.
            for (int c = 0; c < 3; ++c)
                out[c][x] = sum == 0 ? (bright ? saturated : 0.0f) : std::exp(float(sums[c] / sum));
        }
        StepProgress();
    }
}
