/*
 * Renders meshes into 32-bit bitmaps and checks the pixels, along with the steps that lead to
 * them: cutting edges into parts, pairing nodes with a source mesh, reporting progress and filling
 * in missing channel values. Paint makes a source whose channels vary smoothly, Warp renders it
 * through a mesh with a given resampling mode and returns the raw bytes, and the warp tests
 * compare such bytes between runs or with the source. A warp gets its resampler and its source
 * rectangle before Render.
 */
#include "platform/afx/Archive.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "src/mesh/MeshChannels.h"
#include "src/mesh/WarpMesh.h"

#include "src/mesh/tests/MeshTestNodes.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cstring>

namespace {
// A 32-bit picture whose colours and alpha (unless opaque) change smoothly, each channel
// differently.
void Paint(CRasterMemoryBitmap& bitmap, int width, int height, bool opaque = false)
{
    // ASSERT returns from this function only, so a failed Create leaves the bitmap unpainted and
    // the calling test goes on.
    ASSERT_TRUE(bitmap.Create(width, height, 32, 1, 0));
    for (int y = 0; y < height; ++y) {
        BYTE* p = bitmap.GetRow(y);
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = BYTE(x * 255 / width);
            p[1] = BYTE(y * 255 / height);
            p[2] = BYTE((x + y) * 255 / (width + height));
            // The quotient stays below 96, so alpha runs from 255 down to no less than 160 and no
            // painted pixel becomes fully clear.
            p[3] = opaque ? 255 : BYTE(255 - x * y * 96 / (width * height));
        }
    }
}

std::vector<BYTE> Pixels(const CRasterMemoryBitmap& bitmap)
{
    std::vector<BYTE> bytes;
    for (int y = 0; y < bitmap.Height(); ++y)
        bytes.insert(bytes.end(), bitmap.GetRow(y), bitmap.GetRow(y) + bitmap.Width() * 4);
    return bytes;
}

// Warps source through mesh onto a bitmap of the same size.
std::vector<BYTE> Warp(CWarpMesh& mesh, const CRasterMemoryBitmap& source, int mode,
                       const std::array<float, 6>* transform = nullptr, CSize size = {})
{
    if (size.cx == 0) size = source.GetSize();
    CResampler resampler(source, mode);
    resampler.SetPixelAcquirer(AcquireMethod::Transparent, 0xFFFFFF);
    // The mesh is given the address of a local, so a later Render needs another SetResampler
    // first, as the shrinking fill further down does.
    mesh.SetResampler(&resampler);
    mesh.SetSourceRect(source.GetBounds());
    CRasterMemoryBitmap target;
    EXPECT_TRUE(target.Create(size.cx, size.cy, 32, 1, 0));
    mesh.Render(target, source.GetBounds(), transform);
    return Pixels(target);
}

// Warps from a source mesh: each node pairs with the node at its place in the walk order.
class SourcedWarp : public CWarpMesh {
public:
    explicit SourcedWarp(const CMesh& source) : m_source(source) {}

protected:
    const CMesh_Node* GetSourceNode(const CMesh_Node* node) const override
    {
        // Pairs by index, so both meshes must have the same rows and columns, as after Assign, and
        // the node must belong to this mesh; otherwise the index could run past the other list.
        // Both lists are built anew for each call.
        const std::vector<CMesh_Node*> mine = GetNet().AllNodes(), theirs = m_source.GetNet().AllNodes();
        const auto at = std::find(mine.begin(), mine.end(), node);
        return theirs[size_t(at - mine.begin())];
    }

private:
    // Not owned: the source mesh has to outlive the warp.
    const CMesh& m_source;
};

// Opens protected hooks for the progress arithmetic.
// One channel: a junction's x position.
class OneChannelMesh : public CScanMesh {
protected:
    int GetChannelCount() const override { return 1; }
    double GetChannelValue(const CMesh_Node* junction, int) const override { return junction->Pt.x; }
};

// Makes two hooks public so that the percentages can be checked for 64 million pixels without
// rendering them.
class ProgressMesh : public CWarpMesh {
public:
    using CWarpMesh::OnPixelsFilled;
    using CWarpMesh::OnRenderStart;
};
} // namespace

