/*
 * Tone maps a picture by splitting its log10 luminance into a few brightness clusters, the
 * frameworks, and shifting each pixel by a blend of their anchors. Decompose works on the first
 * run only: it finds the cluster centres, their spread and the reference level, which later runs
 * reuse. Each run then cuts out or scales the wanted region, gives each pixel a share in each
 * framework and smooths these shares. Compose turns the stored region and shares into the output,
 * so it needs a finished Go before it and can be repeated until a final call drops the shares.
 */
#include "src/hdr/BilateralFilter.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/ToneMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using HdrPlanes::CreateFloatPlane;
using HdrPlanes::FloatRow;

namespace {

constexpr double kBinWidth = 0.05; // log10 units
constexpr int kFirstCentre = 10;   // bins: half a decade above the minimum
constexpr int kCentreStep = 20;    // bins: one decade
constexpr double kMergeMembership = 0.6;

int RoundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

// Moves each centre to the mean bin of the bins nearest to it until none moves; answers the
// pixel count of each centre's bins.
std::vector<int64_t> ClusterBins(const std::vector<int64_t>& histogram, std::vector<int>& centres)
{
    const int bins = int(histogram.size());
    std::vector<int64_t> counts(centres.size());
    // Each pass splits the bins halfway between neighbouring centres, as they stood before the
    // pass: centres 10 and 30 split at bin 20, so the first takes bins 0 to 19. A cluster without
    // pixels keeps its centre and a count of 0. The last pass moves nothing, so the counts belong
    // to the final centres.
    for (bool moved = true; moved;) {
        moved = false;
        int start = 0;
        for (size_t i = 0; i < centres.size(); ++i) {
            const int end = i + 1 < centres.size() ? RoundHalfUp((centres[i] + centres[i + 1]) / 2.0) : bins;
            int64_t count = 0, weighted = 0;
            for (int b = start; b < end; ++b) count += histogram[size_t(b)], weighted += b * histogram[size_t(b)];
            counts[i] = count;
            if (count > 0) {
                const int mean = RoundHalfUp(double(weighted) / double(count));
                moved |= mean != centres[i];
                centres[i] = mean;
            }
            start = std::max(start, end);
        }
    }
    return counts;
}

// Merges, one at a time, the framework that nowhere holds a clear majority of a bin into its
// nearer neighbour.
void MergeWeakFrameworks(int bins, std::vector<int>& centres, std::vector<int64_t>& counts)
{
    // Each centre gets a Gaussian as wide as the widest gap, and its share of the sum is tested in
    // each bin. Two centres 40 bins apart each hold 1 / (1 + exp(−0.5)) ≈ 0.62 at their own bin,
    // above 0.6, so both stay. Gap and shares are worked out afresh after each merge.
    while (centres.size() > 1) {
        int gap = 0;
        for (size_t i = 1; i < centres.size(); ++i) gap = std::max(gap, centres[i] - centres[i - 1]);
        const double twoGapSquared = 2.0 * gap * gap;
        std::vector<double> highest(centres.size(), 0.0), t(centres.size());
        for (int m = 0; m < bins; ++m) {
            double sum = 0;
            for (size_t i = 0; i < centres.size(); ++i)
                sum += t[i] = std::exp(-double(centres[i] - m) * (centres[i] - m) / twoGapSquared);
            for (size_t i = 0; i < centres.size(); ++i) highest[i] = std::max(highest[i], t[i] / sum);
        }
        int weakest = -1;
        for (size_t i = 0; i < centres.size(); ++i)
            if (highest[i] <= kMergeMembership && (weakest < 0 || highest[i] < highest[size_t(weakest)])) weakest = int(i);
        if (weakest < 0) return;
        const size_t a = size_t(weakest);
        size_t b;
        if (a == 0)
            b = 1;
        else if (a + 1 == centres.size())
            b = a - 1;
        else
            b = centres[a] - centres[a - 1] <= centres[a + 1] - centres[a] ? a - 1 : a + 1;
        const size_t keep = std::min(a, b), drop = std::max(a, b);
        const int64_t total = counts[a] + counts[b];
        // Pixel-weighted mean, cut to a whole bin: 300 pixels at bin 20 and 100 at bin 41 give
        // 10100 / 400 = 25. Decompose removes empty clusters first, so total is not zero.
        centres[keep] = int((counts[a] * centres[a] + counts[b] * centres[b]) / total);
        counts[keep] = total;
        centres.erase(centres.begin() + ptrdiff_t(drop));
        counts.erase(counts.begin() + ptrdiff_t(drop));
    }
}

// Bilinear sample of a float plane at a continuous position (pixel i covers [i, i + 1)).
float SampleAt(const Kernel::CBaseBitmap& plane, double px, double py)
{
    // Pixel centres lie at i + 0.5, hence the shift: px 3.25 becomes u 2.75, a quarter of pixel 2
    // and three quarters of pixel 3. The clamp repeats the edge pixel outside the plane.
    const double u = std::clamp(px - 0.5, 0.0, plane.Width() - 1.0), v = std::clamp(py - 0.5, 0.0, plane.Height() - 1.0);
    const int x0 = int(u), y0 = int(v);
    const int x1 = std::min(x0 + 1, plane.Width() - 1), y1 = std::min(y0 + 1, plane.Height() - 1);
    const double fx = u - x0, fy = v - y0;
    const float* r0 = FloatRow(plane, y0);
    const float* r1 = FloatRow(plane, y1);
    return float((r0[x0] * (1 - fx) + r0[x1] * fx) * (1 - fy) + (r1[x0] * (1 - fx) + r1[x1] * fx) * fy);
}

} // namespace

