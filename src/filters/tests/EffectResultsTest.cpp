// Results of single effects that users check by eye, on small pictures.
#include "src/filters/tests/EffectFixture.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/SpatialParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace {
// Counts up along the rows and starts again at 0 after 255. At 16 x 16 each grey level occurs
// exactly once, with level v at (v % 16, v / 16), which lets a test look up the result for a given
// input level.
std::unique_ptr<CRasterMemoryBitmap> GreyRamp(int width, int height)
{
    auto b = std::make_unique<CRasterMemoryBitmap>();
    b->Create(width, height, 8, Kernel::ColourOrder::Grey, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b->GetBits(CPoint(x, y))[0] = BYTE((x + y * width) & 0xFF);
    return b;
}
} // namespace

TEST(EffectResults, LevelsFrom50To200StretchesThatSpanToBlackAndWhite)
{
    const auto ramp = GreyRamp(16, 16);
    const auto out = Rendered(*EffectKind(FilterType::Levels, {{"InputBlack", 50}, {"InputWhite", 200}}), *ramp);
    // Level 50 sits at (2, 3) and level 200 at (8, 12). The two ends of the span must come out
    // exactly, with no tolerance.
    EXPECT_EQ(out->GetBits(CPoint(50 % 16, 50 / 16))[0], 0);
    EXPECT_EQ(out->GetBits(CPoint(200 % 16, 200 / 16))[0], 255);
    // 125 is halfway through the span: (125 - 50) / (200 - 50) = 0.5, which gives 127.5. The
    // tolerance accepts 127 and 128, so the direction of rounding is left open.
    EXPECT_NEAR(out->GetBits(CPoint(125 % 16, 125 / 16))[0], 127.5, 0.5);
    // Level 10 lies below the input black and would come out negative; it has to stop at 0 and not
    // wrap round to a bright value.
    EXPECT_EQ(out->GetBits(CPoint(10, 0))[0], 0);
}

namespace {
// A slow reference: every pixel of a grey picture as the weighted sum of the pixels at the
// offsets, coordinates clamped into the picture, in double precision.
std::vector<double> ReferenceFilter(const Kernel::CBaseBitmap& grey, int reach,
                                    const std::function<double(int dx, int dy)>& weight)
{
    // One value per pixel, row after row without padding; WorstAgainst uses the same index.
    std::vector<double> out(size_t(grey.Width() * grey.Height()));
    for (int y = 0; y < grey.Height(); ++y)
        for (int x = 0; x < grey.Width(); ++x) {
            double sum = 0, weights = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const double w = weight(dx, dy);
                    // Clamping repeats the edge pixel, it does not leave places out. At x = 0 with
                    // a reach of 4, the five offsets from -4 to 0 all read column 0, so that
                    // column has five of the nine votes in a row.
                    const int sx = std::clamp(x + dx, 0, grey.Width() - 1), sy = std::clamp(y + dy, 0, grey.Height() - 1);
                    sum += w * grey.GetBits(CPoint(sx, sy))[0];
                    weights += w;
                }
            // Dividing by the summed weights lets callers pass weights of any scale, such as a
            // bare exponential or plain ones. The sum must not be zero.
            out[size_t(y * grey.Width() + x)] = sum / weights;
        }
    return out;
}

// The largest distance of any pixel from the reference. The reference is not rounded, so even a
// perfect 8-bit filter can show up to half a level here.
double WorstAgainst(const Kernel::CBaseBitmap& grey, const std::vector<double>& reference)
{
    double worst = 0;
    for (int y = 0; y < grey.Height(); ++y)
        for (int x = 0; x < grey.Width(); ++x)
            worst = std::max(worst, std::abs(grey.GetBits(CPoint(x, y))[0] - reference[size_t(y * grey.Width() + x)]));
    return worst;
}
} // namespace