TEST(ScanMesh, EdgesAreCutByFlatnessAndForAWarpIntoPiecesOfAtMostFourPixels)
{
    const CMeshMatrix scale100 = CMeshMatrix::ScaleThenTranslate(100, 100, 0, 0);
    std::vector<std::vector<double>> columns, rows;
    CScanMesh plain;
    plain.CreateGrid(1, 1);
    plain.SampleEdges(scale100, columns, rows);
    EXPECT_EQ(columns, (std::vector<std::vector<double>>{{0.0, 1.0}}));
    EXPECT_EQ(rows, columns);

    CWarpMesh warp;
    warp.CreateGrid(1, 1);
    warp.SampleEdges(scale100, columns, rows);
    ASSERT_EQ(columns.size(), 1u);
    // The unit edge is 100 pixels long here; pieces of at most 4 pixels make 25 parts, which have
    // 26 cut points 1 / 25 = 0.04 apart.
    EXPECT_EQ(columns[0].size(), 26u) << "25 parts";
    EXPECT_EQ(rows[0].size(), 26u);
    EXPECT_DOUBLE_EQ(columns[0][1], 0.04);

    // A bent curve is cut more finely the higher the Quality; out-of-range values clamp.
    CScanMesh bent;
    bent.CreateGrid(2, 2);
    Junction(bent, 1, 1)->GetNeighbour(MeshDir::Right)->Pt.y += 0.3;
    // Returns a copy of `columns`, which the next call overwrites, so two results can be compared.
    // Entry 1 is the right column, which the bent curve crosses.
    const auto cuts = [&](int quality) {
        bent.Quality = quality;
        bent.SampleEdges(scale100, columns, rows);
        return columns;
    };
    EXPECT_GT(cuts(10)[1].size(), cuts(0)[1].size());
    EXPECT_EQ(cuts(12), cuts(10));
    EXPECT_EQ(cuts(-3), cuts(0));
}

TEST(ScanMesh, StoredFormsKeepQualityAndInterpolatorAndResetTheExtrapolator)
{
    CScanMesh mesh;
    mesh.CreateGrid(1, 1);
    mesh.Quality = 7;
    mesh.Interpolator = MeshInterpolator::Bicubic;
    mesh.Extrapolator = MeshExtrapolator::Zero;

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        mesh.Serialize(ar);
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    CScanMesh read;
    // Set to something else first, so that the Symmetric found afterwards must come from loading.
    read.Extrapolator = MeshExtrapolator::Mean;
    read.Serialize(ar);
    EXPECT_EQ(read.Quality, 7);
    EXPECT_EQ(read.Interpolator, MeshInterpolator::Bicubic);
    EXPECT_EQ(read.Extrapolator, MeshExtrapolator::Symmetric);
    // Equal although one mesh has Zero and the other Symmetric: the comparison leaves the
    // extrapolator out.
    EXPECT_TRUE(read == mesh);

    IClassProperty list;
    ASSERT_TRUE(mesh.GetProperties(list));
    EXPECT_TRUE(list.HasValue("Extrapolator")) << "written when not the default";
    CScanMesh fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_EQ(fromList.Quality, 7);
    EXPECT_EQ(fromList.Interpolator, MeshInterpolator::Bicubic);
    EXPECT_EQ(fromList.Extrapolator, MeshExtrapolator::Symmetric);

    IClassProperty bare;
    bare.SetResetsMissing(true);
    CScanMesh defaults;
    // Starts from another value, because the list is empty and only the reset of missing
    // properties can bring in the default.
    defaults.Interpolator = MeshInterpolator::Bilinear;
    ASSERT_TRUE(defaults.SetProperties(bare));
    EXPECT_EQ(defaults.Quality, 0) << "a missing Quality with defaults is 0, not 10";
    EXPECT_EQ(defaults.Interpolator, MeshInterpolator::LocalisedBicubic);
}