CFrameworksToneMapper::~CFrameworksToneMapper()
{
    Abort();
    WaitUntilFinished(INFINITE);
}

int CFrameworksToneMapper::GetDefaultRadius() const
{
    if (!m_luminance) return 0;
    return std::min(100, std::min(m_luminance->Width(), m_luminance->Height()) / 20);
}

void CFrameworksToneMapper::SetRegion(double scale, int width, int height, double originX, double originY)
{
    // A region is never enlarged. MakeRegion divides by the scale, so it must be above zero; new
    // values take effect at the next Go.
    m_scale = std::min(scale, 1.0);
    m_outWidth = width;
    m_outHeight = height;
    m_originX = originX;
    m_originY = originY;
}

void CFrameworksToneMapper::Go()
{
    m_output.clear();
    m_maps.clear();
    // Decompose overwrites the luminance with its logarithm, so a second call on the same plane
    // would take the log of a log. The work plane being set tells that it has run.
    const bool firstRun = !m_workLuminance;
    SetStage(kStageToneMapping, 3);
    if (firstRun) {
        if (!Decompose()) return;
        StepProgress();
    }
    if (m_centres.empty() || IsAborting() || !MakeRegion()) return;
    if (!MakeMemberships()) {
        // Compose uses whatever maps it finds, so a partial set must not stay behind.
        m_maps.clear();
        return;
    }
    StepProgress();
    SmoothMemberships();
    if (IsAborting()) return;
    StepProgress();
}