TEST(EffectResults, BlursMatchASlowReference)
{
    const auto grey = TexturedPicture(8, Kernel::ColourOrder::Grey);
    // Radius is taken as sigma: 18 is 2 x 3 x 3, and a reach of 9 is three sigma, beyond which the
    // weights hardly count. Changing the radius means changing both numbers.
    EXPECT_LE(WorstAgainst(*Rendered(*EffectKind(FilterType::GaussianBlur, {{"Radius", 3}}), *grey),
                           ReferenceFilter(*grey, 9, [](int dx, int dy) { return std::exp(-(dx * dx + dy * dy) / 18.0); })),
              1.0);
    // A radius of 4 is a square of 9 x 9 equal weights, 81 in all.
    EXPECT_LE(WorstAgainst(*Rendered(*EffectKind(FilterType::AverageBlur, {{"Radius", 4}}), *grey),
                           ReferenceFilter(*grey, 4, [](int, int) { return 1.0; })),
              1.0);
    // Distance 10 at angle 0 is a horizontal run from -5 to 5, eleven pixels with equal weight.
    // The rows above and below get weight 0, so the square reference reduces to that run.
    EXPECT_LE(WorstAgainst(*Rendered(*EffectKind(FilterType::MotionBlur, {{"Distance", 10}, {"Angle", 0}}), *grey),
                           ReferenceFilter(*grey, 5, [](int, int dy) { return dy == 0 ? 1.0 : 0.0; })),
              1.0);

    // The median of the pixels of the 11 x 11 square that lie inside the picture (the lower
    // middle one of an even count).
    const auto median = Rendered(*EffectKind(FilterType::Median, {{"Radius", 5}}), *grey);
    double worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::vector<int> window;
            // Unlike the blurs above, the window is cut off at the border and repeats nothing. In
            // the corner it holds 6 x 6 = 36 values and the median is the one at index 17; inside
            // the picture it holds 121 and the index is 60.
            for (int sy = std::max(0, y - 5); sy <= std::min(63, y + 5); ++sy)
                for (int sx = std::max(0, x - 5); sx <= std::min(63, x + 5); ++sx) window.push_back(grey->GetBits(CPoint(sx, sy))[0]);
            std::sort(window.begin(), window.end());
            worst = std::max(worst, std::abs(double(median->GetBits(CPoint(x, y))[0]) - window[(window.size() - 1) / 2]));
        }
    EXPECT_LE(worst, 1.0);
}

TEST(EffectResults, ABlurredBrightPixelKeepsItsSumAndSpreadsWithSigma)
{
    // 16 bits are needed here: a Gaussian of sigma 3 spreads the pixel so thin that its peak is
    // about 1/57 of it, near 1159 of 65535 but only 4 or 5 of 255, where rounding would eat the
    // tails. The sums below also need the rest of the new picture to be black.
    auto grey = std::make_unique<CRasterMemoryBitmap>();
    grey->Create(64, 64, 16, Kernel::ColourOrder::Grey, 0);
    Kernel::WriteSample(grey->GetBits(CPoint(32, 32)), 0, 2, 65535);
    const auto out = Rendered(*EffectKind(FilterType::GaussianBlur, {{"Radius", 3}}), *grey);
    double sum = 0, spread = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double v = Kernel::ReadSample(out->GetBits(CPoint(x, y)), 0, 2);
            sum += v;
            // The variance across only. With the bright pixel at 32, the nearest edge is 31 pixels
            // away, more than ten sigma, so the border takes no part in the sum or the spread.
            spread += v * (x - 32) * (x - 32);
        }
    EXPECT_NEAR(sum, 65535, 65535 * 0.02);
    // The square root of the variance is the sigma actually reached; it has to lie between 2.94
    // and 3.06.
    EXPECT_NEAR(std::sqrt(spread / sum), 3.0, 3.0 * 0.02);
}

TEST(EffectResults, ACustomKernelWithDivisorZeroDividesByOne)
{
    const auto picture = TexturedPicture();
    auto custom = EffectKind(FilterType::Custom, {});
    // The kernel is not set by name but changed in place on the object the factory made, so this
    // has to come before Rendered. The cast counts on the type Custom being a CCustomParams.
    CSpatialFilterKernel& kernel = static_cast<CCustomParams&>(*custom).m_kernel;
    // Only the centre weight of the 3 x 3 kernel is set, so the weighted sum is the pixel itself
    // and the outcome shows the divisor and offset alone.
    kernel.weights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    kernel.divisor = 0;
    kernel.offset = 10;
    const auto out = Rendered(*custom, *picture);
    // The green sample at (30, 30) lies between 130 and 161, whatever the grain adds, so ten more
    // cannot reach 255 and be cut off.
    EXPECT_EQ(out->GetBits(CPoint(30, 30))[1], picture->GetBits(CPoint(30, 30))[1] + 10);
}

