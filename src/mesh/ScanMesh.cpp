#include "src/mesh/ScanMesh.h"

#include "src/mesh/MeshPatchPolynomial.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/EnumNames.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

IMPLEMENT_SERIAL(CScanMesh, CMesh, VERSIONABLE_SCHEMA | 12)

namespace {
constexpr LONG kArchiveMark = 12;
constexpr const char* kQualityKey = "Quality";
constexpr const char* kInterpolatorKey = "Interpolator";
constexpr const char* kExtrapolatorKey = "Extrapolator";
constexpr const char* const kInterpolatorNames[] = {"Bilinear", "Bicubic", "LocalisedBicubic", ""};
constexpr const char* const kExtrapolatorNames[] = {"Constant", "Linear", "Quadratic", "Symmetric", "Zero", "Mean", ""};
constexpr int kTolerances[11] = {80, 60, 50, 40, 30, 20, 10, 6, 4, 2, 1};
// Deepest halving of one edge, and most values a parameter list gets from the length rule: a
// node dragged far off the picture cannot ask for unbounded work.
constexpr int kMaxEdgeDepth = 12;
constexpr size_t kMaxIntervalParts = 1 << 14;
// Most cut points of all patches together when four per destination pixel are fewer.
constexpr size_t kMinCutBudget = 1 << 16;
constexpr int kBandRows = 32;
// Quadrilaterals with a corner this far from the bitmap (or no number) are not scanned.
constexpr double kFarAway = CPolyScan_Polygon::kFarCorner;

// Inserts value in order unless a value within 0.0001 is there already.
void MergeParameter(std::vector<double>& list, double value)
{
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if ((at != list.end() && *at - value < 1e-4) || (at != list.begin() && value - *(at - 1) < 1e-4)) return;
    list.insert(at, value);
}

// Whether the segment a-b meets the rectangle (Liang-Barsky clipping).
bool SegmentMeetsRect(O2DDblPoint a, O2DDblPoint b, const O2DDblRect& r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

struct EdgeSampler {
    double scale;
    int tolerance;
    O2DDblRect visible;

    // Appends the inner parameters where the curve must be cut, and sets visible when a flat
    // piece's chord meets the visible rectangle.
    void Cut(const CMesh_Curve& curve, double a, double b, int depth, std::vector<double>& list, bool& seen) const
    {
        const double flatness = curve.Flatness() * scale; // may be huge, or no number
        if (depth < kMaxEdgeDepth && flatness >= tolerance + 0.5) { // rounded, above the tolerance
            CMesh_Curve left, right;
            curve.Split(0.5, left, right);
            const double m = (a + b) / 2;
            Cut(left, a, m, depth + 1, list, seen);
            list.push_back(m);
            Cut(right, m, b, depth + 1, list, seen);
        } else if (!seen && SegmentMeetsRect(curve.First(), curve.Last(), visible)) {
            seen = true;
        }
    }

    void Sample(const CMesh_Curve& curve, std::vector<double>& target, bool& seen) const
    {
        std::vector<double> list{0.0};
        seen = false;
        Cut(curve, 0, 1, 0, list, seen);
        list.push_back(1.0);
        if (target.empty()) target = {0.0, 1.0};
        for (double value : list) MergeParameter(target, value);
    }
};

// Splits every interval of list whose longest device-space chord over the curves exceeds
// limit into equal parts.
void RefineByLength(std::vector<double>& list, const std::vector<CMesh_Curve>& curves, const CMeshMatrix& matrix,
                    double limit)
{
    std::vector<double> longest(list.size(), 0.0);
    for (const CMesh_Curve& curve : curves) {
        O2DDblPoint previous = matrix.Apply(curve.Evaluate(list[0]));
        for (size_t k = 1; k < list.size(); ++k) {
            const O2DDblPoint point = matrix.Apply(curve.Evaluate(list[k]));
            longest[k] = std::max(longest[k], point.Distance(previous));
            previous = point;
        }
    }
    std::vector<double> refined{list[0]};
    for (size_t k = 1; k < list.size(); ++k) {
        const double budget = refined.size() >= kMaxIntervalParts ? 1.0 : double(kMaxIntervalParts - refined.size());
        const double wanted = longest[k] / limit + 0.499999 + 0.5; // no number: no split
        const double parts = wanted >= 2 ? std::min(budget, std::floor(wanted)) : 1.0;
        for (int p = 1; p < int(parts); ++p) refined.push_back(list[k - 1] + (list[k] - list[k - 1]) * p / parts);
        refined.push_back(list[k]);
    }
    list = std::move(refined);
}

// Halves the longest lists (keeping their ends) until the patches' grids of cut points fit the
// budget; only a mesh stretched far beyond the bitmap asks for more.
void ThinToBudget(std::vector<std::vector<double>>& columns, std::vector<std::vector<double>>& rows, size_t budget)
{
    const auto total = [&] {
        size_t u = 0, v = 0;
        for (const auto& list : columns) u += list.size();
        for (const auto& list : rows) v += list.size();
        return u * v;
    };
    while (total() > budget) {
        std::vector<double>* longest = nullptr;
        for (auto* lists : {&columns, &rows})
            for (auto& list : *lists)
                if (!longest || list.size() > longest->size()) longest = &list;
        if (!longest || longest->size() <= 2) return;
        std::vector<double> thinned;
        for (size_t i = 0; i < longest->size(); i += 2) thinned.push_back((*longest)[i]);
        if (thinned.back() != longest->back()) thinned.push_back(longest->back());
        *longest = std::move(thinned);
    }
}

// The junctions of the net by row and column.
CScanMesh::JunctionRows JunctionGrid(const CMesh_Net& net)
{
    CScanMesh::JunctionRows grid;
    for (CMesh_Node* start = net.GetHead(); start; start = start->NextJunction(MeshDir::Down)) {
        grid.emplace_back();
        for (CMesh_Node* node = start; node; node = node->NextJunction(MeshDir::Right)) grid.back().push_back(node);
    }
    return grid;
}
} // namespace

CScanMesh::CScanMesh(const CScanMesh& other)
    : CMesh(other), Interpolator(other.Interpolator), Extrapolator(other.Extrapolator), Quality(other.Quality)
{
}

void CScanMesh::Assign(const CMesh& other)
{
    CMesh::Assign(other);
    if (const auto* scan = dynamic_cast<const CScanMesh*>(&other)) {
        Interpolator = scan->Interpolator;
        Extrapolator = scan->Extrapolator;
        Quality = scan->Quality;
    }
}

int CScanMesh::ToleranceOf(int quality)
{
    return kTolerances[std::clamp(quality, 0, 10)];
}

void CScanMesh::Render(Kernel::CBaseBitmap& bitmap, const CRect& rect, const std::array<float, 6>* transform)
{
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 1 || height <= 1) return;
    CMeshMatrix matrix = CMeshMatrix::ScaleThenTranslate(width, height, rect.left, rect.top);
    if (transform) {
        const std::array<float, 6>& t = *transform;
        matrix = matrix.Then({t[0], t[1], t[2], t[3], t[4], t[5]});
    }
    // The scale the map really has along each axis, whatever its rotation.
    if (matrix.ScaleX() < 1 || matrix.ScaleY() < 1) return;
    RenderWithMatrix(bitmap, matrix);
}

