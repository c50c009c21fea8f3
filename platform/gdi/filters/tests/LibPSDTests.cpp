/*
 * Builds small Photoshop files in memory and checks what the reader makes of them, as header
 * values, as pixels or as a refusal with a reason. A Spec names the channels, depth, mode and
 * compression, MakeFile turns it into the bytes of a complete file, and the tests pass those bytes
 * to GetInfo and Load. Because each sample follows from its channel and position, the expected
 * pixels are worked out by the same formula and no sample files are needed. Cut and Lab files
 * start from the same bytes, shortened or overwritten afterwards.
 */
#include "platform/gdi/filters/LibPSD.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/PackBits.h"
#include "DamagedInput.h"
#include "TestImages.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace OndixIMG;
using CodecTests::PutBE;

namespace {

// The numbers go into the file as they stand. Mode is 1 for grey, 2 indexed, 3 RGB, 4 CMYK, 7
// multichannel and 9 Lab; compression is 0 for raw, 1 for PackBits, 2 for zip and 3 for zip with
// prediction. The text only labels failures.
struct Spec {
    const char* what;
    int channels, depth, mode, compression;
};

// Each row's samples (8 or 16 bits, big-endian) as their differences from the one to their left.
void Predict(std::vector<BYTE>& row, int bytesPerSample)
{
    // Runs from right to left so that the left neighbour still holds its original value when it is
    // subtracted: 10, 11, 12 becomes 10, 1, 1. The first sample stays whole, as the start for
    // adding the differences up again.
    for (size_t x = row.size() / size_t(bytesPerSample) - 1; x > 0; --x) {
        if (bytesPerSample == 1) {
            row[x] = BYTE(row[x] - row[x - 1]);
        } else {
            // The difference is taken over the whole 16-bit sample, so a borrow passes from the
            // low byte to the high one: 0x0200 after 0x01FF gives 0x0001. Subtracting byte by byte
            // would give 0x0101. Only the low 16 bits are kept.
            const unsigned value = unsigned(row[x * 2] << 8 | row[x * 2 + 1]) - unsigned(row[x * 2 - 2] << 8 | row[x * 2 - 1]);
            row[x * 2] = BYTE(value >> 8);
            row[x * 2 + 1] = BYTE(value);
        }
    }
}

// A 5 x 3 file whose sample of channel c at (x, y) is 40c + 10y + x (at 16 bits, that times
// 257), with a resolution resource of 150 dpi and an empty layer section; an indexed file's
// colour table gives entry i the colour (i, 255 - i, 7).
std::vector<BYTE> MakeFile(const Spec& s)
{
    constexpr int width = 5, height = 3;
    // The header is 26 bytes, filled with zeros first, so the reserved bytes 6 to 11 between the
    // version and the channel count need no writing.
    std::vector<BYTE> file(26);
    std::copy_n("8BPS", 4, file.begin());
    PutBE(file, 4, 1, 2);
    PutBE(file, 12, std::uint64_t(s.channels), 2);
    PutBE(file, 14, height, 4);
    PutBE(file, 18, width, 4);
    PutBE(file, 22, std::uint64_t(s.depth), 2);
    PutBE(file, 24, std::uint64_t(s.mode), 2);
    // Grows the file first and then writes big-endian into the new tail, whose start is the new
    // size less the bytes added.
    const auto append = [&file](std::uint64_t value, int bytes) {
        file.resize(file.size() + size_t(bytes));
        PutBE(file, file.size() - size_t(bytes), value, bytes);
    };
    if (s.mode == 2) {
        // 768 is 3 x 256: the table holds all the reds, then all the greens, then all the blues,
        // not one triple after another.
        append(768, 4);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) file.push_back(BYTE(c == 0 ? i : c == 1 ? 255 - i : 7));
    } else {
        append(0, 4); // colour mode data
    }
    // 28 counts the whole resource: 4 bytes of signature, 2 of number, 2 of empty name, 4 of
    // length and 16 of data. It must change with any of them, or the layer section is looked for
    // in the wrong place.
    append(28, 4); // resources: resolution info
    file.insert(file.end(), {'8', 'B', 'I', 'M'});
    append(1005, 2);
    append(0, 2);
    append(16, 4);
    // One pass for each direction, 8 bytes each: the resolution as 16.16 fixed point, hence the
    // shift by 16, then two units of 2 bytes. Two passes make the 16 bytes announced above.
    for (int i = 0; i < 2; ++i) append(std::uint64_t(150) << 16, 4), append(1, 2), append(1, 2);
    append(0, 4); // layers
    append(std::uint64_t(s.compression), 2);
    const int bytesPerSample = s.depth / 8;
    std::vector<std::vector<BYTE>> rows;
    // Rows are collected plane by plane, all of channel 0 before channel 1, which is the order the
    // format stores them in.
    for (int c = 0; c < s.channels; ++c) {
        for (int y = 0; y < height; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < width; ++x) {
                // Times 257 repeats the byte in both halves, so 21 becomes 0x1515 and narrowing to
                // 8 bits gives 21 back. The largest sample, in a fourth channel, is 120 + 20 + 4 =
                // 144 and still fits a byte.
                const unsigned value = unsigned(40 * c + 10 * y + x) * (bytesPerSample == 2 ? 257u : 1u);
                for (int b = bytesPerSample - 1; b >= 0; --b) row.push_back(BYTE(value >> (8 * b)));
            }
            rows.push_back(row);
        }
    }
    // The packed sizes of all rows of all channels come before the first packed byte. So the loop
    // appends sizes to the file while it keeps the codes aside, and these then take the place of
    // the rows.
    if (s.compression == 1) {
        std::vector<std::vector<BYTE>> codes;
        for (const auto& row : rows) {
            codes.emplace_back();
            PackBitsEncodeRow(row.data(), row.size(), codes.back());
            append(codes.back().size(), 2);
        }
        rows = codes;
    }
    // Compression 4 comes through here too and gets a zip stream without prediction; the number in
    // the file is what has it refused.
    if (s.compression >= 2) {
        std::vector<BYTE> planes;
        // Each row is copied, so prediction changes the copy. It restarts with each row, and all
        // planes then go into one stream.
        for (auto row : rows) {
            if (s.compression == 3) Predict(row, bytesPerSample);
            planes.insert(planes.end(), row.begin(), row.end());
        }
        // The length goes in as the room available, the worst case for this input, and comes back
        // as the bytes really written. The resize drops the unused tail, which would otherwise
        // lengthen the file.
        uLongf length = compressBound(uLong(planes.size()));
        std::vector<BYTE> stream(length);
        compress(stream.data(), &length, planes.data(), uLong(planes.size()));
        stream.resize(length);
        rows = {stream};
    }
    for (const auto& row : rows) file.insert(file.end(), row.begin(), row.end());
    return file;
}

} // namespace

