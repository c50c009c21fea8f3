// Corner detection, image pyramids and coarse-to-fine patch matching of the aligner.
#include "src/hdr/FloatPlane.h"
#include "src/hdr/ImageAligner.h"

#include "platform/parlane/Parlane.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace {

constexpr int kPatchReach = 8;     // patches are 17 × 17
// The window holds 10 × 10 candidates and reaches one pixel further up and left than down and
// right.
constexpr int kSearchLow = -5;     // the window of each level runs from −5 …
constexpr int kSearchHigh = 4;     // … to +4
constexpr float kResponseThreshold = 10000000.0f;

// The records borrow the planes and the aligner, which must stay alive until the tasks have
// finished.
struct SmoothRecord : Parlane_basedata {
    SmoothRecord(int i, int n) : Parlane_basedata(i, n) {}
    const Kernel::CBaseBitmap* in[3];
    Kernel::CBaseBitmap* out[3];
    const CImageAligner* aligner;
};

class CornerSmoothTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<SmoothRecord*>(data);
        // An aborted task leaves its band of the output unwritten, which is why DetectFeatures
        // asks IsAborting again before it reads the smoothed planes.
        if (r->aligner->IsAborting()) return;
        // A Gaussian of deviation 3, taken out to three deviations.
        static const std::vector<float> taps = HdrPlanes::GaussianTaps(9, 3.0);
        // Each record covers its own rows, and input and output are separate planes, so a task can
        // read rows beside its band while another task writes there.
        const ParlaneRowBand band = ParlaneRowBandOf(*r, r->in[0]->Height());
        for (int k = 0; k < 3; ++k) HdrPlanes::SmoothBand(*r->in[k], *r->out[k], taps, band.top, band.bottom);
    }
};

// Running maximum over 2r + 1 values with block-wise prefix and suffix maxima, so the cost
// per value does not depend on r. in and out have `count` values `stride` apart.
void RunningMax(const float* in, float* out, int count, ptrdiff_t stride, int r, std::vector<float>& prefix,
                std::vector<float>& suffix)
{
    const int block = 2 * r + 1;
    // The caller passes the same two buffers for line after line, so after the first line of a
    // given length this allocates nothing.
    prefix.resize(size_t(count));
    suffix.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const float v = in[i * stride];
        prefix[size_t(i)] = i % block == 0 ? v : std::max(prefix[size_t(i - 1)], v);
    }
    for (int i = count - 1; i >= 0; --i) {
        const float v = in[i * stride];
        suffix[size_t(i)] = (i % block == block - 1 || i == count - 1) ? v : std::max(suffix[size_t(i + 1)], v);
    }
    // A full window is as long as a block and so touches at most two: the suffix covers it from lo
    // to the end of the first block, the prefix from the start of the second block to hi. For r =
    // 1 and the values 3 1 4 1 5 9, out[2] is max(suffix[1] = 4, prefix[3] = 1) = 4.
    for (int i = 0; i < count; ++i) {
        const int lo = std::max(0, i - r), hi = std::min(count - 1, i + r);
        out[i * stride] = std::max(suffix[size_t(lo)], prefix[size_t(hi)]);
    }
}

struct PyramidRecord : Parlane_basedata {
    PyramidRecord(int i, int n) : Parlane_basedata(i, n) {}
    const Kernel::CBaseBitmap* upper;
    Kernel::CBaseBitmap* lower;
};

// Each pixel of the half-size level is the mean of the 2 × 2 pixels it covers (the edge
// pixel repeated where the upper level has an odd side).
class HalveTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<PyramidRecord*>(data);
        const int w = r->upper->Width(), h = r->upper->Height();
        const ParlaneRowBand band = ParlaneRowBandOf(*r, r->lower->Height());
        for (int y = band.top; y < band.bottom; ++y) {
            const BYTE* a = r->upper->GetRow(std::min(2 * y, h - 1));
            const BYTE* b = r->upper->GetRow(std::min(2 * y + 1, h - 1));
            BYTE* out = r->lower->GetRow(y);
            for (int x = 0; x < r->lower->Width(); ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                // Adding 2 rounds to nearest: 10, 11, 12 and 12 sum to 45, and 47 / 4 gives 11.
                // With an upper width of 5 the last output pixel has x = 2, and both its columns
                // are clamped to 4.
                out[x] = BYTE((a[x0] + a[x1] + b[x0] + b[x1] + 2) / 4);
            }
        }
    }
};

// The point may lie near the border or outside the image: the patch is clipped and may be empty,
// which PatchCorrelation turns into the score -FLT_MAX.
CRect PatchAround(const Kernel::CBaseBitmap& image, CPoint p)
{
    CRect patch(p.x - kPatchReach, p.y - kPatchReach, p.x + kPatchReach + 1, p.y + kPatchReach + 1);
    patch.IntersectRect(patch, image.GetBounds());
    return patch;
}