void CScanMesh::RenderWithMatrix(Kernel::CBaseBitmap& bitmap, const CMeshMatrix& matrix)
{
    const std::optional<CMeshMatrix> inverse = matrix.Inverse();
    if (!inverse || !bitmap.HasPixels()) return;
    RenderState state;
    O2DDblQuad corners;
    corners.SetQuad(bitmap.GetBounds());
    for (O2DDblPoint& p : corners.pt) p = inverse->Apply(p);
    state.visible = corners.GetBounds();
    state.scale = (matrix.ScaleX() + matrix.ScaleY()) / 2;
    state.tolerance = ToleranceOf(Quality);
    OnRenderStart();
    if (!ScanPatches(bitmap, matrix, state)) bitmap.Clear(GetBackgroundColour());
}

void CScanMesh::SampleEdges(const CMeshMatrix& matrix, std::vector<std::vector<double>>& columns,
                            std::vector<std::vector<double>>& rows)
{
    RenderState state;
    state.scale = (matrix.ScaleX() + matrix.ScaleY()) / 2;
    state.tolerance = ToleranceOf(Quality);
    state.visible = {-1e300, -1e300, 1e300, 1e300};
    std::vector<bool> across, down;
    const JunctionRows grid = JunctionGrid(GetNet());
    if (grid.size() < 2 || grid[0].size() < 2) {
        columns.clear();
        rows.clear();
        return;
    }
    SampleEdges(grid, matrix, state, columns, rows, across, down);
}