TEST(LibPSD, TheMergedImageLoadsAtEightOrSixteenBitsInColourOrGreyRawPackedOrZipped)
{
    const Spec specs[] = {
        {"RGB, 8 bits, raw", 3, 8, 3, 0},       {"RGB and alpha, 8 bits, packed", 4, 8, 3, 1},
        {"RGB, 16 bits, packed", 3, 16, 3, 1},  {"grey, 8 bits, raw", 1, 8, 1, 0},
        {"grey and alpha, 16 bits, raw", 2, 16, 1, 0},
        {"RGB and alpha, 8 bits, zipped", 4, 8, 3, 2}, {"RGB, 8 bits, zipped with prediction", 3, 8, 3, 3},
        {"grey, 16 bits, zipped with prediction", 1, 16, 1, 3},
    };
    for (const Spec& s : specs) {
        const std::vector<BYTE> file = MakeFile(s);
        const bool grey = s.mode == 1;
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibPSD::GetInfo(file.data(), file.size(), header)) << s.what;
        EXPECT_EQ(header.width, 5) << s.what;
        EXPECT_EQ(header.height, 3) << s.what;
        // Only colour channels count: RGB with alpha at 8 bits reports 24, and grey with alpha at
        // 16 bits reports 16.
        EXPECT_EQ(header.bitsPerPixel, (grey ? 1 : 3) * s.depth) << s.what;
        EXPECT_EQ(header.xResolution, 150.0) << s.what;
        CRasterMemoryBitmap bitmap;
        ASSERT_TRUE(LibPSD::Load(file.data(), file.size(), bitmap, {})) << s.what;
        std::vector<BYTE> rgba(5 * 4);
        for (int y = 0; y < 3; ++y) {
            ReadRowRGBA8(bitmap, y, rgba.data());
            for (int x = 0; x < 5; ++x) {
                // Grey repeats its single channel in red, green and blue, so the channel's share
                // of 40c is left out for it.
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(rgba[size_t(x * 4 + c)], BYTE(40 * (grey ? 0 : c) + 10 * y + x)) << s.what << " " << x << "," << y;
                // The fourth channel's samples run from 120 to 144, and grey's second from 40 to
                // 64, so 255 shows that an extra channel is not taken as opacity.
                EXPECT_EQ(rgba[size_t(x * 4 + 3)], 255) << "opaque: " << s.what;
            }
        }
    }
}

