// Greyscale and 16-bit files and every channel compression: raw, PackBits and ZIP with and
// without prediction, in layers and in the merged image's stored channels.
#include "src/importexport/psd/PSDFilter.h"

#include "PSDTestFiles.h"
#include "platform/gdi/filters/CodecPixels.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace PSDTest;

namespace {

bool ReadFileKind(const std::vector<BYTE>& bytes, CTavrinDoc& doc) { return CPSDFilter().ReadFile(std::span(bytes), doc); }

// The samples of the layer's pixel at the point, in the bitmap's own depth: grey and alpha,
// or red, green, blue and alpha.
std::vector<unsigned> SamplesAt(const CLayer& layer, CPoint point)
{
    const OndixIMG::CSampleReader reader(*layer.GetBitmap());
    const OndixIMG::SampleLayout layout = reader.Layout();
    std::vector<BYTE> row(layout.RowBytes(reader.Width()));
    // The point is in document coordinates while the bitmap starts at the layer's top left corner,
    // so the point must lie inside the layer's bounds.
    const CSize at = point - layer.GetBounds().TopLeft();
    reader.ReadRow(at.cy, row.data());
    std::vector<unsigned> samples;
    for (int c = 0; c < layout.channels; ++c) {
        // Samples are interleaved, so the offset counts whole pixels, then channels, then bytes.
        // For 16-bit RGB with alpha, green at column 4 is at (4 * 4 + 1) * 2 = 34.
        const BYTE* sample = &row[(size_t(at.cx) * size_t(layout.channels) + size_t(c)) * size_t(layout.bitsPerSample / 8)];
        std::uint16_t wide = 0;
        // Copying the two bytes avoids reading a 16-bit number through a pointer that may not be
        // aligned for it.
        if (layout.bitsPerSample == 16) std::memcpy(&wide, sample, 2);
        samples.push_back(layout.bitsPerSample == 16 ? wide : *sample);
    }
    return samples;
}

} // namespace

TEST(PSDFileKinds, LayersAndStoredChannelsOfEveryDepthModeAndCompressionComeBackWithTheirSamples)
{
    // Two modes, two depths and four compressions make sixteen files, each read into a fresh
    // document. A failed ASSERT ends the whole test, so the later combinations do not run, and the
    // text in what names the one that failed.
    for (const int mode : {3, 1}) {
        for (const int depth : {8, 16}) {
            for (const int compression : {0, 1, 2, 3}) {
                const Storage storage{depth, compression};
                const bool grey = mode == 1;
                const std::string what = std::string(grey ? "grey" : "RGB") + " at " + std::to_string(depth) +
                                         " bits, compression " + std::to_string(compression);
                // The edges are given as top, left, bottom, right, while CRect below takes left,
                // top, right, bottom. The layer is therefore 5 pixels wide and 3 high.
                RecordSpec record{1, 2, 4, 7};
                // Transparency, id -1, comes first in the record, but SamplesAt returns alpha
                // last, which is why the expected lists are not in the record's order.
                record.channelIds = grey ? std::vector<int>{-1, 0} : std::vector<int>{-1, 0, 1, 2};
                record.storage = storage;
                // Colour planes, the merged transparency and one stored channel.
                const int channels = (grey ? 1 : 3) + 2;
                CTavrinDoc doc;
                ASSERT_TRUE(ReadFileKind(Make(8, 6, {}, LayerSection({record}), channels, storage, mode), doc)) << what;
                EXPECT_EQ(doc.GetColourMode(), grey ? ColourMode::Greyscale : ColourMode::RGB) << what;
                EXPECT_EQ(doc.GetBitsPerChannel(), depth) << what;
                ASSERT_EQ(doc.GetLayerCount(), 1) << what;
                const CLayer& layer = *doc.GetLayer(0);
                EXPECT_EQ(layer.GetBounds(), CRect(2, 1, 7, 4)) << what;
                // Each channel's samples are its id + 10: alpha 9, red or grey 10, green 11, blue 12.
                const unsigned scale = depth == 16 ? 257 : 1;
                const std::vector<unsigned> expected =
                    grey ? std::vector<unsigned>{10 * scale, 9 * scale}
                         : std::vector<unsigned>{10 * scale, 11 * scale, 12 * scale, 9 * scale};
                // These are the layer's first and last pixels, so a shifted row or column, or
                // prediction undone wrongly along a row, would show at one of them.
                for (const CPoint at : {CPoint(2, 1), CPoint(6, 3)})
                    EXPECT_EQ(SamplesAt(layer, at), expected) << what << " at " << at.x << "," << at.y;
                // The stored channel's plane holds 20 times its index (at 16 bits, its high byte).
                ASSERT_EQ(doc.GetChannelCount(), 1) << what;
                // The stored channel comes last, so its index is 2 for grey and 4 for RGB, giving
                // 40 and 80 at either depth.
                EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetValueAt(CPoint(5, 4)), 20 * (channels - 1)) << what;
            }
        }
    }
}

