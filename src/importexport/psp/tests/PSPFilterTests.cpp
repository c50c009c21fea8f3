// The Paint Shop Pro reader over files the tests write: layers, masks, adjustment layers and
// the fields that reach them; refusals of files it cannot read and of damaged channels.
#include "src/importexport/psp/PSPFilter.h"

#include "src/importexport/psp/testing/PSPTestFiles.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace PSPTest;

namespace {

// Each call uses a filter of its own, so no read can lean on what an earlier one left in the
// filter.
bool ReadPsp(const std::vector<BYTE>& bytes, CTavrinDoc& doc) { return CPSPFilter().ReadFile(std::span(bytes), doc); }

// A pixel of a layer's bitmap as 0xAARRGGBB.
DWORD PixelOf(const CLayer& layer, int x, int y)
{
    // Four bytes a pixel in the order blue, green, red, alpha: the bytes 30 20 10 FF (hex) come
    // back as 0xFF102030. x and y count from the bitmap's own corner, not from the canvas, and are
    // not checked against its size.
    const BYTE* p = layer.GetBitmap()->GetRow(y) + 4 * x;
    return DWORD(p[3]) << 24 | DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
}

// Each channel holds 12 samples, enough for 4 x 3 pixels. A test that gives the layer another
// saved rectangle has to replace the channels as well, unless a mismatch is what it wants.
Layer Raster(std::string name = "Raster 1")
{
    Layer layer;
    layer.name = std::move(name);
    layer.channels = SolidRGB(12, 0x10, 0x20, 0x30);
    return layer;
}

// Type 4 marks an adjustment layer, and the adjustment type then says how the reader takes the
// data bytes. Such a layer starts with no bitmaps; the mask case adds a channel itself.
Layer AdjustmentOf(int type, std::vector<BYTE> data)
{
    Layer layer;
    layer.name = "Adjust";
    layer.type = 4;
    layer.adjustmentType = type;
    layer.adjustmentData = std::move(data);
    layer.bitmapCount = 0;
    return layer;
}

} // namespace

// The same layer goes through each compression and must come out the same. The saved rectangle
// counts from the image rectangle's corner: {1, 0, 3, 2} inside an image starting at (2, 1) gives
// the bounds (3, 1, 5, 3). That is 2 x 2 pixels, hence four samples a channel, and the third
// sample, 200 or 0xC8, begins the second row.
TEST(PSPReader, OneRasterLayerOfThreeChannelsOpensOpaqueInEveryCompression)
{
    for (const int compression : {kNone, kRLE, kZLib}) {
        File file;
        file.compression = compression;
        Layer layer = Raster();
        layer.image = {2, 1, 6, 4};
        layer.saved = {1, 0, 3, 2};
        layer.channels = SolidRGB(4, 0, 0, 0);
        // A varied red channel, so RLE writes literal stretches and runs.
        layer.channels[0].samples = {1, 2, 200, 200};
        file.layers = {layer};
        CTavrinDoc doc;
        ASSERT_TRUE(ReadPsp(Write(file), doc)) << compression;
        ASSERT_EQ(doc.GetLayerCount(), 1);
        const CLayer& read = *doc.GetLayer(0);
        EXPECT_EQ(read.GetName(), "Raster 1");
        EXPECT_FALSE(read.IsTransparent());
        EXPECT_EQ(read.GetBounds(), CRect(3, 1, 5, 3));
        EXPECT_EQ(PixelOf(read, 0, 0), 0xFF010000u) << compression;
        EXPECT_EQ(PixelOf(read, 1, 0), 0xFF020000u);
        EXPECT_EQ(PixelOf(read, 0, 1), 0xFFC80000u);
        // The layer reaches x = 5 on a canvas 4 wide: the bounds above are not clipped to the
        // canvas, and the canvas does not grow to hold the layer.
        EXPECT_EQ(doc.GetSize(), CSize(4, 3));
        EXPECT_EQ(doc.GetCurrentLayer(), &read);
    }
}

