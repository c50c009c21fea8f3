// Cutout Studio's cut: a keep stroke on an object takes the whole object and not its ground,
// drop marks and the selection's outside are dropped, soft edges get partial cover, and no
// picture or mark placement crashes it.
#include "src/smartselect/CutoutSegmenter.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// TwoDiscs draws with radius kRadius - 10 = 20, so in row 60 the discs span columns 15 to 55 and
// 65 to 105, with nine columns of ground between them.
constexpr int kSide = 120, kRadius = 30;
const CPoint kLeftCentre(35, 60), kRightCentre(85, 60);

bool InDisc(int x, int y, CPoint centre, int radius)
{
    return (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y) <= radius * radius;
}

// Two orange-ish discs on a blue-green ground, both with a little noise, in 32-bit BGRA.
Kernel::CPtr<Kernel::CBaseBitmap> TwoDiscs()
{
    auto picture = TestPictures::Blank(kSide, kSide, 32, Kernel::ColourOrder::BGR);
    std::mt19937 random(5);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool disc = InDisc(x, y, kLeftCentre, kRadius - 10) || InDisc(x, y, kRightCentre, kRadius - 10);
            // From -10 to 10, one value for all three colour channels of a pixel. The base values
            // run from 40 to 230, so the sums stay within 30 to 240 and do not wrap in a BYTE.
            const int noise = int(random() % 21) - 10;
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[0] = BYTE((disc ? 40 : 170) + noise);
            p[1] = BYTE((disc ? 120 : 140) + noise);
            p[2] = BYTE((disc ? 230 : 40) + noise);
            p[3] = 255;
        }
    return picture;
}

// Share of the pixels of a disc (or of the ground, outside both discs) whose cover is over half.
double KeptShare(const std::vector<std::uint8_t>& cover, bool (*where)(int, int))
{
    int inside = 0, kept = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (where(x, y)) {
                ++inside;
                kept += cover[std::size_t(y * kSide + x)] > 127;
            }
    // A predicate that matches no pixel gives 0.0 / 0, a NaN, which fails both the greater and the
    // less checks of the tests.
    return double(kept) / inside;
}

// The discs are counted up to radius 18 and the ground only beyond 22. The ring around the drawn
// radius of 20 belongs to neither, so a cut that is a pixel or two off at the edge does not change
// the shares.
bool LeftDisc(int x, int y) { return InDisc(x, y, kLeftCentre, kRadius - 12); }
bool RightDisc(int x, int y) { return InDisc(x, y, kRightCentre, kRadius - 12); }
bool Ground(int x, int y) { return !InDisc(x, y, kLeftCentre, kRadius - 8) && !InDisc(x, y, kRightCentre, kRadius - 8); }

} // namespace

TEST(CutoutSegmenter, AKeepStrokeTakesTheObjectsOfItsColourAndDropsTheGroundAtTheFrame)
{
    CutoutSegmenter cut;
    ASSERT_TRUE(cut.SetImage(TwoDiscs()));
    EXPECT_TRUE(cut.Cut(0.5f, 0).empty()) << "no cut before a keep mark";
    for (int y = 55; y <= 65; y += 2) cut.Mark(CPoint(35, y), 3, true);
    const std::vector<std::uint8_t> cover = cut.Cut(0.5f, 0);
    ASSERT_EQ(cover.size(), std::size_t(kSide * kSide));
    EXPECT_GT(KeptShare(cover, LeftDisc), 0.98) << "the marked disc grows from the stroke to its edge";
    EXPECT_GT(KeptShare(cover, RightDisc), 0.98) << "the colour model also takes the other disc";
    EXPECT_LT(KeptShare(cover, Ground), 0.02);
}

TEST(CutoutSegmenter, DropMarksAndTheSelectionsOutsideAreDropped)
{
    CutoutSegmenter marked;
    ASSERT_TRUE(marked.SetImage(TwoDiscs()));
    marked.Mark(kLeftCentre, 4, true);
    // The right disc has the colours of the kept one, which in the test above is enough for it to
    // be taken; here the mark has to win over the colour. The second drop mark lies on plain
    // ground.
    marked.Mark(kRightCentre, 4, false);
    marked.Mark(CPoint(60, 10), 4, false);
    std::vector<std::uint8_t> cover = marked.Cut(0.5f, 0);
    EXPECT_GT(KeptShare(cover, LeftDisc), 0.98);
    EXPECT_EQ(cover[std::size_t(kRightCentre.y * kSide + kRightCentre.x)], 0) << "a drop mark stays dropped";

    CutoutSegmenter selected;
    ASSERT_TRUE(selected.SetImage(TwoDiscs()));
    // The selection covers the left half of the picture, its mask placed 10 pixels in.
    const auto mask = TestPictures::Blank(kSide / 2 - 10, kSide, 8, Kernel::ColourOrder::Grey);
    mask->Clear(0xFFFFFFFF);
    // The mask is 50 wide, so it covers columns 10 to 59: all of the left disc, none of the right
    // one, which starts at column 65, and not column 5, which is checked last.
    selected.SetSelection(*mask, CPoint(10, 0));
    selected.Mark(kLeftCentre, 4, true);
    cover = selected.Cut(0.5f, 0);
    EXPECT_GT(KeptShare(cover, LeftDisc), 0.98);
    EXPECT_LT(KeptShare(cover, RightDisc), 0.02) << "outside the selection is dropped";
    EXPECT_EQ(cover[std::size_t(60 * kSide + 5)], 0) << "left of the placed mask is outside it";
}