// Using floor rounds halves upward on both sides of zero: 2.5 becomes 3 and -1.5 becomes -1. A
// plain cast would cut towards zero instead.
CPoint Nearest(O2DDblPoint p, double scale)
{
    return CPoint(int(std::floor(p.x * scale + 0.5)), int(std::floor(p.y * scale + 0.5)));
}

} // namespace

// The six planes are reused as the stages go by: once smoothed, raw[0] takes the response and
// raw[1] the local maximum, and smooth[0] holds the row pass between them. Reordering the stages
// would overwrite data still in use. Corners are added in the last step alone, so the list is
// empty whenever false is returned.
bool CImageAligner::DetectFeatures(const Kernel::CBaseBitmap& grey, Points& corners)
{
    corners.clear();
    const int width = grey.Width(), height = grey.Height();
    BitmapPtr raw[3], smooth[3];
    for (int k = 0; k < 3; ++k) {
        raw[k] = HdrPlanes::CreateFloatPlane(width, height);
        smooth[k] = HdrPlanes::CreateFloatPlane(width, height);
        if (!raw[k] || !smooth[k]) {
            // A failed allocation aborts the whole aligner, so other work that polls IsAborting
            // stops as well.
            Abort();
            return false;
        }
    }
    // Gradients over three rows and columns, edge pixels repeated.
    for (int y = 0; y < height; ++y) {
        const BYTE* rows[3];
        for (int j = 0; j < 3; ++j) rows[j] = grey.GetRow(std::clamp(y + j - 1, 0, height - 1));
        float* a = HdrPlanes::FloatRow(*raw[0], y);
        float* b = HdrPlanes::FloatRow(*raw[1], y);
        float* c = HdrPlanes::FloatRow(*raw[2], y);
        for (int x = 0; x < width; ++x) {
            const int l = std::max(x - 1, 0), r = std::min(x + 1, width - 1);
            // Here gx is left minus right and gy is lower minus upper. The signs do not matter,
            // since the response uses the squares and the square of the smoothed product. A
            // gradient reaches at most 3 × 255 = 765, whose square a float holds exactly.
            const float gx = float(rows[0][l] + rows[1][l] + rows[2][l] - rows[0][r] - rows[1][r] - rows[2][r]);
            const float gy = float(rows[2][l] + rows[2][x] + rows[2][r] - rows[0][l] - rows[0][x] - rows[0][r]);
            a[x] = gx * gx;
            b[x] = gy * gy;
            c[x] = gx * gy;
        }
    }
    if (IsAborting()) return false;
    static Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
    static CornerSmoothTask task;
    const int ops = params.optimumthreads(width, height);
    ParlaneRunOps(params, task, ops, [&](int i) {
        auto* r = new SmoothRecord(i, ops);
        for (int k = 0; k < 3; ++k) r->in[k] = raw[k].get(), r->out[k] = smooth[k].get();
        r->aligner = this;
        return r;
    });
    if (IsAborting()) return false;

    // The response: the determinant term times the squared trace.
    BitmapPtr& response = raw[0];
    for (int y = 0; y < height; ++y) {
        const float* a = HdrPlanes::FloatRow(*smooth[0], y);
        const float* b = HdrPlanes::FloatRow(*smooth[1], y);
        const float* c = HdrPlanes::FloatRow(*smooth[2], y);
        float* out = HdrPlanes::FloatRow(*response, y);
        for (int x = 0; x < width; ++x) {
            const float trace = a[x] + b[x];
            // Along a straight horizontal or vertical edge one of the squared gradients and the
            // product vanish, and the response is 0. With a = b = 100 and c = 0 it is 10000 × 0.05
            // × 200² = 20 million, above the threshold; with a = b = 80 it is about 8.2 million,
            // below it.
            out[x] = (a[x] * b[x] - c[x] * c[x]) * 0.05f * trace * trace;
        }
    }
    if (IsAborting()) return false;

    // The local maximum over a square of about a hundredth of the picture's side.
    BitmapPtr& maximum = raw[1];
    // For 3000 × 2000 pixels the root is about 2449, so the radius is 25 and a full window spans
    // 51 pixels.
    const int radius = int(std::ceil(std::sqrt(double(width) * height) / 100));
    std::vector<float> prefix, suffix;
    for (int y = 0; y < height && !IsAborting(); ++y)
        RunningMax(HdrPlanes::FloatRow(*response, y), HdrPlanes::FloatRow(*smooth[0], y), width, 1, radius, prefix, suffix);
    // The column pass steps through floats, not bytes. One stride serves both planes because
    // CreateFloatPlane made them with the same size.
    const ptrdiff_t stride = maximum->GetBytesPerScanline() / ptrdiff_t(sizeof(float));
    for (int x = 0; x < width && !IsAborting(); ++x)
        RunningMax(HdrPlanes::FloatRow(*smooth[0], 0) + x, HdrPlanes::FloatRow(*maximum, 0) + x, height, stride, radius,
                   prefix, suffix);
    if (IsAborting()) return false;

    // Strongest first, one corner per response value, at most 500.
    std::map<float, CPoint, std::greater<float>> kept;
    for (int y = 0; y < height; ++y) {
        const float* rows[3];
        for (int j = 0; j < 3; ++j) rows[j] = HdrPlanes::FloatRow(*response, std::clamp(y + j - 1, 0, height - 1));
        const float* m = HdrPlanes::FloatRow(*maximum, y);
        for (int x = 0; x < width; ++x) {
            const float r = rows[1][x];
            // Written as a negated comparison so that a NaN is rejected too.
            if (!(r > kResponseThreshold)) continue;
            // The map is sorted in descending order, so rbegin is the weakest corner kept. Once
            // the list is full, a response that does not beat it is passed over before the
            // costlier neighbour test.
            if (int(kept.size()) >= kMostCorners && !(r > kept.rbegin()->first)) continue;
            // Exact comparison works here because the maximum is a copy of one of the responses,
            // not a newly calculated value.
            if (r != m[x]) continue;
            const int l = std::max(x - 1, 0), rt = std::min(x + 1, width - 1);
            bool peak = true;
            // The local maximum lets a plateau of equal values through; demanding strictly more
            // than all eight neighbours removes it.
            for (int j = 0; j < 3 && peak; ++j)
                for (int i : {l, x, rt})
                    if ((j != 1 || i != x) && !(r > rows[j][i])) peak = false;
            // Repeated edge rows and columns compare a border pixel with itself: none there.
            if (!peak || x == 0 || y == 0 || x == width - 1 || y == height - 1) continue;
            // On equal responses emplace fails and the first corner in scan order stays.
            if (!kept.emplace(r, CPoint(x, y)).second) continue;
            if (int(kept.size()) > kMostCorners) kept.erase(std::prev(kept.end()));
        }
    }
    for (const auto& [r, p] : kept) corners.push_back(O2DDblPoint(p));
    return true;
}

