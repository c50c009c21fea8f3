/*
 * Go runs on the worker thread and does the whole job; GetResults reads the outcome afterwards. In
 * align mode Prepare makes the grey pictures, swaps the chosen reference to index 0 and builds its
 * pyramid, then MatchSources sends the other sources one by one through AlignImages, which matches
 * corners in parallel, fits a transform and hands over to TransformImage. Copy mode goes straight
 * to TransformImage with identity transforms. m_sources and m_sourceRecords share indices, while
 * m_results[i - 1] belongs to source i. TransformImage also narrows m_commonRegion, and GetResults
 * undoes the swap so that its lists follow the caller's order.
 */
#include "src/hdr/ImageAligner.h"

#include "platform/kernel/Colour.h"
#include "platform/parlane/Parlane.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cmath>

namespace {

// Catmull-Rom weights of the four taps around a fraction t.
void CubicWeights(double t, double w[4])
{
    // The weights add up to 1, so flat areas keep their value. At t = 0 they are 0, 1, 0, 0, which
    // returns the source pixel itself; at t = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625.
    const double t2 = t * t, t3 = t2 * t;
    w[0] = -0.5 * t3 + t2 - 0.5 * t;
    w[1] = 1.5 * t3 - 2.5 * t2 + 1;
    w[2] = -1.5 * t3 + 2 * t2 + 0.5 * t;
    w[3] = 0.5 * t3 - 0.5 * t2;
}

// The records of one warp share source and dest, raw pointers that TransformImage keeps alive;
// they differ only in the index that selects the row band.
struct WarpRecord : Parlane_basedata {
    WarpRecord(int i, int n) : Parlane_basedata(i, n) {}
    const Kernel::CBaseBitmap* source;
    Kernel::CBaseBitmap* dest;
    HdrHomography toSource;
};

// Each destination pixel takes the bicubic sample of the source at its image under the
// transform; pixels whose image lies outside the source keep their cleared value.
class DeformTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<WarpRecord*>(data);
        const Kernel::CBaseBitmap& src = *r->source;
        const int sw = src.Width(), sh = src.Height();
        const Kernel::PixelLayout layout = src.GetLayout();
        const int bytes = layout.BytesPerSample(), channels = layout.channels, bpp = src.GetBytesPerPixel();
        const double top = bytes == 2 ? 65535.0 : 255.0;
        const ParlaneRowBand band = ParlaneRowBandOf(*r, r->dest->Height());
        for (int y = band.top; y < band.bottom; ++y) {
            BYTE* out = r->dest->GetRow(y);
            for (int x = 0; x < r->dest->Width(); ++x, out += bpp) {
                const O2DDblPoint p = r->toSource.Apply(O2DDblPoint(x, y));
                // A pixel reaches half a unit to each side of its integer centre, hence the -0.5
                // limits. The test is negated as a whole so that a not-a-number coordinate fails
                // it too and never gets to the conversion to int.
                if (!(p.x >= -0.5 && p.x < sw - 0.5 && p.y >= -0.5 && p.y < sh - 0.5)) continue;
                const int ix = int(std::floor(p.x)), iy = int(std::floor(p.y));
                double wx[4], wy[4];
                CubicWeights(p.x - ix, wx);
                CubicWeights(p.y - iy, wy);
                const BYTE* rows[4];
                int cols[4];
                // Taps beyond the border repeat the edge pixel: p.x = -0.3 gives ix = -1, and the
                // columns -2, -1, 0, 1 become 0, 0, 0, 1.
                for (int k = 0; k < 4; ++k) {
                    rows[k] = src.GetRow(std::clamp(iy - 1 + k, 0, sh - 1));
                    cols[k] = std::clamp(ix - 1 + k, 0, sw - 1) * bpp;
                }
                for (int c = 0; c < channels; ++c) {
                    double sum = 0;
                    for (int j = 0; j < 4; ++j) {
                        double rowSum = 0;
                        for (int i = 0; i < 4; ++i) rowSum += wx[i] * Kernel::ReadSample(rows[j] + cols[i], c, bytes);
                        sum += wy[j] * rowSum;
                    }
                    // The negative outer weights can push the sum past the sample range beside a
                    // strong edge, so it is clamped before the conversion to unsigned, where a
                    // negative value would wrap.
                    Kernel::WriteSample(out, c, bytes, unsigned(std::lround(std::clamp(sum, 0.0, top))));
                }
            }
        }
    }
};