TEST(LibPSD, WhatIsNotReadIsRefusedWithItsReasonAndNoCutFileLoads)
{
    // The reason is a piece of text to be found inside the reported failure, not the whole
    // message.
    struct Refusal {
        Spec spec;
        const char* reason;
    };
    const Refusal refusals[] = {
        {{"multichannel", 3, 8, 7, 1}, "colour mode"},
        {{"32 bits", 3, 32, 3, 0}, "bit depth"},
        {{"indexed at 16 bits", 1, 16, 2, 0}, "bit depth"},
        {{"compression 4", 3, 8, 3, 4}, "compression"},
    };
    for (const Refusal& r : refusals) {
        const std::vector<BYTE> file = MakeFile(r.spec);
        // Cleared for each case, so that a reason left by the one before cannot satisfy the search
        // below.
        ImportLib::ClearFailure();
        ImportLib::ImageHeader header;
        EXPECT_FALSE(LibPSD::GetInfo(file.data(), file.size(), header)) << r.spec.what;
        EXPECT_NE(ImportLib::GetFailure().find(r.reason), std::string::npos) << ImportLib::GetFailure();
    }
    for (const Spec& s : {Spec{"packed", 3, 16, 3, 1}, Spec{"raw", 3, 8, 3, 0}}) {
        const std::vector<BYTE> file = MakeFile(s);
        // Tries every length from nothing to one byte short. In raw and packed files the last byte
        // still belongs to a row, so even that cut must fail.
        for (size_t cut = 0; cut < file.size(); ++cut) {
            CRasterMemoryBitmap bitmap;
            EXPECT_FALSE(LibPSD::Load(file.data(), cut, bitmap, {})) << s.what << " cut at " << cut;
        }
    }
}

TEST(LibPSD, AZippedPictureCutShortDoesNotLoad)
{
    const std::vector<BYTE> file = MakeFile({"zipped", 3, 16, 3, 3});
    // The longest cut tried is six bytes short of the file.
    CRasterMemoryBitmap bitmap;
    // The stream's last four bytes are its checksum, and the byte before may hold no more
    // than the end of its last block: the planes are whole before them.
    for (size_t cut = 0; cut + 5 < file.size(); ++cut)
        EXPECT_FALSE(LibPSD::Load(file.data(), cut, bitmap, {})) << "cut at " << cut;
}