TEST(EffectResults, UnsharpMaskKeepsDifferencesBelowItsThresholdAndEmbossOfFlatGreyIsMidGrey)
{
    // A soft step of 6 levels beside a hard one of 80: only the hard one sharpens.
    auto grey = std::make_unique<CRasterMemoryBitmap>();
    grey->Create(64, 16, 8, Kernel::ColourOrder::Grey, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) grey->GetBits(CPoint(x, y))[0] = BYTE(x < 16 ? 100 : x < 32 ? 106 : x < 48 ? 100 : 180);
    const auto out = Rendered(*EffectKind(FilterType::UnsharpMask, {{"Amount", 1.5}, {"Radius", 1}, {"Threshold", 10}}), *grey);
    // These columns take in both soft edges, at 16 and at 32, and stop 13 pixels short of the hard
    // one at 48. A blur of levels 100 and 106 can differ from a pixel by 6 at most, below the
    // threshold of 10, so every pixel has to stay exactly as it was.
    for (int x = 12; x < 36; ++x) EXPECT_EQ(out->GetBits(CPoint(x, 8))[0], grey->GetBits(CPoint(x, 8))[0]) << x;
    // The two columns beside the hard edge must overshoot, the dark one below 100 and the light
    // one above 180. Both levels leave room for that before 0 and 255.
    EXPECT_LT(out->GetBits(CPoint(47, 8))[0], 100);
    EXPECT_GT(out->GetBits(CPoint(48, 8))[0], 180);

    auto flat = std::make_unique<CRasterMemoryBitmap>();
    flat->Create(16, 16, 32, Kernel::ColourOrder::BGR, 0);
    // The three colours differ from each other and from 128, so a mid grey result cannot be left
    // over from the source. Without any slope the relief has nothing to add to its grey, whatever
    // the angle and depth.
    flat->Clear(0xFF3070A0);
    const auto embossed = Rendered(*EffectKind(FilterType::Emboss, {{"Angle", 30}, {"Depth", 5}}), *flat);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(embossed->GetBits(CPoint(8, 8))[c], 128);
}

TEST(EffectResults, OffsetWithWrapIsAnExactRoll)
{
    const auto picture = TexturedPicture();
    const auto out = Rendered(*EffectKind(FilterType::Offset, {{"Horizontal", 10}, {"Vertical", -5}, {"UndefinedAreas", 0}}), *picture);
    // A shift of 10 to the right means that x reads from x - 10, written as x + 54 to keep the
    // remainder positive; a shift of 5 up reads from y + 5. Pixel (0, 0) thus comes from (54, 5).
    // All four bytes are compared, so the half-transparent corner has to travel along.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(std::memcmp(out->GetBits(CPoint(x, y)), picture->GetBits(CPoint((x + 54) % 64, (y + 5) % 64)), 4), 0) << x << "," << y;
}