// The part of the convex polygon on the inner (left, for a clockwise polygon with y down)
// side of the edge a → b.
std::vector<O2DDblPoint> ClipByEdge(const std::vector<O2DDblPoint>& polygon, O2DDblPoint a, O2DDblPoint b, double sign)
{
    // The cross product is positive on the inner side of a clockwise polygon; a sign of -1 turns
    // it round for the opposite winding.
    auto side = [&](O2DDblPoint p) { return sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)); };
    std::vector<O2DDblPoint> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        O2DDblPoint p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            // The two ends lie on different sides, so the divisor is not 0: sp = 3 and sq = -1
            // give t = 0.75, three quarters of the way to q. A vertex exactly on the edge with an
            // outside neighbour comes out twice, which adds a side of length 0.
            const double t = sp / (sp - sq);
            out.push_back(O2DDblPoint(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)));
        }
    }
    return out;
}

double Orientation(const std::vector<O2DDblPoint>& polygon)
{
    // The shoelace sum is twice the signed area. RectPolygon's corner order makes it positive, 24
    // for a 4 × 3 rectangle; a transform that mirrors the rectangle makes it negative.
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        O2DDblPoint p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area >= 0 ? 1.0 : -1.0;
}

std::vector<O2DDblPoint> RectPolygon(CSize size)
{
    return {{0, 0}, {double(size.cx), 0}, {double(size.cx), double(size.cy)}, {0, double(size.cy)}};
}

} // namespace

CImageAligner::CImageAligner(const BitmapList& sources, bool align) : m_sources(sources), m_align(align) {}

CImageAligner::~CImageAligner()
{
    // The worker uses this class's members, so it has to end before they are destroyed; the base
    // destructor would run too late for that.
    Abort();
    WaitUntilFinished(INFINITE);
}

int CImageAligner::LevelCount(int width, int height)
{
    const double goal = std::max(width, height) * 0.1 / 5;
    int levels = 1;
    double reach = 1;
    // reach runs through 1, 3, 7, 15, that is 2^levels - 1, until it covers the goal of 2 % of the
    // longer side. For 4000 pixels the goal is 80, so reach stops at 127 with 7 levels.
    while (goal > reach) {
        reach += std::pow(2.0, levels);
        ++levels;
    }
    return levels;
}

int CImageAligner::ChooseReference(const std::vector<double>& sums)
{
    if (sums.empty()) return 0;
    std::vector<double> sorted(sums);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // The median is a copy of one of the sums, so the exact comparison finds it. For 5, 9, 1, 7
    // the sorted middle is 7 and the result is 3.
    return int(std::find(sums.begin(), sums.end(), median) - sums.begin());
}