TEST(LibPSD, CmykAndIndexedPicturesLoadAsRgb)
{
    struct Case {
        Spec spec;
        int x, y;
        BYTE red, green, blue;
    };
    // Samples 40c + 10y + x: CMYK keeps its inks inverted, so (C, M, Y, K) = (0, 40, 80, 120)
    // at the origin gives red 0 x 120 / 255; index 21 at (1, 2).
    const Case cases[] = {
        {{"CMYK", 4, 8, 4, 1}, 0, 0, 0, 19, 38},
        {{"CMYK, 16 bits", 4, 16, 4, 0}, 0, 0, 0, 19, 38},
        {{"indexed", 1, 8, 2, 1}, 1, 2, 21, 234, 7},
    };
    // The other CMYK values at the origin follow in the same way: green 40 x 120 / 255 = 18.8 and
    // blue 80 x 120 / 255 = 37.6. Index 10 x 2 + 1 = 21 takes (21, 255 - 21, 7) from the table.
    // The tolerance of 1 covers rounding.
    for (const Case& c : cases) {
        const std::vector<BYTE> file = MakeFile(c.spec);
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibPSD::GetInfo(file.data(), file.size(), header)) << c.spec.what;
        // The header describes the picture as it loads: four inks or one index per pixel are both
        // reported as three colour channels.
        EXPECT_EQ(header.bitsPerPixel, 3 * c.spec.depth) << c.spec.what;
        CRasterMemoryBitmap bitmap;
        ASSERT_TRUE(LibPSD::Load(file.data(), file.size(), bitmap, {})) << c.spec.what;
        std::vector<BYTE> rgba(5 * 4);
        ReadRowRGBA8(bitmap, c.y, rgba.data());
        const BYTE* pixel = &rgba[size_t(c.x) * 4];
        EXPECT_NEAR(pixel[0], c.red, 1) << c.spec.what;
        EXPECT_NEAR(pixel[1], c.green, 1) << c.spec.what;
        EXPECT_NEAR(pixel[2], c.blue, 1) << c.spec.what;
    }
}

TEST(LibPSD, LabPicturesLoadAsRgb)
{
    struct Case {
        BYTE l, a, b;  // as stored: L 0 to 100 over 0 to 255, a and b offset by 128
        BYTE red, green, blue;
        int tolerance;
    };
    const Case cases[] = {
        {128, 128, 128, 119, 119, 119, 2}, // L 50 %: mid grey
        {255, 128, 128, 255, 255, 255, 1}, // white
        {138, 209, 198, 255, 0, 0, 25},    // L 54, a 81, b 70: the sRGB red
    };
    for (const Case& c : cases) {
        std::vector<BYTE> file = MakeFile({"Lab", 3, 8, 9, 0});
        // Raw 8-bit planes are 5 x 3 = 15 bytes each and end the file, so the three start 45 bytes
        // before its end. Overwriting them in place works only without compression.
        const size_t planes = file.size() - 3 * 15;
        for (size_t i = 0; i < 15; ++i) {
            file[planes + i] = c.l;
            file[planes + 15 + i] = c.a;
            file[planes + 30 + i] = c.b;
        }
        CRasterMemoryBitmap bitmap;
        ASSERT_TRUE(LibPSD::Load(file.data(), file.size(), bitmap, {}));
        std::vector<BYTE> rgba(5 * 4);
        // Offsets 8 to 10 are the third pixel of the middle row; the planes are uniform, so any
        // pixel would do.
        ReadRowRGBA8(bitmap, 1, rgba.data());
        EXPECT_NEAR(rgba[8], c.red, c.tolerance) << int(c.l) << " " << int(c.a) << " " << int(c.b);
        EXPECT_NEAR(rgba[9], c.green, c.tolerance) << int(c.l) << " " << int(c.a) << " " << int(c.b);
        EXPECT_NEAR(rgba[10], c.blue, c.tolerance) << int(c.l) << " " << int(c.a) << " " << int(c.b);
    }
}