TEST(EffectResults, TwirlTurnsEachPlaceAboutTheCentreLessTowardsTheCircle)
{
    // Reference: the place turned back by 120° × (1 − r / limit)² about the centre (limit: half
    // the shorter side), through atan2, cosine and sine in double precision, sampled bilinear
    // between premultiplied pixels, edge pixels repeated. Sizes of one block and of several,
    // odd and single pixels, one row or column; 16-bit pictures (8-bit values × 257) take the
    // float path.
    const auto twirl = EffectKind(FilterType::Twirl, {{"Angle", 120}});
    // At 1 x 1 the limit is 0.5 while the only pixel lies about 0.71 from the centre, so nothing
    // turns; such sizes mainly exercise the clamping and the division by the limit.
    const struct {
        int width, height, bits;
    } cases[] = {{64, 64, 8}, {131, 70, 8}, {67, 129, 16}, {1, 1, 8}, {3, 1, 8}, {1, 3, 8}, {2, 2, 8}, {1, 1, 16}};
    for (const auto& [width, height, bits] : cases) {
        const auto picture = TexturedPicture(bits, Kernel::ColourOrder::BGR, width, height);
        const int bytes = bits / 8, top = bits == 16 ? 65535 : 255;
        const auto sample = [&](double x, double y, int c) {
            x = std::clamp(x, 0.0, width - 1.0), y = std::clamp(y, 0.0, height - 1.0);
            const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
            // Colour is weighted by alpha before blending, so that a transparent neighbour lends
            // little of its colour. Values run from 0 to 1 at both depths.
            const auto at = [&](int px, int py) {
                const BYTE* p = picture->GetBits(CPoint(px, py));
                const double alpha = Kernel::ReadSample(p, 3, bytes) / double(top);
                return c == 3 ? alpha : Kernel::ReadSample(p, c, bytes) / double(top) * alpha;
            };
            const double fx = x - x0, fy = y - y0;
            return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
        };
        const auto out = Rendered(*twirl, *picture);
        // The centre is half the size, with pixel indices taken as they are and no half pixel
        // added: at 64 x 64 it falls exactly on pixel (32, 32).
        const double cx = width / 2.0, cy = height / 2.0, limit = std::min(width, height) / 2.0;
        double worst = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
                // The turn fades with the square: at half the limit it is 120° x 0.25 = 30°, and
                // at the limit it reaches 0, so the ring joins the untouched outside without a
                // step.
                const double turn = r < limit ? 120 * std::numbers::pi / 180 * (1 - r / limit) * (1 - r / limit) : 0;
                // The turn is subtracted because the loop runs over the results and asks where
                // each one came from.
                const double angle = std::atan2(dy, dx) - turn;
                const double sx = cx + r * std::cos(angle), sy = cy + r * std::sin(angle);
                const double alpha = sample(sx, sy, 3);
                for (int c = 0; c < 4; ++c) {
                    // Undoes the weighting by alpha. Where alpha is 0 there is no colour to
                    // recover, and the expected colour is 0 instead of a division by zero.
                    const double expected = top * (c == 3 ? alpha : alpha > 0 ? sample(sx, sy, c) / alpha : 0);
                    const double got = Kernel::ReadSample(out->GetBits(CPoint(x, y)), c, bytes);
                    // Brings both depths to 8-bit levels: a 16-bit difference of 257 counts as 257
                    // x 255 / 65535 = 1.
                    worst = std::max(worst, std::abs(got - expected) * 255 / top);
                }
            }
        EXPECT_LE(worst, 1.0) << width << " x " << height << ", " << bits << " bits";
    }

    const auto picture = TexturedPicture();
    const auto out = Rendered(*twirl, *picture);

    // In place, every pixel is fetched from the picture as it was before any was written.
    const auto inPlace = CopyOf(*picture);
    ASSERT_TRUE(twirl->CreateFilter()->Do(inPlace.get()));
    EXPECT_EQ(ChangeBetween(*inPlace, *out).largest, 0.0);

    // Noise, alpha too, over more than one of the byte sampler's blocks across and down: the
    // whole render equals the one in 64-pixel tiles, alpha included.
    auto noise = std::make_unique<CRasterMemoryBitmap>();
    // Neither side is a multiple of 64, so the last tiles are only 44 pixels wide and 24 high
    // while their rectangles reach past the picture.
    noise->Create(300, 280, 32, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < noise->Height(); ++y)
        for (int x = 0; x < noise->Width(); ++x)
            for (int c = 0; c < 4; ++c)
                noise->GetBits(CPoint(x, y))[c] = BYTE((unsigned(x * 7919 + y * 104729 + c * 31) * 2654435761u) >> 24);
    const auto whole = Rendered(*twirl, *noise), tiled = Rendered(*twirl, *noise, 64);
    // Compared row by row through GetBits, which assumes nothing about how rows follow one another
    // in memory. memcmp takes in alpha, which ChangeBetween leaves out.
    for (int y = 0; y < noise->Height(); ++y)
        ASSERT_EQ(std::memcmp(whole->GetBits(CPoint(0, y)), tiled->GetBits(CPoint(0, y)), size_t(noise->Width()) * 4), 0) << y;
}