void CImageAligner::MakeGreyImage(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& grey)
{
    const int order = source.GetColourOrder(), bits = source.GetBitsPerPixel();
    const bool known = (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR) &&
                       (bits == 24 || bits == 32 || bits == 48 || bits == 64);
    if (!known) {
        // No grey for this layout: a black picture, which has no corners and so is left out.
        grey.Clear(0);
        return;
    }
    // Green is sample 1 in both orders, while red and blue trade places 0 and 2. A fourth sample
    // is not read, only stepped over.
    const int redAt = order == Kernel::ColourOrder::RGB ? 0 : 2, blueAt = 2 - redAt;
    const int bytes = bits >= 48 ? 2 : 1, step = source.GetBytesPerPixel();
    for (int y = 0; y < source.Height(); ++y) {
        const BYTE* in = source.GetRow(y);
        BYTE* out = grey.GetRow(y);
        for (int x = 0; x < source.Width(); ++x, in += step) {
            const unsigned r = Kernel::ReadSample(in, redAt, bytes), g = Kernel::ReadSample(in, 1, bytes),
                           b = Kernel::ReadSample(in, blueAt, bytes);
            // The bit depth picks the formula: percentage weights for 32 bits (r = 200, g = 100, b
            // = 0 gives 119), the library's luminance for the others, shifted down to 8 bits where
            // samples have 16.
            if (bits == 32)
                out[x] = BYTE(std::lround((59.0 * g + 30.0 * r + 11.0 * b) * 0.01));
            else if (bits == 24)
                out[x] = BYTE(Kernel::GetLuminance(r, g, b));
            else
                out[x] = BYTE(Kernel::GetLuminance(r, g, b) >> 8);
        }
    }
}

void CImageAligner::Go()
{
    const size_t n = m_sources.size();
    if (n == 0) return;
    if (m_align) {
        // Prepare steps once per source and MatchSources once per source but the reference, so
        // five sources make 5 + 4 = 9 steps.
        SetStage(kStageAligning, int(2 * n - 1));
        Prepare();
        if (!IsAborting()) MatchSources();
        return;
    }
    m_commonRegion = RectPolygon(m_sources[0]->GetSize());
    // The fresh records hold identity transforms, so a larger source is cropped at the right and
    // bottom, and a smaller one leaves cleared pixels there.
    m_results.assign(n - 1, ImageAlign{});
    for (size_t j = 1; j < n && !IsAborting(); ++j) {
        TransformImage(m_sources[j], m_sources[0]->GetSize(), m_results[j - 1]);
        m_results[j - 1].aligned = true;
    }
}

void CImageAligner::Prepare()
{
    const size_t n = m_sources.size();
    m_levelCount = LevelCount(m_sources[0]->Width(), m_sources[0]->Height());
    m_sourceRecords.assign(n, FeatureDetect{});
    std::vector<double> sums(n, 0.0);
    for (size_t j = 0; j < n && !IsAborting(); ++j) {
        Kernel::CPtr<CRasterMemoryBitmap> grey(new CRasterMemoryBitmap);
        if (!grey->Create(m_sources[j]->Width(), m_sources[j]->Height(), 8, Kernel::ColourOrder::Grey, 0)) {
            // Stopping the run here also keeps Go from entering MatchSources with incomplete
            // records.
            Abort();
            return;
        }
        MakeGreyImage(*m_sources[j], *grey);
        for (int y = 0; y < grey->Height(); ++y) {
            const BYTE* row = grey->GetRow(y);
            long long rowSum = 0;
            for (int x = 0; x < grey->Width(); ++x) rowSum += row[x];
            sums[j] += double(rowSum);
        }
        m_sourceRecords[j].grey = BitmapPtr(grey.get());
    }
    if (IsAborting()) return;
    const int r = ChooseReference(sums);
    if (r != 0) {
        // Both lists are swapped together so that an index still means the same source in each;
        // m_referenceIndex keeps the old place for GetResults to swap back.
        std::swap(m_sourceRecords[0], m_sourceRecords[size_t(r)]);
        std::swap(m_sources[0], m_sources[size_t(r)]);
    }
    m_referenceIndex = r;
    for (size_t l = 0; l < n && !IsAborting(); ++l) {
        // The reference is searched rather than matched, so it needs no corners, but it still
        // counts as a progress step.
        if (l != 0) DetectFeatures(*m_sourceRecords[l].grey, m_sourceRecords[l].corners);
        StepProgress();
    }
    if (!IsAborting()) BuildImageHierachy(m_sourceRecords[0].grey, m_referencePyramid);
}