bool CFrameworksToneMapper::Decompose()
{
    if (!m_luminance) return false;
    // The luminance plane itself becomes the log luminance.
    m_workLuminance = m_luminance;
    const int width = m_luminance->Width(), height = m_luminance->Height();
    float lo = HUGE_VALF, hi = -HUGE_VALF;
    for (int y = 0; y < height; ++y) {
        float* v = FloatRow(*m_workLuminance, y);
        for (int x = 0; x < width; ++x) {
            // The offset keeps the logarithm finite: a luminance of 0 gives −4.
            v[x] = float(std::log10(v[x] + 0.0001));
            lo = std::min(lo, v[x]);
            hi = std::max(hi, v[x]);
        }
    }
    m_minLog = lo;
    m_maxLog = hi;
    const int bins = std::max(1, int(std::ceil((double(hi) - lo) / kBinWidth)));
    std::vector<int64_t> histogram(size_t(bins), 0);
    for (int y = 0; y < height; ++y) {
        const float* v = FloatRow(*m_workLuminance, y);
        // The brightest value can fall on the upper edge of the last bin, one index too far, so
        // the index is capped.
        for (int x = 0; x < width; ++x)
            ++histogram[size_t(std::min(bins - 1, int(std::floor((v[x] - lo) / kBinWidth))))];
    }

    // Reference level: halfway between the 5th and 95th percentiles, one decade up.
    const int64_t q = int64_t(std::floor(double(width) * height * 0.05 + 0.5));
    double p95 = hi, p5 = lo;
    int64_t running = 0;
    // Counts down from the top until more than q pixels are passed, then interpolates within the
    // bin. With q = 50, 40 pixels above bin 30 and 20 in it, the excess is 10 and p95 lies at bin
    // 30 + 10 / 20 = 30.5.
    for (int j = bins - 1; j >= 0; --j)
        if ((running += histogram[size_t(j)]) > q) {
            p95 = (j + double(running - q) / double(histogram[size_t(j)])) * kBinWidth + lo;
            break;
        }
    running = 0;
    for (int k = 0; k < bins; ++k)
        if ((running += histogram[size_t(k)]) > q) {
            p5 = (k + 1 - double(running - q) / double(histogram[size_t(k)])) * kBinWidth + lo;
            break;
        }
    m_reference = float((p5 + p95) / 2 + 1);

    std::vector<int> centres;
    // Seeds lie at bins 10, 30, 50 and so on, so a second one needs at least 31 bins.
    for (int c = kFirstCentre; c < bins; c += kCentreStep) centres.push_back(c);
    // A scene of less than two decades is one framework, about its mean level.
    if (centres.size() < 2) centres.assign(1, bins / 2);
    std::vector<int64_t> counts = ClusterBins(histogram, centres);
    for (size_t i = centres.size(); i-- > 0;)
        if (counts[i] == 0) {
            centres.erase(centres.begin() + ptrdiff_t(i));
            counts.erase(counts.begin() + ptrdiff_t(i));
        }
    MergeWeakFrameworks(bins, centres, counts);

    m_centres.clear();
    float gap = 0;
    for (int c : centres) {
        m_centres.push_back(float(c * kBinWidth + lo));
        if (m_centres.size() > 1) gap = std::max(gap, m_centres.back() - m_centres[m_centres.size() - 2]);
    }
    // The widest gap is the deviation of the membership Gaussian: a gap of 1 gives −0.5. A single
    // framework gets 0, so exp yields 1 and it owns each pixel fully.
    m_spread = gap > 0 ? -1 / (2 * gap * gap) : 0;
    return true;
}

bool CFrameworksToneMapper::MakeRegion()
{
    const Kernel::CBaseBitmap* planes[3] = {m_workLuminance.get(), m_x.get(), m_y.get()};
    const int width = m_workLuminance->Width(), height = m_workLuminance->Height();
    const int outWidth = m_outWidth > 0 ? m_outWidth : width, outHeight = m_outHeight > 0 ? m_outHeight : height;
    m_region.assign(3, nullptr);
    if (std::abs(m_scale - 1) <= 1e-6) {
        const int left = std::clamp(RoundHalfUp(m_originX), 0, width - 1);
        const int top = std::clamp(RoundHalfUp(m_originY), 0, height - 1);
        const int right = std::min(left + outWidth, width), bottom = std::min(top + outHeight, height);
        for (int k = 0; k < 3; ++k) {
            if (left == 0 && top == 0 && right == width && bottom == height) {
                // The region shares the source plane here instead of copying it, so writing to
                // m_region would change the source.
                m_region[size_t(k)] = PlanePtr(const_cast<Kernel::CBaseBitmap*>(planes[k]));
                continue;
            }
            if (!(m_region[size_t(k)] = CreateFloatPlane(right - left, bottom - top))) return false;
            for (int y = top; y < bottom; ++y)
                std::copy_n(FloatRow(*planes[k], y) + left, right - left, FloatRow(*m_region[size_t(k)], y - top));
        }
        return true;
    }
    for (int k = 0; k < 3; ++k) {
        if (!(m_region[size_t(k)] = CreateFloatPlane(outWidth, outHeight))) return false;
        for (int j = 0; j < outHeight; ++j) {
            if (IsAborting()) return false;
            float* out = FloatRow(*m_region[size_t(k)], j);
            // Maps the output pixel's centre back to the source: with origin 0 and scale 0.5,
            // column 0 reads position 1.0, where SampleAt averages columns 0 and 1.
            for (int i = 0; i < outWidth; ++i)
                out[i] = SampleAt(*planes[k], m_originX + (i + 0.5) / m_scale, m_originY + (j + 0.5) / m_scale);
        }
    }
    return true;
}

