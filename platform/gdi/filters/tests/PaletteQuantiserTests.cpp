/*
 * Checks how a 32-bit picture is turned into palette indices, for web, greyscale and optimised
 * palettes, with and without error diffusion. The tests index a synthetic gradient and compare the
 * palette and indices with the source pixels. Closeness is judged on block averages, because
 * dithering makes single pixels worse while it brings local means nearer. The other tests look at
 * exact colours, entry counts, the kind of each used entry and the transparent entry.
 */
#include "platform/gdi/filters/PaletteQuantiser.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace OndixIMG;

namespace {

// A smooth picture: red across, green down, blue fixed, so that a small palette bands it.
Kernel::CPtr<CRasterMemoryBitmap> Gradient(int width, int height, bool withClearColumn = false)
{
    // Width and height must be at least 2, since the ramps divide by width - 1 and height - 1.
    // With width 4 the reds are 0, 85, 170 and 255, so both ends of the range are reached.
    Kernel::CPtr<CRasterMemoryBitmap> bitmap(new CRasterMemoryBitmap);
    bitmap->Create(width, height, 32, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            p[2] = BYTE(x * 255 / (width - 1));
            p[1] = BYTE(y * 255 / (height - 1));
            p[0] = 90;
            // Only column 0 can be clear; the colour bytes there are filled as usual, so alpha
            // alone marks the pixel.
            p[3] = withClearColumn && x == 0 ? 0 : 255;
        }
    return bitmap;
}

ImportLib::ExportOptions Options(int colours, int palette, int dither, bool transparent = false)
{
    ImportLib::ExportOptions options;
    options.numColours = colours;
    options.palette = palette;
    options.dither = dither;
    options.transparent = transparent;
    return options;
}

// Largest difference, over blocks of 8 x 8 pixels and the three channels, between the mean of
// the source (its grey for a grey palette) and the mean of the indexed picture: what the eye
// sees of the banding.
double WorstBlockError(const Kernel::CBaseBitmap& source, const Palette::CIndexedPicture& picture, bool grey)
{
    double worst = 0.0;
    // Blocks that do not fit whole are left out, so a remainder of fewer than 8 rows or columns is
    // not measured. A 64 x 48 picture divides evenly into 48 blocks.
    for (int by = 0; by + 8 <= source.Height(); by += 8)
        for (int bx = 0; bx + 8 <= source.Width(); bx += 8)
            for (int c = 0; c < 3; ++c) {
                double wanted = 0.0, got = 0.0;
                for (int y = by; y < by + 8; ++y)
                    for (int x = bx; x < bx + 8; ++x) {
                        const BYTE* p = source.GetBits(CPoint(x, y));
                        // Pixels are stored blue first, so channel c, counted from red, is byte 2
                        // - c. For a grey palette the same weighted grey is wanted in all three
                        // channels, as its entries have them equal.
                        wanted += grey ? (p[2] * 299 + p[1] * 587 + p[0] * 114) / 1000.0 : p[2 - c];
                        // The indices are packed row by row with no padding, so the stride is the
                        // picture's width.
                        const Palette::Colour& entry = picture.colours[picture.indices[std::size_t(y) * source.Width() + x]];
                        got += c == 0 ? entry.red : c == 1 ? entry.green : entry.blue;
                    }
                // The sums cover 64 pixels, so the result is a difference in channel levels from 0
                // to 255.
                worst = std::max(worst, std::abs(wanted - got) / 64.0);
            }
    return worst;
}

} // namespace

// Blue shows the effect on the web palette: 90 lies between the levels 51 and 102, so the nearest
// choice is 12 off everywhere. Mixing about 39 pixels of 102 with 12 of 51 gives a mean of 90.
TEST(PaletteQuantiser, ErrorDiffusionChangesPixelsButNotThePaletteAndFollowsTheSourceCloser)
{
    const auto source = Gradient(64, 48);
    struct Case {
        const char* name;
        int palette, colours;
    };
    // Palettes whose colours surround the picture's, so that every mean can be mixed.
    for (const Case& c : {Case{"web", ImportLib::kPaletteWeb, 256}, Case{"greyscale", ImportLib::kPaletteGreyscale, 8}}) {
        SCOPED_TRACE(c.name);
        const bool grey = c.palette == ImportLib::kPaletteGreyscale;
        Palette::CIndexedPicture nearest, dithered;
        ASSERT_TRUE(Palette::IndexPicture(*source, Options(c.colours, c.palette, ImportLib::kDitherNone), nearest));
        ASSERT_TRUE(Palette::IndexPicture(*source, Options(c.colours, c.palette, ImportLib::kDitherErrorDiffusion), dithered));
        EXPECT_LE(int(dithered.colours.size()), c.colours);
        // Dithering has to remove at least 40 percent of the worst error, so a slight gain is not
        // enough to pass.
        EXPECT_LT(WorstBlockError(*source, dithered, grey), WorstBlockError(*source, nearest, grey) * 0.6);
    }
    // A median-cut palette is the same either way; only the pixels' choice of entry differs.
    Palette::CIndexedPicture nearest, dithered;
    ASSERT_TRUE(Palette::IndexPicture(*source, Options(8, ImportLib::kPaletteOptimised, ImportLib::kDitherNone), nearest));
    ASSERT_TRUE(Palette::IndexPicture(*source, Options(8, ImportLib::kPaletteOptimised, ImportLib::kDitherErrorDiffusion), dithered));
    ASSERT_EQ(dithered.colours.size(), nearest.colours.size());
    EXPECT_LE(dithered.colours.size(), 8u);
    // Entries are compared in order, because the indices compared below only mean the same thing
    // if each position holds the same colour in both palettes.
    for (std::size_t i = 0; i < nearest.colours.size(); ++i)
        EXPECT_TRUE(dithered.colours[i].red == nearest.colours[i].red && dithered.colours[i].green == nearest.colours[i].green &&
                    dithered.colours[i].blue == nearest.colours[i].blue) << i;
    EXPECT_NE(dithered.indices, nearest.indices);
}