void CScanMesh::SampleEdges(const JunctionRows& grid, const CMeshMatrix& matrix, const RenderState& state,
                            std::vector<std::vector<double>>& columns, std::vector<std::vector<double>>& rows,
                            std::vector<bool>& acrossSeen, std::vector<bool>& downSeen) const
{
    const EdgeSampler sampler{state.scale, state.tolerance, state.visible};
    const size_t R = grid.size() - 1, C = grid[0].size() - 1;
    columns.assign(C, {});
    rows.assign(R, {});
    acrossSeen.assign((R + 1) * C, false); // edge (row i, column j) at i * C + j
    downSeen.assign(R * (C + 1), false);   // edge (row i, column j) at i * (C + 1) + j
    std::vector<CMesh_Curve> curves;
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0; // horizontal edges give each column its u values
        std::vector<std::vector<double>>& lists = across ? columns : rows;
        for (size_t n = 0; n < lists.size(); ++n) {
            curves.clear();
            for (size_t m = 0; m <= (across ? R : C); ++m) {
                CMesh_Curve curve;
                if (across ? !curve.FromNode(grid[m][n], MeshDir::Right) : !curve.FromNode(grid[n][m], MeshDir::Down))
                    continue;
                bool seen = false;
                sampler.Sample(curve, lists[n], seen);
                if (across)
                    acrossSeen[m * C + n] = seen;
                else
                    downSeen[n * (C + 1) + m] = seen;
                curves.push_back(curve);
            }
            if (GetMaxSegmentLength() > 0 && !lists[n].empty())
                RefineByLength(lists[n], curves, matrix, GetMaxSegmentLength());
        }
    }
}

MeshChannels::Neighbourhood CScanMesh::GatherChannel(const JunctionRows& grid, size_t i, size_t j, int channel) const
{
    // Rows and columns -1 to 2 around the patch; the localised form takes only its corners.
    MeshChannels::Neighbourhood values;
    for (int r = -1; r <= 2; ++r)
        for (int c = -1; c <= 2; ++c) {
            const long row = long(i) + r, column = long(j) + c;
            const bool corner = (r == 0 || r == 1) && (c == 0 || c == 1);
            const bool inside = row >= 0 && column >= 0 && size_t(row) < grid.size() && size_t(column) < grid[0].size();
            const bool wanted = corner || (inside && Interpolator == MeshInterpolator::Bicubic);
            values[size_t(4 * (r + 1) + (c + 1))] = wanted ? GetChannelValue(grid[size_t(row)][size_t(column)], channel) : -1;
        }
    if (Interpolator != MeshInterpolator::Bilinear) MeshChannels::ExtrapolateNeighbourhood(values, Extrapolator);
    return values;
}