// Level 0 is the caller's bitmap itself, not a copy. Sides are rounded up, as in 101, 51, 26, 13,
// so a side does not shrink to zero. After an abort the list may be short, and the result is
// false.
bool CImageAligner::BuildImageHierachy(const BitmapPtr& grey, BitmapList& pyramid)
{
    pyramid.assign(1, grey);
    static Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
    static HalveTask task;
    for (int level = 1; level < m_levelCount && !IsAborting(); ++level) {
        // This refers to the bitmap and not to the list's slot, so it does not matter that
        // push_back may move the slots.
        const Kernel::CBaseBitmap& upper = *pyramid.back();
        Kernel::CPtr<CRasterMemoryBitmap> lower(new CRasterMemoryBitmap);
        if (!lower->Create((upper.Width() + 1) / 2, (upper.Height() + 1) / 2, 8, Kernel::ColourOrder::Grey, 0)) {
            Abort();
            return false;
        }
        const int ops = params.optimumthreads(lower->Width(), lower->Height());
        ParlaneRunOps(params, task, ops, [&](int i) {
            auto* r = new PyramidRecord(i, ops);
            r->upper = &upper;
            r->lower = lower.get();
            return r;
        });
        pyramid.push_back(BitmapPtr(lower.get()));
    }
    return !IsAborting();
}

// The rectangle must lie inside the image, as rows are read without a check; PatchAround sees to
// that for the callers here.
PatchStats PatchStatistics(const Kernel::CBaseBitmap& image, const CRect& rect)
{
    const long long n = (long long)rect.Width() * rect.Height();
    if (n <= 0) return {};
    long long sum = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const BYTE* row = image.GetRow(y);
        for (int x = rect.left; x < rect.right; ++x) sum += row[x];
    }
    const float mean = float(sum / n);
    float squares = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const BYTE* row = image.GetRow(y);
        for (int x = rect.left; x < rect.right; ++x) squares += (mean - row[x]) * (mean - row[x]);
    }
    return {mean, std::sqrt(squares / float(n))};
}