// The 4 x 2 gradient has four reds and two greens, hence 8 distinct colours, which fit in the 16
// allowed. With an exact entry for each pixel there is no error to diffuse, so dithering must not
// move any pixel to another colour.
TEST(PaletteQuantiser, APictureOfFewColoursKeepsThemExactlyWhenDithered)
{
    const auto source = Gradient(4, 2);
    Palette::CIndexedPicture picture;
    ASSERT_TRUE(Palette::IndexPicture(*source, Options(16, ImportLib::kPaletteOptimised, ImportLib::kDitherErrorDiffusion), picture));
    ASSERT_EQ(picture.colours.size(), 8u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const BYTE* p = source->GetBits(CPoint(x, y));
            const Palette::Colour& entry = picture.colours[picture.indices[std::size_t(y) * 4 + x]];
            EXPECT_EQ(entry.red, p[2]);
            EXPECT_EQ(entry.green, p[1]);
            EXPECT_EQ(entry.blue, p[0]);
        }
}

TEST(PaletteQuantiser, EveryEntryIsOfThePaletteKindAndTheCountIsKept)
{
    struct Case {
        const char* name;
        int palette, colours, dither;
        bool transparent;
    };
    // Web colours use the six levels 0, 51, 102, 153, 204 and 255 in each channel, which are the
    // multiples of 51 that a byte can hold.
    const auto onCube = [](BYTE v) { return v % 51 == 0; };
    for (const Case& c : {Case{"web", ImportLib::kPaletteWeb, 256, ImportLib::kDitherNone, false},
                          Case{"web, fewer colours than the picture uses", ImportLib::kPaletteWeb, 5, ImportLib::kDitherErrorDiffusion, false},
                          Case{"web with a transparent entry", ImportLib::kPaletteWeb, 4, ImportLib::kDitherNone, true},
                          Case{"greyscale", ImportLib::kPaletteGreyscale, 16, ImportLib::kDitherNone, false},
                          Case{"greyscale dithered with a transparent entry", ImportLib::kPaletteGreyscale, 2,
                               ImportLib::kDitherErrorDiffusion, true}}) {
        SCOPED_TRACE(c.name);
        const auto source = Gradient(40, 30, c.transparent);
        Palette::CIndexedPicture picture;
        ASSERT_TRUE(Palette::IndexPicture(*source, Options(c.colours, c.palette, c.dither, c.transparent), picture));
        EXPECT_LE(int(picture.colours.size()), c.colours);
        // A negative index means that the picture has no transparent entry.
        EXPECT_EQ(picture.transparentIndex >= 0, c.transparent);
        std::set<BYTE> used;
        for (std::size_t i = 0; i < picture.indices.size(); ++i) {
            // Compared as int, so that a transparentIndex of -1 matches no byte index. Skipping
            // these pixels also keeps the transparent entry out of the palette kind check below,
            // as its colour need not be a web colour or a grey.
            if (int(picture.indices[i]) == picture.transparentIndex) {
                EXPECT_EQ(i % 40, 0u) << "only the clear column is transparent";
                continue;
            }
            used.insert(picture.indices[i]);
        }
        // The transparent entry counts towards the limit: a greyscale palette of 2 with
        // transparency leaves one grey for all the opaque pixels. An entry that no pixel uses
        // would make the palette larger than this sum.
        EXPECT_EQ(used.size() + (c.transparent ? 1 : 0), picture.colours.size()) << "every entry is used";
        for (BYTE index : used) {
            const Palette::Colour& entry = picture.colours[index];
            if (c.palette == ImportLib::kPaletteWeb)
                EXPECT_TRUE(onCube(entry.red) && onCube(entry.green) && onCube(entry.blue)) << int(index);
            else
                EXPECT_TRUE(entry.red == entry.green && entry.green == entry.blue) << int(index);
        }
    }
}