TEST(EffectResults, APageCurlWithoutLegacyShadingLightsTheRollAndShadowsThePageBesideTheFold)
{
    // Mid grey; the top left corner curls over a fold crossing the diagonal at about (16, 16).
    auto grey = std::make_unique<CRasterMemoryBitmap>();
    grey->Create(64, 64, 32, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::fill_n(grey->GetBits(CPoint(x, y)), 3, BYTE(160));
            grey->GetBits(CPoint(x, y))[3] = 255;
        }
    CPageCurlParams curl;
    curl.m_horizontal = curl.m_vertical = 50;
    curl.m_radius1 = curl.m_radius2 = 20;
    curl.m_curlOrigin = 0;
    curl.m_colour = 0x808080;
    // Rendered before the switch is changed, since both renders use the same curl object; it
    // counts on a new CPageCurlParams having legacy shading on.
    const auto legacy = Rendered(curl, *grey);
    curl.SetLegacyShading(false);
    const auto lit = Rendered(curl, *grey);
    // On the page, a little way inside the fold line x + y = 32.
    const CPoint page(18, 18);
    EXPECT_EQ(legacy->GetBits(page)[1], 160) << "legacy shading leaves the page as it was";
    EXPECT_LT(lit->GetBits(page)[1], 140) << "the roll's shadow falls on the page";
    EXPECT_EQ(lit->GetBits(CPoint(40, 40))[1], 160) << "far from the fold the page is untouched";
    // On the roll the two shadings differ; where it faces the light the lit one is brighter.
    int brighter = 0;
    // Walks the diagonal x + y = 15, on the corner's side of the fold, from edge to edge. Only one
    // brighter place is asked for, since the roll also has parts turned away from the light.
    for (int d = 0; d < 16; ++d) brighter += lit->GetBits(CPoint(d, 15 - d))[1] > legacy->GetBits(CPoint(d, 15 - d))[1];
    EXPECT_GT(brighter, 0);
}

TEST(EffectResults, AddNoiseChangesOnlyTheChannelsChosenTheInksOfACmykPictureIncluded)
{
    // The samples each channel number reaches: CMYK memory holds cyan, magenta, yellow, black;
    // BGR memory blue, green, red.
    const struct {
        int order;
        int channel;
        std::vector<int> changed;
    } cases[] = {
        {Kernel::ColourOrder::CMYK, 0, {0, 1, 2, 3}},
        {Kernel::ColourOrder::CMYK, 1, {3}},
        {Kernel::ColourOrder::CMYK, 2, {2}},
        {Kernel::ColourOrder::CMYK, 4, {0}},
        {Kernel::ColourOrder::BGR, 0, {0, 1, 2}},
        {Kernel::ColourOrder::BGR, 3, {0}},
    };
    // Channel 0 stands for all the colour samples of a picture: four inks in CMYK, but only three
    // in BGR, where the fourth sample is alpha and has to stay as it is.
    for (const auto& c : cases) {
        auto picture = std::make_unique<CRasterMemoryBitmap>();
        picture->Create(32, 32, 32, c.order, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                BYTE* p = picture->GetBits(CPoint(x, y));
                // A flat 100 leaves noise room to go up and down. In CMYK the fourth byte is the
                // black ink and keeps the 100; for BGR it is made opaque below.
                std::fill_n(p, 4, BYTE(100));
                if (c.order == Kernel::ColourOrder::BGR) p[3] = 255;
            }
        CAddNoiseParams noise;
        noise.m_amount = 50;
        noise.m_channel = c.channel;
        const auto out = Rendered(noise, *picture);
        for (int sample = 0; sample < 4; ++sample) {
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) differing += out->GetBits(CPoint(x, y))[sample] != picture->GetBits(CPoint(x, y))[sample];
            const bool chosen = std::find(c.changed.begin(), c.changed.end(), sample) != c.changed.end();
            // Noise may leave a sample at its old value by chance, so about half of the 1024
            // pixels is enough for a chosen channel. A channel that was not chosen may not differ
            // in a single one.
            if (chosen) EXPECT_GT(differing, 500) << c.order << " channel " << c.channel << " sample " << sample;
            else EXPECT_EQ(differing, 0) << c.order << " channel " << c.channel << " sample " << sample;
        }
    }
}