TEST(WarpMesh, AnUnmovedMeshReproducesThePictureForEveryResamplingKind)
{
    // Opaque pixels are mixed in fixed point, translucent ones premultiplied.
    for (const bool opaque : {false, true}) {
        CRasterMemoryBitmap source;
        Paint(source, 61, 47, opaque);
        const std::vector<BYTE> original = Pixels(source);
        for (int mode : {int(ResampleMode::Nearest), int(ResampleMode::Bilinear), int(ResampleMode::Bicubic)}) {
            CWarpMesh mesh;
            mesh.CreateGrid(2, 2);
            const std::vector<BYTE> warped = Warp(mesh, source, mode);
            int worst = 0;
            for (size_t i = 0; i < original.size(); ++i) worst = std::max(worst, std::abs(int(warped[i]) - int(original[i])));
            EXPECT_LE(worst, 1) << "mode " << mode << (opaque ? ", opaque" : "");
        }
    }
}

TEST(WarpMesh, AMovedNodeShiftsThePixelsAroundItAndOutsideSamplesAreClearWhite)
{
    CRasterMemoryBitmap source;
    Paint(source, 80, 80);
    CMesh grid;
    grid.CreateGrid(2, 2);
    SourcedWarp mesh(grid);
    mesh.Assign(grid);
    const std::vector<BYTE> unmoved = Warp(mesh, source, ResampleMode::Nearest);
    // The centre junction moves right with its handles, as a drag moves them.
    CMesh_Node* centre = Junction(mesh, 1, 1);
    // A shift of 0.1 is 8 of the 80 pixels, so the centre's pixel 40 should turn up at 48.
    for (int d : MeshDir::kStoredOrder)
        if (CMesh_Node* handle = centre->ControlNeighbour(d)) handle->Pt.x += 0.1;
    centre->Pt.x += 0.1;
    const std::vector<BYTE> moved = Warp(mesh, source, ResampleMode::Nearest);
    // Only the first byte of a pixel is compared; it rises with x, so a sideways shift shows in
    // it.
    const auto at = [](const std::vector<BYTE>& bytes, int x, int y) { return bytes[size_t((y * 80 + x) * 4)]; };
    EXPECT_EQ(at(moved, 48, 40), at(unmoved, 40, 40)) << "the centre pixel follows its node";
    EXPECT_EQ(at(moved, 2, 2), at(unmoved, 2, 2)) << "the corners stay";

    // The source rectangle reaching past the bitmap samples transparent white.
    CRasterMemoryBitmap small;
    Paint(small, 10, 10);
    CResampler resampler(small, ResampleMode::Nearest);
    resampler.SetPixelAcquirer(AcquireMethod::Transparent, 0xFFFFFF);
    CWarpMesh wide;
    wide.CreateGrid(1, 1);
    wide.SetResampler(&resampler);
    // Twice as wide as the bitmap: x 10 to 19 lie outside the source, and the pixel checked at 15
    // is one of them.
    wide.SetSourceRect(CRect(0, 0, 20, 10));
    CRasterMemoryBitmap target;
    ASSERT_TRUE(target.Create(20, 10, 32, 1, 0));
    wide.Render(target, CRect(0, 0, 20, 10));
    const BYTE* outside = target.GetBits(CPoint(15, 5));
    EXPECT_EQ(outside[3], 0);
}

TEST(WarpMesh, ARotatedFillDrawsTheUnrotatedPixelsTurnedAndAShrinkingOneDrawsNothing)
{
    CRasterMemoryBitmap source;
    Paint(source, 40, 30);
    CMesh grid;
    grid.CreateGrid(2, 2);
    SourcedWarp mesh(grid);
    mesh.Assign(grid);
    Junction(mesh, 1, 1)->Pt = {0.4, 0.6};
    const std::vector<BYTE> plain = Warp(mesh, source, ResampleMode::Bilinear);
    // (x, y) -> (30 - y, x): a quarter turn onto a 30 x 40 bitmap.
    const std::array<float, 6> turn{0, 1, -1, 0, 30, 0};
    const std::vector<BYTE> turned = Warp(mesh, source, ResampleMode::Bilinear, &turn, CSize(30, 40));
    int worst = 0;
    CPoint worstAt;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            for (int c = 0; c < 4; ++c) {
                // Pixel centres are what turns: (px + 0.5, py + 0.5) goes to (29.5 - py, px +
                // 0.5), so target pixel (x, y) shows plain pixel (y, 29 - x). Plain (0, 0) lands
                // at (29, 0).
                const int difference = std::abs(int(turned[size_t((y * 30 + x) * 4 + c)]) -
                                                int(plain[size_t(((29 - x) * 40 + y) * 4 + c)]));
                if (difference > worst) worst = difference, worstAt = CPoint(x, y);
            }
    EXPECT_LE(worst, 1) << worstAt.x << "," << worstAt.y;

    // At this scale the whole 40 x 30 picture would measure 0.8 x 0.6 pixels.
    const std::array<float, 6> shrink{0.02f, 0, 0, 0.02f, 0, 0};
    CRasterMemoryBitmap target;
    ASSERT_TRUE(target.Create(40, 30, 32, 1, 0));
    target.Clear(0xFF112233);
    const std::vector<BYTE> before = Pixels(target);
    CResampler resampler(source, ResampleMode::Bilinear);
    mesh.SetResampler(&resampler);
    mesh.Render(target, source.GetBounds(), &shrink);
    EXPECT_EQ(Pixels(target), before) << "below one pixel per unit nothing is drawn";
}