bool CScanMesh::ScanPatches(Kernel::CBaseBitmap& bitmap, const CMeshMatrix& matrix, const RenderState& state)
{
    const JunctionRows grid = JunctionGrid(GetNet());
    if (grid.size() < 2 || grid[0].size() < 2) return false;
    const size_t R = grid.size() - 1, C = grid[0].size() - 1;
    std::vector<std::vector<double>> columns, rows;
    std::vector<bool> acrossSeen, downSeen;
    SampleEdges(grid, matrix, state, columns, rows, acrossSeen, downSeen);
    ThinToBudget(columns, rows, std::max(kMinCutBudget, size_t(4) * size_t(bitmap.Width()) * size_t(bitmap.Height())));

    // Device positions and parameters of every patch's grid of cut points.
    struct PatchCuts {
        size_t index, firstVertex, nu, nv;
        size_t row, column; // of the patch in the grid
        CMesh_PatchPolynomial surface;
    };
    std::vector<PatchCuts> patches;
    // With channels, channelCount neighbourhoods a patch, in the order of patches.
    const int channelCount = std::clamp(GetChannelCount(), 0, kMaxChannels);
    if (channelCount > 0 && (Interpolator < MeshInterpolator::Bilinear || Interpolator > MeshInterpolator::LocalisedBicubic))
        return false;
    std::vector<MeshChannels::Neighbourhood> channels;
    const O2DDblPoint centre{(state.visible.left + state.visible.right) / 2, (state.visible.top + state.visible.bottom) / 2};
    const double locateTolerance = (state.tolerance + 0.5) / std::max(matrix.ScaleX(), matrix.ScaleY());
    const auto verticesSoFar = [&] {
        return patches.empty() ? size_t(0) : patches.back().firstVertex + patches.back().nu * patches.back().nv;
    };
    bool last = false;
    for (size_t i = 0; i < R && !last; ++i)
        for (size_t j = 0; j < C && !last; ++j) {
            CMesh_Patch patch;
            if (!patch.FromNode(grid[i][j], MeshDir::Right)) continue;
            const bool crossed = acrossSeen[i * C + j] || acrossSeen[(i + 1) * C + j] || downSeen[i * (C + 1) + j] ||
                                 downSeen[i * (C + 1) + j + 1];
            if (!crossed) {
                // The boundary misses the visible area: the patch lies outside it or covers it.
                double u = 0, v = 0;
                if (!patch.HitTest(centre, locateTolerance, u, v)) continue;
                last = true;
            }
            const size_t index = i * C + j;
            for (int c = 0; c < channelCount; ++c) channels.push_back(GatherChannel(grid, i, j, c));
            PreparePatch(index, grid[i][j], matrix);
            patches.push_back({index, verticesSoFar(), columns[j].size(), rows[i].size(), i, j, CMesh_PatchPolynomial(patch)});
        }
    // The cut points of the patches, evaluated in parallel, and the rows each strip of
    // quadrilaterals (between two neighbouring rows of cut points) reaches.
    // x, y and the mapped u, v. The list stays from render to render: its pages, written anew
    // each time, are not zeroed and faulted in again (that alone took a tenth of a render).
    std::vector<std::array<double, 4>>& vertices = m_cuts;
    if (vertices.size() < verticesSoFar()) vertices.resize(verticesSoFar());
    struct Strip {
        double top, bottom; // kFarAway and -kFarAway: not scanned
    };
    std::vector<size_t> firstStrip(patches.size() + 1, 0);
    for (size_t p = 0; p < patches.size(); ++p) firstStrip[p + 1] = firstStrip[p] + patches[p].nv - 1;
    std::vector<Strip> strips(firstStrip.back());
    tbb::parallel_for(size_t(0), patches.size(), [&](size_t p) {
        const PatchCuts& cuts = patches[p];
        std::array<double, 4>* vertex = vertices.data() + cuts.firstVertex;
        for (size_t l = 0; l < cuts.nv; ++l) {
            const double v = rows[cuts.row][l];
            double top = kFarAway, bottom = -kFarAway;
            for (double u : columns[cuts.column]) {
                const O2DDblPoint point = matrix.Apply(cuts.surface.Evaluate(u, v));
                const O2DDblPoint mapped = MapParameters(cuts.index, u, v);
                *vertex++ = {point.x, point.y, mapped.x, mapped.y};
                top = std::min(top, point.y); // no number: left out here, refused per quadrilateral
                bottom = std::max(bottom, point.y);
            }
            Strip* strip = strips.data() + firstStrip[p];
            if (l > 0) strip[l - 1] = {std::min(strip[l - 1].top, top), std::max(strip[l - 1].bottom, bottom)};
            if (l + 1 < cuts.nv) strip[l] = {top, bottom};
        }
    });

    const CRect clip = bitmap.GetClipRect() & bitmap.GetBounds();
    if (clip.IsRectEmpty()) return true;
    const int bandCount = (clip.Height() + kBandRows - 1) / kBandRows;
    // Progress is told on this thread only, after each band it scanned itself.
    std::atomic<long long> filled = 0;
    const std::thread::id caller = std::this_thread::get_id();
    tbb::parallel_for(0, bandCount, [&](int b) {
        const CRect band(clip.left, clip.top + b * kBandRows, clip.right,
                         std::min(clip.bottom, LONG(clip.top + (b + 1) * kBandRows)));
        bitmap.Clear(GetBackgroundColour(), &band);
        std::unique_ptr<CPolyScan_Polygon> scanner = CreateScanner(bitmap, band);
        // Every quadrilateral that reaches the band, in scan order: patch by patch, strip by
        // strip, left to right.
        for (size_t p = 0; p < patches.size(); ++p) {
            const PatchCuts& cuts = patches[p];
            for (size_t l = 1; l < cuts.nv; ++l) {
                const Strip& strip = strips[firstStrip[p] + l - 1];
                if (strip.bottom < band.top || strip.top > band.bottom) continue;
                const std::array<double, 4>* top = vertices.data() + cuts.firstVertex + (l - 1) * cuts.nu;
                if (channelCount == 0) {
                    scanner->ScanStrip(top, top + cuts.nu, cuts.nu);
                    continue;
                }
                for (size_t k = 1; k < cuts.nu; ++k) {
                    const std::array<double, 4>* corners[4] = {top + k - 1, top + k, top + cuts.nu + k, top + cuts.nu + k - 1};
                    bool placed = true;
                    for (size_t c = 0; c < 4; ++c) {
                        const std::array<double, 4>& cut = *corners[c];
                        placed = placed && std::abs(cut[0]) < kFarAway && std::abs(cut[1]) < kFarAway; // also no number
                        PolyScanVertex& vertex = scanner->Vertices()[c];
                        vertex.e[PolyScanVertex::X] = cut[0];
                        vertex.e[PolyScanVertex::Y] = cut[1];
                        vertex.e[PolyScanVertex::U] = cut[2];
                        vertex.e[PolyScanVertex::V] = cut[3];
                        for (int ch = 0; ch < channelCount; ++ch) {
                            const MeshChannels::Neighbourhood& values = channels[p * size_t(channelCount) + size_t(ch)];
                            vertex.e[size_t(ch)] = Interpolator == MeshInterpolator::Bilinear ? MeshChannels::Bilinear(values, cut[2], cut[3])
                                                                                             : MeshChannels::Bicubic(values, cut[2], cut[3]);
                        }
                    }
                    if (placed && scanner->IsVisible()) scanner->PolyScan();
                }
            }
        }
        scanner->Flush();
        const long long done = filled += scanner->PixelsFilled();
        if (std::this_thread::get_id() == caller) OnPixelsFilled(done);
    });
    OnPixelsFilled(filled);
    return true;
}