void CImageAligner::MatchSources()
{
    m_commonRegion = RectPolygon(m_sources[0]->GetSize());
    // A source that fails or is not reached before a stop keeps aligned = false, and GetResults
    // then leaves it out.
    m_results.assign(m_sources.size() - 1, ImageAlign{});
    for (size_t i = 1; i < m_sources.size() && !IsAborting(); ++i) {
        m_results[i - 1].aligned = AlignImages(m_sources[i], m_sourceRecords[i], m_results[i - 1]);
        StepProgress();
    }
}

namespace {

// One corner's search. match points at this corner's own slot in the result list, so the tasks
// write side by side without a lock.
struct MatchRecord : Parlane_basedata {
    MatchRecord(int i, int n) : Parlane_basedata(i, n) {}
    const CImageAligner::BitmapList* reference;
    const CImageAligner::BitmapList* source;
    O2DDblPoint corner;
    O2DDblPoint* match;
    const CImageAligner* aligner;
};

class BlockMatchTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<MatchRecord*>(data);
        // Leaves the match at its initial value, which is why AlignImages checks for a stop before
        // it fits anything.
        if (r->aligner->IsAborting()) return;
        *r->match = MatchCorner(*r->reference, *r->source, r->corner);
    }
};

} // namespace

bool CImageAligner::AlignImages(const BitmapPtr& source, const FeatureDetect& features, ImageAlign& record)
{
    const Points& corners = features.corners;
    if (int(corners.size()) < kMinimumCorners) return false;
    BitmapList pyramid;
    if (!BuildImageHierachy(features.grey, pyramid)) return false;
    // Sized before the tasks are made, because each one keeps a pointer into this vector; growing
    // it later would leave those pointers dangling.
    record.matches.assign(corners.size(), O2DDblPoint());
    static Parlane_graph_params params(Parlane_global_pools::static_pool(), -1, -1, false);
    static BlockMatchTask task;
    const int threads = params.optimumthreads(-1, -1);
    {
        Parlane_taskgraph graph(params.pool(), params);
        graph.addgraphtask(&task);
        Parlane_section* section = graph.sectionfromtask(&task);
        for (size_t k = 0; k < corners.size() && !IsAborting(); ++k) {
            auto* r = new MatchRecord(int(k), threads);
            r->reference = &m_referencePyramid;
            r->source = &pyramid;
            r->corner = corners[k];
            r->match = &record.matches[k];
            r->aligner = this;
            graph.addgraphdata(r);
            graph.addthread()->addthreadop(0, &task, r, section);
        }
        graph.executegraph(params.policy());
    }
    if (IsAborting()) return false;
    std::vector<int> indices(corners.size());
    for (size_t k = 0; k < indices.size(); ++k) indices[k] = int(k);
    // Matches go in first and corners second, so the fitted transform leads from the reference to
    // the source, the direction the warp samples in. No index is negative here, so every match
    // takes part.
    const bool found = FitModel(record.matches, corners, indices, record.transform);
    if (found) TransformImage(source, m_sources[0]->GetSize(), record);
    return found;
}