float PatchCorrelation(const Kernel::CBaseBitmap& a, CPoint pa, PatchStats sa, const Kernel::CBaseBitmap& b, CPoint pb,
                       PatchStats sb)
{
    if (sa.deviation == 0 || sb.deviation == 0) return -FLT_MAX; // a flat patch matches nothing
    CRect ra = PatchAround(a, pa), rb = PatchAround(b, pb);
    CRect shifted = rb;
    shifted.OffsetRect(pa.x - pb.x, pa.y - pb.y);
    // Both patches are cut down to the offsets they share. With pa.x = 3 and pb.x = 20, the first
    // patch is clipped to columns 0 to 11; the second, 12 to 28, is reduced to 17 to 28, so column
    // 0 is compared with 17, each three left of its centre.
    ra.IntersectRect(ra, shifted);
    shifted = ra;
    shifted.OffsetRect(pb.x - pa.x, pb.y - pa.y);
    rb.IntersectRect(rb, shifted);
    const long long n = (long long)ra.Width() * ra.Height();
    // The sum is divided by n - 1 at the end, so fewer than two shared pixels cannot be scored.
    if (ra.IsRectEmpty() || n < 2) return -FLT_MAX;
    float sum = 0;
    const float scale = 1.0f / (sa.deviation * sb.deviation);
    for (int y = 0; y < ra.Height(); ++y) {
        const BYTE* rowA = a.GetRow(ra.top + y) + ra.left;
        const BYTE* rowB = b.GetRow(rb.top + y) + rb.left;
        for (int x = 0; x < ra.Width(); ++x) sum += (rowA[x] - sa.mean) * (rowB[x] - sb.mean) * scale;
    }
    return sum / float(n - 1);
}

// Finds where a corner of the source lies in the reference, assuming at first that it is in the
// same place. The source needs at least as many levels as the reference. Shifts found at coarse
// levels are doubled on the way down, so with three levels the search reaches 5 × (4 + 2 + 1) = 35
// pixels up and left and 28 down and right.
O2DDblPoint MatchCorner(const CImageAligner::BitmapList& reference, const CImageAligner::BitmapList& source,
                        O2DDblPoint corner)
{
    const int top = int(reference.size()) - 1;
    CPoint cur = Nearest(corner, std::pow(0.5, top));
    float best = 0;
    PatchStats sourceStats;
    CPoint s;
    for (int level = top; level >= 0; --level) {
        const Kernel::CBaseBitmap& ref = *reference[size_t(level)];
        const Kernel::CBaseBitmap& src = *source[size_t(level)];
        // The source point is derived from the full-size corner at each level, so rounding errors
        // do not add up from level to level.
        s = Nearest(corner, std::pow(0.5, level));
        sourceStats = PatchStatistics(src, PatchAround(src, s));
        CPoint bestAt = cur;
        bool first = true;
        for (int dy = kSearchLow; dy <= kSearchHigh; ++dy)
            for (int dx = kSearchLow; dx <= kSearchHigh; ++dx) {
                const CPoint t(cur.x + dx, cur.y + dy);
                const float score =
                    PatchCorrelation(ref, t, PatchStatistics(ref, PatchAround(ref, t)), src, s, sourceStats);
                // The first candidate is taken whatever its score, so a high score from a coarser
                // level cannot block this one. On a tie the earlier candidate stays.
                if (first || score > best) {
                    best = score;
                    bestAt = t;
                    first = false;
                }
            }
        cur = level > 0 ? CPoint(bestAt.x * 2, bestAt.y * 2) : bestAt;
    }
    // A parabola through the best score and its neighbours, along each axis.
    const Kernel::CBaseBitmap& ref = *reference[0];
    const Kernel::CBaseBitmap& src = *source[0];
    // After the loop s, sourceStats, cur and best belong to level 0, so these scores can be
    // compared with best.
    auto scoreAt = [&](int x, int y) {
        const CPoint t(x, y);
        return PatchCorrelation(ref, t, PatchStatistics(ref, PatchAround(ref, t)), src, s, sourceStats);
    };
    const float h = best;
    float x = float(cur.x), y = float(cur.y);
    const float left = scoreAt(cur.x - 1, cur.y), right = scoreAt(cur.x + 1, cur.y);
    // With left 0.5, best 0.9 and right 0.7 the shift is 0.2 / 1.2, about 0.17 towards the better
    // side. The strict peak keeps the divisor from being zero and the shift within half a pixel; a
    // neighbour at -FLT_MAX has no real score, and the whole-pixel position stays.
    if (h > left && h > right && left > -FLT_MAX && right > -FLT_MAX) x = float(cur.x) - (right - left) / (2 * (right + left - 2 * h));
    const float up = scoreAt(cur.x, cur.y - 1), down = scoreAt(cur.x, cur.y + 1);
    if (h > up && h > down && up > -FLT_MAX && down > -FLT_MAX) y = float(cur.y) - (down - up) / (2 * (down + up - 2 * h));
    return O2DDblPoint(x, y);
}