TEST(WarpMesh, BandsGiveTheSameBytesOnAnyNumberOfThreadsEvenWhenTheMeshFolds)
{
    CRasterMemoryBitmap source;
    Paint(source, 90, 120);
    CMesh grid;
    grid.CreateGrid(3, 3);
    SourcedWarp mesh(grid);
    mesh.Assign(grid);
    Junction(mesh, 1, 1)->Pt = {0.8, 0.9}; // past its neighbours: patches overlap
    Junction(mesh, 2, 2)->Pt = {0.1, 0.2};
    std::vector<BYTE> one, four;
    // The arena caps the number of threads. Where patches overlap, the pixels depend on the
    // drawing order, so that order must not change with the thread count.
    tbb::task_arena(1).execute([&] { one = Warp(mesh, source, ResampleMode::Bicubic); });
    tbb::task_arena(4).execute([&] { four = Warp(mesh, source, ResampleMode::Bicubic); });
    EXPECT_TRUE(one == four);
}

TEST(WarpMesh, ProgressComesEveryTenThousandPixelsAndStaysPositiveOnHugeSources)
{
    CRasterMemoryBitmap source;
    Paint(source, 200, 200);
    CWarpMesh mesh;
    mesh.CreateGrid(2, 2);
    std::vector<int> reports;
    mesh.SetProgress([&](int percent) { reports.push_back(percent); });
    // One thread fixes the order in which bands finish, and with it the list of reports.
    tbb::task_arena(1).execute([&] { Warp(mesh, source, ResampleMode::Nearest); });
    // Bands end at 6,400, 12,800, 19,200, 25,600, 32,000, 38,400 and 40,000 pixels. Those that
    // reach another multiple of 10,000 report: 12,800 of 40,000 is 32%, 25,600 is 64%, 32,000 is
    // 80% and 40,000 is 100%.
    EXPECT_EQ(reports, (std::vector<int>{32, 64, 80, 100})) << "bands of 6,400 pixels, told once 10,000 more are done";

    ProgressMesh huge;
    huge.SetSourceRect(CRect(0, 0, 8000, 8000));
    reports.clear();
    huge.SetProgress([&](int percent) { reports.push_back(percent); });
    huge.OnRenderStart();
    // 100 times 40 million exceeds a 32-bit int, so the percentage needs wider arithmetic.
    // Fractions are dropped: 40 / 64 is 62.5% and gives 62, 70 / 64 is 109.4% and gives 109.
    for (long long done : {21'000'000LL, 40'000'000LL, 64'000'000LL, 70'000'000LL}) huge.OnPixelsFilled(done);
    EXPECT_EQ(reports, (std::vector<int>{32, 62, 100, 109})) << "the count of destination pixels may pass 100";
}

