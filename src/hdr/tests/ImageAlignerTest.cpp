/*
 * Checks CImageAligner from its single steps up to whole runs: level counts and thresholds, corner
 * detection, matching, model fitting, and the results handed to the caller. Scenes are drawn
 * through known coordinate maps, so the right displacement can be computed and compared. A whole
 * run sets the seed where needed, drives the aligner with RunToEnd and then reads GetAlignments or
 * GetResults. The constructor's flag selects aligning (true) or plain copying to a common size
 * (false). GetResults also edits the caller's names and exposures, which must stay parallel to the
 * bitmaps.
 */
#include "src/hdr/ImageAligner.h"
#include "src/hdr/tests/Texture.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace HdrTest;

namespace {

// A single-channel 8-bit picture, black until a test draws into it; DetectFeatures takes pictures
// of this kind.
Bitmap Grey(int width, int height)
{
    Kernel::CPtr<CRasterMemoryBitmap> b(new CRasterMemoryBitmap);
    b->Create(width, height, 8, Kernel::ColourOrder::Grey, 0);
    b->Clear(0);
    return Bitmap(b.get());
}

// Converts with the aligner's own MakeGreyImage, which writes into a target the caller has already
// created at the same size.
Bitmap GreyOf(const Bitmap& colour)
{
    Bitmap g = Grey(colour->Width(), colour->Height());
    CImageAligner::MakeGreyImage(*colour, *g);
    return g;
}

const double kTurn = 1.0 * 3.14159265358979323846 / 180;

// Source pixel q sees the scene at R(1°)·q + (3.25, −1.5).
O2DDblPoint TurnedAndShifted(double x, double y)
{
    // The displacement changes over the picture: (0, 0) moves by (3.25, −1.5), but (300, 0) by
    // about (3.20, 3.74). A plain shift therefore cannot explain the match.
    return O2DDblPoint(std::cos(kTurn) * x - std::sin(kTurn) * y + 3.25, std::sin(kTurn) * x + std::cos(kTurn) * y - 1.5);
}

} // namespace

TEST(ImageAligner, LevelCountsThresholdsAndTheReferenceChoice)
{
    struct Size {
        int w, h, levels;
        double threshold;
    };
    // The thresholds agree with the diagonal divided by 800, up to 5: 2000 × 1500 has a diagonal
    // of 2500 and gives 3.125, while 4000 × 3000 would give 6.25 and is held at 5.
    for (Size s : {Size{640, 480, 4, 1.0}, Size{1000, 800, 5, 1.6008}, Size{4000, 3000, 7, 5.0}, Size{6000, 4000, 7, 5.0},
                   Size{2000, 1500, 6, 3.125}}) {
        EXPECT_EQ(CImageAligner::LevelCount(s.w, s.h), s.levels) << s.w;
        EXPECT_NEAR(CImageAligner::FitThreshold(s.w, s.h), s.threshold, 1e-3) << s.w;
    }
    // The middle brightness wins: 20 lies between 10 and 30. Among equal values the earlier
    // picture is taken, so {5, 7, 7} gives index 1 and not 2.
    EXPECT_EQ(CImageAligner::ChooseReference({10, 30, 20}), 2);
    EXPECT_EQ(CImageAligner::ChooseReference({5, 7, 7}), 1);
    EXPECT_EQ(CImageAligner::ChooseReference({20, 10}), 0); // of two, the brighter
}