bool CFrameworksToneMapper::MakeMemberships()
{
    const Kernel::CBaseBitmap& logLum = *m_region[0];
    const int width = logLum.Width(), height = logLum.Height();
    const size_t n = m_centres.size();
    for (size_t i = 0; i < n; ++i) {
        m_maps.push_back(CreateFloatPlane(width, height));
        if (!m_maps.back()) return false;
    }
    std::vector<float> t(n);
    std::vector<float*> rows(n);
    for (int y = 0; y < height; ++y) {
        if (IsAborting()) return false;
        const float* L = FloatRow(logLum, y);
        for (size_t i = 0; i < n; ++i) rows[i] = FloatRow(*m_maps[i], y);
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            // A pixel on the darker of two centres 1 apart gets t = 1 and exp(−0.5) ≈ 0.61, which
            // the division by the sum turns into shares of 0.62 and 0.38.
            for (size_t i = 0; i < n; ++i) {
                const float d = L[x] - m_centres[i];
                sum += t[i] = std::exp(d * d * m_spread);
            }
            for (size_t i = 0; i < n; ++i) rows[i][x] = t[i] / sum;
        }
    }
    return true;
}

void CFrameworksToneMapper::SmoothMemberships()
{
    if (m_radius <= 0) return;
    // The radius counts full-size pixels; scaling it smooths the same picture area in a reduced
    // region: 60 at scale 0.25 becomes 15.
    const int radius = RoundHalfUp(m_radius * m_scale);
    if (m_maps.size() == 2) {
        // Two maps: the second is what the first leaves, so they still sum to one.
        HdrPlanes::BilateralSmooth(*m_maps[0], radius, this);
        for (int y = 0; y < m_maps[0]->Height(); ++y) {
            const float* a = FloatRow(*m_maps[0], y);
            float* b = FloatRow(*m_maps[1], y);
            for (int x = 0; x < m_maps[0]->Width(); ++x) b[x] = 1 - a[x];
        }
        return;
    }
    for (PlanePtr& map : m_maps) {
        if (IsAborting()) return;
        HdrPlanes::BilateralSmooth(*map, radius, this);
    }
    // Maps smoothed one by one need not add up to one any more, and Compose needs that for its
    // weighted mean of the anchors.
    for (int y = 0; y < m_maps[0]->Height(); ++y)
        for (int x = 0; x < m_maps[0]->Width(); ++x) {
            float sum = 0;
            for (const PlanePtr& map : m_maps) sum += FloatRow(*map, y)[x];
            for (PlanePtr& map : m_maps) FloatRow(*map, y)[x] /= sum;
        }
}

void CFrameworksToneMapper::Compose(bool final)
{
    m_output.clear();
    if (m_centres.empty() || m_maps.empty()) return;
    const double s = m_compression / 100.0;
    // A higher brightness lowers the anchors and so raises the output; at 100 the base drops by
    // half the picture's log range.
    const double b = m_reference - (double(m_maxLog) - m_minLog) * m_brightness / 200.0;
    const double span = m_centres.back() - m_centres.front();
    const double c = (span + 1) * s;
    const double low = b - c, high = b + c;
    std::vector<double> anchors;
    // Anchors run linearly from b − c at the darkest centre to b + c at the brightest. With
    // compression 0 all equal b, one common exposure; with span 2 and compression 50, c is 1.5 and
    // they lie 3 decades apart.
    for (float centre : m_centres) anchors.push_back(span > 0 ? low + (centre - m_centres.front()) * (high - low) / span : low);

    const int width = m_maps[0]->Width(), height = m_maps[0]->Height();
    PlanePtr mapped = CreateFloatPlane(width, height);
    if (mapped) {
        for (int y = 0; y < height; ++y) {
            const float* L = FloatRow(*m_region[0], y);
            float* out = FloatRow(*mapped, y);
            for (int x = 0; x < width; ++x) {
                double anchor = 0;
                for (size_t i = 0; i < m_maps.size(); ++i) anchor += FloatRow(*m_maps[i], y)[x] * anchors[i];
                out[x] = float(std::pow(10.0, L[x] - anchor));
            }
        }
    }
    // Drops the maps before the recomposition; from here on Compose gives no output until Go has
    // made new ones.
    if (final) m_maps.clear();
    if (mapped) Recompose(*mapped, *m_region[1], *m_region[2]);
}
