// Tiny files that claim huge pictures: each is refused, or opened at the size its data fills,
// without the program asking for a block anywhere near the size the header claims.
#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/gdi/filters/LibJPEG.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/testing/ScratchFolder.h"
#include "DamagedInput.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace CodecTests;

namespace {

// 16384 squared is 268,435,456 pixels, so even one byte per pixel would take 256 MiB, four times
// kCap.
constexpr std::uint64_t kClaimedSide = 16384;
// Far below what any of the claimed pictures would take, far above what their data fills.
constexpr std::uint64_t kCap = 64u << 20;
// Lies well under kCap, so a request that the cap would still let through fails the test as well.
constexpr std::uint64_t kMostAsked = 1u << 20;

// The declared length is passed apart from the data so that a chunk can claim more bytes than it
// carries.
void AppendChunk(std::vector<BYTE>& png, const char* type, std::vector<BYTE> data, std::uint32_t declared)
{
    std::vector<BYTE> chunk(8);
    PutBE(chunk, 0, declared, 4);
    std::copy(type, type + 4, chunk.begin() + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // A PNG chunk's checksum covers its type and data but not its length, hence the start at byte
    // 4. It is taken over the bytes really present.
    const std::uint32_t crc = Crc32(chunk.data() + 4, chunk.size() - 4);
    chunk.resize(chunk.size() + 4);
    PutBE(chunk, chunk.size() - 4, crc, 4);
    png.insert(png.end(), chunk.begin(), chunk.end());
}

// Bytes 10 to 12 of the header stay zero, which means deflate, standard filtering and no
// interlacing. A textLength of 0 leaves the text chunk out.
std::vector<BYTE> Png(std::uint32_t side, int colourType, const std::vector<BYTE>& textChunk, std::uint32_t textLength)
{
    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> header(13);
    PutBE(header, 0, side, 4);
    PutBE(header, 4, side, 4);
    header[8] = 8;
    header[9] = BYTE(colourType);
    AppendChunk(png, "IHDR", header, 13);
    if (textLength) AppendChunk(png, "tEXt", textChunk, textLength);
    // A zlib stream of 25 zero bytes and one byte after it.
    AppendChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0xA0, 0x3D, 0x00, 0x00, 0x00, 0x19, 0x00, 0x01, 0x00}, 12);
    AppendChunk(png, "IEND", {}, 0);
    return png;
}

// A 35-byte GIF: a 16384 x 16384 screen with one frame of one pixel.
std::vector<BYTE> Gif(std::uint16_t frameSide)
{
    std::vector<BYTE> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0x40, 0, 0x40, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                             0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
    // The frame's width and height lie at bytes 24 to 27, after 13 bytes of header, 6 of palette,
    // the 0x2C marker and 4 of position.
    PutLE(gif, 24, frameSide, 2);
    PutLE(gif, 26, frameSide, 2);
    return gif;
}

// A run-length encoded BMP of 16384 x 16384 pixels whose data is only the end-of-bitmap code.
std::vector<BYTE> RleBmp(int bitCount)
{
    // Four bytes per palette entry: 64 bytes at 4 bits and 1024 at 8, which makes files of 120 and
    // 1080 bytes.
    const std::size_t palette = (std::size_t(1) << bitCount) * 4;
    std::vector<BYTE> bmp(54 + palette + 2, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLE(bmp, 2, bmp.size(), 4);
    PutLE(bmp, 10, 54 + palette, 4);
    PutLE(bmp, 14, 40, 4);
    PutLE(bmp, 18, kClaimedSide, 4);
    PutLE(bmp, 22, kClaimedSide, 4);
    PutLE(bmp, 26, 1, 2);
    PutLE(bmp, 28, bitCount, 2);
    // Compression 1 is the 8-bit run-length code and 2 the 4-bit one, so it has to follow
    // bitCount.
    PutLE(bmp, 30, bitCount == 8 ? 1 : 2, 4);
    // The end-of-bitmap code is the pair 0, 1; its zero is already there from the fill.
    bmp[bmp.size() - 1] = 1;
    return bmp;
}

// An 8 x 8 JPEG whose frame header claims 16384 x 16384 pixels.
std::vector<BYTE> Jpeg(bool progressive)
{
    const auto bitmap = MakeBitmap(8, 8, 24, Kernel::ColourOrder::BGR);
    OndixIMG::ImportLib::ExportOptions options;
    options.interlaced = progressive;
    std::vector<BYTE> jpeg;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(OndixIMG::LibJPEG::Save(jpeg, *bitmap, options));
    // Looks for the baseline (0xC0) or progressive (0xC2) frame header. After the marker come two
    // bytes of length and one of precision, so height is at i + 5 and width at i + 7; the loop
    // bound keeps the last byte written, i + 8, inside the file.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            PutBE(jpeg, i + 5, kClaimedSide, 2);
            PutBE(jpeg, i + 7, kClaimedSide, 2);
            break;
        }
    return jpeg;
}

struct CostlyFile {
    // Also serves as the extension of the file on disk.
    const char* name;
    std::vector<BYTE> bytes;
    int openedSide; // 0: refused as damaged
};

} // namespace

TEST(CostlyFiles, AreRefusedOrOpenedWithoutAskingForTheClaimedPicture)
{
    // The last file is honest about its single pixel; what it overstates is the text chunk, 755
    // MiB declared for 7 bytes.
    const std::vector<CostlyFile> files = {
        {"gif", Gif(1), 1},
        {"gif", Gif(16384), 0},
        {"jpg", Jpeg(false), 0},
        {"jpg", Jpeg(true), 0},
        {"bmp", RleBmp(4), 0},
        {"bmp", RleBmp(8), 0},
        {"png", Png(kClaimedSide, 6, {}, 0), 0},
        {"png", Png(kClaimedSide, 0, {}, 0), 0},
        {"png", Png(1, 0, {'T', 'i', 't', 'l', 'e', 0, 'x'}, 755u << 20), 0},
    };
    // These sizes pin the builders: a slip in one of them could get a file refused for another
    // reason than its claim.
    EXPECT_EQ(files[0].bytes.size(), 35u);
    EXPECT_EQ(files[4].bytes.size(), 120u);
    EXPECT_EQ(files[5].bytes.size(), 1080u);
    EXPECT_EQ(files[6].bytes.size(), 69u);

    const ScratchFolder folder("lumvex-costly-files");
    OndixGDI::FilterManager manager;
    int index = 0;
    for (const CostlyFile& file : files) {
        const std::string what = std::string(file.name) + " #" + std::to_string(index);
        // Names repeat in the table, so the index keeps the paths apart.
        const auto path = folder / ("file" + std::to_string(index++) + "." + file.name);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));

        // Set up after the file is written and held to the end of the pass, so it spans the load
        // and the check of the largest request.
        const Kernel::AllocationCap::CScope cap(kCap);
        const Kernel::CPtr<OndixGDI::CBitmap> picture = manager.Load(path, nullptr, nullptr, nullptr);
        EXPECT_LT(Kernel::AllocationCap::LargestRequest(), kMostAsked) << what;
        if (file.openedSide == 0) {
            EXPECT_FALSE(picture) << what;
            // The exact text matters: the refusal has to be reported as damage, not as some other
            // failure.
            EXPECT_EQ(OndixIMG::ImportLib::GetFailure(), "The picture data is damaged or incomplete.") << what;
        } else {
            ASSERT_TRUE(picture) << what;
            EXPECT_EQ(picture->Width(), file.openedSide) << what;
            EXPECT_EQ(picture->Height(), file.openedSide) << what;
        }
    }
}