TEST(ImageAligner, TinyOrFlatPicturesHaveNoCornersAndManyKeepTheStrongest500First)
{
    CImageAligner aligner({}, true);
    CImageAligner::Points corners;
    // Finding nothing is a success: DetectFeatures returns true and leaves the list empty, even
    // for a picture too small for a corner's neighbourhood.
    Bitmap tiny = Grey(2, 2);
    tiny->GetRow(0)[0] = 255;
    EXPECT_TRUE(aligner.DetectFeatures(*tiny, corners));
    EXPECT_TRUE(corners.empty());
    Bitmap flat = Grey(100, 100);
    flat->Clear(0x808080);
    EXPECT_TRUE(aligner.DetectFeatures(*flat, corners));
    EXPECT_TRUE(corners.empty());

    // 900 squares of five sizes and falling contrast, so that few share a response; the list
    // keeps the 500 strongest corners, strongest first.
    const int cols = 30, rows = 30, cell = 24;
    Bitmap squares = Grey(cols * cell, rows * cell);
    // Five neighbouring squares, one of each size, share a contrast. It falls from 255 to 96 in
    // integer steps, and some groups repeat the value before them (i = 5 still gives 255), so the
    // order is checked below with "less or equal".
    auto contrastOf = [](int i) { return 255 - (i / 5) * 160 / 180; };
    for (int i = 0; i < cols * rows; ++i) {
        // The largest square covers offsets 7 to 17 of its 24-pixel cell, so at least 13 black
        // pixels separate neighbours and their corners cannot merge.
        const int x0 = (i % cols) * cell + 7, y0 = (i / cols) * cell + 7, side = 7 + i % 5;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) squares->GetRow(y)[x] = BYTE(contrastOf(i));
    }
    ASSERT_TRUE(aligner.DetectFeatures(*squares, corners));
    ASSERT_EQ(corners.size(), 500u);
    // Inverts the placement above: a corner at (55, 31) lies in column 2 of row 1, which is square
    // 32. The black margin keeps a corner found slightly outside its square in the right cell.
    auto squareOf = [&](O2DDblPoint c) { return int(c.y) / cell * cols + int(c.x) / cell; };
    EXPECT_EQ(contrastOf(squareOf(corners[0])), 255);
    // A square's response grows with its contrast for each size: along the list, the squares
    // of one size come in falling contrast.
    int lastOfSize[5] = {256, 256, 256, 256, 256};
    for (O2DDblPoint c : corners) {
        const int i = squareOf(c);
        EXPECT_LT(i, 800); // the weakest hundred squares lose their corners
        EXPECT_LE(contrastOf(i), lastOfSize[i % 5]) << i;
        lastOfSize[i % 5] = contrastOf(i);
    }
}

TEST(ImageAligner, AnOffsetOfMinusFiveLiesInsideALevelsWindowAndPlusFiveOutside)
{
    const auto rects = TextureRects(160, 120);
    Bitmap reference = GreyOf(RenderTexture(rects, 160, 120, [](int x, int y) { return O2DDblPoint(x, y); }));
    const O2DDblPoint corner(80, 60);
    for (int offset : {-5, 5}) {
        // The source sees the scene `offset` pixels along, so the corner lies there in the reference.
        Bitmap source = GreyOf(RenderTexture(rects, 160, 120, [&](int x, int y) { return O2DDblPoint(x + offset, y + offset); }));
        // Each list holds one picture, so no coarser level can bring the search closer first; the
        // offset has to be found within a single window.
        O2DDblPoint found = MatchCorner({reference}, {source}, corner);
        // Both coordinates must be within half a pixel. For +5 the test demands only that the true
        // place is missed, not where the search ends.
        const bool atTruth = std::abs(found.x - (80 + offset)) < 0.5 && std::abs(found.y - (60 + offset)) < 0.5;
        EXPECT_EQ(atTruth, offset < 0) << offset << ": " << found.x << ", " << found.y;
    }
}

TEST(ImageAligner, AKnownTurnAndShiftIsRecoveredTheSameWayTwiceWithOneSeed)
{
    const int w = 320, h = 240;
    // The scene is larger than the picture because the turned view looks past the reference's
    // lower edge, to about y = 243, and should find texture there too.
    const auto rects = TextureRects(w + 40, h + 40, 90);
    Bitmap reference = RenderTexture(rects, w, h, [](int x, int y) { return O2DDblPoint(x, y); });
    // Darker, so that the untouched picture is the reference (of two, the brighter).
    Bitmap turned = RenderTexture(rects, w, h, [](int x, int y) { return TurnedAndShifted(x, y); }, 4);
    HdrHomography first;
    for (int run = 0; run < 2; ++run) {
        // A new aligner for each run leaves the seed as the only thing the two runs have in common
        // besides the pictures.
        CImageAligner aligner({reference, turned}, true);
        aligner.SetSeed(4242);
        RunToEnd(aligner);
        // Two pictures give one alignment: the reference has no entry, so entry 0 belongs to the
        // turned picture.
        ASSERT_EQ(aligner.GetAlignments().size(), 1u);
        const auto& a = aligner.GetAlignments()[0];
        ASSERT_EQ(aligner.GetReferenceIndex(), 0);
        ASSERT_TRUE(a.aligned);
        // T maps reference points to the source pixel that sees them: the inverse of the turn.
        for (O2DDblPoint p : {O2DDblPoint(20, 20), O2DDblPoint(300, 30), O2DDblPoint(160, 120), O2DDblPoint(40, 220)}) {
            // Going through T and back through the known map must return to the start; the
            // remaining distance is the error in reference pixels.
            const O2DDblPoint q = a.transform.Apply(p), back = TurnedAndShifted(q.x, q.y);
            EXPECT_LT(std::hypot(back.x - p.x, back.y - p.y), 0.3) << p.x << ", " << p.y;
        }
        if (run == 0) first = a.transform;
        else
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) EXPECT_EQ(a.transform.m[i][j], first.m[i][j]);
    }
}