// Each case edits a file that starts with one plain raster layer, writes it, reads it back and
// checks the one thing it changed. A new field needs only a new entry in the table.
TEST(PSPReader, FieldsReachTheDocument)
{
    // The first function edits the file before it is written, the second looks at the document
    // after the read. An ASSERT inside a check leaves only that check, so the cases after it still
    // run.
    struct Case {
        const char* what;
        std::function<void(File&)> change;
        std::function<void(const CTavrinDoc&)> check;
    };
    // Layers are stored bottom first, so an adjustment layer pushed at the back of the file is the
    // document's top layer. A top layer of another kind gives null, which the checks refuse before
    // they use the parameters.
    const auto adjustment = [](const CTavrinDoc& doc) {
        const auto* layer = dynamic_cast<const CAdjustmentLayer*>(doc.GetTopLayer());
        return layer ? layer->GetParams() : nullptr;
    };
    const Case cases[] = {
        {"a clear visible flag opens hidden", [](File& f) { f.layers[0].flags = 0; },
         [](const CTavrinDoc& d) { EXPECT_FALSE(d.GetLayer(0)->IsVisible()); }},
        {"a mask starts at 255 and takes its channel",
         [](File& f) {
             // The value 3 includes the mask flag. Without that flag the channel pushed below
             // would be ignored, as the next case shows.
             f.layers[0].flags = 3;
             f.layers[0].mask = {1, 1, 3, 3};
             // The mask's saved rectangle is 2 x 2, yet the channel carries 12 samples, the 4 x 3
             // of the layer's saved rectangle. The first two samples differ from each other and
             // from 255, so the checks can tell a sample that was read from the starting value.
             f.layers[0].savedMask = {0, 0, 2, 2};
             // The computed length of a user mask is the saved rectangle's; its rows go to the mask.
             std::vector<BYTE> samples(12, 255);
             samples[0] = 9;
             samples[1] = 8;
             // The first number says what the samples are for: 2 is a raster layer's mask, 1 its
             // transparency, 7 an adjustment layer's mask and 0 its colours.
             f.layers[0].channels.push_back({2, 0, samples});
         },
         [](const CTavrinDoc& d) {
             const CRegion* mask = d.GetLayer(0)->GetMask();
             ASSERT_NE(mask, nullptr);
             EXPECT_EQ(mask->GetBounds(), CRect(1, 1, 3, 3));
             EXPECT_EQ(mask->GetBitmap()->GetRow(0)[0], 9);
             EXPECT_EQ(mask->GetBitmap()->GetRow(0)[1], 8);
             EXPECT_EQ(mask->GetBitmap()->GetRow(1)[1], 255);
             EXPECT_FALSE(d.GetLayer(0)->IsTransparent()) << "four channels, none of them transparency";
             EXPECT_EQ(PixelOf(*d.GetLayer(0), 0, 0), 0xFF102030u);
         }},
        {"a mask channel without the mask flag is ignored",
         [](File& f) { f.layers[0].channels.push_back({2, 0, std::vector<BYTE>(12, 7)}); },
         [](const CTavrinDoc& d) { EXPECT_EQ(d.GetLayer(0)->GetMask(), nullptr); }},
        {"28.35 per centimetre is 72.009 per inch",
         [](File& f) {
             // Unit 2 is per centimetre, and the document counts per inch: 28.35 x 2.54 = 72.009.
             f.unit = 2;
             f.resolution = 28.35;
         },
         [](const CTavrinDoc& d) { EXPECT_NEAR(d.GetResolution(), 72.009, 1e-9); }},
        {"blocks above 23 before the bank are skipped",
         [](File& f) { f.otherBlocks = {{24, std::vector<BYTE>(17, 3)}, {40, {}}, {11, std::vector<BYTE>(4, 0)}}; },
         [](const CTavrinDoc& d) { EXPECT_EQ(d.GetLayerCount(), 1); }},
        {"blend 7 is Multiply, opacity 128 is 50",
         [](File& f) {
             f.layers[0].blend = 7;
             // The file counts opacity to 255 and the document to 100: 128 x 100 / 255 is 50.2,
             // which ends as 50.
             f.layers[0].opacity = 128;
         },
         [](const CTavrinDoc& d) {
             EXPECT_EQ(d.GetLayer(0)->GetBlendMode(), 1);
             EXPECT_EQ(d.GetLayer(0)->GetOpacity(), 50);
         }},
        {"blend 255 is Normal", [](File& f) { f.layers[0].blend = 255; },
         [](const CTavrinDoc& d) { EXPECT_EQ(d.GetLayer(0)->GetBlendMode(), 0); }},
        {"blend 16 is Exclusion", [](File& f) { f.layers[0].blend = 16; },
         [](const CTavrinDoc& d) { EXPECT_EQ(d.GetLayer(0)->GetBlendMode(), 10); }},
        {"eight blend ranges in order",
         [](File& f) { f.layers[0].blendRanges = std::vector<std::array<BYTE, 4>>(8, {10, 20, 200, 250}); },
         [](const CTavrinDoc& d) {
             // Index 7 is the last of the eight ranges, and its four values differ, so two of them
             // swapped would show.
             EXPECT_EQ(d.GetLayer(0)->GetBlendRanges().GetRange(7), (CBlendRanges::Range{10, 20, 200, 250}));
         }},
        {"a transparency channel keeps the layer transparent",
         [](File& f) {
             // The colours count as one bitmap and the transparency as a second, so the count
             // rises together with the channel pushed below.
             f.layers[0].bitmapCount = 2;
             f.layers[0].channels.push_back({1, 0, std::vector<BYTE>(12, 0x40)});
         },
         [](const CTavrinDoc& d) {
             EXPECT_TRUE(d.GetLayer(0)->IsTransparent());
             // Pixel (3, 2) is the last of the 12. Its alpha is the stored 0x40, and the colours
             // stay 10 20 30 rather than being multiplied by it.
             EXPECT_EQ(PixelOf(*d.GetLayer(0), 3, 2), 0x40102030u);
         }},
        {"a floating selection and a vector layer make no layer, the next still reads",
         [](File& f) {
             Layer floating = Raster("Floating");
             floating.type = 2;
             Layer vector = Raster("Vector");
             vector.type = 3;
             vector.channels.push_back({0, 1, std::vector<BYTE>(40, 1)});
             // Both go in front of the raster layer, and the vector layer carries an extra channel
             // of 40 samples. The reader has to step over all of it to find the next layer at the
             // right byte, which is why the check looks at that layer's name and pixel.
             f.layers.insert(f.layers.begin(), {floating, vector});
         },
         [](const CTavrinDoc& d) {
             ASSERT_EQ(d.GetLayerCount(), 1);
             EXPECT_EQ(d.GetLayer(0)->GetName(), "Raster 1");
             EXPECT_EQ(PixelOf(*d.GetLayer(0), 0, 0), 0xFF102030u);
         }},
        {"levels of all four channels",
         [](File& f) {
             // Four gammas of 8 bytes start at offset 4 and end at 36. Four groups of four 32-bit
             // numbers follow: input white at 36, input black at 52, output white at 68 and output
             // black at 84, ending at 100. Every slot gets a value of its own, so a wrong offset
             // shows: channel 2 holds gamma 3.5, then 248, 7, 238 and 17.
             std::vector<BYTE> data(100);
             for (std::size_t c = 0; c < 4; ++c) {
                 PutDouble(data, 4 + 8 * c, 1.5 + double(c));
                 Put32(data, 36 + 4 * c, std::uint32_t(250 - c));
                 Put32(data, 52 + 4 * c, std::uint32_t(5 + c));
                 Put32(data, 68 + 4 * c, std::uint32_t(240 - c));
                 Put32(data, 84 + 4 * c, std::uint32_t(15 + c));
             }
             f.layers.push_back(AdjustmentOf(1, data));
         },
         [&](const CTavrinDoc& d) {
             const auto* p = dynamic_cast<const CLevelsParams*>(adjustment(d));
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->GetType(), FilterType::Levels);
             for (std::size_t c = 0; c < 4; ++c) {
                 EXPECT_FLOAT_EQ(float(p->m_gamma[c]), 1.5f + float(c));
                 EXPECT_EQ(p->m_inputWhite[c], int(250 - c));
                 EXPECT_EQ(p->m_inputBlack[c], int(5 + c));
                 EXPECT_EQ(p->m_outputWhite[c], int(240 - c));
                 EXPECT_EQ(p->m_outputBlack[c], int(15 + c));
             }
         }},
        {"levels out of their ranges are held to them",
         [](File& f) {
             // Offsets 36 and 52 are the input white and black of channel 0, and 72 = 68 + 4 is
             // the output white of channel 1. Too large a level comes back as 255 and a negative
             // one as 0; the gamma of 1e9 must end below 10.
             std::vector<BYTE> data = AdjustmentData(100, {{36, 900}, {52, -4}, {72, 0x4D4D4D4D}});
             PutDouble(data, 4, 1e9);
             f.layers.push_back(AdjustmentOf(1, data));
         },
         [&](const CTavrinDoc& d) {
             const auto* p = dynamic_cast<const CLevelsParams*>(adjustment(d));
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->m_inputWhite[0], 255);
             EXPECT_EQ(p->m_inputBlack[0], 0);
             EXPECT_EQ(p->m_outputWhite[1], 255);
             EXPECT_LT(p->m_gamma[0], 10.0);
         }},
        {"curves read as the default curves",
         [](File& f) { f.layers.push_back(AdjustmentOf(2, std::vector<BYTE>(704, 0x55))); },
         [&](const CTavrinDoc& d) {
             const auto* p = dynamic_cast<const CCurvesParams*>(adjustment(d));
             ASSERT_NE(p, nullptr);
             // All 704 bytes were 0x55, so equality with the defaults means that nothing of the
             // stored curves is carried over.
             EXPECT_TRUE(p->IsEqual(CCurvesParams()));
         }},
        {"posterize levels at offset 4",
         [](File& f) { f.layers.push_back(AdjustmentOf(9, AdjustmentData(8, {{0, 99}, {4, 6}}))); },
         [&](const CTavrinDoc& d) {
             const auto* p = dynamic_cast<const CPosterizeParams*>(adjustment(d));
             ASSERT_NE(p, nullptr);
             // The 99 at offset 0 is there to be passed over; a reader that started at the front
             // of the data would report it instead of 6.
             EXPECT_EQ(p->m_levels, 6);
             EXPECT_EQ(d.GetTopLayer()->GetName(), "Adjust");
         }},
        {"channel mixer rows stored blue first",
         [](File& f) {
             // The monochrome flag is the single byte at 4, so the rows of four 32-bit numbers
             // start at the odd offsets 5, 21 and 37. The row at 37 is the first row of the
             // parameters and the row at 5 the last. Within a row the order is kept: 49 = 37 + 12
             // is the fourth value of the first row.
             std::vector<BYTE> data = AdjustmentData(53, {{5, 1}, {21, 2}, {37, 3}, {49, 4}});
             data[4] = 1;
             f.layers.push_back(AdjustmentOf(6, data));
         },
         [&](const CTavrinDoc& d) {
             const auto* p = dynamic_cast<const CChannelMixerParams*>(adjustment(d));
             ASSERT_NE(p, nullptr);
             EXPECT_TRUE(p->m_monochrome);
             EXPECT_EQ(p->m_values[0][0], 3);
             EXPECT_EQ(p->m_values[0][3], 4);
             EXPECT_EQ(p->m_values[2][0], 1);
         }},
        {"an adjustment layer's mask takes its bitmap-7 channel",
         [](File& f) {
             Layer layer = AdjustmentOf(7, std::vector<BYTE>(4));
             layer.flags = 3;
             layer.mask = {0, 0, 4, 3};
             layer.savedMask = {0, 0, 2, 1};
             // Here the channel holds exactly the 2 x 1 samples of the mask's saved rectangle,
             // unlike the raster layer's mask above, whose length follows the layer.
             layer.channels = {{7, 0, {30, 40}}};
             f.layers.push_back(layer);
         },
         [&](const CTavrinDoc& d) {
             ASSERT_NE(dynamic_cast<const CInvertParams*>(adjustment(d)), nullptr);
             const CRegion* mask = d.GetTopLayer()->GetMask();
             ASSERT_NE(mask, nullptr);
             EXPECT_EQ(mask->GetBitmap()->GetRow(0)[1], 40);
         }},
        {"an adjustment of an unknown type makes no layer",
         [](File& f) { f.layers.push_back(AdjustmentOf(12, std::vector<BYTE>(64))); },
         [](const CTavrinDoc& d) { EXPECT_EQ(d.GetLayerCount(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        File file;
        // Every change function may use layers[0] because of this layer.
        file.layers = {Raster()};
        c.change(file);
        CTavrinDoc doc;
        // A refused file ends the whole test here, since there would be no document to check.
        ASSERT_TRUE(ReadPsp(Write(file), doc));
        c.check(doc);
    }
}

// Each case spoils a file that would otherwise read, the same starting file as in the test above,
// so the refusal comes from the change itself.
TEST(PSPReader, RefusesWhatItCannotReadAndDamagedChannels)
{
    // RLE: a run of 10 into a channel of 12 samples, then another of 10.
    const std::vector<BYTE> rleOverrun{128 + 10, 1, 128 + 10, 2};
    struct Case {
        const char* what;
        std::function<void(File&)> change;
    };
    const Case cases[] = {
        {"wrong signature", [](File& f) { f.signature = "Paint Shop Pro Image Fil"; }},
        {"major version 3", [](File& f) { f.major = 3; }},
        {"depth 16", [](File& f) { f.depth = 16; }},
        {"no raster contents", [](File& f) { f.contents = 2; }},
        {"unknown compression", [](File& f) { f.compression = 3; }},
        {"only a vector layer", [](File& f) { f.layers[0].type = 3; }},
        {"an RLE channel that would overrun",
         [&](File& f) {
             f.compression = kRLE;
             // These bytes are written as they stand in place of compressed samples. The first run
             // fits and leaves room for 2, so the second has to be measured against the room left,
             // not against the whole channel.
             f.layers[0].channels[1].stored = rleOverrun;
         }},
        {"a zlib channel that would overrun",
         [](File& f) {
             f.compression = kZLib;
             // The stream itself is sound but unpacks to 13 bytes, one more than the layer's 4 x
             // 3.
             f.layers[0].channels[1].samples.resize(13, 5);
         }},
        {"a cut RLE literal",
         [](File& f) {
             f.compression = kRLE;
             // The 5 announces five literal bytes and only two follow, so the reader must not run
             // on past the channel's end.
             f.layers[0].channels[2].stored = std::vector<BYTE>{5, 1, 2};
         }},
        {"a layer placed beyond the largest picture side", [](File& f) { f.layers[0].image = {1 << 30, 0, (1 << 30) + 4, 3}; }},
        {"a raster layer larger than its bytes can fill",
         [](File& f) { f.layers[0].saved = {0, 0, 20000, 20000}; }},
        {"a canvas larger than the file's bytes can fill",
         [](File& f) {
             // At zlib's highest ratio, about 1032 to 1, the 268,435,456 pixels would still need
             // some 260,000 bytes for a single channel. This file has 12 samples in each of three.
             f.compression = kZLib;
             f.width = f.height = 16384;
         }},
        {"a wide canvas of small layers",
         [](File& f) {
             // The canvas is 240,000,000 pixels, while the eight layers hold 12 each, 96 in all.
             // Having several layers must not make so large a canvas acceptable.
             f.width = 30000;
             f.height = 8000;
             f.layers.assign(8, Raster());
         }},
    };
    for (const Case& c : cases) {
        File file;
        file.layers = {Raster()};
        c.change(file);
        CTavrinDoc doc;
        EXPECT_FALSE(ReadPsp(Write(file), doc)) << c.what;
    }
}

TEST(PSPReader, TubeSettingsAndFileInformation)
{
    File file;
    file.width = 120;
    file.height = 60;
    Layer layer = Raster();
    layer.image = {0, 0, 120, 60};
    layer.saved = {0, 0, 120, 60};
    layer.channels = SolidRGB(120 * 60, 1, 2, 3);
    file.layers = {layer};
    // In order: step, cells across, cells down and selection mode. The canvas fits them, 4 x 30 =
    // 120 by 2 x 30 = 60.
    file.tube = Tube{30, 4, 2, 3};
    // The filter is kept in a variable because the tube settings are asked of it after the read;
    // ReadPsp's own filter would be gone by then.
    CPSPFilter filter;
    CTavrinDoc doc;
    const std::vector<BYTE> bytes = Write(file);
    ASSERT_TRUE(filter.ReadFile(std::span(bytes), doc));
    EXPECT_EQ(filter.GetTubeInfo().step, 30u);
    EXPECT_EQ(filter.GetTubeInfo().cellsAcross, 4u);
    EXPECT_EQ(filter.GetTubeInfo().cellsDown, 2u);
    EXPECT_EQ(filter.GetTubeInfo().selectionMode, 3u);

    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "psp-info.pspimage";
    ASSERT_TRUE(OndixGDI::WriteFileBytes(path, bytes));
    OndixGDI::ImageInfo info;
    ASSERT_TRUE(filter.GetFileInfo(path, info));
    EXPECT_EQ(info.width, 120);
    EXPECT_EQ(info.height, 60);
    // The information gives the file's 24 bits, although a layer that was read has four bytes a
    // pixel.
    EXPECT_EQ(info.bitsPerPixel, 24);
    EXPECT_EQ(info.filterGuid, filter.GetGuid());
    int major = 0;
    EXPECT_TRUE(CPSPFilter::IsPSPFile(path, &major));
    EXPECT_EQ(major, 5);
    std::filesystem::remove(path);
}

// Reads every shorter piece of a sample file, then the whole file with each byte changed in turn,
// and holds the largest memory request of each read to a bound that grows with the file's length.
// A length or size field must therefore be checked against the bytes present before memory is
// asked for it.
TEST(PSPReader, CutsAndChangedBytesNeverAskForMoreThanTheFileCanFill)
{
    for (const int compression : {kNone, kRLE, kZLib}) {
        SCOPED_TRACE(compression);
        const std::vector<BYTE> whole = Write(SampleFile(compression));
        {
            CTavrinDoc doc;
            // The untouched file must read properly first, or the refusals below would prove
            // nothing about the cuts.
            ASSERT_TRUE(ReadPsp(whole, doc));
            ASSERT_EQ(doc.GetLayerCount(), 2);
            EXPECT_EQ(PixelOf(*doc.GetLayer(0), 1, 0), 0x80026432u);
            EXPECT_EQ(doc.GetLayer(0)->GetMask()->GetBitmap()->GetRow(2)[3], 9);
        }
        // What a read may ask for: four bytes a pixel of what the bytes can expand to.
        const auto within = [](std::size_t bytes) { return 4 * 1033 * std::uint64_t(bytes + 1) + 4096; };
        // The full length stands for no cut read so far. As n only rises, the first success is
        // kept and later ones change nothing.
        std::size_t firstCutRead = whole.size();
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const Kernel::AllocationCap::CScope cap(Kernel::AllocationCap::kDefaultLimit);
            CTavrinDoc doc;
            if (ReadPsp(std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(n)), doc) && firstCutRead > n)
                firstCutRead = n;
            // A piece of 1000 bytes may ask for at most 4 x 1033 x 1001 + 4096 = 4,140,228 bytes
            // at once. The bound holds for refused pieces as well as for those that read.
            EXPECT_LE(Kernel::AllocationCap::LargestRequest(), within(n)) << "cut at " << n;
        }
        // A cut before the tube block, the last 40 bytes, is refused.
        EXPECT_EQ(firstCutRead, whole.size() - 40);
        for (std::size_t at = 0; at < whole.size(); ++at) {
            // 0xFF makes a size field huge or negative when it lands in the top byte, and adding
            // one gives a near miss. The cast wraps 0xFF round to 0, so a byte that is already
            // 0xFF still gets one real change.
            for (const BYTE value : {BYTE(0xFF), BYTE(whole[at] + 1)}) {
                std::vector<BYTE> changed = whole;
                changed[at] = value;
                const Kernel::AllocationCap::CScope cap(Kernel::AllocationCap::kDefaultLimit);
                CTavrinDoc doc;
                // The answer is not looked at, because a changed colour sample still makes a
                // readable file; only the memory request counts here.
                ReadPsp(changed, doc);
                EXPECT_LE(Kernel::AllocationCap::LargestRequest(), within(changed.size())) << "byte " << at;
            }
        }
    }
}