namespace {
// Large shapes: a diagonal ramp with a dark disc and a light square, 8-bit BGR.
std::unique_ptr<CRasterMemoryBitmap> Shapes(int side)
{
    auto b = std::make_unique<CRasterMemoryBitmap>();
    b->Create(side, side, 32, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            BYTE* p = b->GetBits(CPoint(x, y));
            // Places are fractions of the side, so the same drawing comes out at any size. The
            // disc ends at u = 0.5 and the square starts at 0.55, so the two do not meet.
            const double u = double(x) / side, v = double(y) / side;
            const bool disc = std::hypot(u - 0.3, v - 0.35) < 0.2, square = u > 0.55 && u < 0.9 && v > 0.5 && v < 0.85;
            const int base = int(60 + 120 * (u + v) / 2);
            p[0] = BYTE(disc ? 30 : square ? 230 : base);
            p[1] = BYTE(disc ? 50 : square ? 200 : 255 - base);
            p[2] = BYTE(disc ? 120 : square ? 90 : base / 2 + 40);
            p[3] = 255;
        }
    return b;
}

// The picture made smaller by a whole factor, each pixel the mean of its block.
std::unique_ptr<CRasterMemoryBitmap> Shrunk(const Kernel::CBaseBitmap& b, int factor)
{
    auto small = std::make_unique<CRasterMemoryBitmap>();
    // Whole division drops the columns and rows left over when the factor does not divide the
    // size; 256 by 4 gives 64 with nothing lost.
    small->Create(b.Width() / factor, b.Height() / factor, 32, b.GetColourOrder(), 0);
    for (int y = 0; y < small->Height(); ++y)
        for (int x = 0; x < small->Width(); ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int j = 0; j < factor; ++j)
                    for (int i = 0; i < factor; ++i) sum += b.GetBits(CPoint(x * factor + i, y * factor + j))[c];
                // Adding half the block's count rounds to the nearest: with a factor of 4 a sum of
                // 24 gives (24 + 8) / 16 = 2, where plain division would give 1.
                small->GetBits(CPoint(x, y))[c] = BYTE((sum + factor * factor / 2) / (factor * factor));
            }
    return small;
}

// The mean over the three colours, for two 8-bit pictures of four samples and the same size. Brush
// strokes do not land on the same pixels at two sizes, so a largest difference would say little.
double MeanDifference(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.GetBits(CPoint(x, y))[c]) - int(b.GetBits(CPoint(x, y))[c]));
    return sum / (3.0 * a.Width() * a.Height());
}
} // namespace

TEST(EffectResults, AnArtisticPreviewAtAQuarterLooksLikeTheFullRenderMadeSmaller)
{
    // Brushes well above a pixel at the quarter, so that sizes that are not scaled show.
    const struct {
        int type;
        EffectSettings settings;
        double tolerance; // mean levels between the preview and the shrunk full render
    } cases[] = {
        {FilterType::Oil, {{"BrushSize", 16}}, 14},
        {FilterType::OldMaster, {{"Scale", 16}}, 14},
        {FilterType::Impressionist, {{"Scale", 16}}, 18},
        {FilterType::Pointillist, {{"DotSize", 16}}, 24},
        {FilterType::Watercolour, {{"Detail", 0}}, 14},
        {FilterType::Pencil, {{"StrokeLength", 100}}, 18},
    };
    const auto full = Shapes(256);
    const auto small = Shrunk(*full, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<CFilterParams> params = EffectKind(c.type, c.settings);
        ASSERT_NE(params, nullptr);
        // The preview scale lives in a base of its own beside CFilterParams, so it takes a
        // dynamic_cast to reach it; null means that the kind does not offer one.
        auto* scaled = dynamic_cast<CPreviewScaled*>(params.get());
        ASSERT_NE(scaled, nullptr);
        // This and the unscaled render have to come before m_previewScale is set, because scaled
        // points into the same object as params.
        const auto expected = Shrunk(*Rendered(*params, *full), 4);
        const auto unscaled = Rendered(*params, *small);
        // The counterpart of shrinking by 4: a brush of 16 pixels on the full picture should act
        // as one of 4 pixels on the small one.
        scaled->m_previewScale = 0.25;
        const auto preview = Rendered(*params, *small);
        const double near = MeanDifference(*preview, *expected), far = MeanDifference(*unscaled, *expected);
        EXPECT_LT(near, c.tolerance);
        // The tolerance alone could be met by a kind that ignores the scale. In that case both
        // small renders would be alike and near would equal far, which this strict comparison
        // refuses.
        EXPECT_LT(near, far) << "full-size brushes on the preview look less like the full render";
    }
}