TEST(ImageAligner, IdenticalPicturesGiveTheIdentityAndDegenerateSamplesNoTransform)
{
    const auto rects = TextureRects(200, 150);
    Bitmap picture = RenderTexture(rects, 200, 150, [](int x, int y) { return O2DDblPoint(x, y); });
    CImageAligner aligner({picture, picture}, true);
    aligner.SetSeed(7);
    RunToEnd(aligner);
    ASSERT_TRUE(aligner.GetAlignments()[0].aligned);
    const HdrHomography& t = aligner.GetAlignments()[0].transform;
    // Opposite corners of the picture, where a small error in turn or scale shows most.
    for (O2DDblPoint p : {O2DDblPoint(0, 0), O2DDblPoint(199, 149)}) {
        O2DDblPoint q = t.Apply(p);
        EXPECT_NEAR(q.x, p.x, 0.05);
        EXPECT_NEAR(q.y, p.y, 0.05);
    }

    // Correspondences on one line, or repeated points, give singular quadrilaterals; fewer
    // than four usable entries end the fit at once.
    CImageAligner::Points line, same(30, O2DDblPoint(5, 5));
    for (int i = 0; i < 30; ++i) line.push_back(O2DDblPoint(3 * i, 2 * i));
    std::vector<int> all(30);
    for (int i = 0; i < 30; ++i) all[size_t(i)] = i;
    // −1 marks a point without a partner, so this list offers three usable pairs, one fewer than a
    // homography needs.
    std::vector<int> three(30, -1);
    three[0] = 0, three[1] = 1, three[2] = 2;
    struct Case {
        const CImageAligner::Points* points;
        const std::vector<int>* indices;
    };
    for (Case c : {Case{&line, &all}, Case{&same, &all}, Case{&line, &three}}) {
        HdrHomography out;
        // Spoils the matrix beforehand, so that the identity found afterwards proves FitModel
        // resets its output on failure.
        out.m[0][0] = 3;
        EXPECT_FALSE(aligner.FitModel(*c.points, *c.points, *c.indices, out));
        EXPECT_TRUE(out.IsIdentity());
    }
}

TEST(ImageAligner, ANearlyUniformFrameIsLeftOutAndNamedWhileTheOthersKeepTheirPlaces)
{
    const int w = 200, h = 150;
    const auto rects = TextureRects(w, h);
    Bitmap a = RenderTexture(rects, w, h, [](int x, int y) { return O2DDblPoint(x, y); });
    Bitmap b = RenderTexture(rects, w, h, [](int x, int y) { return O2DDblPoint(x, y); });
    Bitmap uniform = NewBitmap(w, h, 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // y · 3 drops out of the remainder, leaving columns of 200, 201 and 202: not quite
            // constant, but without corners worth matching.
            const unsigned v = 200 + (x * 7 + y * 3) % 3;
            SetPixel(*uniform, x, y, v, v, v, 255);
        }
    CImageAligner aligner({a, uniform, b}, true);
    aligner.SetSeed(1);
    RunToEnd(aligner);
    std::vector<std::string> names{"a", "u", "b"}, excluded;
    std::vector<double> exposures{-1, 0, 1};
    CImageAligner::BitmapList bitmaps, second;
    int reference = -1;
    O2DPolyPolygon region;
    aligner.GetResults(names, exposures, bitmaps, second, reference, region, excluded);
    // The excluded picture's name and exposure are removed in place, so index 1 now means "b" in
    // all lists.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(exposures, (std::vector<double>{-1, 1}));
    EXPECT_EQ(excluded, std::vector<std::string>{"u"});
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(reference, 0);
    EXPECT_TRUE(bitmaps[0] == a);
    EXPECT_FALSE(bitmaps[1] == b); // resampled into the reference's frame
    // The second list has one entry per remaining picture, and both are null.
    EXPECT_EQ(second, CImageAligner::BitmapList(2));
}