void CImageAligner::TransformImage(const BitmapPtr& source, CSize size, ImageAlign& record)
{
    Kernel::CPtr<CRasterMemoryBitmap> aligned(new CRasterMemoryBitmap);
    if (!aligned->Create(size.cx, size.cy, source->GetBitsPerPixel(), source->GetColourOrder(), 0)) {
        Abort();
        return;
    }
    // The warp skips pixels that fall outside the source, so they must be zero beforehand. The
    // widening to ptrdiff_t keeps the byte count of a large picture from overflowing int.
    std::fill(aligned->GetBits(), aligned->GetBits() + ptrdiff_t(aligned->GetBytesPerScanline()) * size.cy, BYTE(0));
    HdrHomography toReference;
    // A transform without an inverse ends here with alignedBitmap still null and the common region
    // unchanged; GetResults treats the null bitmap as an excluded source.
    if (!record.transform.GetInverse(toReference)) return;

    static Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
    static DeformTask task;
    const int ops = params.optimumthreads(size.cx, size.cy);
    ParlaneRunOps(params, task, ops, [&](int i) {
        auto* r = new WarpRecord(i, ops);
        r->source = source.get();
        r->dest = aligned.get();
        r->toSource = record.transform;
        return r;
    });
    record.alignedBitmap = BitmapPtr(aligned.get());

    // The region is kept in reference coordinates, so the source's outline takes the inverse
    // transform, opposite to the one used for sampling.
    std::vector<O2DDblPoint> covered = RectPolygon(source->GetSize());
    for (O2DDblPoint& p : covered) p = toReference.Apply(p);
    IntersectRegion(covered);
}

void CImageAligner::IntersectRegion(const std::vector<O2DDblPoint>& polygon)
{
    // Clipping by each edge in turn intersects two convex polygons: a 100 × 80 region and a 120 ×
    // 60 source leave 100 × 60. The winding is measured once, as it is the same for all edges.
    const double sign = Orientation(polygon);
    for (size_t i = 0; i < polygon.size() && !m_commonRegion.empty(); ++i)
        m_commonRegion = ClipByEdge(m_commonRegion, polygon[i], polygon[(i + 1) % polygon.size()], sign);
}

void CImageAligner::GetResults(std::vector<std::string>& names, std::vector<double>& exposures, BitmapList& bitmapsOut,
                               BitmapList& secondOut, int& referenceIndexOut, O2DPolyPolygon& regionOut,
                               std::vector<std::string>& excludedNames) const
{
    const size_t n = m_sources.size();
    bitmapsOut.assign(n, nullptr);
    secondOut.assign(n, nullptr);
    if (n == 0) return;
    bitmapsOut[0] = m_sources[0];
    for (size_t j = 0; j + 1 < n && j < m_results.size(); ++j)
        if (m_results[j].aligned) {
            bitmapsOut[j + 1] = m_results[j].alignedBitmap;
            secondOut[j + 1] = m_results[j].secondBitmap;
        }
    // names and exposures are in the caller's order, so the reference returns to its old place and
    // the source that was moved there returns to 0. With a reference index of 0 this changes
    // nothing.
    std::swap(bitmapsOut[0], bitmapsOut[size_t(m_referenceIndex)]);
    std::swap(secondOut[0], secondOut[size_t(m_referenceIndex)]);
    size_t w = 0;
    // Compacts in place: w never passes k, so names[k] and exposures[k] are read before they can
    // be overwritten. With three sources, the reference at 2 and source 0 excluded, the reference
    // ends up at 1.
    for (size_t k = 0; k < n; ++k) {
        if (!bitmapsOut[k]) {
            if (k < names.size()) excludedNames.push_back(names[k]);
            continue;
        }
        bitmapsOut[w] = bitmapsOut[k];
        secondOut[w] = secondOut[k];
        if (k < names.size()) names[w] = names[k];
        if (k < exposures.size()) exposures[w] = exposures[k];
        if (std::int64_t(k) == m_referenceIndex) referenceIndexOut = int(w);
        ++w;
    }
    bitmapsOut.resize(w);
    secondOut.resize(w);
    names.resize(std::min(names.size(), w));
    exposures.resize(std::min(exposures.size(), w));
    O2DArrayPoint points;
    for (O2DDblPoint p : m_commonRegion) points.push_back(CPoint(int(std::lround(p.x)), int(std::lround(p.y))));
    // Fewer than three corners enclose no area, as when the sources have no common part or the run
    // stopped early, and give an empty region.
    regionOut = points.size() >= 3 ? O2DPolyPolygon(points) : O2DPolyPolygon();
}