TEST(CutoutSegmenter, EdgeRefinementGivesASoftEdgePartialCover)
{
    // Left: the object's colour; right: the ground; a linear blend over 20 pixels between.
    auto picture = TestPictures::Blank(100, 40, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            // Taken at the pixel's centre: column 29 is still 1, column 30 is 0.975, column 49 is
            // 0.025 and column 50 is 0, so the blend fills columns 30 to 49.
            const double a = std::clamp((50 - x - 0.5) / 20, 0.0, 1.0);
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[2] = BYTE(std::lround(a * 200 + (1 - a) * 20));
            p[1] = BYTE(std::lround(a * 50 + (1 - a) * 20));
            p[0] = BYTE(std::lround(a * 50 + (1 - a) * 180));
            p[3] = 255;
        }
    CutoutSegmenter cut;
    ASSERT_TRUE(cut.SetImage(picture));
    for (int y = 0; y < 40; y += 4) cut.Mark(CPoint(10, y), 3, true);
    // Both cuts use the same marks and differ only in the last argument, so any difference in
    // cover comes from the refinement.
    const std::vector<std::uint8_t> hard = cut.Cut(0.5f, 0), soft = cut.Cut(0.5f, 12);
    // Counts covers from 21 to 234, so values that are almost none or almost full do not pass for
    // a soft edge.
    const auto partial = [](const std::vector<std::uint8_t>& cover) {
        int count = 0;
        for (std::uint8_t c : cover) count += c > 20 && c < 235;
        return count;
    };
    EXPECT_EQ(partial(hard), 0);
    // More than eight pixels a row on average, of the twenty that the blend has.
    EXPECT_GT(partial(soft), 40 * 8) << "the blend's pixels take part cover";
    EXPECT_EQ(soft[20 * 100 + 5], 255);
    EXPECT_EQ(soft[20 * 100 + 95], 0);
}

TEST(CutoutSegmenter, OddPicturesAndMarksNeverCrash)
{
    struct Case {
        const char* what;
        int width, height, bits, order;
        CPoint mark;
        bool cuts;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 32, Kernel::ColourOrder::BGR, CPoint(0, 0), true},
        {"a mark outside the picture", 40, 30, 32, Kernel::ColourOrder::BGR, CPoint(-50, -50), false},
        {"grey", 40, 30, 8, Kernel::ColourOrder::Grey, CPoint(20, 15), true},
        {"16 bits", 40, 30, 48, Kernel::ColourOrder::BGR, CPoint(20, 15), true},
        {"flat colour", 40, 30, 32, Kernel::ColourOrder::BGR, CPoint(20, 15), true},
    };
    for (const Case& c : cases) {
        auto picture = TestPictures::Blank(c.width, c.height, c.bits, c.order);
        // One colour everywhere means that the colours cannot tell the object from the ground. The
        // loop therefore checks only the marked pixel.
        picture->Clear(0xFF808080);
        CutoutSegmenter cut;
        ASSERT_TRUE(cut.SetImage(picture)) << c.what;
        cut.Mark(c.mark, 3, true);
        const std::vector<std::uint8_t> cover = cut.Cut(0.5f, 2);
        EXPECT_EQ(cover.empty(), !c.cuts) << c.what;
        // The mark outside the picture would give a negative index, -50 * 40 - 50, into an empty
        // vector.
        if (c.cuts) {
            EXPECT_EQ(cover[std::size_t(c.mark.y * c.width + c.mark.x)], 255) << c.what;
        }
    }
    CutoutSegmenter cmyk;
    EXPECT_FALSE(cmyk.SetImage(TestPictures::Blank(10, 10, 32, Kernel::ColourOrder::CMYK)));
    // After a refused picture the segmenter has nothing to cut, and Cut answers with an empty
    // cover.
    EXPECT_TRUE(cmyk.Cut(0.5f, 0).empty());
}