TEST(ImageAligner, CopyModeHandsBackOneSourceAsItselfAndCutsOrPadsOthers)
{
    Bitmap one = NewBitmap(30, 20, 8);
    CImageAligner single({one}, false);
    RunToEnd(single);
    std::vector<std::string> names{"one"}, excluded;
    std::vector<double> exposures{0};
    CImageAligner::BitmapList bitmaps, second;
    int reference = -1;
    O2DPolyPolygon region;
    single.GetResults(names, exposures, bitmaps, second, reference, region, excluded);
    ASSERT_EQ(bitmaps.size(), 1u);
    // The very same bitmap object comes back, not a copy of equal content.
    EXPECT_TRUE(bitmaps[0] == one);
    EXPECT_EQ(reference, 0);
    EXPECT_TRUE(excluded.empty());
    EXPECT_EQ(region.GetBBox(), CRect(0, 0, 30, 20));

    // A larger later source is cut to the first one's size, a smaller one padded with zeros;
    // the region is what all of them cover.
    Bitmap larger = NewBitmap(40, 25, 8), smaller = NewBitmap(20, 20, 8);
    // The marks sit on the last pixel inside the 30 × 20 frame and on the smaller picture's last
    // pixel, so an offset or a cut one pixel too early would lose them.
    SetPixel(*larger, 29, 19, 7, 8, 9, 255);
    SetPixel(*smaller, 19, 19, 1, 2, 3, 255);
    CImageAligner copy({one, larger, smaller}, false);
    RunToEnd(copy);
    names = {"one", "larger", "smaller"};
    exposures = {0, 1, 2};
    excluded.clear();
    copy.GetResults(names, exposures, bitmaps, second, reference, region, excluded);
    ASSERT_EQ(bitmaps.size(), 3u);
    for (const Bitmap& b : bitmaps) EXPECT_EQ(b->GetSize(), CSize(30, 20));
    EXPECT_EQ(GetSample(*bitmaps[1], 29, 19, 2), 9u);
    EXPECT_EQ(GetSample(*bitmaps[2], 19, 19, 0), 1u);
    // Column 25 lies beyond the smaller picture's 20 columns; its alpha is 0 there as well, so the
    // padding is transparent.
    EXPECT_EQ(GetSample(*bitmaps[2], 25, 10, 3), 0u);
    EXPECT_EQ(region.GetBBox(), CRect(0, 0, 20, 20));
}

TEST(ImageAligner, CancelDuringPreparationMatchesNothing)
{
    // Stands in for the window that receives the worker's messages and aborts the worker at a
    // progress message. The worker pointer must be set before the run starts, since it is used
    // without a test for null.
    class AbortAtFirstProgress : public OCNotifyWindow {
    public:
        OCWorkerThread* worker = nullptr;
        void PostMessage(UINT, WPARAM code, LPARAM) override
        {
            if (code == OCWorkerThread::kProgress) worker->Abort();
        }
    } window;
    const auto rects = TextureRects(200, 150);
    Bitmap a = RenderTexture(rects, 200, 150, [](int x, int y) { return O2DDblPoint(x, y); });
    // Declared after the window and so destroyed before it, which keeps the aligner's notification
    // pointer valid for the aligner's whole life.
    CImageAligner aligner({a, a, a}, true);
    window.worker = &aligner;
    aligner.m_pNotifyWnd = &window;
    RunToEnd(aligner);
    EXPECT_TRUE(aligner.GetAlignments().empty());
}