void CScanMesh::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kArchiveMark;
        CMesh::Serialize(ar);
        ar << LONG(Quality) << std::int16_t(Interpolator) << std::int16_t(Extrapolator);
        return;
    }
    LONG mark = 0, quality = 0;
    WORD interpolator = 0, extrapolator = 0;
    ar >> mark;
    CMesh::Serialize(ar);
    ar >> quality >> interpolator >> extrapolator;
    Quality = quality;
    Interpolator = int((DWORD(Interpolator) & 0xFFFF0000u) | interpolator);
    Extrapolator = MeshExtrapolator::Symmetric; // whatever was stored
}

bool CScanMesh::GetProperties(IClassProperty& list) const
{
    if (!CMesh::GetProperties(list)) return false;
    list.SetValue(kQualityKey, CVariant(Quality));
    const auto writeName = [&](const char* key, int value, int defaultValue, const char* const* names) {
        const std::string name = Kernel::GetEnumName(value, names);
        if (!name.empty() && (list.WritesDefaults() || value != defaultValue)) list.SetValue(key, CVariant(name));
    };
    writeName(kInterpolatorKey, Interpolator, MeshInterpolator::LocalisedBicubic, kInterpolatorNames);
    writeName(kExtrapolatorKey, Extrapolator, MeshExtrapolator::Symmetric, kExtrapolatorNames);
    return true;
}

bool CScanMesh::SetProperties(IClassProperty& list)
{
    if (!CMesh::SetProperties(list)) return false;
    if (!list.HasValue(kQualityKey)) {
        if (list.ResetsMissing()) Quality = 0;
    } else if (!GetPropInt(list, kQualityKey, Quality)) {
        return false;
    }
    std::string name;
    int value = 0;
    if (GetPropString(list, kInterpolatorKey, name) && Kernel::GetEnumFromName(name, value, kInterpolatorNames))
        Interpolator = value;
    else if (list.ResetsMissing())
        Interpolator = MeshInterpolator::LocalisedBicubic;
    Extrapolator = MeshExtrapolator::Symmetric; // whatever was stored
    return true;
}

std::unique_ptr<CPolyScan_Polygon> CScanMesh::CreateScanner(Kernel::CBaseBitmap& bitmap, const CRect& clip)
{
    return std::make_unique<CScanQuad>(bitmap, clip);
}