// Each mode is tried with and without a layer section. Reading fails both times, and only
// LayersLost tells the two cases apart.
TEST(PSDFileKinds, CmykLabAndIndexedFilesAreRefusedSayingWhenTheirLayersWouldBeLost)
{
    for (const int mode : {4, 9, 2}) {
        for (const bool layered : {true, false}) {
            // A new filter for each file keeps the LayersLost answer of one case from reaching the
            // next.
            CPSDFilter filter;
            CTavrinDoc doc;
            const std::vector<BYTE> file = Make(8, 6, {}, layered ? LayerSection({RecordSpec{0, 0, 2, 2}}) : std::vector<BYTE>{}, 4, {}, mode);
            EXPECT_FALSE(filter.ReadFile(std::span(file), doc)) << mode;
            EXPECT_EQ(filter.LayersLost(), layered) << mode;
        }
    }
}

TEST(PSDFileKinds, AZipChannelThatDoesNotInflateLeavesItsLayerAsMadeAndTheRestIsRead)
{
    RecordSpec record{0, 0, 3, 4};
    record.storage = {8, 2};
    std::vector<BYTE> file = Make(8, 6, {}, LayerSection({record}));
    // The red channel's stream (the second channel) is damaged past its header.
    const std::vector<BYTE> red = ChannelData(4, 3, 10, record.storage);
    const auto at = std::search(file.begin(), file.end(), red.begin(), red.end());
    ASSERT_NE(at, file.end());
    // The first four bytes stay and the stream keeps its size, so lengths stored elsewhere in the
    // file still hold and the channels after red can be found.
    std::fill(at + 4, at + std::ptrdiff_t(red.size()), 0xFF);
    CTavrinDoc doc;
    ASSERT_TRUE(ReadFileKind(file, doc));
    const std::vector<unsigned> samples = SamplesAt(*doc.GetLayer(0), CPoint(1, 1));
    EXPECT_EQ(samples[1], 11u) << "green read";
    EXPECT_EQ(samples[2], 12u) << "blue read";
    EXPECT_EQ(samples[3], 9u) << "alpha read";
    // Only the absence of the stream's value is checked; what red holds instead is left open.
    EXPECT_NE(samples[0], 10u) << "red not taken from the damaged stream";
}

TEST(PSDFileKinds, AGreyscaleSixteenBitDocumentIsWrittenAsColourAtEightBitsWithItsLayers)
{
    RecordSpec record{1, 2, 4, 7};
    // One colour plane besides transparency, matching the grey mode passed to Make. Its three
    // merged channels are grey, the merged transparency and one stored channel.
    record.channelIds = {-1, 0};
    record.storage = {16, 3};
    CTavrinDoc grey;
    ASSERT_TRUE(ReadFileKind(Make(8, 6, {}, LayerSection({record}), 3, {16, 3}, 1), grey));
    // The vectors are compared element by element, so the order of the two messages matters as
    // well as their wording.
    EXPECT_EQ(CPSDFilter::LostFeatures(grey), (std::vector<std::string>{"its colour mode", "16 bits per channel"}));
    Kernel::CPtr<Kernel::RefRawData<>> written;
    ASSERT_TRUE(CPSDFilter().WriteFile(written, grey, true));
    CTavrinDoc back;
    // The span only refers to the written buffer, so written has to stay alive while the file is
    // read back.
    ASSERT_TRUE(CPSDFilter().ReadFile(std::span<const BYTE>(written->GetData(), written->GetSize()), back));
    EXPECT_EQ(back.GetColourMode(), ColourMode::RGB);
    EXPECT_EQ(back.GetBitsPerChannel(), 8);
    ASSERT_EQ(back.GetLayerCount(), 1);
    EXPECT_EQ(back.GetLayer(0)->GetBounds(), CRect(2, 1, 7, 4));
    // The grey sample 2570 comes back as 10 in red, green and blue alike, and alpha 2313 comes
    // back as 9.
    EXPECT_EQ(SamplesAt(*back.GetLayer(0), CPoint(3, 2)), (std::vector<unsigned>{10, 10, 10, 9}));
    ASSERT_EQ(back.GetChannelCount(), 1) << "the stored channel";
}