TEST(ScanMesh, ExtrapolatorsFillTheMissingEndOfALineOfChannelValues)
{
    namespace X = MeshExtrapolator;
    struct Case {
        int extrapolator;
        double first; // (-1, 2, 4, 7) -> p0
        double last;  // (1, 2, 4, -1) -> p3
    };
    // -1 marks the missing value. With 2 and 4 inside, Linear gives 2 * 2 - 4 = 0 and 2 * 4 - 2 =
    // 6. Quadratic also uses the far value: 3 * 2 - 3 * 4 + 7 = 1 and 3 * 4 - 3 * 2 + 1 = 7.
    // Symmetric mirrors, so the end takes the value two places in.
    const Case cases[] = {{X::Constant, 2, 4}, {X::Linear, 0, 6}, {X::Quadratic, 1, 7},
                          {X::Symmetric, 4, 2}, {X::Zero, 0, 0},  {X::Mean, 3, 3}};
    for (const Case& c : cases) {
        double p0 = -1, p1 = 2, p2 = 4, p3 = 7;
        EXPECT_TRUE(MeshChannels::ExtrapolateLine(p0, p1, p2, p3, c.extrapolator));
        EXPECT_DOUBLE_EQ(p0, c.first) << c.extrapolator;
        EXPECT_EQ(p3, 7) << "a known end stays";
        double q0 = 1, q1 = 2, q2 = 4, q3 = -1;
        MeshChannels::ExtrapolateLine(q0, q1, q2, q3, c.extrapolator);
        EXPECT_DOUBLE_EQ(q3, c.last) << c.extrapolator;
    }
    double p0 = -1, p1 = 2, p2 = 4, p3 = -1;
    MeshChannels::ExtrapolateLine(p0, p1, p2, p3, X::Quadratic);
    EXPECT_EQ(std::make_pair(p0, p3), std::make_pair(0.0, 6.0)) << "both ends missing: linear";
    p0 = -1;
    EXPECT_FALSE(MeshChannels::ExtrapolateLine(p0, p1, p2, p3, 9));
    EXPECT_EQ(p0, -1) << "an unknown extrapolator leaves the value missing";

    // The bicubic kernel meets the corners and depends on the invented outer values.
    MeshChannels::Neighbourhood around;
    around.fill(-1);
    // The four inner cells are the corners of the patch, 0 in one column and 1 in the next; the
    // cells around them start as missing.
    around[5] = around[9] = 0;
    around[6] = around[10] = 1;
    MeshChannels::Neighbourhood symmetric = around, zero = around;
    MeshChannels::ExtrapolateNeighbourhood(symmetric, X::Symmetric);
    MeshChannels::ExtrapolateNeighbourhood(zero, X::Zero);
    EXPECT_DOUBLE_EQ(MeshChannels::Bicubic(symmetric, 0, 0), 0);
    EXPECT_DOUBLE_EQ(MeshChannels::Bicubic(symmetric, 1, 1), 1);
    EXPECT_DOUBLE_EQ(MeshChannels::Bicubic(symmetric, 0.5, 0.5), 0.5);
    // Halfway, each inner value weighs 0.4375 along a line. With zeros outside, the one column of
    // ones gives 0.4375 and the two inner rows together 0.875, about 0.383 in all.
    EXPECT_DOUBLE_EQ(MeshChannels::Bicubic(zero, 0.5, 0.5), 0.4375 * 0.875);
}

TEST(ScanMesh, OneChannelIsInterpolatedAcrossThePatchIntoThePixels)
{
    OneChannelMesh mesh;
    mesh.CreateGrid(1, 1);
    mesh.Interpolator = MeshInterpolator::Bilinear;
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(101, 3, 32, 1, 0));
    mesh.Render(bitmap, bitmap.GetBounds());
    const BYTE* row = bitmap.GetRow(1);
    for (int x = 0; x <= 100; x += 10) {
        const BYTE* pixel = row + 4 * x;
        // The value belongs to the pixel's centre: x 50 is 50.5 / 101 = 0.5 of the width, so 127.5
        // is expected there.
        EXPECT_NEAR(pixel[2], 255.0 * (x + 0.5) / 101, 2) << x;
        EXPECT_EQ(pixel[0] + pixel[1], 0) << "the other channels are 0";
    }

    mesh.Interpolator = 7;
    ASSERT_TRUE(bitmap.Clear(0xFF00FF00));
    mesh.Render(bitmap, bitmap.GetBounds());
    // A scan would have set this byte to 0, as the loop above shows, so 255 means that no patch
    // was drawn.
    EXPECT_EQ(bitmap.GetRow(1)[4 * 50 + 1], 255) << "an unknown interpolator scans nothing (the background is white)";
}
